// The HUD's bars as drawn: where each bar stands and how far it reaches for
// a value, and the empty bar a negative value leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/sprite.h"
#include "tests/world/world_fixture.h"
#include "world/statics.h"

namespace {

// Draws one frame through cObjManager::Render and judges it by the quads the fake engine recorded,
// picked out by texture. HudTest puts sprites of known size and hot spot into pSprites, and its
// Drawn folds a bar's vertices into a Box. A Box starts inside out so that the first vertex sets
// all four sides, and its flag tells an untouched one apart. SceneCullTest swaps in a single
// static picture and asks just whether it was drawn.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool drawn = false;
};

class HudTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    MakeSprite(1, "FONs/Panel.dds", 800, 100, 0, 0);
    MakeSprite(4, "FONs/Air_p.dds", 268, 96, 0, 0);
    // A hot spot of 268 on a picture 268 wide anchors the life bar by its right side; the combo
    // picture's 256 of 512 anchors it by the middle.
    MakeSprite(7, "FONs/Life_p.dds", 268, 93, 268, 0);
    MakeSprite(16, "FONs/Combo_p.dds", 512, 100, 256, 0);
    nLevel = 1;
    nScreen = SCREEN_GAME;
  }
  void TearDown() override {
    // These slots must match the ones SetUp fills: the sprites die with the fixture, so a slot
    // left out would keep a dangling pointer.
    for (int slot : {1, 4, 7, 16}) pSprites[slot] = saved_[slot];
    WorldTest::TearDown();
  }
  void MakeSprite(int slot, const char* file, float w, float h, float hx, float hy) {
    tex_[slot] = fake.AddTexture(file, static_cast<int>(w), static_cast<int>(h));
    sprites_[slot].reset(new hgeSprite(tex_[slot], 0, 0, w, h));
    sprites_[slot]->SetHotSpot(hx, hy);
    // Call this once per slot in a test, as a second call would save the test's own sprite over
    // the original.
    saved_[slot] = pSprites[slot];
    pSprites[slot] = sprites_[slot].get();
  }
  // The screen box of everything drawn with the slot's texture.
  Box Drawn(int slot) {
    Box b;
    for (const hgeQuad& q : fake.quads) {
      if (q.tex != tex_[slot]) continue;
      for (const hgeVertex& v : q.v) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
      }
      b.drawn = true;
    }
    return b;
  }
  void Draw() {
    // Quads from an earlier frame would otherwise widen the boxes of this one.
    fake.ClearDrawn();
    cObjManager::Render();
  }

  HTEXTURE tex_[30] = {};
  std::unique_ptr<hgeSprite> sprites_[30];
  hgeSprite* saved_[30] = {};
};

TEST_F(HudTest, BarsGrowFromTheirEdgesByTheirValues) {
  struct Case {
    float life, air, combo;
  };
  const Case cases[] = {{100, 100, 200}, {50, 25, 100}, {1, 99, 0.5f}};
  for (const Case& c : cases) {
    fLife = c.life;
    fVozduh = c.air;
    fCombo = c.combo;
    Draw();
    SCOPED_TRACE(testing::Message() << "life " << c.life << " air " << c.air << " combo " << c.combo);
    const Box panel = Drawn(1), life = Drawn(7), air = Drawn(4), combo = Drawn(16);
    EXPECT_FLOAT_EQ(panel.x0, 0);
    EXPECT_FLOAT_EQ(panel.x1, 800);
    EXPECT_FLOAT_EQ(life.x0, 532);
    EXPECT_FLOAT_EQ(life.x1, 800);
    // The bottom stays at 93 and the top rises 0.93 for each point: life 100 reaches 0, life 50
    // stops at 46.5 and life 1 at 92.07.
    EXPECT_NEAR(life.y0, 93 - 0.93f * c.life, 1e-3);
    EXPECT_NEAR(life.y1, 93, 1e-3);
    EXPECT_FLOAT_EQ(air.x0, 0);
    EXPECT_FLOAT_EQ(air.x1, 268);
    EXPECT_NEAR(air.y0, 93 - 0.93f * c.air, 1e-3);
    EXPECT_NEAR(air.y1, 93, 1e-3);
    EXPECT_FLOAT_EQ(combo.x0, 144);
    // The left end is fixed at 144, and each combo point adds 2.56: 200 gives 656, the full 512
    // width, while 0.5 gives 145.28.
    EXPECT_NEAR(combo.x1, 144 + 2.56f * c.combo, 1e-3);
    EXPECT_FLOAT_EQ(combo.y0, 0);
    EXPECT_FLOAT_EQ(combo.y1, 100);
  }
}

TEST_F(HudTest, ANegativeValueIsDrawnEmptyAndStaysZero) {
  fLife = -7;
  fVozduh = -0.5f;
  Draw();
  // Draw runs no update step, so a zero here means that rendering itself wrote the clamped value
  // back.
  EXPECT_FLOAT_EQ(fLife, 0);
  EXPECT_FLOAT_EQ(fVozduh, 0);
  // No bar covers any height of the screen.
  auto height = [](const Box& b) { return b.drawn ? b.y1 - b.y0 : 0.0f; };
  // A bar may be skipped or drawn flat. The flag is checked first because an untouched Box would
  // give a height of -2e9.
  EXPECT_FLOAT_EQ(height(Drawn(7)), 0);
  EXPECT_FLOAT_EQ(height(Drawn(4)), 0);
}

TEST_F(HudTest, TheMenusShowNoHud) {
  nLevel = 0;
  nScreen = SCREEN_MAIN;
  // A life above zero, so an empty bar can't be what keeps the picture away.
  fLife = 50;
  Draw();
  EXPECT_FALSE(Drawn(1).drawn);
  EXPECT_FALSE(Drawn(7).drawn);
}

}  // namespace

namespace {

// Walls and plants out of view are not even handed to the engine; one that
// reaches into the view is drawn whole.
class SceneCullTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    tex_ = fake.AddTexture("Stones/test.dds", 200, 100);
    sprite_.reset(new hgeSprite(tex_, 0, 0, 200, 100));
    // With the hot spot in the middle, the picture reaches 100 to each side of its position and 50
    // up and down.
    sprite_->SetHotSpot(100, 50);
    saved_ = pStatics[5];
    pStatics[5] = sprite_.get();
    nLevel = 1;
    nScreen = SCREEN_GAME;
  }
  void TearDown() override {
    pStatics[5] = saved_;
    cObjManager::ReInitLevel();
    WorldTest::TearDown();
  }
  bool Drawn(float x, float y, bool wall) {
    // Emptying the pools leaves the new record as the only one that can draw this texture, so
    // cases don't affect each other.
    cObjManager::ReInitLevel();
    cStatic* s = (wall ? pWalls : pFloras)->TakeRecord();
    s->vPos = hgeVector(x, y);
    s->nKind = 5;
    s->fScale = 1;
    s->bWall = wall;
    fake.ClearDrawn();
    cObjManager::Render();
    for (const hgeQuad& q : fake.quads)
      if (q.tex == tex_) return true;
    return false;
  }
  HTEXTURE tex_ = 0;
  std::unique_ptr<hgeSprite> sprite_;
  hgeSprite* saved_ = nullptr;
};

TEST_F(SceneCullTest, OnlyPicturesThatReachTheViewAreDrawn) {
  struct Case {
    float x, y;
    bool drawn;
  };
  vScroll = hgeVector(-400, 0);  // the view shows world x 400 to 1200
  // The near misses overlap the view by 5: at x 305 the right side is at 405, past the view's 400,
  // and at y -45 the bottom is at 5. At x 100 the picture ends at 200 and is skipped.
  const Case cases[] = {{800, 300, true},  {305, 300, true},   {1295, 300, true}, {800, -45, true},
                        {800, 645, true},  {100, 300, false},  {1500, 300, false}, {800, -300, false},
                        {800, 900, false}, {-2000, 300, false}};
  for (bool wall : {true, false})
    for (const Case& c : cases)
      EXPECT_EQ(Drawn(c.x, c.y, wall), c.drawn) << (wall ? "wall" : "plant") << " at " << c.x << "," << c.y;
}

}  // namespace
