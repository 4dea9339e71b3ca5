// The intro splash on the recording fake engine: its timeline, the skip, a
// missing picture, and its one live instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/global.h"
#include "menus/splash.h"
#include "tests/engine/fake_hge.h"

namespace {

// Steps a cSplash by hand in frames of 0.01 s and reads its state back from the last recorded
// quad. Make builds the global pSplash with 4 s per picture and 0.5 s fades, Event queues input,
// Run calls Update, and Shown renders one frame. The picture passed second is shown first, so
// Current() counts down from 2 to 1.
class SplashTest : public FakeHgeTest {
protected:
  void SetUp() override {
    FakeHgeTest::SetUp();
    savedHge_ = hge;
    hge = &fake;
    first_ = fake.AddTexture("Data/splash_tamvoril.jpg", 800, 600);
    second_ = fake.AddTexture("Data/splash_1.jpg", 640, 480);
    fDeltaTime = 0.01f;
    fake.fps = 100;
  }
  void TearDown() override {
    // The splash frees its textures through the engine, so it must go while hge still points to
    // the fake.
    cSplash::Destroy();
    hge = savedHge_;
    FakeHgeTest::TearDown();
  }

  void Make(const char* second = "Data/splash_1.jpg") {
    pSplash = new cSplash(4.0f, 0.5f, "Data/splash_tamvoril.jpg", second, nullptr, nullptr, nullptr);
    ASSERT_NE(pSplash, nullptr);
  }
  // Frames until `seconds` of splash time have passed.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.25 / 0.01f may come out just under 25 and would
    // otherwise lose a frame.
    for (int i = static_cast<int>(seconds / fDeltaTime + 0.5f); i > 0 && !pSplash->IsDone(); --i)
      pSplash->Update();
  }
  void Event(int type, int key = 0) {
    hgeInputEvent e = hgeInputEvent();
    e.type = type;
    e.key = key;
    fake.events.push_back(e);
  }
  // What the frame shows: the picture's texture and its grey level, or 0
  // when nothing is drawn.
  std::pair<HTEXTURE, int> Shown() {
    fake.ClearDrawn();
    pSplash->Render();
    // A grey of -1 tells an empty frame from a fully black picture, which gives its texture and 0.
    if (fake.quads.empty()) return {0, -1};
    return {fake.quads.back().tex, static_cast<int>(fake.quads.back().v[0].col & 0xFF)};
  }

  HTEXTURE first_ = 0, second_ = 0;

private:
  HGE* savedHge_ = nullptr;
};

TEST_F(SplashTest, EachPictureFadesInHoldsAndFadesOutTheLastGivenFirst) {
  Make();
  fake.fps = 0;  // the engine's first second: nothing moves
  Run(1.0f);
  EXPECT_EQ(Shown(), std::make_pair(second_, 0));
  fake.fps = 100;
  struct Point {
    float at;  // seconds since the timer started
    HTEXTURE picture;
    int grey;
  };
  // Halfway through a 0.5 s fade the grey is 255 / 2, cut to 127. The second picture's times lie
  // one frame later, counted from 4.01 s: 4.26 is 0.25 s into its fade-in and 7.76 is 0.25 s
  // before its end.
  const Point points[] = {
      {0.25f, second_, 127}, {0.5f, second_, 255}, {2.0f, second_, 255}, {3.75f, second_, 127},
      {4.01f, first_, 0},    {4.26f, first_, 127}, {6.0f, first_, 255},  {7.76f, first_, 127},
  };
  float t = 0;
  for (const Point& p : points) {
    // The splash is never restarted between points, so only the time since the last point is run.
    Run(p.at - t);
    t = p.at;
    const auto shown = Shown();
    EXPECT_EQ(shown.first, p.picture) << "at " << p.at;
    // One frame changes the grey by 0.01 / 0.5 * 255, about 5, so a tolerance of 3 still catches a
    // fade that is a whole frame off.
    EXPECT_NEAR(shown.second, p.grey, 3) << "at " << p.at;
  }
  Run(0.3f);
  EXPECT_TRUE(pSplash->IsDone());
  EXPECT_EQ(Shown().first, 0u) << "nothing once finished";
}

TEST_F(SplashTest, PicturesKeepTheirOwnSize) {
  Make();
  Shown();
  ASSERT_FALSE(fake.quads.empty());
  EXPECT_FLOAT_EQ(fake.quads.back().v[2].x, 640);
  EXPECT_FLOAT_EQ(fake.quads.back().v[2].y, 480);
}

struct SkipCase {
  const char* what;
  int type;
  bool skips;
};

const SkipCase kSkips[] = {
    {"key down", INPUT_KEYDOWN, true},     {"key up", INPUT_KEYUP, true},
    {"mouse press", INPUT_MBUTTONDOWN, true}, {"wheel", INPUT_MOUSEWHEEL, true},
    {"mouse release", INPUT_MBUTTONUP, false}, {"mouse move", INPUT_MOUSEMOVE, false},
};

TEST_F(SplashTest, KeysAndPressesSkipToTheFadeOut) {
  for (const SkipCase& c : kSkips) {
    SCOPED_TRACE(c.what);
    // Every case needs a timeline starting at 0, and Make would otherwise overwrite the pointer to
    // a live splash.
    cSplash::Destroy();
    Make();
    Run(1.0f);
    Event(c.type, HGEK_SPACE);
    // With a skip at 1.0 s the picture ends at about 1.5 s, so 1.6 s is already in the next one;
    // without it the picture lasts until 4 s.
    Run(0.6f);
    // A skip ends the picture 0.5 s after the event; otherwise it shows on.
    EXPECT_EQ(pSplash->Current(), c.skips ? 1 : 2);
    EXPECT_EQ(Shown().first, c.skips ? first_ : second_);
  }
}

TEST_F(SplashTest, APressDuringTheFadeOutChangesNothing) {
  Make();
  Run(3.7f);  // 0.3 s left
  Event(INPUT_KEYDOWN, HGEK_SPACE);
  Run(0.25f);
  EXPECT_EQ(pSplash->Current(), 2) << "the fade-out was not restarted at 0.5 s";
  // Now 0.35 s after the press: past the 0.3 s that were left, but short of the 0.5 s a restarted
  // fade would take.
  Run(0.1f);
  EXPECT_EQ(pSplash->Current(), 1);
  EXPECT_LT(pSplash->Brightness(), 40) << "the next picture rises from black";
}

TEST_F(SplashTest, OneEventAFrame) {
  Make();
  Event(INPUT_MOUSEMOVE);
  Event(INPUT_KEYDOWN, HGEK_SPACE);
  pSplash->Update();
  EXPECT_EQ(fake.events.size(), 1u);
  EXPECT_GT(pSplash->Brightness(), 0) << "the key waits for the next frame";
  Run(0.6f);
  EXPECT_EQ(pSplash->Current(), 1);
}

TEST_F(SplashTest, AMissingPictureShowsNothingForItsTime) {
  Make("Data/missing.jpg");
  Run(2.0f);
  EXPECT_EQ(pSplash->Current(), 2);
  EXPECT_EQ(Shown().first, 0u) << "nothing drawn: the scene behind shows";
  // At 4.5 s the missing picture's 4 s are over and the other one is fully lit.
  Run(2.5f);
  EXPECT_EQ(Shown().first, first_);
}

TEST_F(SplashTest, DestroyFreesThePictures) {
  Make();
  cSplash::Destroy();
  EXPECT_EQ(pSplash, nullptr);
  // Sorted because the order of freeing does not matter; the comparison relies on first_ having
  // the lower handle.
  std::vector<HTEXTURE> freed = fake.freedTextures;
  std::sort(freed.begin(), freed.end());
  EXPECT_EQ(freed, (std::vector<HTEXTURE>{first_, second_}));
}

}  // namespace
