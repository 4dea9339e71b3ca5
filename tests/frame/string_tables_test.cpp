// The string-table cache: loaded on the first lookup, answered from memory
// afterwards, ten tables at most.
#include <string>

#include "tests/frame/graphics_fake.h"

namespace {

const char kHelp[] = "Data/String/HelpLevel.str";

class StringTablesTest : public GraphicsTest {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    FreeStringTables();
    fake.AddFile(kHelp, "Level1 = \"2\"\nLevel1_1 = \"Collect the pearls.\\nMind the sharks.\"\n");
  }
  int FileLoads() const { return static_cast<int>(fake.fileLoads.size()); }
};

TEST_F(StringTablesTest, FirstLookupLoadsTheTableIntoSlotZeroAndLaterOnesReadMemory) {
  const char* count = GetTableString("HelpLevel", "Level1");
  ASSERT_NE(count, nullptr);
  EXPECT_STREQ(count, "2");
  EXPECT_EQ(FileLoads(), 1);
  EXPECT_EQ(fake.FileLoadsOf(kHelp), 1);
  EXPECT_TRUE(fake.packs.empty());

  struct Lookup {
    const char* key;
    const char* value;  // null: missing
  };
  const Lookup kLookups[] = {
      {"Level1_1", "Collect the pearls.\nMind the sharks."},
      {"Level2", nullptr},
      {"level1", nullptr},  // keys are case-sensitive too
      {"", nullptr},
      {"Level1", "2"},
  };
  for (const Lookup& l : kLookups) {
    SCOPED_TRACE(l.key);
    const char* got = GetTableString("HelpLevel", l.key);
    if (l.value)
      EXPECT_STREQ(got, l.value);
    else
      EXPECT_EQ(got, nullptr);
  }
  EXPECT_EQ(FileLoads(), 1) << "a later lookup read the file again";
  // The same text every time: it belongs to the cached table.
  EXPECT_EQ(GetTableString("HelpLevel", "Level1"), count);

  // The table sits in slot 0: that slot takes no other table, slot 1 does.
  fake.AddFile("Data/String/Other.str", "A = \"b\"\n");
  LoadStringTable(0, "Other");
  EXPECT_EQ(FileLoads(), 1);
  LoadStringTable(1, "Other");
  EXPECT_EQ(fake.FileLoadsOf("Data/String/Other.str"), 1);
  EXPECT_STREQ(GetTableString("Other", "A"), "b");
  EXPECT_EQ(FileLoads(), 2);
}

TEST_F(StringTablesTest, NamesDifferingInCaseAreDifferentTables) {
  EXPECT_STREQ(GetTableString("HelpLevel", "Level1"), "2");
  // The file lookup ignores case, the cache does not: a second table is made.
  EXPECT_STREQ(GetTableString("helplevel", "Level1"), "2");
  EXPECT_EQ(fake.FileLoadsOf(kHelp), 2);
  EXPECT_STREQ(GetTableString("HELPLEVEL", "Level1"), "2");
  EXPECT_EQ(fake.FileLoadsOf(kHelp), 3);
  GetTableString("helplevel", "Level1");
  EXPECT_EQ(fake.FileLoadsOf(kHelp), 3);
}

TEST_F(StringTablesTest, AMissingOrDamagedFileIsAnEmptyTableThatIsNotTriedAgain) {
  fake.AddFile("Data/String/Broken.str", "Level1 = \"unterminated\n");
  for (const char* table : {"Missing", "Broken"}) {
    SCOPED_TRACE(table);
    const std::string file = std::string("Data/String/") + table + ".str";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GetTableString(table, "Level1"), nullptr);
    EXPECT_EQ(fake.FileLoadsOf(file), 1);
  }
  // Adding the file during the run changes nothing until the next start.
  fake.AddFile("Data/String/Missing.str", "Level1 = \"3\"\n");
  EXPECT_EQ(GetTableString("Missing", "Level1"), nullptr);
}

TEST_F(StringTablesTest, TenTablesAtMostAndTheEleventhIsNull) {
  for (int i = 0; i < 11; ++i)
    fake.AddFile("Data/String/T" + std::to_string(i) + ".str",
                 "K = \"v" + std::to_string(i) + "\"\n");
  for (int i = 0; i < 10; ++i) {
    const std::string name = "T" + std::to_string(i);
    EXPECT_STREQ(GetTableString(name.c_str(), "K"), ("v" + std::to_string(i)).c_str());
  }
  const int loads = FileLoads();
  EXPECT_EQ(GetTableString("T10", "K"), nullptr);
  EXPECT_EQ(GetTableString("HelpLevel", "Level1"), nullptr);
  EXPECT_EQ(FileLoads(), loads) << "an eleventh table was read";
  // The ten stay answerable.
  EXPECT_STREQ(GetTableString("T9", "K"), "v9");
  EXPECT_STREQ(GetTableString("T0", "K"), "v0");

  // After the shut-down's release the cache is empty again.
  FreeStringTables();
  EXPECT_STREQ(GetTableString("T10", "K"), "v10");
}

TEST_F(StringTablesTest, LongNamesAndBadArgumentsAreSafe) {
  // Far beyond the 47 characters a fixed path buffer would hold.
  const std::string name(300, 'x');
  const std::string file = "Data/String/" + name + ".str";
  fake.AddFile(file, "K = \"long\"\n");
  EXPECT_STREQ(GetTableString(name.c_str(), "K"), "long");
  EXPECT_EQ(fake.FileLoadsOf(file), 1);

  EXPECT_EQ(GetTableString(nullptr, "K"), nullptr);
  EXPECT_EQ(GetTableString("HelpLevel", nullptr), nullptr);
  LoadStringTable(-1, "HelpLevel");
  LoadStringTable(10, "HelpLevel");
  LoadStringTable(2, nullptr);
  EXPECT_EQ(fake.FileLoadsOf(kHelp), 0);
}

}  // namespace
