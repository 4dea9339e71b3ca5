// A full disk and a read-only game folder, made real for this test process
// alone: a mount namespace of its own, a size-limited tmpfs filled up, a
// read-only bind mount. The game starts and plays; a settings write that
// cannot be made leaves the old file whole and says so once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/hardening/hardening.h"

namespace fs = std::filesystem;

namespace {

using hardening::kBaseIni;
using hardening::LogLinesWith;
using hardening::PlayedThrough;
using hardening::PlayersIni;
using hardening::PlayLevel;
using hardening::PlayMenus;
using hardening::RunPlaytestAside;

bool WriteText(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return bool(out.flush());
}

// Mounts made from here on are this process's (and its children's) only.
// Without the right to mount, a user namespace gives it.
::testing::AssertionResult PrivateMounts() {
  static bool done = false;
  if (done) return ::testing::AssertionSuccess();
  if (unshare(CLONE_NEWNS) != 0) {
    const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return ::testing::AssertionFailure() << "no mount namespace: " << std::strerror(errno);
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", "0 " + uid + " 1") || !WriteText("/proc/self/gid_map", "0 " + gid + " 1"))
      return ::testing::AssertionFailure() << "cannot map the user into its namespace";
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return ::testing::AssertionFailure() << "cannot make the mounts private: " << std::strerror(errno);
  done = true;
  return ::testing::AssertionSuccess();
}

// The game folder moved onto a small tmpfs mounted in its place, then filled
// until only `left` bytes are free.
::testing::AssertionResult FillDiskUnder(const TempGame& game, off_t left) {
  const std::string stage = game.Dir() + "-stage";
  fs::copy(game.Dir(), stage, fs::copy_options::recursive);
  if (mount("tmpfs", game.Dir().c_str(), "tmpfs", 0, "size=48m") != 0)
    return ::testing::AssertionFailure() << "cannot mount a tmpfs: " << std::strerror(errno);
  fs::copy(stage, game.Dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(stage);
  const std::string filler = game.Path("filler");
  int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return ::testing::AssertionFailure() << "cannot make the filler";
  static const std::string block(1 << 16, 'f');
  off_t size = 0;
  for (size_t chunk = block.size(); chunk >= 512; chunk /= 2)
    for (ssize_t n; (n = write(fd, block.data(), chunk)) > 0;) size += n;
  if (errno != ENOSPC) return ::testing::AssertionFailure() << "the filler stopped on " << std::strerror(errno);
  const bool ok = ftruncate(fd, size > left ? size - left : 0) == 0;
  close(fd);
  return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "ftruncate failed";
}

::testing::AssertionResult MakeReadOnly(const TempGame& game) {
  if (mount(game.Dir().c_str(), game.Dir().c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, game.Dir().c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    return ::testing::AssertionFailure() << "cannot mount read-only: " << std::strerror(errno);
  return ::testing::AssertionSuccess();
}

// Takes the mount off the game folder when the test ends, however it ends,
// so the folder's own removal reaches the copy under it.
struct Unmount {
  const TempGame& game;
  ~Unmount() { umount2(game.Dir().c_str(), MNT_DETACH); }
};

// Start, intro cut short, the options, then the full-screen box: one write.
const char kOptionsWrite[] = "150 tap SPACE\n250 tap SPACE\n500 click 410 452\n700 click 490 478\n";

TEST(StorageFaults, FullDiskKeepsTheOldSettingsAndLogsTheFailedWriteOnce) {
  ASSERT_TRUE(PrivateMounts());
  TempGame game;
  const std::string ini = PlayersIni();  // more than the full disk has left
  game.Write("Ini", ini);
  Unmount unmount{game};
  ASSERT_TRUE(FillDiskUnder(game, 24 << 10));

  PlaytestRun run = RunPlaytest(game, {"--frames", "800", "--delta", "0.01"}, kOptionsWrite);
  EXPECT_TRUE(PlayedThrough(run, 800));
  EXPECT_EQ(run.dump["nScreen"], "1") << "the options did not open\n" << Diagnose(run);
  std::vector<std::string> failed = LogLinesWith(run, "Ini: cannot write");
  ASSERT_EQ(failed.size(), 1u) << Diagnose(run);
  EXPECT_NE(failed[0].find("No space left on device"), std::string::npos) << failed[0];
  EXPECT_TRUE(game.Read("Ini") == ini) << "the settings file changed";

  // And the game goes on playing on the full disk.
  EXPECT_TRUE(PlayedThrough(PlayMenus(game), 300));
  EXPECT_TRUE(PlayedThrough(PlayLevel(game), 300));
  EXPECT_TRUE(game.Read("Ini") == ini) << "the settings file changed";
  for (const auto& entry : fs::directory_iterator(game.Dir()))
    EXPECT_EQ(entry.path().filename().string().find("Ini.tmp"), std::string::npos) << "left behind: " << entry.path();
}

// Nothing can be written, not even the log: its lines go to standard error.
TEST(StorageFaults, ReadOnlyFolderStartsPlaysAndSaysWhyNothingIsSaved) {
  ASSERT_TRUE(PrivateMounts());
  TempGame game;
  const std::string ini = PlayersIni();
  game.Write("Ini", ini);
  const std::string aside = game.Dir() + "-aside";
  fs::create_directories(aside);
  Unmount unmount{game};
  ASSERT_TRUE(MakeReadOnly(game));

  PlaytestRun run = RunPlaytestAside(game, aside, {"--frames", "800", "--delta", "0.01"}, kOptionsWrite);
  EXPECT_TRUE(PlayedThrough(run, 800));
  EXPECT_EQ(run.dump["nScreen"], "1") << "the options did not open\n" << Diagnose(run);
  EXPECT_FALSE(run.has_log);
  EXPECT_NE(run.output.find("Log.log"), std::string::npos) << run.output;
  size_t failed = 0;
  for (size_t at = 0; (at = run.output.find("Ini: cannot write", at)) != std::string::npos; ++at) ++failed;
  EXPECT_EQ(failed, 1u) << run.output;
  EXPECT_NE(run.output.find("Read-only file system"), std::string::npos) << run.output;
  EXPECT_TRUE(
      PlayedThrough(RunPlaytestAside(game, aside, {"--frames", "300", "--delta", "0.02", "--level", "1"}), 300));
  EXPECT_TRUE(game.Read("Ini") == ini) << "the settings file changed";
  fs::remove_all(aside);
}

}  // namespace
