// Escape in a level, played in-process on the headless back end with the
// staged game: the pause menu's five captions come up over the in-level menu
// button and are seen on the screen; Escape again brings back the button alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/headless/headless.h"
#include "engine/image.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "tests/scenarios/playtest_run.h"
#include "world/obj_manager.h"

namespace fs = std::filesystem;

namespace {

struct Seen {
  std::vector<int> live;  // live button ids, newest first
  bool pause = false;
  int screen = -1;
};

Seen Look() {
  Seen s;
  if (pButtons)
    pButtons->ForEach([&](cGuiButton& b) {
      if (!b.bDead) s.live.push_back(b.nId);
    });
  s.pause = bPause;
  s.screen = nScreen;
  return s;
}

bool ReadPicture(const std::string& path, Image* out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  return !bytes.empty() && DecodeImage(bytes.data(), bytes.size(), out, &error);
}

// Near-white pixels in the band of the pause captions, (330, 260) to (490, 410).
int WhitePixelsInCaptionBand(const Image& im) {
  int n = 0;
  for (int y = 260; y < 410 && y < im.height; ++y)
    for (int x = 330; x < 490 && x < im.width; ++x) {
      uint32_t p = im.argb[static_cast<size_t>(y) * im.width + x];
      if (((p >> 16) & 0xFF) > 220 && ((p >> 8) & 0xFF) > 220 && (p & 0xFF) > 220) ++n;
    }
  return n;
}

// Frames at 0.1 s: the intro pictures are over long before the level starts.
const int kLevelStart = 120;
const int kEscape = 130;      // pause menu
const int kPausedShot = 140;  // the dim has risen fully by then
const int kEscapeAgain = 150; // back to the level
const int kEnd = 170;

}  // namespace

TEST(PauseMenu, EscapeInALevelShowsThePauseCaptionsOverTheMenuButton) {
  TempGame game;
  game.WithoutTips(3);
  const fs::path old = fs::current_path();
  fs::current_path(game.Dir());
  const std::string before = game.Path("before.png"), paused = game.Path("paused.png"),
                    resumed = game.Path("resumed.png");

  Seen inLevel, inPause, afterPause;
  headless::Config config;
  config.delta = 0.1;
  config.frames = kEnd + 10;
  config.shots = {{kEscape - 1, before}, {kPausedShot, paused}, {kEnd - 1, resumed}};
  config.before_frame = [&](int frame) {
    if (frame == kLevelStart) {
      nLevel = 3;
      Global::InitLevel(3);
    } else if (frame == kEscape - 1) {
      inLevel = Look();
    } else if (frame == kEscape || frame == kEscapeAgain) {
      headless::KeyDown(HGEK_ESCAPE);
    } else if (frame == kEscape + 1 || frame == kEscapeAgain + 1) {
      headless::KeyUp(HGEK_ESCAPE);
    } else if (frame == kPausedShot) {
      inPause = Look();
    } else if (frame == kEnd) {
      afterPause = Look();
      headless::Stop();
    }
  };
  headless::Install(config);
  GameMain();
  headless::Uninstall();
  fs::current_path(old);

  ASSERT_EQ(headless::GetFacts().message_box, "") << "the game did not start";
  EXPECT_EQ(inLevel.screen, SCREEN_GAME);
  EXPECT_FALSE(inLevel.pause);
  EXPECT_EQ(inLevel.live, (std::vector<int>{BTN_GAME_MENU}));
  EXPECT_TRUE(inPause.pause);
  EXPECT_EQ(inPause.live, (std::vector<int>{BTN_EXIT_TO_MENU, BTN_PAUSE_OPTIONS, BTN_RESTART,
                                            BTN_CONTINUE, BTN_CAPTION, BTN_GAME_MENU}));
  EXPECT_FALSE(afterPause.pause);
  EXPECT_EQ(afterPause.live, (std::vector<int>{BTN_GAME_MENU}));

  Image a, b, c;
  ASSERT_TRUE(ReadPicture(before, &a));
  ASSERT_TRUE(ReadPicture(paused, &b));
  ASSERT_TRUE(ReadPicture(resumed, &c));
  const int plain = WhitePixelsInCaptionBand(a), withMenu = WhitePixelsInCaptionBand(b),
            again = WhitePixelsInCaptionBand(c);
  EXPECT_GT(withMenu, plain + 100) << "the captions are drawn";
  EXPECT_LT(again, plain + 20) << "and gone again";
}
