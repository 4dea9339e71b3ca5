// The frame clock on the headless back end: fixed delta, running time, and
// frames per second counted over whole seconds.
#include <string>
#include <vector>

#include "engine/backend.h"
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

// The harness's hooks: frame 0 may run a start in place of the frame
// function; after each whole frame (not the one that asked to stop) and once
// when the loop ends, before System_Start returns.
TEST_F(TimerTest, HooksRunAroundEachFrame) {
  std::vector<std::string> seen;
  headless::Config config;
  config.frames = 100;
  config.start_frame = [&] { seen.push_back("start"); };
  config.after_frame = [&](int frame) { seen.push_back("after " + std::to_string(frame)); };
  config.on_loop_end = [&] {
    seen.push_back(std::string("end ") + headless::EndedName(headless::GetFacts().ended));
  };
  Start(config);
  int frames = 0;
  Run(
      [&] {
        seen.push_back("frame " + std::to_string(++frames));
        return frames == 3;
      },
      [&] { seen.push_back("render"); });
  seen.push_back("returned");
  const std::vector<std::string> expected = {"start",  "render",  "after 0", "frame 1", "render",   "after 1",
                                             "frame 2", "render", "after 2", "frame 3", "end stopped", "returned"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(headless::GetFacts().frames, 4);
}

// Spins the calling thread for `ms` of its own CPU time.
void Spin(double ms) {
  const double until = engine::ThreadCpuMs() + ms;
  while (engine::ThreadCpuMs() < until) {
  }
}

// In a timed run the render's own time and the rasterizer's are kept apart,
// one entry of each a frame; a scene that is not rasterized costs the
// rasterizer nothing.
TEST_F(TimerTest, RasterTimeIsKeptApartFromTheRender) {
  for (bool rasterize : {true, false}) {
    SCOPED_TRACE(rasterize ? "rasterized" : "batched only");
    headless::Config config;
    config.frames = 4;
    config.time_callbacks = true;
    config.rasterize_all = rasterize;
    Start(config);
    Run([] { return false; },
        [this] {
          hge->Gfx_BeginScene(0);
          Spin(3.0);
          for (int i = 0; i < 50; ++i) {
            hgeQuad q = Quad(0, 0, 800, 600, 0x40FFFFFF);
            hge->Gfx_RenderQuad(&q);
          }
          hge->Gfx_EndScene();
        });
    const std::vector<double>& render = headless::RenderFuncTimes();
    const std::vector<double>& raster = headless::RasterTimes();
    ASSERT_EQ(render.size(), 4u);
    ASSERT_EQ(raster.size(), 4u);
    EXPECT_EQ(headless::FrameFuncTimes().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_GE(render[i], 3.0) << i;
      if (rasterize)
        EXPECT_GT(raster[i], 0.0) << i;
      else
        EXPECT_EQ(raster[i], 0.0) << i;
    }
    TearDown();
  }
}

}  // namespace
