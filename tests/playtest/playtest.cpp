// The harness: the real game start-up and loop on the headless back end,
// driven by an input script or the autopilot, with pictures of chosen frames,
// a dump of the game's state at the end and, with --bench, the CPU time of
// each frame. It can start straight in a level and stop when one ends.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/headless/headless.h"
#include "engine/headless/input_script.h"
#include "tests/playtest/autopilot.h"
#include "tests/playtest/game_state_dump.h"
#include "tests/playtest/line_overlay.h"

namespace {

const char kUsage[] =
    "usage: playtest --dir GAMEDIR [--frames N] [--delta SECONDS] [--seed N] [--input FILE]\n"
    "                [--shot FRAME:FILE.png]... [--dump FILE] [--bench]\n"
    "                [--level N] [--until won|lost|level-end] [--autopilot] [--show-lines]\n";

// 2 means the run never began: bad arguments, an unreadable script or a folder that can't be
// entered. 3 means a script step failed during play.
enum { kExitHarnessError = 2, kExitScriptFailed = 3 };

struct Options {
  std::string dir;
  int frames = 1000;
  double delta = 0.01;
  unsigned seed = 1;
  std::string input;
  // Keyed by frame, so a second --shot for the same frame replaces the first, and the last key is
  // the latest shot.
  std::map<int, std::string> shots;
  std::string dump;
  bool bench = false;
  int level = 0;      // 0: the game starts as it does for a player
  std::string until;  // "", "won", "lost" or "level-end"
  bool autopilot = false;
  bool show_lines = false;  // paint the collision lines over the shots
};

// WriteDump and TakeGameState are handed to the back end as callbacks without arguments, so what
// they need lives at file scope.
std::string g_dump_path;
bool g_dump_written = false;
LevelWatch g_watch;
std::string g_game_state;  // the dump's game lines, taken before the shut-down
bool g_game_state_taken = false;
std::string g_until_wanted;  // --until
std::string g_until;         // the event that stopped the run
bool g_script_failed = false;

// The game's state as the last frame left it. A frame whose end the watch
// has not seen (the game stopped its loop, or F12) is looked at first.
void TakeGameState() {
  // The first call wins: normally the one at the loop's end, after which the text is kept for
  // WriteDump.
  if (g_game_state_taken) return;
  g_game_state_taken = true;
  // Frames are numbered from 0, so after 500 frames the last one is 499. Observe ignores it if
  // after_frame has already shown it.
  g_watch.Observe(headless::GetFacts().frames - 1);
  g_game_state = GameStateDump(g_watch);
}

// Must run before the chdir in main, as it builds on the current folder. An empty path stays
// empty, which WriteDump takes as no dump wanted.
std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

void WriteDump() {
  if (g_dump_path.empty() || g_dump_written) return;
  // Both the exit callback and main call this, and only the first call writes. The flag is set
  // before the file is opened, so a failed open is reported once and not tried again.
  g_dump_written = true;
  std::FILE* f = std::fopen(g_dump_path.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "playtest: can't write %s\n", g_dump_path.c_str());
    return;
  }
  const headless::Facts& facts = headless::GetFacts();
  std::fprintf(f, "frames=%d\n", facts.frames);
  std::fprintf(f, "ended=%s\n", headless::EndedName(facts.ended));
  std::fprintf(f, "messagebox=%s\n", OneLine(facts.message_box).c_str());
  std::fprintf(f, "opened=%s\n", OneLine(facts.opened).c_str());
  TakeGameState();
  std::fputs(g_game_state.c_str(), f);
  if (!g_until_wanted.empty()) {
    // Not stopped by the event: the frames ran out, or the game ended first.
    std::string until = g_until;
    // The game still counted as running means that nothing but the frame limit ended it, hence
    // "frames". A failed script also stops the loop from outside, so it is sorted out here and
    // gives "none".
    if (until.empty()) until = facts.ended == headless::Ended::kRunning && !g_script_failed ? "frames" : "none";
    std::fprintf(f, "until=%s\n", until.c_str());
  }
  std::fclose(f);
}

bool ParseInt(const char* s, long min, long max, long* out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s, &end, 10);
  // The whole string must be the number: "12x" leaves `end` at the x and fails. errno catches
  // values too large for a long, which is why it is zeroed first. On failure *out is left alone.
  if (errno || *end || v < min || v > max) return false;
  *out = v;
  return true;
}

bool ParseArgs(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char** out) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      *out = argv[++i];
      // Moving `i` on keeps the loop from reading the value as an option of its own.
      return true;
    };
    const char* v = nullptr;
    long n;
    if (a == "--bench") {
      o->bench = true;
    } else if (a == "--autopilot") {
      o->autopilot = true;
    } else if (a == "--show-lines") {
      o->show_lines = true;
    } else if (a == "--level") {
      if (!value(&v)) return false;
      // The comma expression stores the message and then yields false, so one return does both.
      if (!ParseInt(v, 1, 28, &n)) return (*error = "bad --level " + std::string(v) + " (1 to 28)", false);
      o->level = static_cast<int>(n);
    } else if (a == "--until") {
      if (!value(&v)) return false;
      o->until = v;
      if (o->until != "won" && o->until != "lost" && o->until != "level-end")
        return (*error = "bad --until " + o->until + " (won, lost or level-end)", false);
    } else if (a == "--dir") {
      if (!value(&v)) return false;
      o->dir = v;
    } else if (a == "--frames") {
      if (!value(&v)) return false;
      if (!ParseInt(v, 0, 100000000, &n)) return (*error = "bad --frames " + std::string(v), false);
      o->frames = static_cast<int>(n);
    } else if (a == "--delta") {
      if (!value(&v)) return false;
      char* end = nullptr;
      double d = std::strtod(v, &end);
      // NaN would pass both range tests, as its comparisons are false, so the isfinite test is
      // needed.
      if (!*v || *end || !std::isfinite(d) || d <= 0 || d > 1) return (*error = "bad --delta " + std::string(v), false);
      o->delta = d;
    } else if (a == "--seed") {
      if (!value(&v)) return false;
      // The range takes in signed and unsigned spellings of a seed; the cast below turns -1 into
      // 4294967295.
      if (!ParseInt(v, INT_MIN, 4294967295L, &n)) return (*error = "bad --seed " + std::string(v), false);
      o->seed = static_cast<unsigned>(n);
    } else if (a == "--input") {
      if (!value(&v)) return false;
      o->input = v;
    } else if (a == "--dump") {
      if (!value(&v)) return false;
      o->dump = v;
    } else if (a == "--shot") {
      if (!value(&v)) return false;
      std::string s = v;
      size_t colon = s.find(':');
      // The split is at the first colon, so "120:a:b.png" means frame 120 and file "a:b.png". An
      // empty file name is refused here, an empty frame number by ParseInt.
      if (colon == std::string::npos || colon + 1 >= s.size() ||
          !ParseInt(s.substr(0, colon).c_str(), 0, 100000000, &n))
        return (*error = "bad --shot " + s + " (FRAME:FILE.png)", false);
      o->shots[static_cast<int>(n)] = s.substr(colon + 1);
    } else {
      *error = "unknown argument " + a;
      return false;
    }
  }
  if (o->dir.empty()) {
    *error = "--dir is required";
    return false;
  }
  return true;
}

// Whether `event` is what --until waits for.
bool Awaited(const std::string& until, LevelWatch::Event event) {
  // An empty `until` matches neither end, so without --until no event stops the run.
  if (event == LevelWatch::kWon) return until == "won" || until == "level-end";
  if (event == LevelWatch::kLost) return until == "lost" || until == "level-end";
  return false;
}

// The list is taken by value because it gets sorted, while the caller's stays in frame order.
void PrintTimes(const char* name, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("%s median=0 p99=0 max=0 frames=0\n", name);
    return;
  }
  std::sort(ms.begin(), ms.end());
  size_t n = ms.size();
  double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  // The rank counts from 1: for 150 frames, 0.99 * 150 = 148.5 rounds up to 149, which is ms[148].
  size_t p99 = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
  if (p99 < 1) p99 = 1;
  std::printf("%s median=%.3f p99=%.3f max=%.3f frames=%zu\n", name, median, ms[p99 - 1], ms.back(), n);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  // Help is looked for before parsing, so it is given even beside arguments that would be refused.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  if (!ParseArgs(argc, argv, &options, &error)) {
    std::fprintf(stderr, "playtest: %s\n%s", error.c_str(), kUsage);
    return kExitHarnessError;
  }
  headless::InputScript script;
  // Loaded before the chdir below, so a relative --input path is taken from the caller's folder.
  if (!options.input.empty() && !script.Load(options.input, &error)) {
    std::fprintf(stderr, "playtest: %s\n", error.c_str());
    return kExitHarnessError;
  }
  // Paths given on the command line are the caller's, not the game folder's.
  g_dump_path = Absolute(options.dump);
  for (auto& shot : options.shots) shot.second = Absolute(shot.second);
  if (chdir(options.dir.c_str()) != 0) {
    std::fprintf(stderr, "playtest: can't enter %s: %s\n", options.dir.c_str(), std::strerror(errno));
    return kExitHarnessError;
  }

  g_until_wanted = options.until;
  headless::Config config;
  config.delta = options.delta;
  config.frames = options.frames;
  config.seed = options.seed;
  config.rasterize_all = options.bench;
  config.time_callbacks = options.bench;
  config.shots = options.shots;
  config.on_exit = WriteDump;
  // Without --level no start_frame is set, and the game opens with its own first screens.
  if (options.level) config.start_frame = [&] { StartLevel(options.level); };
  // This callback and the next hold references to main's locals, which stay alive because GameMain
  // runs inside main.
  config.before_frame = [&](int frame) {
    // After a failed step neither the autopilot nor the script may act again, should another frame
    // still begin before the stop takes hold.
    if (g_script_failed) return;
    if (options.autopilot) Autopilot::Frame(frame);
    std::string why;
    // The script gets FindLiveButtonCentre so that a step can name a button by number and have its
    // place looked up as it stands in that frame.
    if (!script.Apply(frame, FindLiveButtonCentre, &why)) {
      std::fprintf(stderr, "playtest: %s\n", why.c_str());
      g_script_failed = true;
      headless::Stop();
    }
  };
  config.after_frame = [&](int frame) {
    if (options.show_lines) {
      auto shot = options.shots.find(frame);
      // Has to happen in the shot's own frame, since Paint takes the back end's last picture and
      // the present scroll.
      if (shot != options.shots.end()) LineOverlay::Paint(shot->second);
    }
    LevelWatch::Event event = g_watch.Observe(frame);
    // Only the first awaited end is recorded. For "level-end" the dump thus tells which end it
    // was, "won" or "lost".
    if (g_until.empty() && Awaited(options.until, event)) {
      g_until = event == LevelWatch::kWon ? "won" : "lost";
      headless::Stop();
    }
  };
  // The state is taken here, before the shut-down, because the dump may be written only after the
  // game's objects are gone.
  config.on_loop_end = TakeGameState;
  headless::Install(config);

  GameMain();

  // Does nothing if the exit callback has already written the dump.
  WriteDump();
  const headless::Facts& facts = headless::GetFacts();
  int last_shot = options.shots.empty() ? -1 : options.shots.rbegin()->first;
  // A run of 500 frames ends with frame 499, so a shot at 500 is reported. With no shots, -1 never
  // triggers the message.
  if (last_shot >= facts.frames)
    std::fprintf(stderr, "playtest: the game ran %d frames; shots from frame %d on were not taken\n", facts.frames,
                 last_shot);
  if (options.bench) {
    const std::vector<double>& update = headless::FrameFuncTimes();
    PrintTimes("update_ms", update);
    PrintTimes("render_ms", headless::RenderFuncTimes());
    PrintTimes("raster_ms", headless::RasterTimes());
    std::vector<double> starts;
    // The watch gives frame numbers, used here as indexes into the update times. A start without a
    // measured time is left out.
    for (int frame : g_watch.LevelStartFrames())
      if (frame >= 0 && static_cast<size_t>(frame) < update.size()) starts.push_back(update[static_cast<size_t>(frame)]);
    PrintTimes("level_start_ms", starts);
  }
  // A lost level, or an --until that never came, still exits with 0; the dump's result and until
  // lines tell those apart.
  return g_script_failed ? kExitScriptFailed : 0;
}
