/*
 * Drives the playtest program for the fault tests and gathers what a run leaves behind. PlayMenus
 * and PlayLevel script mouse and key input by frame number and hand it to RunPlaytest.
 * RunPlaytestAside does the same job with its input, dump and output in a separate folder: it
 * starts the child through SpawnPlaytestAside, waits for it, then reads the files back. The tests
 * judge the resulting PlaytestRun with PlayedThrough and LogLinesWith. PlayersIni and Scrambler
 * supply settings text and repeatable damage.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/hardening/hardening.h"

namespace hardening {

// The extern declaration in hardening.h is what makes this visible to the other tests; a const at
// namespace scope is otherwise private to its file.
const char kBaseIni[] =
    "[Init]\nTitle=Pearl Diver\nFullScreen=0\nScreenX=800\nScreenY=600\nScreenBPP=32\nHideMouse=1\nVSYNC=1\n\n"
    "[Music]\nVolumeSound=100\nVolumeMusic=100\n";

namespace {

// Clicks spread over the screen, the intro cut short by the first of them.
// `menus`: clicks only above the main menu's buttons (the mouse still moves
// over them all), so no run quits or changes a setting by chance; in a level
// everything but the menu button in the corner.
std::string Clicks(int frames, bool menus) {
  // One event every 23 frames from frame 5 on. The steps of 173 and 97 wrap inside 720 by 520,
  // which keeps x in 40 to 759 and y in 40 to 559. Event 1 is at frame 28 at 213, 137 and clicks
  // in the menus; event 3 is at 559, 331, too low for that, and only moves.
  std::string input;
  int n = 0;
  for (int f = 5; f < frames - 2; f += 23, ++n) {
    int x = 40 + (n * 173) % 720, y = 40 + (n * 97) % 520;
    std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
    bool click = menus ? y < 250 : !(x > 700 && y > 520);
    input += std::to_string(f) + (click ? " click " : " move ") + at;
  }
  return input;
}

}  // namespace

PlaytestRun PlayMenus(const TempGame& game, int frames) {
  // Escape now and then brings the main menu back, whatever a click opened.
  std::string input = Clicks(frames, true);
  // With 300 frames this taps at 60, 120, 180 and 240. The taps are appended after all the clicks,
  // so the input text is not in frame order.
  for (int f = 60; f < frames - 2; f += 60) input += std::to_string(f) + " tap ESCAPE\n";
  return RunPlaytest(game, {"--frames", std::to_string(frames), "--delta", "0.05"}, input);
}

PlaytestRun PlayLevel(const TempGame& game, int level, int frames) {
  return RunPlaytest(game, {"--frames", std::to_string(frames), "--delta", "0.02", "--level", std::to_string(level)},
                     Clicks(frames, false));
}

namespace {

// A missing file gives an empty string, the same as an empty file; `found` tells the two apart.
std::string ReadFile(const std::string& path, bool* found = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (found) *found = bool(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Returns without waiting, so the caller has to reap the process with waitpid; the result is
// negative if fork failed.
pid_t SpawnPlaytestAside(const TempGame& game, const std::string& aside, const std::vector<std::string>& args,
                         const std::string& input) {
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // child starts.
  std::ofstream(aside + "/input.txt") << input;
  std::vector<std::string> words = {DIVER_PLAYTEST,      "--dir",   game.Dir(),          "--dump",
                                    aside + "/dump.txt", "--input", aside + "/input.txt"};
  words.insert(words.end(), args.begin(), args.end());
  const std::string output = aside + "/output.txt";
  pid_t pid = fork();
  if (pid == 0) {
    // O_TRUNC drops the output of an earlier run that used the same folder.
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    // execv wants mutable pointers and a null at the end. They point into `words`, which must not
    // change from here on.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Set in the child only, so the test process keeps its own environment. With SDL's dummy
    // drivers the run needs no display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  return pid;
}

PlaytestRun RunPlaytestAside(const TempGame& game, const std::string& aside, const std::vector<std::string>& args,
                             const std::string& input) {
  PlaytestRun run;
  pid_t pid = SpawnPlaytestAside(game, aside, args, input);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
  // A child ended by a signal has no exit code, so `status` then keeps its initial value.
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.output = ReadFile(aside + "/output.txt");
  std::istringstream lines(ReadFile(aside + "/dump.txt"));
  for (std::string line; std::getline(lines, line);) {
    // Split at the first =, so a value may itself contain one; lines without any are skipped.
    const size_t eq = line.find('=');
    if (eq != std::string::npos) run.dump[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // The log is the game's own file, so it is read from the game folder and not from `aside`.
  std::istringstream log(ReadFile(game.Path("Log.log"), &run.has_log));
  for (std::string line; std::getline(log, line);) run.log.push_back(line);
  return run;
}

// Values differ by profile and level, so a mix-up shows: player 3 gets LostLevel 4 and PerlLev1
// 13, level 5 a best score of 5000.
std::string PlayersIni() {
  std::string ini = kBaseIni;
  ini += "ActivPlayer=2\n";
  for (int p = 1; p <= 5; ++p)
    ini += "[Player" + std::to_string(p) + "]\nName=Diver " + std::to_string(p) +
           "\nLostLevel=" + std::to_string(p + 1) + "\nPerlLev1=" + std::to_string(10 + p) + "\n";
  for (int l = 1; l <= 28; ++l)
    ini += "[Level" + std::to_string(l) + "]\nBestScore=" + std::to_string(1000 * l) + "\nBestPlayer=Diver 2\n";
  // Notes of 77 bytes are added until the text reaches 65536 bytes, so it ends less than one note
  // past that. The kill test looks for their wording.
  ini += "[Notes]\n";
  while (ini.size() < (64u << 10)) ini += "; kept by hand: " + std::string(60, '.') + "\n";
  return ini;
}

::testing::AssertionResult PlayedThrough(const PlaytestRun& run, int frames) {
  if (run.status != 0) return ::testing::AssertionFailure() << "exit status " << run.status << "\n" << Diagnose(run);
  // find instead of [], which would insert a missing key and does not work on a const run.
  auto ended = run.dump.find("ended");
  auto played = run.dump.find("frames");
  if (ended == run.dump.end() || ended->second != "running" || played == run.dump.end() ||
      played->second != std::to_string(frames))
    return ::testing::AssertionFailure() << "the run stopped early\n" << Diagnose(run);
  return ::testing::AssertionSuccess();
}

std::vector<std::string> LogLinesWith(const PlaytestRun& run, const std::string& part) {
  std::vector<std::string> out;
  for (const std::string& line : run.log)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

// A xorshift step. A state of 0 would stay 0 for ever; the + 1 in the constructor keeps seed 0
// away from it.
unsigned Scrambler::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

void Scrambler::FlipBits(std::string* data, int count, size_t from) {
  // Also keeps the remainder below from dividing by zero.
  if (data->size() <= from) return;
  for (int i = 0; i < count; ++i) {
    // With 100 bytes and `from` 20, the remainder is 0 to 79 and the position 20 to 99. Positions
    // may repeat, and flipping the same bit twice restores it, so fewer than `count` bits may end
    // up changed.
    size_t at = from + Next() % (data->size() - from);
    (*data)[at] = char((*data)[at] ^ (1 << (Next() % 8)));
  }
}

}  // namespace hardening
