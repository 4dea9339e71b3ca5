// Helpers of the fault tests: runs of the menus and of a level through the
// harness, and what every such run must show (it played to its end, no crash).
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/scenarios/playtest_run.h"

namespace hardening {

// The settings most tests start from: a window, so the log says which mode
// the file asked for.
extern const char kBaseIni[];

// A few seconds of the menus after the intro, clicking around the screen.
PlaytestRun PlayMenus(const TempGame& game, int frames = 300);
// Level 1 started as its shell would start it, then a few seconds of play.
PlaytestRun PlayLevel(const TempGame& game, int level = 1, int frames = 300);

// As RunPlaytest, with the harness's own files (input, dump, output) in the
// folder `aside` instead of the game folder, which may not be writable.
PlaytestRun RunPlaytestAside(const TempGame& game, const std::string& aside, const std::vector<std::string>& args,
                             const std::string& input = "");
// The same run started and left running: its process id.
pid_t SpawnPlaytestAside(const TempGame& game, const std::string& aside, const std::vector<std::string>& args,
                         const std::string& input);

// A settings file as a player's is after a while: five profiles with
// progress, every level's record, and notes; 64 KB in all.
std::string PlayersIni();

// The run went through all its frames with the game still running.
::testing::AssertionResult PlayedThrough(const PlaytestRun& run, int frames);

// The lines of `run`'s log that contain `part`.
std::vector<std::string> LogLinesWith(const PlaytestRun& run, const std::string& part);

// Deterministic bytes for damaging files.
class Scrambler {
public:
  explicit Scrambler(unsigned seed) : state_(seed * 2654435761u + 1) {}
  unsigned Next();
  // `count` single-bit flips at positions in [from, size).
  void FlipBits(std::string* data, int count, size_t from = 0);

private:
  unsigned state_;
};

}  // namespace hardening
