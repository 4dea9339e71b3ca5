// A player's whole road through the harness, on tiny levels of the test's
// own: the intro, a new player, the chapter door, level 1 from its shell, the
// statistics, "Next" to level 2; a level lost and restarted from its panel;
// "Continue" that steers nothing; the autopilot going on from the statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/menus/in_game.h"
#include "tests/scenarios/playtest_run.h"

using namespace menus_test;

namespace {

const char* const kNever[] = {"TimeTropicFish", "TimeGoldFish", "TimeAkula", "TimeMeduza", "TimeEzh", "TimeBonus"};

// The shipped settings without the sections of levels 1 and 2, then the
// test's own: no creatures, no tips, the quota and the air use given.
std::string LevelSections(const std::string& shipped, int quota, const std::string& extra) {
  std::string out = WithoutIniSection(WithoutIniSection(shipped, "Level1"), "Level2");
  for (int level = 1; level <= 2; ++level) {
    out += "\n[Level" + std::to_string(level) + "]\nNadoSobrat=" + std::to_string(quota) + "\nMaxPosX=1600\nMinScrX=-800\n";
    for (const char* key : kNever) out += std::string(key) + "=32000\n";
    out += extra;
  }
  return out;
}

void SmallLevels(const TempGame& game, const std::string& script, const std::string& extra,
                 int quota = 0) {
  game.Write("Maps/MAP1.lua", script);
  game.Write("Maps/MAP2.lua", script);
  game.Write("Data/String/HelpLevel.str", "; no tips in this test\n");
  game.Write("Ini", LevelSections(game.Read("Ini"), quota, extra));
}

}  // namespace

TEST(MenuJourney, FromTheIntroThroughANewPlayerAndAWonLevelToTheNext) {
  TempGame game;
  // The flag where the diver starts: the level is won once it waves.
  SmallLevels(game, "Flag(384, 100)\n", "SpeedVozduh=0\n");
  const std::string input =
      "110 tap SPACE\n170 tap SPACE\n"
      "240 button 6\n270 button 17\n300 button 12\n"
      "320 tap BACKSPACE\n321 tap BACKSPACE\n322 tap BACKSPACE\n323 tap BACKSPACE\n"
      "324 tap BACKSPACE\n325 tap BACKSPACE\n326 tap BACKSPACE\n"
      "330 text Nemo\n350 tap ENTER\n"
      "380 button 1\n"
      "430 button 33\n"
      "480 button 100\n"
      "800 button 32\n";
  PlaytestRun run = RunPlaytest(game, {"--frames", "860"}, input);
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["levels_won"], "1");
  EXPECT_EQ(run.dump["nLevel"], "2");
  EXPECT_EQ(run.dump["nScreen"], "100");
  auto ini = ReadIni(game.Path("Ini"));
  EXPECT_EQ(ini["init/activplayer"], "3");
  EXPECT_EQ(ini["player3/name"], "Nemo");
  EXPECT_EQ(ini["player3/lostlevel"], "2") << "the win moved the frontier";
  EXPECT_EQ(ini["player3/perllev1"], "0");
}

TEST(MenuJourney, ALostLevelRestartsFromItsPanelAndExitsToTheMenu) {
  TempGame game;
  // 100 air at 50 a second, then the life: lost after about 3.3 s.
  SmallLevels(game, "Flag(1500, 470)\n", "SpeedVozduh=50\n");
  PlaytestRun lost = RunPlaytest(game, {"--level", "1", "--frames", "400"});
  ASSERT_EQ(lost.status, 0) << Diagnose(lost);
  ASSERT_EQ(lost.dump["result"], "lost");

  PlaytestRun run = RunPlaytest(game, {"--level", "1", "--frames", "420"}, "400 button 25\n");
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["nLevel"], "1");
  EXPECT_EQ(run.dump["bPause"], "0") << "playing again";
  EXPECT_EQ(run.dump["buttons"], "37");
  EXPECT_GT(std::atof(run.dump["fVozduh"].c_str()), 80.0) << "a fresh tank";

  PlaytestRun out = RunPlaytest(game, {"--level", "1", "--frames", "420"}, "400 button 23\n");
  ASSERT_EQ(out.status, 0) << Diagnose(out);
  EXPECT_EQ(out.dump["nLevel"], "0");
  EXPECT_EQ(out.dump["nScreen"], "0");
  EXPECT_EQ(out.dump["buttons"], "6,5,4,3,2,1");
}

TEST(MenuJourney, ContinueHeldDownDoesNotSteerTheDiver) {
  TempGame game;
  SmallLevels(game, "Flag(1500, 470)\n", "SpeedVozduh=0\n");
  // The pause menu by Escape (no click that the diver waits to see let go),
  // then "Continue" pressed and held as a stroke would be.
  const std::string input =
      "50 tap ESCAPE\n"
      "80 move 410 305\n81 down LBUTTON\n130 up LBUTTON\n";
  PlaytestRun before = RunPlaytest(game, {"--level", "1", "--frames", "80"}, input);
  PlaytestRun after = RunPlaytest(game, {"--level", "1", "--frames", "140"}, input);
  ASSERT_EQ(before.status, 0) << Diagnose(before);
  ASSERT_EQ(after.status, 0) << Diagnose(after);
  EXPECT_EQ(after.dump["bPause"], "0") << "the level goes on";
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_EQ(std::sscanf(before.dump["man"].c_str(), "%f,%f", &x0, &y0), 2);
  ASSERT_EQ(std::sscanf(after.dump["man"].c_str(), "%f,%f", &x1, &y1), 2);
  EXPECT_LT(std::fabs(x1 - x0) + std::fabs(y1 - y0), 2.0f) << "the diver swam toward the click";
}

TEST(MenuJourney, TheAutopilotClicksFromTheStatisticsToTheNextLevel) {
  TempGame game;
  // One shell to take, then the flag.
  SmallLevels(game, "Zhem(500, 300, 1)\nFlag(700, 300)\n", "SpeedVozduh=0\n", 1);
  PlaytestRun run = RunPlaytest(game, {"--level", "1", "--autopilot", "--frames", "3000"});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["levels_won"], "1,2");
  EXPECT_EQ(run.dump["nLevel"], "3");
}
