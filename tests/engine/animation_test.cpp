#include "engine/animation.h"

#include "tests/engine/fake_hge.h"

#include <cmath>
#include <vector>

namespace {

class AnimationTest : public FakeHgeTest {};

struct Rect {
  float x, y;
};

Rect FrameRect(const hgeAnimation& a) {
  float x, y, w, h;
  a.GetTextureRect(&x, &y, &w, &h);
  return {x, y};
}

TEST_F(AnimationTest, FramesRunRightAndWrapToTheNextRowAtXZero) {
  struct Case {
    const char* what;
    int texW;
    float startX, startY, w, h;
    int frame;
    Rect want;
  } cases[] = {
      // The cursor: 7 frames of 64 from (64, 0) on a 256-wide sheet.
      {"first row", 256, 64, 0, 64, 64, 2, {192, 0}},
      {"passes the edge", 256, 64, 0, 64, 64, 3, {0, 64}},
      {"second row", 256, 64, 0, 64, 64, 6, {192, 64}},
      // The flag's wave: 100 wide from x 100 on a 512 sheet: 4 in row 0, then 5 a row.
      {"flag row 0 end", 512, 100, 0, 100, 120, 3, {400, 0}},
      {"flag row 1 start", 512, 100, 0, 100, 120, 4, {0, 120}},
      {"flag row 1 end", 512, 100, 0, 100, 120, 8, {400, 120}},
      {"flag row 2", 512, 100, 0, 100, 120, 9, {0, 240}},
      // Shells of won levels: 4 frames of 64 from (64, 0) on a 128 sheet.
      {"narrow sheet", 128, 64, 0, 64, 64, 1, {0, 64}},
      {"narrow sheet next", 128, 64, 0, 64, 64, 2, {64, 64}},
      {"start not at top", 256, 0, 32, 128, 32, 2, {0, 64}},
  };
  for (const Case& c : cases) {
    HTEXTURE tex = fake.AddTexture(c.what, c.texW, 512);
    hgeAnimation a(tex, 16, 10, c.startX, c.startY, c.w, c.h);
    a.SetFrame(c.frame);
    Rect r = FrameRect(a);
    EXPECT_FLOAT_EQ(r.x, c.want.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.want.y) << c.what;
    EXPECT_FLOAT_EQ(a.GetWidth(), c.w) << c.what;
  }
}

TEST_F(AnimationTest, WithoutATextureSizeFramesKeepRunningRight) {
  hgeAnimation a(0, 5, 10, 0, 0, 32, 32);
  a.SetFrame(4);
  Rect r = FrameRect(a);
  EXPECT_FLOAT_EQ(r.x, 128);
  EXPECT_FLOAT_EQ(r.y, 0);
  a.Render(0, 0);
  ASSERT_EQ(fake.quads.size(), 1u);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].tx, 1.0f);  // nothing divided by the zero size
}

TEST_F(AnimationTest, PlayModeTimelines) {
  // Four frames at 10 fps, one update of 0.1 s per entry.
  struct Case {
    const char* what;
    int mode;
    int start;
    std::vector<int> frames;
    std::vector<bool> playing;
  } cases[] = {
      {"once", HGEANIM_FWD | HGEANIM_NOLOOP, 0, {1, 2, 3, 3, 3}, {1, 1, 1, 0, 0}},
      {"loop", HGEANIM_FWD | HGEANIM_LOOP, 0, {1, 2, 3, 0, 1}, {1, 1, 1, 1, 1}},
      {"reverse once", HGEANIM_REV, 3, {2, 1, 0, 0}, {1, 1, 1, 0}},
      {"reverse loop", HGEANIM_REV | HGEANIM_LOOP, 3, {2, 1, 0, 3, 2}, {1, 1, 1, 1, 1}},
      {"ping-pong loop", HGEANIM_PINGPONG | HGEANIM_LOOP, 0, {1, 2, 3, 2, 1, 0, 1, 2}, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"ping-pong once", HGEANIM_PINGPONG, 0, {1, 2, 3, 2, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 0}},
      {"reverse ping-pong once", HGEANIM_REV | HGEANIM_PINGPONG, 3, {2, 1, 0, 1, 2, 3, 3}, {1, 1, 1, 1, 1, 1, 0}},
  };
  HTEXTURE tex = fake.AddTexture("sheet", 256, 64);
  for (const Case& c : cases) {
    hgeAnimation a(tex, 4, 10, 0, 0, 64, 64);
    a.SetMode(c.mode);
    a.Play();
    EXPECT_EQ(a.GetFrame(), c.start) << c.what;
    EXPECT_TRUE(a.IsPlaying()) << c.what;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      a.Update(0.1f);
      EXPECT_EQ(a.GetFrame(), c.frames[i]) << c.what << " after update " << i + 1;
      EXPECT_EQ(a.IsPlaying(), c.playing[i]) << c.what << " after update " << i + 1;
    }
    Rect r = FrameRect(a);
    EXPECT_FLOAT_EQ(r.x, 64.0f * a.GetFrame()) << c.what << ": the picture follows the frame";
  }
}

TEST_F(AnimationTest, SevenFrameOnceAnimationStopsOnItsLastFrameAfterSevenFrameTimes) {
  // The cursor at the harness's 0.01 s frame: frame 6 from 0.6 s, stopped at 0.7 s.
  hgeAnimation a(fake.AddTexture("cursor", 512, 64), 7, 10, 64, 0, 64, 64);
  a.SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  a.Play();
  int frameAt[71] = {};
  bool playingAt[71] = {};
  for (int i = 1; i <= 70; ++i) {
    a.Update(0.01f);
    frameAt[i] = a.GetFrame();
    playingAt[i] = a.IsPlaying();
  }
  EXPECT_EQ(frameAt[9], 0);
  EXPECT_EQ(frameAt[10], 1);
  EXPECT_EQ(frameAt[59], 5);
  EXPECT_EQ(frameAt[60], 6);
  EXPECT_TRUE(playingAt[69]);
  EXPECT_EQ(frameAt[70], 6);
  EXPECT_FALSE(playingAt[70]);
  Rect r = FrameRect(a);
  EXPECT_FLOAT_EQ(r.x, 64 + 6 * 64);
}

TEST_F(AnimationTest, SetFrameWrapsIntoRange) {
  hgeAnimation a(0, 5, 10, 0, 0, 8, 8);
  const int cases[][2] = {{0, 0}, {4, 4}, {5, 0}, {7, 2}, {-1, 4}, {-6, 4}, {12, 2}};
  for (const auto& c : cases) {
    a.SetFrame(c[0]);
    EXPECT_EQ(a.GetFrame(), c[1]) << "SetFrame(" << c[0] << ")";
  }
  a.SetFrame(4);
  a.SetFrames(3);
  EXPECT_EQ(a.GetFrames(), 3);
  EXPECT_EQ(a.GetFrame(), 1);
  a.SetFrames(0);
  EXPECT_EQ(a.GetFrames(), 1);
  EXPECT_EQ(a.GetFrame(), 0);
}

TEST_F(AnimationTest, ShellOpensAndClosesWithModesAndResume) {
  HTEXTURE tex = fake.AddTexture("shell", 128, 192);
  hgeAnimation a(tex, 5, 10, 0, 0, 64, 64);
  // Made closed: reversed once, played and put on frame 0; it must stay there.
  a.SetMode(HGEANIM_REV);
  a.Play();
  a.SetFrame(0);
  for (int i = 0; i < 5; ++i) a.Update(0.1f);
  EXPECT_EQ(a.GetFrame(), 0);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_EQ(a.GetMode(), HGEANIM_REV);
  // Opens: forward once from frame 0 to 4 and stays open.
  a.SetMode(HGEANIM_FWD);
  a.Play();
  for (int i = 0; i < 6; ++i) a.Update(0.1f);
  EXPECT_EQ(a.GetFrame(), 4);
  EXPECT_FALSE(a.IsPlaying());
  // Closing half way, stopped, then resumed: goes on from where it was.
  a.SetMode(HGEANIM_REV);
  a.Play();
  EXPECT_EQ(a.GetFrame(), 4);
  a.Update(0.1f);
  a.Update(0.1f);
  a.Stop();
  a.Update(0.5f);
  EXPECT_EQ(a.GetFrame(), 2);
  a.Resume();
  a.Update(0.1f);
  EXPECT_EQ(a.GetFrame(), 1);
  EXPECT_TRUE(a.IsPlaying());
}

TEST_F(AnimationTest, ZeroOrBadRateNeverAdvances) {
  for (float fps : {0.0f, -5.0f, std::nanf("")}) {
    hgeAnimation a(0, 16, fps, 0, 0, 96, 96);
    a.Play();
    a.Update(10.0f);
    EXPECT_EQ(a.GetFrame(), 0);
    EXPECT_TRUE(a.IsPlaying());
  }
  hgeAnimation b(0, 4, 10, 0, 0, 8, 8);
  b.Play();
  b.Update(-1.0f);
  b.Update(std::nanf(""));
  EXPECT_EQ(b.GetFrame(), 0);
  b.SetSpeed(20);
  EXPECT_FLOAT_EQ(b.GetSpeed(), 20);
  b.Update(0.05f);
  EXPECT_EQ(b.GetFrame(), 1);
}

TEST_F(AnimationTest, AHugeStepLoopsWithoutRunningAway) {
  hgeAnimation a(0, 4, 10, 0, 0, 8, 8);
  a.Play();
  a.Update(1000.25f);  // 10002 steps: two past whole cycles
  EXPECT_EQ(a.GetFrame(), 2);
  hgeAnimation once(0, 4, 10, 0, 0, 8, 8);
  once.SetMode(HGEANIM_FWD);
  once.Play();
  once.Update(1e9f);
  EXPECT_EQ(once.GetFrame(), 3);
  EXPECT_FALSE(once.IsPlaying());
}

TEST_F(AnimationTest, FlipsApplyToEveryFrameAndKeepTheHotSpot) {
  // The diver's left animation: mirrored both ways, hot spot not mirrored.
  HTEXTURE tex = fake.AddTexture("diver", 512, 256);
  hgeAnimation a(tex, 29, 20, 0, 0, 128, 34);
  a.SetHotSpot(60, 17);
  a.SetFlip(true, true, false);
  a.SetFrame(5);  // (128, 34) on the second row
  a.Render(200, 100);
  ASSERT_EQ(fake.quads.size(), 1u);
  const hgeQuad& q = fake.quads[0];
  EXPECT_FLOAT_EQ(q.v[0].x, 140);  // hot spot as given: 200 - 60
  EXPECT_FLOAT_EQ(q.v[0].y, 83);
  EXPECT_FLOAT_EQ(q.v[0].tx, 256.0f / 512);  // mirrored: corner 0 shows the frame's right edge
  EXPECT_FLOAT_EQ(q.v[1].tx, 128.0f / 512);
  EXPECT_FLOAT_EQ(q.v[0].ty, 68.0f / 256);  // and its bottom edge
  EXPECT_FLOAT_EQ(q.v[2].ty, 34.0f / 256);
}

}  // namespace
