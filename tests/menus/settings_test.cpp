// Profiles and settings names on the recording fake engine: a new player,
// names of any length or slot number, and the chapter pearl total.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "frame/edit_box.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "menus/settings.h"
#include "tests/menus/menu_fake.h"

using namespace menus_test;

namespace {

// Puts values into the fake engine's settings store, runs CreatePlayer, MainMenu or ChapterPerls,
// and checks the writes, player globals and totals that come out. The menu code works on globals
// such as nActivePlayer, nChapter and pEditBox, which outlive a single test. TearDown therefore
// puts them back before the base fixture removes its fonts and engine.
class SettingsTest : public MenuTest {
protected:
  void TearDown() override {
    // The edit box was built on pFonts[1], so it goes before MenuTest::TearDown deletes that font.
    // After CreatePlayer the pointer is already null and the delete does nothing.
    delete pEditBox;
    pEditBox = nullptr;
    nActivePlayer = 1;
    nChapter = 1;
    MenuTest::TearDown();
  }

  void CreateWithName(int slot, const char* name) {
    nNewPlayerSlot = slot;
    pEditBox = new cGuiEditBox(1, 310, 300, 200, pFonts[1], name);
    bNameEntry = true;
    // Emptied right before the call, so the log holds the writes of CreatePlayer alone.
    fake.iniWrites.clear();
    cMenu::CreatePlayer();
  }
};

TEST_F(SettingsTest, ANewPlayerTakesTheSlotAfreshAndBecomesActive) {
  fake.SetIni("Player3", "Name", "Old");
  fake.SetIni("Player3", "LostLevel", "17");
  fake.SetIni("Player3", "PerlLev5", "9");
  CreateWithName(3, "Nemo");
  std::vector<std::string> expected = {"Init/ActivPlayer=3", "Player3/Name=Nemo", "Player3/LostLevel=1"};
  // All 28 counts are reset in level order, which also overwrites the old 9 of level 5.
  for (int n = 1; n <= 28; ++n) expected.push_back("Player3/PerlLev" + std::to_string(n) + "=0");
  EXPECT_EQ(fake.iniWrites, expected);
  EXPECT_EQ(nActivePlayer, 3);
  EXPECT_STREQ(szPlayerName, "Nemo");
  EXPECT_EQ(pEditBox, nullptr) << "the main menu ends the name entry";
  EXPECT_FALSE(bNameEntry);
  EXPECT_EQ(nScreen, SCREEN_MAIN);
}

TEST_F(SettingsTest, AnEmptyNameIsKeptEmpty) {
  CreateWithName(2, "");
  EXPECT_EQ(fake.GetIni("Player2", "Name"), "");
  EXPECT_TRUE(fake.HasIni("Player2", "Name"));
  EXPECT_EQ(StoredPlayerName(2), "") << "read back empty, not as the default";
  EXPECT_STREQ(szPlayerName, "");
}

TEST_F(SettingsTest, StoredNamesAreCutTo63Characters) {
  fake.SetIni("Player1", "Name", std::string(80, 'n'));
  cMenu::MainMenu();
  EXPECT_EQ(std::string(szPlayerName), std::string(63, 'n'));
}

struct SlotCase {
  int slot;
  const char* section;
};

// INT_MIN gives the longest section name: "Player" plus 11 characters.
const SlotCase kSlots[] = {
    {3, "Player3"}, {0, "Player0"}, {INT_MAX, "Player2147483647"}, {INT_MIN, "Player-2147483648"},
};

TEST_F(SettingsTest, AnySlotNumberNamesItsOwnSection) {
  for (const SlotCase& c : kSlots) {
    SCOPED_TRACE(c.section);
    fake.SetIni(c.section, "PerlLev1", "5");
    fake.SetIni(c.section, "LostLevel", "12");
    nActivePlayer = c.slot;
    nChapter = 1;
    cMenu::MainMenu();
    EXPECT_STREQ(szPlayerName, c.section) << "the default name is the section's own";
    EXPECT_EQ(cGuiManager::ChapterPerls(1), 5);
    EXPECT_EQ(StoredLostLevel(), 12);
  }
}

struct TotalCase {
  const char* what;
  const char* value;  // stored in every counted level of chapter 1
  int total;
};

// 36 is twelve levels of 3, although the loop below fills thirteen keys. Twelve times either
// extreme leaves the int range, so the sum has to stop at the limit instead of wrapping round.
const TotalCase kTotals[] = {
    {"plain counts", "3", 36},
    {"huge counts", "2147483647", INT_MAX},
    {"hugely negative counts", "-2147483648", INT_MIN},
};

TEST_F(SettingsTest, ChapterPearlTotalStopsAtTheIntRange) {
  for (const TotalCase& c : kTotals) {
    SCOPED_TRACE(c.what);
    for (int n = 1; n <= 13; ++n) fake.SetIni("Player1", PerlKey(n).c_str(), c.value);
    EXPECT_EQ(cGuiManager::ChapterPerls(1), c.total);
  }
}

}  // namespace
