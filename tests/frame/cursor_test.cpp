// The mouse pointer: its frames, one 0.7 s run per play, and where and how
// large it is drawn.
#include <string>
#include <vector>

#include "engine/animation.h"
#include "frame/gui_manager.h"
#include "tests/frame/graphics_fake.h"

namespace {

const char kCursor[] = "Data/Cursors/cursor_1.dds";

class CursorTest : public GraphicsTest {
protected:
  void TearDown() override {
    fMouseX = fMouseY = 0;
    GraphicsTest::TearDown();
  }
  // The texture rectangle of the frame drawn now, in texels.
  void DrawnCell(float* x, float* y) {
    float w, h;
    pCursor->GetTextureRect(x, y, &w, &h);
    EXPECT_EQ(w, 64.0f);
    EXPECT_EQ(h, 64.0f);
  }
};

TEST_F(CursorTest, LoadsFromTheDiskAndRestsOnItsFirstFrame) {
  fake.AddPicture(kCursor, 512, 64);
  cCursor::LoadRes();
  ASSERT_NE(pCursor, nullptr);
  EXPECT_EQ(hCursorTexture, fake.HandleOf(kCursor));
  EXPECT_TRUE(fake.PacksAtLoad(kCursor).empty());
  EXPECT_FALSE(pCursor->IsPlaying());
  EXPECT_EQ(pCursor->GetFrame(), 0);
  EXPECT_EQ(pCursor->GetMode(), 0);
  float x, y;
  DrawnCell(&x, &y);
  EXPECT_EQ(x, 64.0f);
  EXPECT_EQ(y, 0.0f);
  // At rest the updates change nothing.
  fDeltaTime = 0.25f;
  for (int i = 0; i < 8; ++i) cCursor::Update();
  EXPECT_EQ(pCursor->GetFrame(), 0);
}

TEST_F(CursorTest, APlayRunsTheSevenFramesOnceInSevenTenthsOfASecond) {
  // A narrow sheet: frames that pass its right edge go on in the next row.
  struct Sheet {
    int w, h;
    std::vector<std::pair<float, float>> cells;  // frames 0..6
  };
  const Sheet kSheets[] = {
      {512, 64, {{64, 0}, {128, 0}, {192, 0}, {256, 0}, {320, 0}, {384, 0}, {448, 0}}},
      {256, 128, {{64, 0}, {128, 0}, {192, 0}, {0, 64}, {64, 64}, {128, 64}, {192, 64}}},
  };
  for (const Sheet& sheet : kSheets) {
    SCOPED_TRACE(sheet.w);
    cCursor::FreeRes();
    fake.AddPicture(kCursor, sheet.w, sheet.h);
    cCursor::LoadRes();
    ASSERT_NE(pCursor, nullptr);
    pCursor->Play();
    fDeltaTime = 0.05f;
    for (int step = 0; step <= 16; ++step) {
      // Frame n from n/10 s on; stopped on frame 6 from 0.7 s.
      const int frame = step / 2 < 6 ? step / 2 : 6;
      SCOPED_TRACE(step);
      EXPECT_EQ(pCursor->GetFrame(), frame);
      EXPECT_EQ(pCursor->IsPlaying(), step < 14);
      float x, y;
      DrawnCell(&x, &y);
      EXPECT_EQ(x, sheet.cells[frame].first);
      EXPECT_EQ(y, sheet.cells[frame].second);
      cCursor::Update();
    }
  }
}

TEST_F(CursorTest, DrawnAtSevenTenthsWithItsTopLeftAtTheMouse) {
  fake.AddPicture(kCursor, 512, 64);
  cCursor::LoadRes();
  const float kMice[][2] = {{0, 0}, {400, 300}, {799, 599}, {12.5f, 480}};
  for (const auto& m : kMice) {
    SCOPED_TRACE(m[0]);
    fMouseX = m[0];
    fMouseY = m[1];
    fake.ClearDrawn();
    cCursor::Render();
    ASSERT_EQ(fake.quads.size(), 1u);
    const hgeQuad& q = fake.quads[0];
    EXPECT_FLOAT_EQ(q.v[0].x, m[0]);
    EXPECT_FLOAT_EQ(q.v[0].y, m[1]);
    EXPECT_FLOAT_EQ(q.v[2].x, m[0] + 44.8f);
    EXPECT_FLOAT_EQ(q.v[2].y, m[1] + 44.8f);
    EXPECT_EQ(q.tex, hCursorTexture);
  }
}

TEST_F(CursorTest, FreedCursorIsNotUpdatedOrDrawn) {
  fake.AddPicture(kCursor, 512, 64);
  cCursor::LoadRes();
  const HTEXTURE tex = hCursorTexture;
  cCursor::FreeRes();
  EXPECT_EQ(pCursor, nullptr);
  EXPECT_EQ(hCursorTexture, 0u);
  EXPECT_EQ(fake.FreesOf(tex), 1);
  cCursor::FreeRes();
  EXPECT_EQ(fake.FreesOf(tex), 1);
  fDeltaTime = 0.1f;
  cCursor::Update();
  fake.ClearDrawn();
  cCursor::Render();
  EXPECT_TRUE(fake.quads.empty());
}

}  // namespace
