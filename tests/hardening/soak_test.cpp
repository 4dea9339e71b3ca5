// The soak: the autopilot plays the game's levels in this (sanitized) build,
// so any memory fault, undefined behaviour or leak ends the run with a
// finding. Every test run plays three minutes of each kind of level, and the
// whole game, levels 1 to 28 won in one process with its resident memory
// watched (about a minute and a half).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hardening/hardening.h"

namespace fs = std::filesystem;

namespace {

using hardening::SpawnPlaytestAside;

// Frames one level may take at most (50 a second of game time).
constexpr int kFramesPerLevel = 15000;

bool LevelExists(int level) {
  return fs::exists(fs::path(DIVER_GAME_DIR) / "Maps" / ("MAP" + std::to_string(level) + ".lua"));
}

// One of each kind: a pearl level and a chase of each chapter, the puzzles.
std::vector<int> LevelsOfEachKind() {
  std::vector<int> out;
  for (int level : {1, 7, 14, 15, 21, 28})
    if (LevelExists(level)) out.push_back(level);
  return out;
}

std::string LevelsWon(int from, int to) {
  std::string s;
  for (int l = from; l <= to; ++l) s += (s.empty() ? "" : ",") + std::to_string(l);
  return s;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// The level the log says was started last (0 before the first).
int CurrentLevel(const TempGame& game) {
  std::ifstream log(game.Path("Log.log"));
  int level = 0;
  for (std::string line; std::getline(log, line);)
    if (std::sscanf(line.c_str(), "cTextureManager::InitLevel(%d)", &level) == 1) {
    }
  return level;
}

// Three minutes of play of each, with the shipped tuning: whatever the autopilot
// makes of the level (pearls, bites, a loss and a restart), no finding, and
// the game still running at the end.
TEST(Soak, ThreeMinutesOfEachKindOfLevelWithoutAFinding) {
  const std::vector<int> levels = LevelsOfEachKind();
  ASSERT_FALSE(levels.empty()) << "the game has none of levels 1, 7, 14, 15, 21, 28";
  for (int level : levels) {
    SCOPED_TRACE("level " + std::to_string(level));
    TempGame game;  // with the shipped settings: the real quotas and creatures
    PlaytestRun run =
        RunPlaytest(game, {"--level", std::to_string(level), "--autopilot", "--frames", "9000", "--delta", "0.02"});
    EXPECT_EQ(run.status, 0) << "a finding, or the harness failed\n" << Diagnose(run);
    EXPECT_EQ(run.dump["ended"], "running") << Diagnose(run);
    EXPECT_EQ(run.dump["frames"], "9000") << Diagnose(run);
  }
}

// The whole game in one process: every level won in order, and the resident
// memory at the end within 10 % of what it was when level 1 ended.
TEST(Soak, WholeGameInOneRun) {
  int last = 0;
  while (last < 28 && LevelExists(last + 1)) ++last;
  ASSERT_GT(last, 0) << "no level 1";
  TempGame game;
  const std::string aside = game.Dir() + "-aside";
  fs::create_directories(aside);
  // The sanitizer's quarantine of freed memory (256 MB by default) would fill
  // up over the levels and pass for growth; a small one still catches a use
  // after free within a frame or two.
  const char* asan = std::getenv("ASAN_OPTIONS");
  setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":quarantine_size_mb=16").c_str(), 1);
  pid_t pid = SpawnPlaytestAside(
      game, aside,
      {"--level", "1", "--autopilot", "--frames", std::to_string(kFramesPerLevel * last), "--delta", "0.02"}, "");
  ASSERT_GT(pid, 0);
  std::map<int, long> at_start;  // resident memory when each level started
  long end_kb = 0;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    const long kb = ResidentKb(pid);
    const int level = CurrentLevel(game);
    if (kb > 0) end_kb = kb;
    if (level > 0 && kb > 0 && !at_start.count(level)) at_start[level] = kb;
    usleep(100000);
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a finding, or the harness failed";
  std::ifstream dump(aside + "/dump.txt");
  std::string won;
  for (std::string line; std::getline(dump, line);)
    if (line.rfind("levels_won=", 0) == 0) won = line.substr(11);
  EXPECT_EQ(won, LevelsWon(1, last));
  ASSERT_TRUE(at_start.count(2) || last == 1) << "level 2 never started";
  const long after_first = last > 1 ? at_start[2] : end_kb;
  std::printf("resident memory: %ld kB after level 1, %ld kB after level %d\n", after_first, end_kb, last);
  EXPECT_LE(end_kb, after_first + after_first / 10);
  fs::remove_all(aside);
}

}  // namespace
