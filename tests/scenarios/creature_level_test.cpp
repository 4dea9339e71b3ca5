// Creatures played through the harness on small levels the tests write: an
// idle diver bitten to a loss by sharks, and a gold-fish chase that the
// autopilot wins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/scenarios/playtest_run.h"

namespace {

// Level `level` of a fresh game folder: the test's script, no tips, and the
// sections given (level settings, creature tuning).
struct CreatureLevel {
  CreatureLevel(int level, const std::string& script,
                const std::vector<std::pair<std::string, std::string>>& sections) {
    game.Write("Maps/MAP" + std::to_string(level) + ".lua", script);
    game.Write("Data/String/HelpLevel.str", "; no tips in this test\n");
    for (const auto& s : sections) game.ReplaceIniSection(s.first, s.second);
  }
  TempGame game;
};

const char kNoSpawns[] =
    "TimeTropicFish=32000\nTimeGoldFish=32000\nTimeMeduza=32000\nTimeEzh=32000\nTimeBonus=32000\n";

std::string SharkLevel(const char* sharkInterval) {
  return std::string("NadoSobrat=5\nMaxPosX=1600\nMinScrX=-800\nSpeedVozduh=0\n") + kNoSpawns +
         "TimeAkula=" + sharkInterval + "\n";
}

TEST(CreatureLevel, SharksBiteAnIdleDiverToALossOneBiteAtATime) {
  // Air that never runs out: only the bites can end the level. Four bites of
  // 25, each after the diver's four protected seconds.
  CreatureLevel sharks(3, "", {{"Level3", SharkLevel("0.25")},
                               {"Akula", "MinSpeed=100\nMaxSpeed=140\nMinusLive=25\n"}});
  const PlaytestRun run =
      RunPlaytest(sharks.game, {"--level", "3", "--frames", "6000", "--until", "lost"});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump.at("until"), "lost") << Diagnose(run);
  EXPECT_EQ(run.dump.at("result"), "lost");
  EXPECT_EQ(run.dump.at("fLife"), "0.000");
  EXPECT_NE(run.dump.at("buttons").find("21"), std::string::npos);
  EXPECT_GE(std::atoi(run.dump.at("frames").c_str()), 1200);

  // The same level without sharks: the idle diver lives on.
  CreatureLevel empty(3, "", {{"Level3", SharkLevel("32000")},
                              {"Akula", "MinSpeed=100\nMaxSpeed=140\nMinusLive=25\n"}});
  const PlaytestRun calm = RunPlaytest(empty.game, {"--level", "3", "--frames", "2500"});
  ASSERT_EQ(calm.status, 0) << Diagnose(calm);
  EXPECT_EQ(calm.dump.at("result"), "none");
  EXPECT_EQ(calm.dump.at("fLife"), "100.000");
}

// Sharks every second and stars to take: the autopilot swerves and catches,
// so it ends with more life and more points than a diver who stays put.
TEST(CreatureLevel, TheAutopilotKeepsClearOfSharksAndCatchesWhatPays) {
  const std::vector<std::pair<std::string, std::string>> sections = {
      {"Level3", std::string("NadoSobrat=5\nMaxPosX=1600\nMinScrX=-800\nSpeedVozduh=0\n") +
                     "TimeTropicFish=32000\nTimeGoldFish=3\nTimeAkula=1\nTimeMeduza=32000\nTimeEzh=32000\n"
                     "TimeBonus=2\n"},
      {"Akula", "MinSpeed=100\nMaxSpeed=140\nMinusLive=25\n"},
      {"GoldFish", "MinSpeed=50\nMaxSpeed=70\nScore=250\n"}};
  CreatureLevel idleLevel(3, "", sections), playedLevel(3, "", sections);
  const std::vector<std::string> args = {"--level", "3", "--frames", "3000", "--until", "level-end"};
  std::vector<std::string> autopilot = args;
  autopilot.push_back("--autopilot");
  const PlaytestRun idle = RunPlaytest(idleLevel.game, args);
  const PlaytestRun played = RunPlaytest(playedLevel.game, autopilot);
  ASSERT_EQ(idle.status, 0) << Diagnose(idle);
  ASSERT_EQ(played.status, 0) << Diagnose(played);
  const float idleLife = std::atof(idle.dump.at("fLife").c_str());
  const float playedLife = std::atof(played.dump.at("fLife").c_str());
  EXPECT_LT(idleLife, 100) << "the sharks never reached the idle diver";
  EXPECT_GE(playedLife, 75);
  EXPECT_GT(playedLife, idleLife);
  EXPECT_GE(std::atoi(played.dump.at("nScore").c_str()), 1500);
  EXPECT_GT(std::atoi(played.dump.at("nScore").c_str()), std::atoi(idle.dump.at("nScore").c_str()));
}

// A short chase: gold fishes and sharks come from the right; the autopilot
// holds the heights of the gold fishes and keeps out of the sharks' way.
TEST(CreatureLevel, TheAutopilotWinsASmallChaseWithoutABite) {
  CreatureLevel chase(7, "",
                      {{"Level7", std::string("NadoSobrat=4\nMaxPosX=1000\nMinScrX=0\nSpeedVozduh=1\n") +
                                      "TimeTropicFish=1\nTimeGoldFish=2.5\nTimeAkula=2.5\nTimeMeduza=32000\n"
                                      "TimeEzh=32000\nTimeBonus=3\n"},
                       {"Akula", "MinSpeed7=160\nMaxSpeed7=200\nMinusLive=25\n"},
                       {"GoldFish", "MinSpeed7=35\nMaxSpeed7=50\nScore7=100\n"}});
  const PlaytestRun run =
      RunPlaytest(chase.game, {"--level", "7", "--frames", "9000", "--autopilot", "--until", "level-end"});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump.at("until"), "won") << Diagnose(run);
  EXPECT_EQ(run.dump.at("levels_won"), "7");
  EXPECT_EQ(run.dump.at("nPerlCount"), "4");
  EXPECT_EQ(run.dump.at("fLife"), "100.000");
  EXPECT_GE(std::atoi(run.dump.at("nScore").c_str()), 400);
}

}  // namespace
