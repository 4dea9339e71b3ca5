// The end-of-level statistics on the recording fake engine: what a win writes
// to the settings at once, and the timeline of the panel's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/level.h"
#include "menus/menu.h"
#include "tests/menus/menu_fake.h"
#include "world/diver.h"
#include "world/obj_manager.h"
#include "world/puzzle.h"

using namespace menus_test;

namespace {

// Sets the globals a finished level leaves behind, calls ShowStatistics, and follows the two
// stages of the result. The settings are written inside that call, while the lines appear later as
// Frame advances the reveal timer. Win does the first stage and Lines reads the second from
// pTexts. The panel also changes the pause flag, level and screen, which TearDown resets.
class StatisticsTest : public MenuTest {
protected:
  void TearDown() override {
    // Reset first, because MenuTest::TearDown runs one more frame, which should find neither an
    // active reveal nor a paused game.
    bStatActive = false;
    bPause = false;
    nLevel = 0;
    nScreen = SCREEN_MAIN;
    MenuTest::TearDown();
  }

  // bestScore is the record to beat. The log is cleared last, so it holds only what ShowStatistics
  // writes.
  void Win(int level, int mode, int score, float life, int perls, int bestScore) {
    nLevel = level;
    nScore = score;
    fLife = life;
    nPerlCount = perls;
    nBestScore = bestScore;
    fake.iniWrites.clear();
    cMenu::ShowStatistics(mode);
  }

  // The live static texts, oldest first.
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    pTexts->ForEach([&](cGuiText& t) {
      // Inserting at the front turns the list's newest-first walk into the order of appearance.
      if (!t.bDead && t.nType == TXT_STATIC) lines.insert(lines.begin(), t.szText);
    });
    return lines;
  }
};

struct WriteCase {
  const char* what;
  int level, mode, score;
  float life;
  int perls, bestScore, lostLevel;
  std::vector<std::string> writes;  // in order
};

// The life score is the score times life percent: 1000 at 50.5 gives 505 and a total of 1505,
// which beats 1200. A record needs a strictly higher total, so 1000 + 500 against 1500 writes
// none. LostLevel moves on only when the level won equals the stored one: 9 becomes 10, while
// winning level 4 leaves it alone.
const WriteCase kWrites[] = {
    {"a record and the frontier moved", 9, STAT_PEARLS, 1000, 50.5f, 7, 1200, 9,
     {"Level9/BestPlayer=Diver", "Level9/BestScore=1505", "Player1/PerlLev9=7", "Player1/LostLevel=10"}},
    {"a tie is no record", 5, STAT_PEARLS, 1000, 50.0f, 3, 1500, 9, {"Player1/PerlLev5=3"}},
    {"no score over no record", 5, STAT_PEARLS, 0, 100.0f, 0, 0, 9, {"Player1/PerlLev5=0"}},
    {"a replay stores its lower count", 4, STAT_PEARLS, 10, 0.0f, 1, 5000, 9, {"Player1/PerlLev4=1"}},
    {"the last level", 28, STAT_PUZZLE, 0, 0.0f, 0, 0, 28,
     {"Level28/BestPlayer=Diver", "Level28/BestScore=3000", "Player1/PerlLev28=0", "Player1/LostLevel=29"}},
    {"a chase", 7, STAT_GOLDFISH, 200, 100.0f, 12, 100, 7,
     {"Level7/BestPlayer=Diver", "Level7/BestScore=400", "Player1/PerlLev7=12", "Player1/LostLevel=8"}},
    // Life below 0 (the last life lost in the winning frame) scores no life,
    // and never takes the total below the score.
    {"a diver out of life", 3, STAT_PEARLS, 1000, -40.0f, 2, 999, 9,
     {"Level3/BestPlayer=Diver", "Level3/BestScore=1000", "Player1/PerlLev3=2"}},
};

TEST_F(StatisticsTest, AWinWritesRecordCountAndProgressBeforeAnyLine) {
  std::snprintf(szPlayerName, sizeof szPlayerName, "Diver");
  nPuzzleTurns = 3;
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.what);
    // Stored afresh for each case, since an earlier win may have moved it: the first case leaves
    // 10, but the second expects to start from 9.
    fake.SetIni("Player1", "LostLevel", std::to_string(c.lostLevel));
    Win(c.level, c.mode, c.score, c.life, c.perls, c.bestScore);
    EXPECT_EQ(fake.iniWrites, c.writes);
    // As all cases share one fixture, this also requires the previous case's lines to be gone.
    EXPECT_TRUE(Lines().empty()) << "the first line waits 0.1 s";
    EXPECT_TRUE(bPause);
    EXPECT_EQ(nScreen, SCREEN_PANEL);
    EXPECT_EQ(LiveButtonIds(), (std::vector<int>{BTN_MENU, BTN_NEXT}));
    // The reveal writes nothing more.
    fake.iniWrites.clear();
    // 300 frames are 3 s, longer than the whole reveal.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_TRUE(fake.iniWrites.empty());
  }
}

TEST_F(StatisticsTest, PearlLevelLinesComeOneByOneAfterTheWin) {
  Win(9, STAT_PEARLS, 1000, 50.5f, 7, 0);
  struct Step {
    float at;  // seconds after the win
    std::vector<std::string> lines;
  };
  // The total and the record line share a step, so these six lines take five steps, at about 0.1,
  // 0.62, 1.13, 1.64 and 2.15 s.
  const std::vector<std::string> all = {"Statistics", "Score\n1000", "Life score\n505", "Total\n1505",
                                        "New Record!", "Collected pearls\n7"};
  // A line when the timer has gone below 0: 0.1 s, then every 0.51 s at
  // 100 frames a second.
  const Step steps[] = {
      {0.09f, {}},
      {0.11f, {all[0]}},
      {0.61f, {all[0]}},
      {0.63f, {all[0], all[1]}},
      {1.14f, {all[0], all[1], all[2]}},
      {1.65f, {all[0], all[1], all[2], all[3], all[4]}},
      {2.14f, {all[0], all[1], all[2], all[3], all[4]}},
      {2.16f, all},
      {5.0f, all},
  };
  float t = 0;
  for (const Step& s : steps) {
    // The margin absorbs rounding in the summed frame times; without it t could end just below
    // s.at and one frame too many would run. t carries over, as the reveal is never restarted.
    while (t < s.at - 1e-4f) {
      Frame();
      t += fDeltaTime;
    }
    EXPECT_EQ(Lines(), s.lines) << "at " << s.at << " s";
  }
  EXPECT_TRUE(bStatActive) << "all shown, still active until a screen change";
}

TEST_F(StatisticsTest, ChaseLinesAndPuzzleLinesTogether) {
  // 100 at full life gives 100 more, and the total of 200 stays below the record of 5000.
  Win(7, STAT_GOLDFISH, 100, 100.0f, 4, 5000);
  for (int i = 0; i < 250; ++i) Frame();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"You Win!", "Score\n100", "Life score\n100", "Total\n200",
                                               "Collected gold fishes\n4"}))
      << "no record: no \"New Record!\"";

  cGuiManager::Clear();
  Frame();
  nPuzzleTurns = 3;
  Win(14, STAT_PUZZLE, 0, 0, 0, 0);
  // 11 frames are 0.11 s, just past the first wait. The 3000 beats a record of 0, so the record
  // line comes with it.
  for (int i = 0; i < 11; ++i) Frame();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"You Win!", "Turns score\n3000", "New Record!"}))
      << "both lines in the same step, 0.1 s after the win";
}

TEST_F(StatisticsTest, ScreensEndTheReveal) {
  Win(9, STAT_PEARLS, 10, 10, 1, 0);
  cMenu::MainMenu();
  EXPECT_FALSE(bStatActive);
  // One second is well past the 0.1 s after which the title would have appeared.
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
