#include <string>

#include "tests/hardening/hardening.h"

namespace hardening {

const char kBaseIni[] =
    "[Init]\nTitle=Pearl "
    "Diver\nFullScreen=0\nScreenX=800\nScreenY=600\nScreenBPP=32\nHideMouse=1\n"
    "VSYNC=1\n\n[Music]\nVolumeSound=100\nVolumeMusic=100\n";

namespace {

// Clicks spread over the screen, the intro cut short by the first of them.
// `menus`: clicks only above the main menu's buttons (the mouse still moves
// over them all), so no run quits or changes a setting by chance; in a level
// everything but the menu button in the corner.
std::string Clicks(int frames, bool menus) {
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
  for (int f = 60; f < frames - 2; f += 60) input += std::to_string(f) + " tap ESCAPE\n";
  return RunPlaytest(game, {"--frames", std::to_string(frames), "--delta", "0.05"}, input);
}

PlaytestRun PlayLevel(const TempGame& game, int level, int frames) {
  return RunPlaytest(game, {"--frames", std::to_string(frames), "--delta", "0.02", "--level", std::to_string(level)},
                     Clicks(frames, false));
}

::testing::AssertionResult PlayedThrough(const PlaytestRun& run, int frames) {
  if (run.status != 0) return ::testing::AssertionFailure() << "exit status " << run.status << "\n" << Diagnose(run);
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

unsigned Scrambler::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

void Scrambler::FlipBits(std::string* data, int count, size_t from) {
  if (data->size() <= from) return;
  for (int i = 0; i < count; ++i) {
    size_t at = from + Next() % (data->size() - from);
    (*data)[at] = char((*data)[at] ^ (1 << (Next() % 8)));
  }
}

}  // namespace hardening
