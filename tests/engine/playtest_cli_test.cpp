// The harness program: its exit status for harness errors against game
// outcomes, and the dump, pictures and timings it leaves.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

TEST_F(PlaytestGameTest, AMissingButtonFailsTheRun) {
  dir_.Write("button.txt", "3 button 987654\n");
  Result r = Run({"--frames", "20", "--input", dir_.File("button.txt")});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("no live button 987654"), std::string::npos) << r.err;
}

TEST_F(PlaytestGameTest, BenchPrintsFrameTimes) {
  Result r = Run({"--frames", "5", "--bench"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* line : {"update_ms median=", "render_ms median="}) {
    size_t at = r.out.find(line);
    ASSERT_NE(at, std::string::npos) << r.out;
    std::string rest = r.out.substr(at, r.out.find('\n', at) - at);
    EXPECT_NE(rest.find(" p99="), std::string::npos) << rest;
    EXPECT_NE(rest.find(" max="), std::string::npos) << rest;
  }
}

}  // namespace
