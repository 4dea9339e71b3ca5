// The frame clock on the headless back end: fixed delta, running time, and
// frames per second counted over whole seconds.
#include <vector>

#include "tests/engine/headless_engine.h"

namespace {

class TimerTest : public HeadlessEngine {};

TEST_F(TimerTest, FpsCountsWholeSecondsAndIsZeroInTheFirst) {
  struct Case {
    double delta;
    int frames;
    std::vector<std::pair<int, int>> fps_at;  // frame -> Timer_GetFPS in it
  } cases[] = {
      {0.01, 201, {{0, 0}, {98, 0}, {99, 100}, {150, 100}, {199, 100}, {200, 100}}},
      {0.25, 9, {{0, 0}, {2, 0}, {3, 4}, {6, 4}, {7, 4}}},
      // 0.3 s frames: a second is full at 1.2 s (4 frames), the next at 2.1 s (3 more).
      {0.3, 8, {{2, 0}, {3, 4}, {5, 4}, {6, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    headless::Config config;
    config.delta = c.delta;
    config.frames = c.frames;
    Start(config);
    std::vector<int> fps;
    Run([&] {
      fps.push_back(hge->Timer_GetFPS());
      return false;
    });
    ASSERT_EQ(static_cast<int>(fps.size()), c.frames);
    for (auto [frame, want] : c.fps_at) EXPECT_EQ(fps[frame], want) << "frame " << frame;
    TearDown();
  }
}

TEST_F(TimerTest, DeltaIsFixedAndTimeAddsItUp) {
  headless::Config config;
  config.delta = 0.02;
  config.frames = 50;
  Start(config);
  EXPECT_EQ(hge->Timer_GetDelta(), 0.0f);  // before the first frame
  std::vector<float> delta, time;
  Run([&] {
    delta.push_back(hge->Timer_GetDelta());
    time.push_back(hge->Timer_GetTime());
    return false;
  });
  ASSERT_EQ(delta.size(), 50u);
  for (size_t i = 0; i < delta.size(); ++i) {
    EXPECT_FLOAT_EQ(delta[i], 0.02f);
    EXPECT_NEAR(time[i], 0.02 * static_cast<double>(i + 1), 1e-5);
  }
}

TEST_F(TimerTest, FrameFunctionReturningTrueEndsTheLoopAtOnce) {
  headless::Config config;
  config.frames = 100;
  Start(config);
  int frames = 0, renders = 0;
  Run([&] { return ++frames == 7; }, [&] { ++renders; });
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(renders, 6);  // the frame that asked to stop is not drawn
  EXPECT_EQ(headless::GetFacts().frames, 7);
  EXPECT_EQ(headless::GetFacts().ended, headless::Ended::kStopped);
}

TEST_F(TimerTest, FrameLimitEndsTheLoopAsRunning) {
  headless::Config config;
  config.frames = 12;
  Start(config);
  int frames = 0;
  Run([&] {
    ++frames;
    return false;
  });
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(headless::GetFacts().ended, headless::Ended::kRunning);
}

}  // namespace
