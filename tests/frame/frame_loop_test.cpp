// Escape in the frame loop, played in-process on the headless engine: each row
// puts the game into a state, presses Escape for one frame, and reads the
// state the frame left. One start-up serves every row (the game starts once
// per process).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/headless/headless.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "world/help.h"
#include "world/obj_manager.h"

namespace fs = std::filesystem;

namespace {

struct EscapeRow {
  const char* what;
  int level;
  int screen;
  bool pause;
  bool help;
  bool stat;
  int want_screen;
  bool want_pause;
};

// Rows leave the world frozen (paused, or the help window up): a level is
// only simulated here, not loaded.
const EscapeRow kRows[] = {
    {"playing: Escape pauses", 3, SCREEN_GAME, false, false, false, SCREEN_GAME, true},
    {"panel over a level: back to the pause menu, still paused", 3, SCREEN_PANEL, true, false,
     false, SCREEN_GAME, true},
    {"statistics revealing: ignored", 3, SCREEN_PANEL, true, false, true, SCREEN_PANEL, true},
    {"help window open: ignored", 3, SCREEN_GAME, false, true, false, SCREEN_GAME, false},
    {"player sub-screen: main menu", 0, SCREEN_SUBMENU, false, false, false, SCREEN_MAIN, false},
    {"level select: main menu", 0, SCREEN_LEVELS, false, false, false, SCREEN_MAIN, false},
    {"trophies: main menu", 0, SCREEN_TROPHIES, false, false, false, SCREEN_MAIN, false},
    {"chapter select: nothing", 0, SCREEN_CHAPTERS, false, false, false, SCREEN_CHAPTERS, false},
    {"credits: nothing", 0, SCREEN_ABOUT, false, false, false, SCREEN_ABOUT, false},
    {"main menu: nothing", 0, SCREEN_MAIN, false, false, false, SCREEN_MAIN, false},
};
const int kRowCount = sizeof kRows / sizeof kRows[0];

// With 0.1 s frames the intro pictures are long over by then.
const int kFirstRowFrame = 150;
// A press during the intro pictures, in the state of the first row.
const int kSplashFrame = 3;

void Poke(const EscapeRow& row) {
  nLevel = row.level;
  nScreen = row.screen;
  bPause = row.pause;
  bHelpOpen = row.help;
  bStatActive = row.stat;
}

void BackToMainMenu() {
  cGuiManager::Clear();
  nLevel = 0;
  nScreen = SCREEN_MAIN;
  bPause = false;
  bHelpOpen = false;
  bStatActive = false;
}

// Open descriptors of this process that refer to `path`.
int OpenDescriptorsOf(const fs::path& path) {
  int count = 0;
  std::error_code ec;
  const fs::path wanted = fs::weakly_canonical(path, ec);
  for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code link_ec;
    if (fs::read_symlink(fd.path(), link_ec) == wanted) ++count;
  }
  return count;
}

struct Seen {
  int screen = -1;
  bool pause = false;
};

class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "diver-frame-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!old.empty()) fs::current_path(old, ec);
    if (!path.empty()) fs::remove_all(path, ec);
  }
  std::string path;
  fs::path old;
};

}  // namespace

TEST(FrameLoop, EscapeActsByScreenAndTheLinkFileIsLeftClosed) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  // The staged game's pictures and packs (the texture manager refuses to
  // start without its essential pictures), then the shipped settings.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(DIVER_GAME_DIR, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == "diver" || name == "Log.log" || name == "Ini") continue;
    fs::copy(entry.path(), fs::path(dir.path) / name, fs::copy_options::recursive, ec);
  }
  const fs::path data = fs::path(DIVER_SOURCE_DIR) / "data";
  fs::copy_file(data / "Ini", fs::path(dir.path) / "Ini");
  fs::copy_file(data / "play.url", fs::path(dir.path) / "play.url",
                fs::copy_options::overwrite_existing);
  dir.old = fs::current_path();
  fs::current_path(dir.path);

  std::vector<Seen> seen(kRowCount);
  Seen during_splash;

  headless::Config config;
  config.delta = 0.1;
  config.frames = kFirstRowFrame + 2 * kRowCount + 10;
  config.before_frame = [&](int frame) {
    if (frame == kSplashFrame) {
      Poke(kRows[0]);
      headless::KeyDown(HGEK_ESCAPE);
    } else if (frame == kSplashFrame + 1) {
      during_splash = Seen{nScreen, bPause};
      BackToMainMenu();
      headless::KeyUp(HGEK_ESCAPE);
    }
    if (frame < kFirstRowFrame) return;
    const int row = (frame - kFirstRowFrame) / 2;
    if (row >= kRowCount) {
      headless::Stop();
      return;
    }
    if ((frame - kFirstRowFrame) % 2 == 0) {
      Poke(kRows[row]);
      headless::KeyDown(HGEK_ESCAPE);
    } else {
      seen[row] = Seen{nScreen, bPause};
      BackToMainMenu();
      headless::KeyUp(HGEK_ESCAPE);
    }
  };
  headless::Install(config);
  GameMain();
  headless::Uninstall();

  // The start-up's presence test of the link file leaves nothing open.
  EXPECT_EQ(OpenDescriptorsOf(fs::path(dir.path) / "play.url"), 0);

  EXPECT_EQ(during_splash.screen, kRows[0].screen) << "Escape acted during the intro";
  EXPECT_EQ(during_splash.pause, kRows[0].pause) << "Escape acted during the intro";
  for (int i = 0; i < kRowCount; ++i) {
    EXPECT_EQ(seen[i].screen, kRows[i].want_screen) << kRows[i].what;
    EXPECT_EQ(seen[i].pause, kRows[i].want_pause) << kRows[i].what;
  }
}
