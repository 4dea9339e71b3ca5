// The menu buttons on the recording fake engine: the level screen's shells,
// the hover texts, the player-slot captions and the doors' pixel hit test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "frame/edit_box.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "tests/menus/menu_fake.h"
#include "world/obj_manager.h"

using namespace menus_test;

namespace {

// Places in hTextures. The tests tell a won shell (9) from a current or locked one (8) by the
// texture its button points at.
enum { kShellPearl = 8, kShellEmpty = 9 };

// Adds the way to the level screen and onto a shell. LevelScreen() has to come before Shell() or
// HoverShell(), because it makes the buttons they look up.
class ButtonTest : public MenuTest {
protected:
  // The menu state is global and outlives a test, so a name box or chapter left here would leak
  // into the next one. Deleting a null pointer does nothing, so tests without a name box need no
  // check.
  void TearDown() override {
    delete pEditBox;
    pEditBox = nullptr;
    bNameEntry = false;
    nChapter = 1;
    nScreen = SCREEN_MAIN;
    MenuTest::TearDown();
  }

  // The profile entry and the chapter are set before LevelMenu(), since the shells it makes depend
  // on both.
  void LevelScreen(int lostLevel, int chapter) {
    fake.SetIni("Player1", "LostLevel", std::to_string(lostLevel));
    nChapter = chapter;
    cMenu::LevelMenu();
    Frame();  // the old screen goes
  }

  // Shell ids run from 100 for level 1 to 127 for level 28. The result is null when the button was
  // not made.
  static cGuiButton* Shell(int level) { return cGuiManager::FindButton(99 + level); }

  // Hovers the shell and lets its animation run out.
  void HoverShell(int level) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    cGuiButton* b = Shell(level);
    ASSERT_NE(b, nullptr);
    MouseAt(static_cast<float>(b->nX), static_cast<float>(b->nY));
    for (int i = 0; i < 100; ++i) Frame();
    Show();
  }
};

// Level screen shells -------------------------------------------------------

struct ShellCase {
  // The first level not yet won, so every level below it is won; 29 means all 28 are.
  int lostLevel;
  int chapter;
  int won;      // shells of the chapter shown open
  int current;  // the level drawn as current, 0 for none
};

// With LostLevel 5, chapter 1 shows levels 1-4 won and 5 current. With 15 it shows all 14 won and
// none current, as the current level is in chapter 2. With 14, chapter 2 is locked throughout.
const ShellCase kShellCases[] = {
    {1, 1, 0, 1},    {1, 2, 0, 0},    {5, 1, 4, 5},    {14, 1, 13, 14},
    {14, 2, 0, 0},   {15, 1, 14, 0},  {15, 2, 0, 15},  {29, 1, 14, 0},  {29, 2, 14, 0},
};

TEST_F(ButtonTest, LevelScreenShellsFollowTheFirstUnbeatenLevel) {
  for (const ShellCase& c : kShellCases) {
    SCOPED_TRACE("LostLevel " + std::to_string(c.lostLevel) + ", chapter " + std::to_string(c.chapter));
    LevelScreen(c.lostLevel, c.chapter);
    EXPECT_EQ(nScreen, SCREEN_LEVELS);
    const int first = c.chapter == 1 ? 1 : 15;
    int won = 0;
    for (int n = first; n < first + 14; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      cGuiButton* b = Shell(n);
      ASSERT_NE(b, nullptr);
      ASSERT_NE(b->pAnim, nullptr);
      // A shell counts as won by its texture alone, whatever its number; the total at the end then
      // catches one too many or too few.
      if (b->pTexture == &hTextures[kShellEmpty]) {
        ++won;
        EXPECT_EQ(b->pAnim->GetFrames(), 4);
        EXPECT_FALSE(b->pAnim->IsPlaying());
      } else if (n == c.current) {
        EXPECT_EQ(b->pTexture, &hTextures[kShellPearl]);
        EXPECT_EQ(b->pAnim->GetFrames(), 5);
        EXPECT_TRUE(b->pAnim->IsPlaying()) << "the current shell opens at once";
      } else {
        EXPECT_EQ(b->pTexture, &hTextures[kShellPearl]);
        EXPECT_EQ(b->pAnim->GetFrames(), 1) << "a locked shell has one frame";
      }
    }
    EXPECT_EQ(won, c.won);
  }
}

// The frames in which the current shell puffed: the shared timer was wound
// up to 20 s again.
std::vector<int> PuffFrames(const std::function<void()>& frame, int frames) {
  std::vector<int> puffs;
  for (int i = 0; i < frames; ++i) {
    // The timer otherwise only runs down, so a higher value after the frame than before it marks a
    // puff.
    const float before = fShellFxTimer;
    frame();
    if (fShellFxTimer > before) puffs.push_back(i);
  }
  return puffs;
}

TEST_F(ButtonTest, TheCurrentShellPuffsAsTheShellsWindTheTimerDown) {
  struct Case {
    int lostLevel, chapter;
    bool puffs;
  };
  // Puffs need the current shell on the screen: with LostLevel 20, chapter 1 is all won, and with
  // 3, chapter 2 is all locked.
  const Case cases[] = {{3, 1, true}, {20, 1, false}, {3, 2, false}, {20, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("LostLevel " + std::to_string(c.lostLevel) + ", chapter " + std::to_string(c.chapter));
    LevelScreen(c.lostLevel, c.chapter);
    // A timer at zero makes the first frame puff, so the count does not depend on what the case
    // before left in it.
    fShellFxTimer = 0;
    // 20 / 0.14 is about 142.9, so the puffs fall near frames 0, 143, 286 and 429. The next, near
    // 572, is past the 500 frames.
    const std::vector<int> puffs = PuffFrames([&] { Frame(); }, 500);
    if (!c.puffs) {
      EXPECT_TRUE(puffs.empty());
      continue;
    }
    // 14 shells take 0.01 s each a frame off 20 s: a puff every 143 frames.
    ASSERT_EQ(puffs.size(), 4u);
    EXPECT_EQ(puffs[0], 0);
    for (size_t i = 1; i < puffs.size(); ++i) EXPECT_NEAR(puffs[i] - puffs[i - 1], 143, 1);
  }
}

TEST_F(ButtonTest, ShellsWithoutARecordInThePoolAreSkipped) {
  // A full pool: the shells are not made, and nothing of them is touched.
  for (int i = pButtons->Active(); i < kMaxButtons; ++i)
    cGuiManager::AddButton(500 + i, 0, 0, 0, 0, "x", nullptr, pFonts[1], 1, 10, 0, 0);
  fake.SetIni("Player1", "LostLevel", "3");
  // Called directly and not through LevelScreen(), whose Frame() would clear the old buttons away
  // and make room in the pool.
  cMenu::LevelMenu();
  EXPECT_EQ(pButtons->Active(), kMaxButtons);
  EXPECT_EQ(Shell(3), nullptr);
}

// Hover texts ---------------------------------------------------------------

struct HoverCase {
  const char* what;
  int lostLevel;
  int level;
  std::vector<std::string> lines;   // drawn
  std::vector<std::string> absent;  // not drawn
};

// The status follows from comparing the two numbers: for level 3, LostLevel 1 means closed, 3
// uncomplete and 4 open. Level 7 counts gold fishes instead of pearls, and the puzzle levels 14
// and 28 show no count. "D" and 0 are what a level without a stored record shows.
const HoverCase kHovers[] = {
    {"a locked shell", 1, 3,
     {"Level is closed", "Level 3", "COLLECT PEARLS", "Best Player:   D", "Record:           0",
      "Here you have collected", "0 pearls"},
     {"Level is uncomplete", "Level is open"}},
    {"the current shell once open", 3, 3, {"Level is uncomplete", "Level 3"}, {"Level is closed"}},
    {"a won shell", 4, 3, {"Level is open"}, {"Level is closed", "Level is uncomplete"}},
    {"the gold-fish chase", 8, 7, {"CATCH GOLD FISHES", "Here you have collected", "12 gold fishes"},
     {"COLLECT PEARLS"}},
    {"the fire puzzle", 15, 14, {"SUMMON FIRE SPIRIT", "Level 14"}, {"Here you have collected"}},
    {"the earth puzzle", 29, 28, {"SUMMON EARTH SPIRIT", "Level is open"}, {"Here you have collected"}},
};

TEST_F(ButtonTest, HoveredShellsTellStatusGoalRecordAndCount) {
  // Only level 7 has a stored count, so the 0 pearls of level 3 also show that each shell reads
  // its own entry.
  fake.SetIni("Player1", "PerlLev7", "12");
  for (const HoverCase& c : kHovers) {
    SCOPED_TRACE(c.what);
    LevelScreen(c.lostLevel, c.level <= 14 ? 1 : 2);
    HoverShell(c.level);
    for (const std::string& line : c.lines) EXPECT_NE(Drawn(line), nullptr) << line << " in " << AllTexts();
    for (const std::string& line : c.absent) EXPECT_EQ(Drawn(line), nullptr) << line;
    EXPECT_TRUE(bGuiHover);
    EXPECT_EQ(Drawn("Total of the"), nullptr) << "the pearl total hides while a button is hovered";
  }
}

TEST_F(ButtonTest, RecordsAndNamesAreDrawnAsStored) {
  // Percent signs would come out changed if the name were used as a printf format, so finding them
  // intact shows it is drawn as plain text.
  fake.SetIni("Level2", "BestPlayer", "%n%s%x");
  fake.SetIni("Level2", "BestScore", "4321");
  LevelScreen(5, 1);
  HoverShell(2);
  const DrawnText* player = Drawn("Best Player:   %n%s%x");
  ASSERT_NE(player, nullptr) << AllTexts();
  EXPECT_FLOAT_EQ(player->x, 480);
  EXPECT_EQ(player->color, 0xC8E6E6E6u);
  EXPECT_NE(Drawn("Record:           4321"), nullptr);
  const DrawnText* goal = Drawn("COLLECT PEARLS");
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->color, 0xFFFFFFFFu);
  // The font is shared, so a scale left behind would resize the texts drawn after this one.
  EXPECT_FLOAT_EQ(fonts_[1]->GetScale(), 1.0f) << "the font goes back to scale 1";
}

TEST_F(ButtonTest, WonShellOpensUnderTheMouseAndClosesAfter) {
  LevelScreen(5, 1);
  cGuiButton* b = Shell(2);
  ASSERT_NE(b, nullptr);
  HoverShell(2);
  // A won shell's animation has four frames, 0 to 3, so 3 is fully open.
  EXPECT_EQ(b->pAnim->GetFrame(), 3) << "open";
  // A point away from the shell, so the hover ends and the animation turns back.
  MouseAt(2, 2);
  Frame();
  EXPECT_TRUE(b->pAnim->IsPlaying());
  EXPECT_TRUE(b->pAnim->GetMode() & HGEANIM_REV) << "closing";
  // Back on it while it closes: it closes completely, then opens again.
  Frame();
  MouseAt(static_cast<float>(b->nX), static_cast<float>(b->nY));
  // Ten frames are too few for the closing to finish, so the reverse flag must still be set
  // although the mouse is back. After 30 more it has finished and the shell has turned to opening.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(b->pAnim->GetMode() & HGEANIM_REV) << "still closing";
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(b->pAnim->GetMode() & HGEANIM_REV) << "opening again";
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(b->pAnim->GetFrame(), 3);
}

struct DoorCase {
  const char* what;
  int screen;
  int lostLevel;
  int id;
  const char* text;
  DWORD color;
};

// The earth door opens with LostLevel 15, once level 14 is won; at 14 it still says "(closed)".
// The ids 33 and 34 serve both the doors and the statues, so the screen decides which text is due.
const DoorCase kDoors[] = {
    {"fire door", SCREEN_CHAPTERS, 1, 33, "Play Fire spirit chapter", 0xFFFFFF00},
    {"closed earth door", SCREEN_CHAPTERS, 14, 34, "(closed)", 0xFFFFFF00},
    {"open earth door", SCREEN_CHAPTERS, 15, 34, "Play Earth spirit chapter", 0xFFFFFF00},
    {"fire statue", SCREEN_TROPHIES, 30, 33, "Fire spirit statue", 0xFF000000},
    {"earth statue", SCREEN_TROPHIES, 30, 34, "Earth spirit statue", 0xFF000000},
};

TEST_F(ButtonTest, DoorsAndStatuesNameWhatTheyOpen) {
  for (const DoorCase& c : kDoors) {
    SCOPED_TRACE(c.what);
    fake.SetIni("Player1", "LostLevel", std::to_string(c.lostLevel));
    if (c.screen == SCREEN_CHAPTERS)
      cMenu::ChapterMenu();
    else
      cMenu::TrophiesMenu();
    Frame();
    cGuiButton* b = cGuiManager::FindButton(c.id);
    ASSERT_NE(b, nullptr);
    MouseAt(static_cast<float>(b->nX), static_cast<float>(b->nY));
    // The doors' hit test looks at the picture's alpha, so the texture under the mouse is filled
    // with opaque pixels. Doors use textures 20 and 21, statues 26 and 27.
    fake.textures[hTextures[c.id == 33 ? (c.screen == SCREEN_TROPHIES ? 26 : 20)
                                       : (c.screen == SCREEN_TROPHIES ? 27 : 21)]]
        .pixels.assign(512 * 512, 0xFFFFFFFF);
    Show();
    const DrawnText* t = Drawn(c.text);
    ASSERT_NE(t, nullptr) << AllTexts();
    EXPECT_EQ(t->color, c.color);
    if (c.lostLevel == 15) EXPECT_EQ(Drawn("(closed)"), nullptr);
  }
}

// Player slots --------------------------------------------------------------

TEST_F(ButtonTest, SlotsShowTheStoredNamesAsTypedAndHideUnderTheNameBox) {
  fake.SetIni("Player1", "Name", "%n%n%s");
  // A stored empty name and a missing one differ: slot 2 stays blank, while slot 4, with no entry
  // at all, falls back to its section name.
  fake.SetIni("Player2", "Name", "");
  cMenu::PlayerMenu();
  Show();
  EXPECT_NE(Drawn("%n%n%s"), nullptr) << AllTexts();
  EXPECT_NE(Drawn("Player4"), nullptr) << "a slot without a name shows its section";
  EXPECT_EQ(cGuiManager::FindButton(11)->szText, std::string());
  // Later settings reads do not change what a slot shows.
  fake.Ini_GetString("Player5", "Name", "other");
  EXPECT_STREQ(cGuiManager::FindButton(10)->szText, "%n%n%s");

  // The global owns the box from here on; TearDown() deletes it.
  pEditBox = new cGuiEditBox(1, 310, 300, 200, pFonts[1], "x");
  bNameEntry = true;
  // Without this the "Player4" drawn by the earlier Show() would still be found.
  fake.ClearDrawn();
  cGuiManager::Render();
  EXPECT_EQ(Drawn("Player4"), nullptr) << "no slot drawn while the name box exists";
}

// Doors' pixel hit test -----------------------------------------------------

// The fire door is 220 x 256 at (250, 252); its picture here only 100 x 100.
TEST_F(ButtonTest, DoorsAreHoveredOnlyWhereTheirPictureIsSolid) {
  fake.SetIni("Player1", "LostLevel", "1");
  cMenu::ChapterMenu();
  Frame();
  HTEXTURE small = fake.AddTexture("small door", 100, 100);
  // Buttons point at an entry of hTextures and not at a handle of their own, so changing the entry
  // gives the existing door its new picture.
  hTextures[20] = small;
  cGuiButton* door = cGuiManager::FindButton(33);
  ASSERT_NE(door, nullptr);
  // Alpha 0x1D is 29 and 0x1E is 30, the lowest value that counts as solid. A point of the
  // rectangle beyond the picture's own pixels counts as hovered, while the rectangle's right edge,
  // 110 from the centre, is already outside.
  struct Probe {
    const char* what;
    float dx, dy;
    DWORD texel;
    bool hovered;
  };
  // Column = mouse x - x + w / 2, row = mouse y - y + h / 2.
  const Probe probes[] = {
      {"transparent texel", -100, -118, 0x1DFFFFFF, false},
      {"texel of alpha 30", -100, -118, 0x1EFFFFFF, true},
      {"solid texel", -100, -118, 0xFFFFFFFF, true},
      {"outside the picture, inside the rectangle", 50, 50, 0, true},
      {"on the rectangle's edge", 110, 0, 0xFFFFFFFF, false},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    // Cleared for each probe, so just the one texel under test can be solid.
    fake.textures[small].pixels.assign(100 * 100, 0);
    // An offset of (-100, -118) gives column -100 + 110 = 10 and row -118 + 128 = 10, the texel
    // set here. An offset of (50, 50) gives column 160 and row 178, past the 100 x 100 picture.
    fake.textures[small].pixels[static_cast<size_t>(10) * 100 + 10] = p.texel;
    MouseAt(250 + p.dx, 252 + p.dy);
    Frame();
    EXPECT_EQ(door->bHover, p.hovered);
  }
}

}  // namespace
