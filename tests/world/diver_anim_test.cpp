// The diver's animations: a turn carries the stroke's frame over, an
// upright swim keeps the facing, the blink and the tips hide him, and a
// sheet that cannot be loaded fails the start-up with what it had loaded freed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation.h"
#include "tests/world/world_fixture.h"

namespace {

class DiverAnimTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    nLevel = 1;
    vManPos = hgeVector(400, 300);
    vScroll = hgeVector(-16, 0);
    nManMode = MAN_NORMAL;
    bManRight = true;
    bBlinkHide = false;
  }
  int DrawnQuads() {
    fake.ClearDrawn();
    cMan::Render();
    return static_cast<int>(fake.quads.size());
  }
};

TEST_F(DiverAnimTest, ATurnCarriesEachKindsFrameToItsTwin) {
  pManAnimR->SetFrame(7);
  pAkvaAnimR->SetFrame(3);
  pLastaAnimR->SetFrame(11);
  vManDir = hgeVector(-1, 0);
  cMan::Render();
  EXPECT_FALSE(bManRight);
  EXPECT_EQ(pManAnimL->GetFrame(), 7);
  EXPECT_EQ(pAkvaAnimL->GetFrame(), 3);
  EXPECT_EQ(pLastaAnimL->GetFrame(), 11);
  pManAnimL->SetFrame(20);
  vManDir = hgeVector(0.6f, 0.8f);
  cMan::Render();
  EXPECT_TRUE(bManRight);
  EXPECT_EQ(pManAnimR->GetFrame(), 20);
}

TEST_F(DiverAnimTest, StraightUpOrDownKeepsTheFacingAndIsDrawnAQuarterTurned) {
  for (bool right : {true, false}) {
    bManRight = right;
    vManDir = hgeVector(0, 1);
    fake.ClearDrawn();
    cMan::Render();
    EXPECT_EQ(bManRight, right);
    ASSERT_EQ(fake.quads.size(), 1u);
    // Turned by 90 degrees: the 128-wide frame stands 128 high on screen.
    const hgeQuad& q = fake.quads[0];
    float y0 = 1e9f, y1 = -1e9f;
    for (const hgeVertex& v : q.v) {
      y0 = std::min(y0, v.y);
      y1 = std::max(y1, v.y);
    }
    EXPECT_NEAR(y1 - y0, 128, 0.01);
  }
}

TEST_F(DiverAnimTest, HiddenWhileBlinkingOrWhileTheTipsAreUp) {
  vManDir = hgeVector(1, 0);
  EXPECT_EQ(DrawnQuads(), 1);
  bBlinkHide = true;
  EXPECT_EQ(DrawnQuads(), 0);
  bBlinkHide = false;
  bHelpOpen = true;
  EXPECT_EQ(DrawnQuads(), 0);
  bHelpOpen = false;
}

TEST_F(DiverAnimTest, DrawnAtHisPositionPlusTheScroll) {
  vManDir = hgeVector(1, 0);
  fake.ClearDrawn();
  cMan::Render();
  ASSERT_EQ(fake.quads.size(), 1u);
  float cx = 0, cy = 0;
  for (const hgeVertex& v : fake.quads[0].v) {
    cx += v.x / 4;
    cy += v.y / 4;
  }
  EXPECT_NEAR(cx, 384, 0.01);  // hot spot at the frame's centre
  EXPECT_NEAR(cy, 300, 0.5);
}

TEST_F(DiverAnimTest, OnlyTheCurrentAnimationAdvancesAtItsSpeedsRate) {
  // Unpaced by the frame loop: 14 + 150 / 15 = 24 frames a second.
  StartLevel(1);
  fManSpeed = 150;
  const int akva = pAkvaAnimR->GetFrame();
  pManAnimR->SetFrame(0);
  fDeltaTime = 0.5f;
  cMan::AdvanceAnimation();
  EXPECT_EQ(pManAnimR->GetFrame(), 12);
  EXPECT_EQ(pAkvaAnimR->GetFrame(), akva);
  fDeltaTime = 0.01f;
}

TEST(DiverSheets, AMissingSheetFailsAndWhatWasLoadedIsFreed) {
  GuiFakeHge fake;
  hgeInstallForTesting(&fake);
  HGE* saved = hge;
  hge = &fake;
  const HTEXTURE normal = fake.AddTexture("Enemies/ManAnim.dds", 512, 256);
  const HTEXTURE akva = fake.AddTexture("Enemies/ManAnimAkva.dds", 512, 256);
  EXPECT_FALSE(cMan::LoadRes(1));
  cMan::FreeRes();
  EXPECT_NE(std::find(fake.freedTextures.begin(), fake.freedTextures.end(), normal), fake.freedTextures.end());
  EXPECT_NE(std::find(fake.freedTextures.begin(), fake.freedTextures.end(), akva), fake.freedTextures.end());
  EXPECT_EQ(pManAnimR, nullptr);
  hge = saved;
  hgeInstallForTesting(nullptr);
}

}  // namespace
