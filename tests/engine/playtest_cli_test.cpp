// The harness program: its exit status for harness errors against game
// outcomes, and the dump, pictures and timings it leaves.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <regex>

#include "tests/engine/headless_engine.h"

extern char** environ;

namespace {

struct Result {
  int status = -1;  // exit code, or -1 when killed
  std::string out, err;
};

Result Playtest(const std::vector<std::string>& args, const TempDir& dir) {
  std::vector<std::string> all = {DIVER_PLAYTEST};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  Result r;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = dir.Read("stdout.txt");
  r.err = dir.Read("stderr.txt");
  return r;
}

std::string DumpValue(const std::string& dump, const std::string& key) {
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "<missing>";
}

TEST(PlaytestCliTest, HarnessErrorsExitNonZero) {
  TempDir dir;
  dir.Write("bad.txt", "0 tap A\n1 fly away\n");
  std::filesystem::create_directory(dir.File("game"));
  const std::string game = dir.File("game");
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--frames", "10"},
      {"--dir"},
      {"--dir", game, "--bogus"},
      {"--dir", game, "--frames", "-1"},
      {"--dir", game, "--frames", "ten"},
      {"--dir", game, "--delta", "0"},
      {"--dir", game, "--delta", "nan"},
      {"--dir", game, "--seed", "x"},
      {"--dir", game, "--shot", "pic.png"},
      {"--dir", game, "--shot", "5:"},
      {"--dir", game, "--input", dir.File("missing.txt")},
      {"--dir", game, "--input", dir.File("bad.txt")},
      {"--dir", dir.File("no such folder")},
      {"--dir", game, "--level", "0"},
      {"--dir", game, "--level", "29"},
      {"--dir", game, "--level", "one"},
      {"--dir", game, "--level"},
      {"--dir", game, "--until", "win"},
      {"--dir", game, "--until", "frames"},
      {"--dir", game, "--until"},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    Result r = Playtest(args, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("playtest:"), std::string::npos) << r.err;
  }
  EXPECT_NE(Playtest({"--dir", game, "--input", dir.File("bad.txt")}, dir).err.find("line 2"), std::string::npos);
}

TEST(PlaytestCliTest, FailedStartUpIsAGameOutcomeNotAHarnessError) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("game"));  // no play.url at all
  Result r = Playtest({"--dir", dir.File("game"), "--frames", "20", "--dump", dir.File("dump.txt")}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  std::string dump = dir.Read("dump.txt");
  EXPECT_EQ(DumpValue(dump, "frames"), "0");
  EXPECT_EQ(DumpValue(dump, "ended"), "failed");
  EXPECT_EQ(DumpValue(dump, "messagebox"), "The game may not run. Please reinstall the game.");
  EXPECT_EQ(DumpValue(dump, "opened"), "");
}

// The staged game folder, copied so a run cannot change it. The build stages
// a complete game: one that does not start here is a failure of the build.
class PlaytestGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::error_code ec;
    std::filesystem::copy(DIVER_GAME_DIR, game_, std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << "can't copy the staged game folder " << DIVER_GAME_DIR << ": " << ec.message();
    ASSERT_TRUE(std::filesystem::exists(game_ + "/play.url")) << "the staged game folder is incomplete";
    // No level opens with its tips: these runs are about the harness, and the
    // help window would freeze the world and swallow Escape.
    dir_.Write("game/Data/String/HelpLevel.str", "; no tips\n");
  }
  // Runs the game; a start-up that fails is reported as a test failure.
  Result Run(std::vector<std::string> args) {
    std::vector<std::string> all = {"--dir", game_, "--dump", dir_.File("dump.txt")};
    all.insert(all.end(), args.begin(), args.end());
    Result r = Playtest(all, dir_);
    dump_ = dir_.Read("dump.txt");
    EXPECT_NE(DumpValue(dump_, "ended"), "failed")
        << "the staged game does not start: " << DumpValue(dump_, "messagebox") << "\n" << r.err;
    return r;
  }

  TempDir dir_;
  std::string game_ = dir_.File("game");
  std::string dump_;
};

// With frames of 0.1 s the intro pictures are over by this frame.
const char kAfterIntro[] = "150";

TEST_F(PlaytestGameTest, FrameLimitShotsAndDump) {
  Result r = Run({"--frames", "12", "--shot", "3:" + dir_.File("three.png"), "--seed", "5"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(DumpValue(dump_, "frames"), "12");
  EXPECT_EQ(DumpValue(dump_, "ended"), "running");
  std::string png = dir_.Read("three.png");
  Image im;
  std::string why;
  ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), &im, &why)) << why;
  EXPECT_EQ(im.width, 800);
  EXPECT_EQ(im.height, 600);
}

// F12 after the intro ends the process in that frame; the dump is still
// written, with the state of that frame.
TEST_F(PlaytestGameTest, F12WritesTheDumpOnTheWayOut) {
  dir_.Write("f12.txt", std::string(kAfterIntro) + " tap F12\n");
  Result r = Run({"--frames", "300", "--delta", "0.1", "--input", dir_.File("f12.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(DumpValue(dump_, "ended"), "f12");
  EXPECT_EQ(DumpValue(dump_, "frames"), std::to_string(std::stoi(kAfterIntro) + 1));
  EXPECT_EQ(DumpValue(dump_, "nScreen"), "0");
}

// A `button` line clicks a live button and fails the run, naming the line's
// frame, when the button is not there: the pause menu's Restart exists only
// while the pause menu is up, the in-level menu button throughout the level.
TEST_F(PlaytestGameTest, AButtonLineNeedsThatButtonLive) {
  struct Case {
    const char* name;
    const char* input;
    int status;
    const char* error;  // in the harness's output; "" for none
  } const cases[] = {
      {"menu button", "3 button 37\n", 0, ""},
      {"restart in the pause menu", "3 tap ESCAPE\n6 button 25\n", 0, ""},
      {"restart without the pause menu", "6 button 25\n", 3, "frame 6: no live button 25"},
      {"no such number", "3 button 987654\n", 3, "frame 3: no live button 987654"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("button.txt", c.input);
    Result r = Run({"--level", "1", "--frames", "20", "--input", dir_.File("button.txt")});
    EXPECT_EQ(r.status, c.status) << r.err;
    if (*c.error) {
      EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.err.find("no live button"), std::string::npos) << r.err;
      EXPECT_EQ(DumpValue(dump_, "frames"), "20");
    }
  }
}

// --level starts the level in frame 0, in place of that frame's game frame:
// frame 1 plays it. Chapter 2's levels too.
TEST_F(PlaytestGameTest, LevelStartsInFrameZero) {
  for (const char* level : {"1", "15", "28"}) {
    SCOPED_TRACE(level);
    Result r = Run({"--level", level, "--frames", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DumpValue(dump_, "frames"), "1");
    EXPECT_EQ(DumpValue(dump_, "nLevel"), level);
    EXPECT_EQ(DumpValue(dump_, "nScreen"), "100");
    EXPECT_EQ(DumpValue(dump_, "bPause"), "0");
    EXPECT_EQ(DumpValue(dump_, "buttons"), "37");
    EXPECT_EQ(DumpValue(dump_, "result"), "none");
    EXPECT_EQ(DumpValue(dump_, "levels_won"), "");
    const std::string log = dir_.Read("game/Log.log");
    EXPECT_NE(log.find(std::string("cObjManager::InitLevel(") + level + ")"), std::string::npos) << log;
  }
  // Without it the intro is still up after a frame, over the main menu
  // that start-up built behind it.
  Run({"--frames", "1"});
  EXPECT_EQ(DumpValue(dump_, "nLevel"), "0");
  EXPECT_EQ(DumpValue(dump_, "buttons"), "6,5,4,3,2,1");
}

// The world's keys, in their formats: floats with three decimals, the pools'
// live counts, the flag's place and state.
TEST_F(PlaytestGameTest, DumpHasTheWorldKeysInTheirFormats) {
  Run({"--level", "2", "--frames", "3"});
  const std::string f = "-?[0-9]+\\.[0-9]{3}";
  const std::vector<std::pair<std::string, std::string>> formats = {
      {"nPerlCount", "-?[0-9]+"},
      {"nNadoSobrat", "-?[0-9]+"},
      {"nScore", "-?[0-9]+"},
      {"fLife", f},
      {"fVozduh", f},
      {"man", f + "," + f},
      {"result", "none"},
      {"levels_won", ""},
      {"pools", "walls:[0-9]+,plants:[0-9]+,lines:[0-9]+,emitters:[0-9]+,fishes:[0-9]+,shells:[0-9]+,bonuses:[0-9]+"},
      {"flag", f + "," + f + ",(none|waiting|turning|waving)"},
  };
  for (const auto& key : formats) {
    const std::string value = DumpValue(dump_, key.first);
    EXPECT_TRUE(std::regex_match(value, std::regex(key.second))) << key.first << "=" << value;
  }
  EXPECT_EQ(DumpValue(dump_, "until"), "<missing>");  // only with --until
}

// --until stops at the frame of the event; when the frames run out first the
// dump says so, and when the game ends first it says neither.
TEST_F(PlaytestGameTest, UntilReportsWhatEndedTheRun) {
  for (const char* event : {"won", "lost", "level-end"}) {
    SCOPED_TRACE(event);
    Result r = Run({"--level", "1", "--frames", "30", "--until", event});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DumpValue(dump_, "until"), "frames");
    EXPECT_EQ(DumpValue(dump_, "frames"), "30");
    EXPECT_EQ(DumpValue(dump_, "ended"), "running");
  }
  dir_.Write("quit.txt", "5 quit\n");
  Run({"--level", "1", "--frames", "30", "--until", "won", "--input", dir_.File("quit.txt")});
  EXPECT_EQ(DumpValue(dump_, "ended"), "stopped");
  EXPECT_EQ(DumpValue(dump_, "until"), "none");
  dir_.Write("f12.txt", "5 tap F12\n");
  Run({"--level", "1", "--frames", "30", "--until", "lost", "--input", dir_.File("f12.txt")});
  EXPECT_EQ(DumpValue(dump_, "ended"), "f12");
  EXPECT_EQ(DumpValue(dump_, "until"), "none");
}

// Four timings, one entry a frame for the callbacks; the level start only in
// the frames where a level started.
TEST_F(PlaytestGameTest, BenchPrintsFrameTimes) {
  struct Case {
    std::vector<std::string> args;
    const char* level_starts;
  } const cases[] = {
      {{"--frames", "5", "--bench"}, "0"},
      {{"--frames", "5", "--bench", "--level", "4"}, "1"},
  };
  for (const Case& c : cases) {
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::pair<const char*, const char*> lines[] = {
        {"update_ms", "5"}, {"render_ms", "5"}, {"raster_ms", "5"}, {"level_start_ms", c.level_starts}};
    for (const auto& line : lines) {
      const std::regex format(std::string("(^|\n)") + line.first +
                              " median=[0-9.]+ p99=[0-9.]+ max=([0-9.]+) frames=" + line.second + "\n");
      std::smatch m;
      ASSERT_TRUE(std::regex_search(r.out, m, format)) << line.first << " in\n" << r.out;
      // Every frame is drawn in a bench, so the rasterizer has work.
      if (std::string(line.first) == "raster_ms") EXPECT_GT(std::stod(m[2].str()), 0.0) << r.out;
    }
  }
}

}  // namespace
