// Walls and plants: placing them, the kinds a script may not place, the sway
// of a plant the diver passes fast, the rigid kinds, the drift of the chase
// levels, the idol that fades after the puzzle's solve, and where each is drawn.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/sprite.h"
#include "tests/world/scenery_fixture.h"

namespace {

const float kDeg = 0.017453292f;

// Cases share one running world, so tests that loop over a table call ReleaseObjects first;
// otherwise Front() and Active() would still see the records of the case before.
class StaticsTest : public SceneryTest {
protected:
  void SetUp() override {
    SceneryTest::SetUp();
    // The sizes decide the bounds and the drawn quads the tests expect: a 256 x 256 plant at (500,
    // 400) spans 372..628 x 272..528.
    fake.AddPicture("Stones/1.dds", 175, 93);      // kind 0
    fake.AddPicture("Stones/6.dds", 148, 151);     // kind 5
    fake.AddPicture("Stones/Ship5.dds", 455, 267); // kind 26
    fake.AddPicture("Flora/1.dds", 256, 256);      // kind 27
    fake.AddPicture("Flora/fire_idol.dds", 512, 512);
    fake.AddPicture("Flora/earth_idol.dds", 512, 512);
  }

  // Returns the front record, where the pool puts the newest one. If AddStatic refuses the
  // placement, the front is not the requested plant, so tests of refused kinds call AddStatic
  // directly.
  static cStatic* Plant(int kind, float x, float y, float scale = 1, int angle = 0, bool flip = false) {
    cObjManager::AddStatic(x, y, kind, false, scale, angle, flip);
    return pFloras->Front();
  }
  static cStatic* Wall(int kind, float x, float y, float scale = 1, int angle = 0, bool flip = false) {
    cObjManager::AddStatic(x, y, kind, true, scale, angle, flip);
    return pWalls->Front();
  }
  // The diver passing at `speed` through (x, y), heading along dirX.
  static void Pass(float x, float y, float speed, float dirX = 1) {
    PlaceDiver(x, y);
    fManSpeed = speed;
    // With dirX 0 the heading becomes (0, 1), straight along y, so the vector is never zero. The
    // length is not normalised: 0.2 gives (0.2, 0).
    vManDir = hgeVector(dirX, dirX == 0 ? 1.0f : 0.0f);
  }
  // Far from the plants and at speed zero, the diver cannot start another sway while a test
  // watches the present one.
  static void Away() {
    PlaceDiver(-3000, -3000);
    fManSpeed = 0;
  }
  // The one quad a Render of `s` draws.
  hgeQuad Drawn(cStatic* s) {
    // Quads of earlier renders are dropped first, so the count covers this call alone. The empty
    // case returns a default quad, since EXPECT_EQ does not stop the function.
    fake.ClearDrawn();
    s->Render();
    EXPECT_EQ(fake.quads.size(), 1u);
    return fake.quads.empty() ? hgeQuad() : fake.quads[0];
  }
};

TEST_F(StaticsTest, PlacesWallsAndPlantsInTheirPoolsLoadingEachKindOnce) {
  cStatic* w = Wall(5, 100, 200, 1.5f, 90, true);
  EXPECT_EQ(w->vPos, hgeVector(100, 200));
  EXPECT_EQ(w->nKind, 5);
  EXPECT_EQ(w->fScale, 1.5f);
  EXPECT_FLOAT_EQ(w->fRot, 90 * kDeg);
  EXPECT_TRUE(w->bFlip);
  EXPECT_TRUE(w->bWall);
  cStatic* p = Plant(27, 300, 400, 0.5f, -45, false);
  EXPECT_FALSE(p->bWall);
  EXPECT_FALSE(p->bFlip);
  EXPECT_FALSE(p->bSway);
  EXPECT_FLOAT_EQ(p->fRot, -45 * kDeg);
  EXPECT_EQ(pWalls->Active(), 1);
  EXPECT_EQ(pFloras->Active(), 1);

  // Kind 5 is placed both as wall and as plant, yet its picture loads once: the two pools share
  // the sprite of a kind.
  for (int i = 0; i < 9; ++i) Wall(5, 10.0f * i, 0);
  for (int i = 0; i < 9; ++i) Plant(5, 10.0f * i, 0);
  EXPECT_EQ(fake.LoadsOf("Stones/6.dds"), 1);
  EXPECT_EQ(fake.LoadsOf("Flora/1.dds"), 1);

  // A full pool places nothing and loads nothing.
  for (int i = 0; i < 90; ++i) Wall(5, 0, 0);
  // 1 + 9 + 90 walls fill the pool of 100. Kind 0 has not been used before, so a load count of
  // zero shows that the refused placement did not fetch its picture.
  ASSERT_EQ(pWalls->Active(), 100);
  cObjManager::AddStatic(0, 0, 0, true, 1, 0, false);
  EXPECT_EQ(pWalls->Active(), 100);
  EXPECT_EQ(fake.LoadsOf("Stones/1.dds"), 0);
}

TEST_F(StaticsTest, KindsWithoutASpriteSlotOrPlantsWithoutASpriteAreNotPlaced) {
  const size_t loads = fake.pictureLoads.size();
  // Valid slots are 0 to 99, so the list takes both neighbours of that range and the extremes of
  // int.
  for (int kind : {-1, -58, 100, 101, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(kind);
    cObjManager::AddStatic(100, 100, kind, true, 1, 0, false);
    cObjManager::AddStatic(100, 100, kind, false, 1, 0, false);
    EXPECT_EQ(pWalls->Active(), 0);
    EXPECT_EQ(pFloras->Active(), 0);
  }
  EXPECT_EQ(fake.pictureLoads.size(), loads);
  // Kinds 59 to 99 have a slot but no sprite: a plant needs its size, so it
  // is not placed; a wall stays and is never drawn.
  for (int kind : {59, 75, 99}) cObjManager::AddStatic(100, 100, kind, false, 1, 0, false);
  EXPECT_EQ(pFloras->Active(), 0);
  cStatic* w = Wall(59, 100, 100);
  // The wall without a sprite occupies a record like any other, which is why the last check below
  // still expects one wall.
  ASSERT_EQ(pWalls->Active(), 1);
  fake.ClearDrawn();
  w->Render();
  EXPECT_TRUE(fake.quads.empty());

  // A position that is infinite or not a number is refused in either coordinate: x is tried on a
  // plant, y on a wall.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float bad : {inf, -inf, nan}) {
    cObjManager::AddStatic(bad, 100, 27, false, 1, 0, false);
    cObjManager::AddStatic(100, bad, 0, true, 1, 0, false);
  }
  EXPECT_EQ(pFloras->Active(), 0);
  EXPECT_EQ(pWalls->Active(), 1);
}

TEST_F(StaticsTest, APlantSwaysOnlyWhenPassedFasterThanAThirdOfTopSpeed) {
  struct Case {
    int maxSpeed;
    float speed;
    bool sways;
  };
  // The limit is a third of the top speed in whole numbers, and the speed must exceed it. 100 / 3
  // gives 33, so 33.1 already sways although it is below 33.33; with a top speed of 0 any movement
  // is enough.
  const Case kCases[] = {
      {150, 0, false},     {150, 49.9f, false}, {150, 50, false},    {150, 50.01f, true},
      {150, 150, true},    {400, 133, false},   {400, 133.5f, true}, {100, 33, false},
      {100, 33.1f, true},  {0, 0, false},       {0, 0.01f, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.speed << " of " << c.maxSpeed);
    ReleaseObjects();
    cStatic* p = Plant(27, 500, 400);
    nManMaxSpeed = c.maxSpeed;
    Pass(500, 400, c.speed);
    UpdatePool(pFloras);
    EXPECT_EQ(p->bSway, c.sways);
  }
}

TEST_F(StaticsTest, TheDiverMustBeInsideTheBoundsLeftAndTopEdgesIncluded) {
  // Kind 27 is 256 x 256; at scale 0.5 around (500, 400): 436..564 x 336..464.
  struct Case {
    float x, y;
    bool sways;
  };
  // The right and bottom edges are outside: 563.9 is still in the plant, 564 is not.
  const Case kCases[] = {
      {500, 400, true},  {436, 336, true},  {563.9f, 463.9f, true}, {564, 400, false},
      {500, 464, false}, {435.9f, 400, false}, {500, 335.9f, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    ReleaseObjects();
    cStatic* p = Plant(27, 500, 400, 0.5f);
    Pass(c.x, c.y, 150);
    UpdatePool(pFloras);
    EXPECT_EQ(p->bSway, c.sways);
    EXPECT_EQ(p->rcBounds.x1, 436);
    EXPECT_EQ(p->rcBounds.y2, 464);
  }
}

TEST_F(StaticsTest, AnyTurnedPlantNeverSways) {
  // 360 degrees looks the same as 0 but counts as turned: what matters is the stored angle, not
  // the picture.
  for (int angle : {1, -1, 90, 180, 360}) {
    SCOPED_TRACE(angle);
    ReleaseObjects();
    cStatic* p = Plant(27, 500, 400, 1, angle);
    Pass(500, 400, 150);
    UpdatePool(pFloras, 10);
    EXPECT_FALSE(p->bSway);
  }
}

TEST_F(StaticsTest, TheSwayFollowsTheHeadingGoesOutAndComesBackIgnoringPasses) {
  struct Case {
    float dirX;
    float side;  // +1 right, -1 left
  };
  // Only a heading with a positive x leans the plant right; straight up or down, x being 0, goes
  // left.
  for (const Case c : {Case{1, 1}, Case{0.2f, 1}, Case{0, -1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.dirX);
    ReleaseObjects();
    cStatic* p = Plant(27, 500, 400);
    Pass(500, 400, 150, c.dirX);
    UpdatePool(pFloras);
    ASSERT_TRUE(p->bSway);
    EXPECT_EQ(p->bSwayRight, c.side > 0);
    Away();
    UpdatePool(pFloras, Frames(0.5f));
    // The top moves ten pixels a second, so half a second brings it to about 5.
    EXPECT_NEAR(p->fSwayOffset, 5 * c.side, 0.2f);

    // Fast passes the other way while it sways change nothing; it goes out
    // to ten pixels in about a second and is back after about another.
    Pass(500, 400, 150, c.dirX > 0 ? -1.0f : 1.0f);
    float widest = 0;
    // The frame that started the sway plus the 50 of the half second.
    int frames = 51;
    // The cap of 1000 ends the loop with a failed count if a sway never finishes.
    while (p->bSway && frames < 1000) {
      UpdatePool(pFloras);
      ++frames;
      EXPECT_EQ(p->bSwayRight, c.side > 0);
      EXPECT_GE(p->fSwayOffset * c.side, -0.2f);
      widest = std::max(widest, std::fabs(p->fSwayOffset));
      // The checks at 90 and 110 bracket the turn, which is due near frame 100.
      if (frames == 90) {
        EXPECT_FALSE(p->bSwayBack);
      }
      if (frames == 110) {
        EXPECT_TRUE(p->bSwayBack);
      }
    }
    // Compared exactly: the offset has to stop on 10 itself and not a step beyond it.
    EXPECT_EQ(widest, 10);
    // Ten pixels out and ten back at 0.1 a frame take about 200 frames.
    EXPECT_NEAR(frames, 202, 3);

    // At rest again, the next fast pass starts a new sway.
    UpdatePool(pFloras);
    EXPECT_TRUE(p->bSway);
    EXPECT_FALSE(p->bSwayBack);
  }
}

TEST_F(StaticsTest, ASwayingPlantLeansWithItsFootInPlace) {
  // Cutting -100.6 gives -100 and a left edge of 372 - 100 = 272; rounding would give 271.
  vScroll = hgeVector(-100.6f, 0);
  cStatic* p = Plant(27, 500, 400);  // 372..628 x 272..528
  Pass(500, 400, 150, -1);
  UpdatePool(pFloras);
  Away();
  UpdatePool(pFloras, Frames(0.4f));
  const float o = p->fSwayOffset;
  // Makes sure the lean is large enough to tell from an upright plant before the corners are
  // compared. Corners 0 and 1, the top, carry the offset; 2 and 3, the foot, do not.
  ASSERT_LT(o, -3);
  const hgeQuad q = Drawn(p);
  // The offset cut to whole pixels: -100.
  EXPECT_FLOAT_EQ(q.v[0].x, 272 + o);
  EXPECT_FLOAT_EQ(q.v[0].y, 272);
  EXPECT_FLOAT_EQ(q.v[1].x, 528 + o);
  EXPECT_FLOAT_EQ(q.v[1].y, 272);
  EXPECT_FLOAT_EQ(q.v[2].x, 528);
  EXPECT_FLOAT_EQ(q.v[2].y, 528);
  EXPECT_FLOAT_EQ(q.v[3].x, 272);
  EXPECT_FLOAT_EQ(q.v[3].y, 528);
}

TEST_F(StaticsTest, StonesWrecksAndIdolsNeverBendMirroredOrNot) {
  struct Case {
    int kind;
    bool flip;
    float w, h;
  };
  for (const Case c : {Case{0, false, 175, 93}, Case{26, true, 455, 267}, Case{47, false, 512, 512},
                       Case{58, true, 512, 512}}) {
    SCOPED_TRACE(c.kind);
    ReleaseObjects();
    cStatic* p = Plant(c.kind, 500, 400, 1, 0, c.flip);
    Pass(500, 400, 150);
    UpdatePool(pFloras);
    Away();
    UpdatePool(pFloras, Frames(0.5f));
    // The sway itself runs for these kinds too; only the drawing leaves it out.
    ASSERT_TRUE(p->bSway);
    // Drawn straight about its centre, as wide at the top as at the foot.
    const hgeQuad q = Drawn(p);
    EXPECT_FLOAT_EQ(q.v[0].x, 500 - c.w / 2);
    EXPECT_FLOAT_EQ(q.v[3].x, 500 - c.w / 2);
    EXPECT_FLOAT_EQ(q.v[1].x, 500 + c.w / 2);
    EXPECT_FLOAT_EQ(q.v[0].y, 400 - c.h / 2);
    EXPECT_FLOAT_EQ(q.v[2].y, 400 + c.h / 2);
    // Mirrored for this drawing only.
    bool fx, fy;
    // The sprite is shared by all statics of the kind, so a flip left on it would mirror the
    // others as well.
    pStatics[c.kind]->GetFlip(&fx, &fy);
    EXPECT_FALSE(fx);
    EXPECT_EQ(q.v[0].tx > q.v[1].tx, c.flip);
  }
}

TEST_F(StaticsTest, OnTheChaseLevelsPlantsDriftLeftAndGoPast200) {
  for (int level : {7, 21}) {
    SCOPED_TRACE(level);
    ReleaseObjects();
    nLevel = level;
    cStatic* far = Plant(27, 1400, 400);
    cStatic* near = Plant(40, -150, 400);
    Wall(0, 300, 300);
    UpdatePool(pFloras, Frames(0.2f));
    EXPECT_EQ(pFloras->Active(), 2);
    // 0.2 s at 200 pixels a second: -150 - 40 = -190. Another 0.1 s takes it to -210, past the
    // limit, and its record goes back to the pool.
    EXPECT_NEAR(near->vPos.x, -190, 0.01f);
    UpdatePool(pFloras, Frames(0.1f));
    EXPECT_EQ(Records(pFloras), std::vector<cStatic*>{far}) << "gone past x -200";
    UpdatePool(pFloras, Frames(0.7f));
    EXPECT_NEAR(far->vPos.x, 1200, 0.05f) << "200 pixels a second";
    EXPECT_EQ(pWalls->Front()->vPos, hgeVector(300, 300)) << "walls stay";
  }
  // Elsewhere plants stand still.
  ReleaseObjects();
  // At the drift of the chase levels two seconds would carry this plant to -550 and out of the
  // pool.
  nLevel = 8;
  cStatic* p = Plant(27, -150, 400);
  UpdatePool(pFloras, Frames(2));
  EXPECT_EQ(p->vPos, hgeVector(-150, 400));
  EXPECT_EQ(pFloras->Active(), 1);
}

TEST_F(StaticsTest, TheStatuesIdolFadesAfterTheSolveOnlyAsAPlant) {
  struct Case {
    int level, kind;
    bool wall, flip;
    float solved;
    DWORD alpha;
  };
  // Alpha falls by 85 a second from 255: 2.5 s leave 42.5, cut to 42, and from 3 s on it stays 0.
  // Kind 47 fades only on level 14 and kind 58 only on level 28.
  const Case kCases[] = {
      {14, 47, false, false, 0, 255}, {14, 47, false, false, 1, 170}, {14, 47, false, true, 1, 170},
      {14, 47, false, false, 2.5f, 42}, {14, 47, false, true, 3, 0}, {14, 47, false, false, 9, 0},
      {28, 58, false, true, 2, 85},   {14, 47, true, false, 2, 255},  {14, 47, true, true, 9, 255},
      {28, 58, true, false, 3, 255},  {14, 58, false, false, 9, 255}, {28, 47, false, false, 9, 255},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind << (c.wall ? " wall" : " plant")
                                    << " solved " << c.solved);
    ReleaseObjects();
    cTextureManager::ReInitLevel();  // fresh sprites, as at a level start
    nLevel = c.level;
    fSolvedTime = 0;
    // The plant and the wall share the sprite: each kind drawn both ways.
    cStatic* plant = Plant(c.kind, 400, 300, 1, 0, c.flip);
    cStatic* wall = Wall(c.kind, 400, 300, 1, 0, c.flip);
    fSolvedTime = c.solved;
    // Drawn before the wall on purpose: an alpha the fading plant left on the shared sprite would
    // show up in the wall's quad.
    plant->Render();
    const hgeQuad q = Drawn(c.wall ? wall : plant);
    EXPECT_EQ(GETA(q.v[0].col), c.alpha);
    EXPECT_EQ(q.v[0].col & 0xFFFFFF, 0xFFFFFFu);
  }
}

TEST_F(StaticsTest, WallsUseTheExactScrollAndPlantsWholePixels) {
  vScroll = hgeVector(-100.7f, 0);
  cStatic* w = Wall(5, 500, 300, 2, 0);
  cStatic* p = Plant(5, 500, 300, 2, 0);
  // The wall lands at 500 - 100.7 = 399.3, the plant at 500 - 100 = 400; both are 148 x 2 = 296
  // wide.
  const hgeQuad wq = Drawn(w);
  EXPECT_FLOAT_EQ(CentreX(wq), 399.3f);
  EXPECT_FLOAT_EQ(Width(wq), 296);
  const hgeQuad pq = Drawn(p);
  EXPECT_FLOAT_EQ(CentreX(pq), 400);
  EXPECT_FLOAT_EQ(CentreY(pq), 300);
  EXPECT_FLOAT_EQ(Width(pq), 296);
  // Turned about the centre.
  cStatic* t = Wall(5, 500, 300, 1, 90);
  const hgeQuad tq = Drawn(t);
  EXPECT_NEAR(CentreX(tq), 399.3f, 1e-3);
  EXPECT_NEAR(tq.v[1].y - tq.v[0].y, 148, 1e-3) << "the top edge now runs downward";
}

}  // namespace
