// Killing the game while a volume slider is dragged (a settings write in
// nearly every frame) leaves a whole settings file with every profile in it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/menus/in_game.h"
#include "tests/scenarios/playtest_run.h"

extern char** environ;

using namespace menus_test;

namespace {

std::string Profiles() {
  std::string ini;
  for (int slot = 1; slot <= 5; ++slot) {
    ini += "[Player" + std::to_string(slot) + "]\nName=Diver " + std::to_string(slot) +
           "\nLostLevel=" + std::to_string(slot * 5) + "\n";
    for (int n = 1; n <= 28; ++n) ini += "PerlLev" + std::to_string(n) + "=" + std::to_string(slot + n) + "\n";
  }
  return ini;
}

// Skip the intro, open the options, then sweep the sound slider to and fro
// with the button held, for far longer than the test waits.
std::string DragScript() {
  std::string s = "110 tap SPACE\n170 tap SPACE\n240 button 3\n400 move 340 346\n401 down LBUTTON\n";
  for (int i = 0; i < 20000; ++i) {
    int x = 336 + (i * 8) % 256;
    if (x > 464) x = 928 - x;
    s += std::to_string(402 + i) + " move " + std::to_string(x) + " 346\n";
  }
  return s;
}

pid_t Spawn(const TempGame& game, const std::string& script) {
  std::vector<std::string> args = {DIVER_PLAYTEST, "--dir", game.Dir(), "--frames", "30000",
                                   "--input", script};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) env.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Whether the file has moved on from its first volume: the drag is writing.
bool Writing(const TempGame& game) {
  auto ini = ReadIni(game.Path("Ini"));
  auto it = ini.find("music/volumesound");
  return it != ini.end() && it->second != "100";
}

}  // namespace

TEST(MenuSettingsKill, AKillDuringSliderWritesLeavesEveryProfileWhole) {
  std::mt19937 rng(7);
  int killedWhileWriting = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempGame game;
    const std::string start = game.Read("Ini") + "\n" + Profiles();
    game.Write("Ini", start);
    game.Write("drag.txt", DragScript());
    const auto expected = ReadIni(game.Path("Ini"));

    const pid_t pid = Spawn(game, game.Path("drag.txt"));
    ASSERT_GT(pid, 0);
    // Wait for the drag's first write, then kill at a random moment after it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Writing(game) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool wrote = Writing(game);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300000)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(wrote) << "the drag never wrote the volume";
    if (WIFSIGNALED(status)) ++killedWhileWriting;

    // Whole: every profile and every other key as it was, the volume a
    // percentage.
    auto after = ReadIni(game.Path("Ini"));
    const int volume = std::atoi(after["music/volumesound"].c_str());
    EXPECT_GE(volume, 0);
    EXPECT_LE(volume, 100);
    after.erase("music/volumesound");
    auto before = expected;
    before.erase("music/volumesound");
    EXPECT_EQ(after, before);
  }
  EXPECT_GT(killedWhileWriting, 0) << "no kill landed during the drag: the test checked nothing";
}
