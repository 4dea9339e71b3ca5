// The pause dim and the fade-in from black, read off the quad each layer draws.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "tests/engine/fake_hge.h"
#include "world/help.h"

namespace {

// 0.125 s steps keep every value exact in binary floating point.
const float kStep = 0.125f;

class TemnoTest : public FakeHgeTest {
protected:
  void SetUp() override {
    FakeHgeTest::SetUp();
    saved_layer_ = pSprites[11];
    layer_ = new hgeSprite(0, 0, 0, 80, 60);
    pSprites[11] = layer_;
    fDeltaTime = kStep;
    bPause = false;
    bHelpOpen = false;
    // Both layers down to nothing, whatever ran before in this process.
    Global::StartTemno();
    Steps(16);
    fake.ClearDrawn();
  }
  void TearDown() override {
    pSprites[11] = saved_layer_;
    delete layer_;
    bPause = false;
    bHelpOpen = false;
    FakeHgeTest::TearDown();
  }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Global::UpdateTemno();
  }

  // The alpha the layer is drawn with, or -1 when nothing is drawn.
  int DrawnAlpha(int which) {
    fake.ClearDrawn();
    Global::RenderTemno(which);
    if (fake.quads.empty()) return -1;
    EXPECT_EQ(fake.quads.size(), 1u);
    return static_cast<int>(GETA(fake.quads[0].v[0].col));
  }

  hgeSprite* layer_ = nullptr;
  hgeSprite* saved_layer_ = nullptr;
};

TEST_F(TemnoTest, PauseDimFollowsTheFreezeFlagsAndTurnsBackWithoutAJump) {
  struct Step {
    bool pause;
    bool help;
    int steps;
    int alpha;  // -1: not drawn
  };
  const Step kSteps[] = {
      {false, false, 1, -1},  // nothing while the world runs
      {true, false, 2, 50},   // 200 a second
      {false, true, 1, 75},   // the help window freezes too
      {true, false, 3, 100},  // never above 100
      {false, false, 1, 75},  // turns back from where it was
      {true, false, 1, 100},
      {false, false, 4, -1},  // down to 0, then not drawn
      {false, false, 3, -1},
  };
  for (const Step& s : kSteps) {
    bPause = s.pause;
    bHelpOpen = s.help;
    Steps(s.steps);
    EXPECT_EQ(DrawnAlpha(1), s.alpha) << "pause " << s.pause << " help " << s.help;
  }
}

TEST_F(TemnoTest, FadeInStartsOpaqueAndRunsOutInHalfASecond) {
  Global::StartTemno();
  const int kAlphaAfterSteps[] = {255, 192, 130, 67, 5, -1, -1};
  for (int alpha : kAlphaAfterSteps) {
    EXPECT_EQ(DrawnAlpha(0), alpha);
    Steps(1);
  }
  // A new start in the middle of a fade begins again at full black.
  Global::StartTemno();
  Steps(1);
  Global::StartTemno();
  EXPECT_EQ(DrawnAlpha(0), 255);
}

TEST_F(TemnoTest, LayerCoversTheWholeScreenInWhite) {
  Global::StartTemno();
  Global::RenderTemno(0);
  ASSERT_EQ(fake.quads.size(), 1u);
  const hgeQuad& q = fake.quads[0];
  EXPECT_FLOAT_EQ(q.v[0].x, 0);
  EXPECT_FLOAT_EQ(q.v[0].y, 0);
  EXPECT_FLOAT_EQ(q.v[2].x, 800);
  EXPECT_FLOAT_EQ(q.v[2].y, 600);
  for (const hgeVertex& v : q.v) EXPECT_EQ(v.col, 0xFFFFFFFFu);
}


// At the game's 100 frames a second: the fade-in is gone after 0.51 s, and the
// dim moves at most 2 units a frame, however often the pause flips.
TEST_F(TemnoTest, AtAHundredFramesASecond) {
  fDeltaTime = 0.01f;
  Global::StartTemno();
  for (int frame = 0; frame <= 50; ++frame) {
    EXPECT_NEAR(DrawnAlpha(0), 255 - 5 * frame, 1) << "frame " << frame;
    Steps(1);
  }
  EXPECT_EQ(DrawnAlpha(0), -1) << "gone after 0.51 s";

  // Pause for 0.3 s, resume for 0.1 s, pause again until it tops out.
  struct Run {
    bool pause;
    int frames;
    int alpha;
  };
  const Run kRuns[] = {{true, 30, 60}, {false, 10, 40}, {true, 100, 100}, {false, 50, -1}};
  int last = 0;
  for (const Run& r : kRuns) {
    bPause = r.pause;
    for (int i = 0; i < r.frames; ++i) {
      Steps(1);
      int a = DrawnAlpha(1);
      int now = a < 0 ? 0 : a;
      EXPECT_LE(std::abs(now - last), 2) << "a jump at pause " << r.pause << " frame " << i;
      EXPECT_LE(now, 100);
      last = now;
    }
    EXPECT_NEAR(DrawnAlpha(1), r.alpha, 1) << "pause " << r.pause;
  }
}

}  // namespace
