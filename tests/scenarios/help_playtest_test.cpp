// Level 1 played through the harness with the shipped tips: it opens with its
// four pages, each key press turns one, the fourth closes the window and the
// chapter title fades in. Shots show the pages' pictures and the prompt.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/image.h"
#include "tests/scenarios/playtest_run.h"

namespace {

// Pixels in the box for which `pick` holds.
int Count(const Image& im, int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& pick) {
  int n = 0;
  for (int y = y0; y < y1 && y < im.height; ++y)
    for (int x = x0; x < x1 && x < im.width; ++x)
      if (pick(im.argb[static_cast<size_t>(y) * im.width + x])) ++n;
  return n;
}
int R(uint32_t p) { return (p >> 16) & 0xFF; }
int G(uint32_t p) { return (p >> 8) & 0xFF; }
int B(uint32_t p) { return p & 0xFF; }

// The yellow of "Press any key...", centred at (400, 530).
int PromptPixels(const Image& im) {
  return Count(im, 300, 528, 500, 556, [](uint32_t p) { return R(p) > 180 && G(p) > 180 && B(p) < 90; });
}

// The fade from black is over after half a second (frame 51 at 0.01 s).
const char kPresses[] = "80 tap SPACE\n100 tap SPACE\n120 tap SPACE\n140 tap SPACE\n";

TEST(HelpPlaytest, LevelOneOpensWithItsTipsAndFourPressesCloseThem) {
  TempGame game;
  const std::string pages[4] = {game.Path("page1.png"), game.Path("page2.png"),
                                game.Path("page3.png"), game.Path("page4.png")};
  const std::string closed = game.Path("closed.png");
  PlaytestRun run = RunPlaytest(game,
                                {"--level", "1", "--frames", "170", "--shot", "70:" + pages[0],
                                 "--shot", "90:" + pages[1], "--shot", "110:" + pages[2],
                                 "--shot", "130:" + pages[3], "--shot", "165:" + closed},
                                kPresses);
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["bHelpOpen"], "0");
  EXPECT_EQ(run.dump["texts"], "2:Chapter of the Fire spirit\\nLevel \xB9" "1")
      << "the title is a fading message";
  EXPECT_EQ(run.dump["result"], "none");
  EXPECT_LT(std::atof(run.dump["fVozduh"].c_str()), 100.0) << "the air runs once the tips are gone";

  Image shot[4], after;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(ReadShot(pages[i], &shot[i])) << pages[i];
  ASSERT_TRUE(ReadShot(closed, &after));
  for (int i = 0; i < 4; ++i) EXPECT_GT(PromptPixels(shot[i]), 150) << "page " << i + 1;
  EXPECT_EQ(PromptPixels(after), 0) << "the window is gone";
  // Page 1 shows the two idols, page 3 the air gauge, page 4 a shell; each
  // picture's place changes from the page before or after.
  EXPECT_GT(ChangedPixels(shot[0], shot[1], 150, 275, 370, 530), 5000) << "the fire idol";
  EXPECT_GT(ChangedPixels(shot[0], shot[1], 500, 275, 620, 530), 3000) << "the earth idol";
  EXPECT_GT(ChangedPixels(shot[2], shot[1], 90, 270, 358, 366), 3000) << "the air gauge";
  EXPECT_GT(ChangedPixels(shot[3], shot[2], 90, 305, 154, 369), 600) << "the shell";
  // The title in white at the top of the level.
  EXPECT_GT(Count(after, 220, 150, 580, 215, [](uint32_t p) { return R(p) > 200 && G(p) > 200 && B(p) > 200; }),
            300);
}

TEST(HelpPlaytest, ThreePressesOneOfThemHeldLeaveTheLastPageOpen) {
  TempGame game;
  PlaytestRun run = RunPlaytest(game, {"--level", "1", "--frames", "170"},
                                "80 tap SPACE\n100 tap SPACE\n120 down SPACE\n160 up SPACE\n");
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["bHelpOpen"], "1");
  EXPECT_EQ(run.dump["texts"], "") << "no title while the window is up";
  EXPECT_EQ(run.dump["fVozduh"], "100.000") << "the world waits while the window is open";
}

}  // namespace
