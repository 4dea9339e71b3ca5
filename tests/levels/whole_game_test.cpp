// The shipped game played by the autopilot as a new player would: from the
// intro through a new profile, every level in order through "Next" and the
// chapter screen, to Quit, in one run; the settings file keeps what it won,
// and the next run goes on from there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ini.h"
#include "tests/levels/shipped_levels.h"
#include "tests/scenarios/playtest_run.h"

namespace {

// The journal's lines of the run: "autopilot: level=3 result=won ...".
struct LevelEnd {
  int level;
  std::string result;
};
std::vector<LevelEnd> Journal(const std::string& output) {
  std::vector<LevelEnd> ends;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    int level = 0;
    char result[16] = {};
    if (std::sscanf(line.c_str(), "autopilot: level=%d result=%15s", &level, result) == 2) ends.push_back({level, result});
  }
  return ends;
}

std::string Losses(const std::vector<LevelEnd>& ends) {
  std::string lost;
  for (const LevelEnd& e : ends)
    if (e.result != "won") lost += " " + std::to_string(e.level);
  return lost;
}

// The profile the autopilot made: the active one.
std::string ActiveProfile(IniFile& ini) { return "Player" + std::to_string(ini.GetInt("Init", "ActivPlayer", 1)); }

TEST(WholeGame, TheNextRunGoesOnFromTheLevelAfterTheLastWon) {
  TempGame game;
  PlaytestRun first = RunPlaytest(game, {"--autopilot", "--until", "won", "--frames", "200000"});
  ASSERT_EQ(first.status, 0) << Diagnose(first);
  ASSERT_EQ(first.dump["levels_won"], "1") << Diagnose(first);
  IniFile ini(game.Path("Ini"));
  const std::string profile = ActiveProfile(ini);
  EXPECT_EQ(ini.GetString(profile, "Name", ""), "Autopilot");
  EXPECT_EQ(ini.GetInt(profile, "LostLevel", 0), 2);

  PlaytestRun second = RunPlaytest(game, {"--autopilot", "--until", "won", "--frames", "200000"});
  ASSERT_EQ(second.status, 0) << Diagnose(second);
  EXPECT_EQ(second.dump["levels_won"], "2") << "the same player, from level 2";
  EXPECT_EQ(ActiveProfile(ini), profile);
  EXPECT_EQ(ini.GetInt(profile, "LostLevel", 0), 3);
  EXPECT_GE(ini.GetInt(profile, "PerlLev1", 0), ShippedIni().GetInt("Level1", "NadoSobrat", 1)) << "level 1's pearls kept";
}

TEST(WholeGame, TheAutopilotWinsEveryLevelInOrderInOneRun) {
  std::string missing;
  for (int level = 1; level <= 28; ++level) {
    std::string source;
    if (!ReadShippedScript(level, &source)) missing += " " + std::to_string(level);
  }
  if (!missing.empty()) GTEST_SKIP() << "levels still to land:" << missing;

  TempGame game;
  PlaytestRun run = RunPlaytest(game, {"--autopilot", "--frames", "3000000"});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  const std::vector<LevelEnd> ends = Journal(run.output);
  EXPECT_EQ(Losses(ends), "") << "levels lost on the way";
  std::string all;
  for (int level = 1; level <= 28; ++level) all += (level > 1 ? "," : "") + std::to_string(level);
  EXPECT_EQ(run.dump["levels_won"], all);
  EXPECT_EQ(run.dump["ended"], "stopped") << "it quits once every level is won";

  IniFile ini(game.Path("Ini"));
  const std::string profile = ActiveProfile(ini);
  EXPECT_EQ(ini.GetString(profile, "Name", ""), "Autopilot");
  EXPECT_EQ(ini.GetInt(profile, "LostLevel", 0), 29);
  for (int level = 1; level <= 28; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string section = "Level" + std::to_string(level);
    const int pearls = ini.GetInt(profile, "PerlLev" + std::to_string(level), -1);
    if (level == 14 || level == 28)
      EXPECT_EQ(pearls, 0);
    else
      EXPECT_GE(pearls, ini.GetInt(section, "NadoSobrat", 0));
    EXPECT_GT(ini.GetInt(section, "BestScore", 0), 0);
    EXPECT_EQ(ini.GetString(section, "BestPlayer", ""), "Autopilot");
  }

  // Everything won: the next run finds nothing to play and quits.
  PlaytestRun again = RunPlaytest(game, {"--autopilot", "--frames", "20000"});
  ASSERT_EQ(again.status, 0) << Diagnose(again);
  EXPECT_EQ(again.dump["levels_won"], "");
  EXPECT_EQ(again.dump["ended"], "stopped");
  EXPECT_EQ(ini.GetInt(profile, "LostLevel", 0), 29);
}

}  // namespace
