/*
 * Checks string tables at two levels: ParseStringTable turns raw bytes into a key-to-text map or
 * an error, and hgeStringTable loads a named file through the engine and answers lookups. The
 * parser tests need no engine; the table tests put files into the fake one and read its log. A
 * parse either succeeds whole or yields nothing, and the table passes that on by staying empty.
 */
#include "engine/string_table.h"
#include "engine/string_table_format.h"

#include "tests/engine/fake_hge.h"

#include <map>
#include <string>
#include <vector>

namespace {

using Table = std::map<std::string, std::string>;

TEST(StrFormatTest, ReadsValuesWithEscapes) {
  // In the 8-bit row the literal is split after \xB9, since a hex escape would otherwise swallow
  // the 5 as a further digit.
  struct Case {
    const char* what;
    std::string text;
    Table want;
  } cases[] = {
      {"plain", "Level1_kolHelp = \"4\"\n", {{"Level1_kolHelp", "4"}}},
      {"line break", "a=\"one\\ntwo\"", {{"a", "one\ntwo"}}},
      {"quote and backslash", "a = \"say \\\"hi\\\" \\\\o/\"", {{"a", "say \"hi\" \\o/"}}},
      {"8-bit bytes", "t = \"Level \xB9" "5\"\n", {{"t", "Level \xB9" "5"}}},
      {"empty value", "e = \"\"\n", {{"e", ""}}},
      {"comments and blanks", "; tips\n\n   ; indented\n\t\nk = \"v\" \t\n", {{"k", "v"}}},
      {"CRLF and BOM", "\xEF\xBB\xBFk = \"v\"\r\nm = \"w\"\r\n", {{"k", "v"}, {"m", "w"}}},
      {"semicolon inside a value", "k = \"a; b\"\n", {{"k", "a; b"}}},
      {"later duplicate wins", "k = \"old\"\nk = \"new\"\n", {{"k", "new"}}},
      {"keys are case-sensitive", "K = \"1\"\nk = \"2\"\n", {{"K", "1"}, {"k", "2"}}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    Table got;
    std::string error;
    ASSERT_TRUE(ParseStringTable(c.text.data(), c.text.size(), &got, &error)) << c.what << ": " << error;
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(StrFormatTest, RefusesDamagedLines) {
  const char* cases[] = {
      "k = \"tab\\t\"",       // unknown escape
      "k = \"open",           // unterminated
      "k = \"ends in \\",     // escape cut off
      "k = bare",             // unquoted
      "k \"v\"",              // no '='
      "= \"v\"",              // no key
      "a-b = \"v\"",          // bad key character
      "k = \"v\" extra",      // text after the value
      "k = \"v\" ; note",     // a comment is a line of its own
  };
  for (const char* line : cases) {
    std::string text = std::string("good = \"1\"\n") + line + "\n";
    Table got{{"keep", "me"}};
    std::string error;
    EXPECT_FALSE(ParseStringTable(text.data(), text.size(), &got, &error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
    EXPECT_EQ(got.size(), 1u) << line << ": output must stay untouched";
  }
  // The length is given because construction from a plain C string would stop at the zero byte.
  // All 10 bytes reach the parser, which must refuse the zero inside the value.
  std::string nul("k = \"a\0b\"\n", 10);
  Table got;
  std::string error;
  EXPECT_FALSE(ParseStringTable(nul.data(), nul.size(), &got, &error));
}

TEST(StrFormatTest, CutFilesNeverReadPastTheEnd) {
  const std::string good = "Level1_kolHelp = \"2\"\nLevel1_1 = \"Collect \\\"pearls\\\"\\nand live\"\n";
  for (size_t n = 0; n <= good.size(); ++n) {
    // The copy holds exactly n bytes with no terminating zero, so an overrun leaves the
    // allocation, where a memory checker can see it. At n = 0 the data pointer may be null.
    std::vector<char> buf(good.begin(), good.begin() + n);
    Table got;
    std::string error;
    bool ok = ParseStringTable(buf.data(), buf.size(), &got, &error);
    // A cut file may still be valid: the first 21 bytes are the whole first line. What must not
    // happen is a shortened text under the second key.
    if (ok && got.count("Level1_1")) {
      EXPECT_EQ(got["Level1_1"], "Collect \"pearls\"\nand live");
    }
  }
}

class StringTableTest : public FakeHgeTest {};

TEST_F(StringTableTest, LooksUpKeysAndGivesNullForMissingOnes) {
  fake.AddFile("Data/String/HelpLevel.str", "Level1_kolHelp = \"2\"\nLevel1_1 = \"Hello\\nthere\"\n");
  hgeStringTable table("Data/String/HelpLevel.str");
  EXPECT_STREQ(table.GetString("Level1_kolHelp"), "2");
  EXPECT_STREQ(table.GetString("Level1_1"), "Hello\nthere");
  EXPECT_EQ(table.GetString("Level1_3"), nullptr);
  EXPECT_EQ(table.GetString("level1_1"), nullptr);
  EXPECT_EQ(table.GetString(nullptr), nullptr);
  const char* first = table.GetString("Level1_1");
  // A lookup that misses comes between the two hits, to show that it neither moves nor replaces
  // stored texts. Misses are not logged either.
  table.GetString("Level2_1");
  EXPECT_EQ(table.GetString("Level1_1"), first) << "texts stay put for the table's life";
  EXPECT_TRUE(fake.logs.empty());
}

TEST_F(StringTableTest, MissingOrDamagedFileGivesAnEmptyTableAndOneLogLine) {
  // The first line is valid on its own, yet "ok" must not be found later: one damaged line
  // discards the whole file.
  fake.AddFile("Data/String/Bad.str", "ok = \"1\"\nbroken = \"\\q\"\n");
  for (const char* name : {"Data/String/Bad.str", "Data/String/None.str"}) {
    fake.logs.clear();
    hgeStringTable table(name);
    EXPECT_EQ(table.Count(), 0u) << name;
    EXPECT_EQ(table.GetString("ok"), nullptr) << name;
    // Stops the test here on a wrong count, because the next line indexes the first entry.
    ASSERT_EQ(fake.logs.size(), 1u) << name;
    EXPECT_NE(fake.logs[0].find(name), std::string::npos) << fake.logs[0];
  }
}

}  // namespace
