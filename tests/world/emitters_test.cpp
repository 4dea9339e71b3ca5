// Particle emitters: the pickup rings' lifetimes and fade, the script's
// bursts, kinds that never emit, bubble columns and curtains (in a level, on
// the chase levels and in the menus), the picture screens, sparkles by the
// diver's distance, and each emitter's particle pool freed with it.
#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/particle.h"
#include "tests/world/scenery_fixture.h"

namespace {

// The fixture puts a recorder in front of the fake's integer random source. Emitters ask for a
// range when they pick a column or a colour, so counting the recorded ranges tells the tests how
// often something was emitted and which rule chose it.
class EmittersTest : public SceneryTest {
protected:
  void SetUp() override {
    SceneryTest::SetUp();
    // Every draw recorded as "min..max", then answered as the fixture does.
    fake.randomInt = [this](int a, int b) {
      draws.push_back(std::to_string(a) + ".." + std::to_string(b));
      // Without pickInt the answer is the middle of the range, rounded toward its lower end for
      // these ranges: 0..1 gives 0 and 0..2 gives 1.
      return pickInt ? pickInt(a, b) : a + (b - a) / 2;
    };
  }

  // Returns the emitter just added, which is at the front of the pool, or null if the pool did not
  // grow. Without the count check, a refused emitter would be mistaken for the one added before
  // it.
  static cParticleEmitter* Add(int kind, float x = 300, float y = 200, DWORD color = 0, int extra = 1) {
    const int before = pEmitters->Active();
    cObjManager::AddParticleEmitter(x, y, kind, color, extra);
    return pEmitters->Active() > before ? pEmitters->Front() : nullptr;
  }
  static std::vector<cParticle*> Particles(cParticleEmitter* e) { return Records(e->pParticles); }
  static int Systems() { return pParticleManager->GetSystemCount(); }
  // The range must be spelled as the recorder writes it, for example "0..800".
  int DrawsOf(const std::string& range) const {
    return static_cast<int>(std::count(draws.begin(), draws.end(), range));
  }

  std::vector<std::string> draws;
  // Replaces the middle-of-the-range answer for one test. The draw is recorded either way.
  std::function<int(int, int)> pickInt;
};

TEST_F(EmittersTest, APickupRingLivesByItsEndSizeAndFadesFromHalfOfIt) {
  struct Case {
    int kind, extra;
    float life;
    int systems;  // the engine bursts spawned with it
  };
  // The ring grows from size 1 to its extra value at 5 a second: extra 5 takes 4 / 5 = 0.8 s and
  // extra 4 takes 3 / 5 = 0.6 s. Kind 3 also starts two engine bursts; kind 5 has the ring alone.
  for (const Case c : {Case{3, 5, 0.8f, 2}, Case{3, 4, 0.6f, 2}, Case{5, 5, 0.8f, 0}, Case{5, 4, 0.6f, 0}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " extra " << c.extra);
    ReleaseObjects();
    const int systems = Systems();
    cParticleEmitter* e = Add(c.kind, 300, 200, 0xFFFF0000, c.extra);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Systems(), systems + c.systems);
    UpdatePool(pEmitters);
    ASSERT_EQ(Particles(e).size(), 1u) << "the ring comes in the first update";
    cParticle* ring = Particles(e)[0];
    EXPECT_EQ(ring->fSize, 1.0f);
    EXPECT_EQ(ring->vPos, hgeVector(300, 200));

    int frames = 0;
    int lastAlpha = 255;
    while (pEmitters->Active() == 1 && frames < 1000) {
      UpdatePool(pEmitters);
      ++frames;
      // The ring belongs to the emitter's own pool, so once the emitter is gone the pointer must
      // not be read. This is why the loop leaves before looking at the colour.
      if (pEmitters->Active() == 0) break;
      const int alpha = static_cast<int>(GETA(ring->dwColor));
      EXPECT_EQ(ring->dwColor & 0xFFFFFF, 0xFF0000u) << "only the alpha changes";
      // For extra 5 the ring stays opaque up to size 2.5; beyond that its alpha may only fall.
      if (ring->fSize <= c.extra / 2.0f) {
        EXPECT_EQ(alpha, 255) << ring->fSize;
      }
      EXPECT_LE(alpha, lastAlpha);
      lastAlpha = alpha;
    }
    EXPECT_NEAR(frames * fDeltaTime, c.life, 0.015f);
    EXPECT_LT(lastAlpha, 20) << "almost gone at the end";
  }
}

TEST_F(EmittersTest, TheRingIsDrawnTwiceInItsColourMovedByTheScroll) {
  vScroll = hgeVector(-250, 0);
  cParticleEmitter* e = Add(5, 600, 300, 0xFFFFFF00, 5);
  // The first update only emits the ring, at size 1; the 0.4 s after it add 0.4 * 5 = 2. Size 3 is
  // past half of 5, so the alpha has begun to fall.
  UpdatePool(pEmitters, Frames(0.4f) + 1);  // size 3
  cParticle* ring = Particles(e)[0];
  ASSERT_NEAR(ring->fSize, 3, 0.01f);
  fake.ClearDrawn();
  e->Render();
  const std::vector<hgeQuad> quads = QuadsOn("FX/circle.tga");
  ASSERT_EQ(quads.size(), 2u);
  const DWORD color = ring->dwColor;
  EXPECT_EQ(color & 0xFFFFFF, 0xFFFF00u);
  EXPECT_LT(GETA(color), 255u);
  for (const hgeQuad& q : quads) {
    EXPECT_EQ(q.v[0].col, color);
    EXPECT_EQ(q.v[2].col, color);
    // World x 600 with a scroll of -250 lands at 350 on the screen.
    EXPECT_FLOAT_EQ(CentreX(q), 350);
    EXPECT_FLOAT_EQ(CentreY(q), 300);
  }
  EXPECT_NEAR(Width(quads[0]), 64 * ring->fSize, 1e-3);
  EXPECT_NEAR(Width(quads[1]), 32 * ring->fSize, 1e-3);
}

TEST_F(EmittersTest, AScriptsBurstIsAnInvisibleRingThatDiesAtOnce) {
  for (int kind : {3, 5}) {
    SCOPED_TRACE(kind);
    ReleaseObjects();
    const int systems = Systems();
    // Extra 1 makes the end size equal to the starting size, so the ring is finished as soon as it
    // grows. Colour 0 has alpha 0, so it is not seen in the one frame it exists.
    cParticleEmitter* e = Add(kind, 300, 200, 0, 1);
    EXPECT_EQ(Systems(), systems + (kind == 3 ? 2 : 0)) << "kind 3 still shows the engine bursts";
    UpdatePool(pEmitters);
    ASSERT_EQ(pEmitters->Active(), 1);
    fake.ClearDrawn();
    e->Render();
    for (const hgeQuad& q : fake.quads) EXPECT_EQ(GETA(q.v[0].col), 0u);
    UpdatePool(pEmitters, 2);
    EXPECT_EQ(pEmitters->Active(), 0);
  }
}

TEST_F(EmittersTest, KindsOutsideOneToFiveNeverEmitAndStay) {
  const int systems = Systems();
  // These are the neighbours of the valid range on both sides and some values far out. Such an
  // emitter is still accepted and takes a place in the pool.
  for (int kind : {0, 6, -1, 42, INT_MAX}) Add(kind, 300, 200, 0xFFFFFFFF, 5);
  ASSERT_EQ(pEmitters->Active(), 5);
  // An ordinary level, a chase level and the menus each have emission rules of their own, and none
  // of them may pick up an unknown kind.
  for (int level : {1, 7, 0}) {
    nLevel = level;
    UpdatePool(pEmitters, Frames(30));
  }
  EXPECT_EQ(pEmitters->Active(), 5);
  for (cParticleEmitter* e : Records(pEmitters)) EXPECT_EQ(e->pParticles->Active(), 0);
  fake.ClearDrawn();
  pEmitters->ForEach([](cParticleEmitter& e) { e.Render(); });
  EXPECT_TRUE(fake.quads.empty());
  EXPECT_EQ(Systems(), systems);
  // Not even a random number is asked for, so such an emitter cannot shift the random sequence for
  // others.
  EXPECT_TRUE(draws.empty());
}

TEST_F(EmittersTest, ABubbleColumnSendsEightEveryTwoSecondsThatDieAboveTheWorld) {
  UseSeededRandom(7);
  // Starting at y -25 leaves only 7 px to the height of -32 where bubbles are removed, so the
  // whole cluster is gone before the next one is due.
  cParticleEmitter* e = Add(1, 500, -25);
  UpdatePool(pEmitters);
  std::vector<cParticle*> bubbles = Particles(e);
  ASSERT_EQ(bubbles.size(), 8u);
  for (cParticle* b : bubbles) {
    EXPECT_GE(b->vPos.x, 450);
    EXPECT_LE(b->vPos.x, 550);
    EXPECT_EQ(b->vPos.y, -25);
    EXPECT_GE(b->fSize, 0.1f);
    EXPECT_LE(b->fSize, 0.5f);
    EXPECT_GE(b->fWobble, 2.0f);
    EXPECT_LE(b->fWobble, 2.5f);
  }
  // They rise, faster and faster, and go once above y -32.
  int frames = 0;
  float firstY = 0;
  while (e->pParticles->Active() > 0 && frames < 190) {
    UpdatePool(pEmitters);
    ++frames;
    if (frames == 1) firstY = Particles(e)[0]->vPos.y;
    // A bubble that crosses -32 is removed in the same update, so none is ever seen above it.
    for (cParticle* b : Particles(e)) EXPECT_GE(b->vPos.y, -32);
  }
  EXPECT_LT(firstY, -25);
  EXPECT_EQ(e->pParticles->Active(), 0) << "all gone before the next cluster";
  EXPECT_GT(frames, 50);
  // The next eight come two seconds after the first.
  UpdatePool(pEmitters, 199 - frames - 2);
  // By now 197 updates have followed the first cluster, whatever the value of frames, which is 3
  // short of two seconds. The next 4 updates carry the count past 200.
  EXPECT_EQ(e->pParticles->Active(), 0);
  UpdatePool(pEmitters, 4);
  EXPECT_EQ(e->pParticles->Active(), 8);
}

TEST_F(EmittersTest, BubblesAreDrawnAtTheirSizeMovedByTheScroll) {
  vScroll = hgeVector(-100, 0);
  // A range that starts at -50 is the sideways spread, and answering it with 10 puts the bubbles
  // at 500 + 10 - 100 = 410. Other ranges give their middle, so the size is (0.1 + 0.5) / 2 = 0.3.
  fake.randomFloat = [](float a, float b) { return a == -50 ? 10.0f : (a + b) / 2; };
  cParticleEmitter* e = Add(1, 500, 300);
  UpdatePool(pEmitters);
  fake.ClearDrawn();
  e->Render();
  const std::vector<hgeQuad> quads = QuadsOn("FX/bubble.dds");
  ASSERT_EQ(quads.size(), 8u);
  for (const hgeQuad& q : quads) {
    EXPECT_FLOAT_EQ(CentreX(q), 410);
    EXPECT_FLOAT_EQ(CentreY(q), 300);
    EXPECT_NEAR(Width(q), 32 * 0.3f, 1e-3);
    EXPECT_EQ(q.v[0].col, 0xFFFFFFFFu) << "the bubble's colour is left as it is";
  }
}

TEST_F(EmittersTest, TheMenuCurtainSends15FromOneColumnEvery20Seconds) {
  nLevel = 0;
  nScreen = SCREEN_MAIN;
  // Fixes the column at 123, so with a spread of 50 to each side the bubbles must lie between 73
  // and 173.
  pickInt = [](int a, int b) { return a == 0 && b == 800 ? 123 : a + (b - a) / 2; };
  UseSeededRandom(3);
  // The recorder is installed again after the seeding, so that the column is still recorded and
  // still answered by pickInt while the other values vary.
  fake.randomInt = [this](int a, int b) {
    draws.push_back(std::to_string(a) + ".." + std::to_string(b));
    return pickInt(a, b);
  };
  cParticleEmitter* e = Add(2, 0, 0);
  UpdatePool(pEmitters);
  // One column is drawn for a whole cluster, not one for each bubble, so this count is also the
  // number of clusters sent.
  EXPECT_EQ(DrawsOf("0..800"), 1);
  std::vector<cParticle*> bubbles = Particles(e);
  ASSERT_EQ(bubbles.size(), 15u);
  for (cParticle* b : bubbles) {
    EXPECT_GE(b->vPos.x, 73);
    EXPECT_LE(b->vPos.x, 173);
    EXPECT_EQ(b->vPos.y, 600) << "from the bottom of the world";
  }
  // They vanish at y 200, long before the next cluster.
  for (int i = 0, n = Frames(19.8f); i < n; ++i) {
    UpdatePool(pEmitters);
    for (cParticle* b : Particles(e)) ASSERT_GE(b->vPos.y, 200);
  }
  EXPECT_EQ(e->pParticles->Active(), 0);
  EXPECT_EQ(DrawsOf("0..800"), 1);
  UpdatePool(pEmitters, Frames(0.25f));
  EXPECT_EQ(DrawsOf("0..800"), 2);
  EXPECT_EQ(e->pParticles->Active(), 15);
}

TEST_F(EmittersTest, ALevelsCurtainRunsAlongTheWorldAndFasterOnTheChase) {
  struct Case {
    int level;
    std::string column;
    float period;
  };
  vManMax = hgeVector(1700, 600);
  // In an ordinary level the column comes from the world's width, here up to vManMax.x of 1700.
  // The chase levels use 800 to 2400 whatever vManMax says.
  for (const Case& c : {Case{1, "-384..1700", 2.0f}, Case{7, "800..2400", 0.4f}, Case{21, "800..2400", 0.4f}}) {
    SCOPED_TRACE(c.level);
    ReleaseObjects();
    draws.clear();
    nLevel = c.level;
    cParticleEmitter* e = Add(2, 0, 0);
    UpdatePool(pEmitters);
    EXPECT_EQ(DrawsOf(c.column), 1);
    EXPECT_EQ(e->pParticles->Active(), 8);
    for (cParticle* b : Particles(e)) EXPECT_EQ(b->vPos.y, 600);
    // Stops two updates short of the period, and the four that follow step over it. For 0.4 s that
    // means 38 updates and then 42.
    UpdatePool(pEmitters, Frames(c.period) - 2);
    EXPECT_EQ(DrawsOf(c.column), 1);
    UpdatePool(pEmitters, 4);
    EXPECT_EQ(DrawsOf(c.column), 2);
  }
}

TEST_F(EmittersTest, TheLevelTrophiesAndChapterScreensShowNoBubbleBeyondItsFirstFrame) {
  nLevel = 0;
  for (int screen : {int(SCREEN_LEVELS), 11, 12, int(SCREEN_CHAPTERS), int(SCREEN_ABOUT), int(SCREEN_MAIN)}) {
    SCOPED_TRACE(screen);
    ReleaseObjects();
    nScreen = screen;
    cParticleEmitter* e = Add(2, 0, 0);
    UpdatePool(pEmitters);
    ASSERT_EQ(e->pParticles->Active(), 15) << "emitted";
    UpdatePool(pEmitters);
    // The picture screens are taken as one run of screen numbers, so a screen added or renumbered
    // between these two would lose its bubbles too.
    const bool pictures = screen >= SCREEN_LEVELS && screen <= SCREEN_CHAPTERS;
    EXPECT_EQ(e->pParticles->Active(), pictures ? 0 : 15);
  }
}

TEST_F(EmittersTest, OnTheChaseLevelsBubblesDriftLeftAndTheRingIsShiftedRight) {
  nLevel = 7;
  cParticleEmitter* column = Add(1, 500, 400);
  UpdatePool(pEmitters);
  UpdatePool(pEmitters, Frames(1));
  // The drift is 200 px a second to the left, which takes the column from 500 to 300 in one
  // second. The fixture's middle values leave no sideways spread.
  for (cParticle* b : Particles(column)) EXPECT_NEAR(b->vPos.x, 300, 2);
  cParticleEmitter* ring = Add(5, 500, 400, 0xFFFF0000, 5);
  UpdatePool(pEmitters);
  ASSERT_EQ(ring->pParticles->Active(), 1);
  // The ring is placed 200 px to the right of the x it was given: 500 becomes 700.
  EXPECT_EQ(Particles(ring)[0]->vPos, hgeVector(700, 400));
}

TEST_F(EmittersTest, SparklesComeFasterAndYellowOnlyWhileTheDiverIsNear) {
  struct Case {
    float dx, dy;
    bool near;
  };
  // Always taking the last colour of a range shows whether yellow is on offer: it is the extra
  // entry of 0..2, which is drawn only when the diver is near.
  pickInt = [](int a, int b) { return a == 0 ? b : a + (b - a) / 2; };  // the last colour
  // Near means at most 100 px on each axis, limits included. At (100, -100) he is 141 px away in a
  // straight line and still near, while 100.5 on one axis is already too far.
  for (const Case c : {Case{-3000, 0, false}, Case{100, -100, true}, Case{0, 0, true}, Case{100.5f, 0, false},
                       Case{0, -101, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    ReleaseObjects();
    draws.clear();
    Add(4, 300, 200);
    // He is placed before the first update, so the very first sparkle already follows the rule for
    // his distance.
    PlaceDiver(300 + c.dx, 200 + c.dy);
    UpdatePool(pEmitters, Frames(3));
    // Emitted at once, then every 1.0 s or every 0.3 s.
    EXPECT_EQ(DrawsOf("0..1"), c.near ? 0 : 3);
    // A near diver gets one every 0.3 s from 0 to 2.7 s, which makes 10.
    EXPECT_EQ(DrawsOf("0..2"), c.near ? 10 : 0);
    cParticle* newest = Particles(pEmitters->Front()).front();
    EXPECT_EQ(newest->dwColor & 0xFFFFFF, c.near ? 0xFFFF00u : 0x0080FFu);
  }
}

TEST_F(EmittersTest, ASparkleFadesInGlowsAndFadesOutByWholeSteps) {
  cParticleEmitter* e = Add(4, 300, 200);
  UpdatePool(pEmitters);
  ASSERT_EQ(e->pParticles->Active(), 1);
  cParticle* s = Particles(e)[0];
  EXPECT_EQ(GETA(s->dwColor), 10u) << "every sparkle starts almost clear";
  UpdatePool(pEmitters);
  EXPECT_EQ(GETA(s->dwColor), 14u) << "400 a second is 4 a frame at 100 frames a second";

  // Drawn in its colour, then a white core of the same alpha at a third of the size.
  fake.ClearDrawn();
  e->Render();
  const std::vector<hgeQuad> quads = QuadsOn("Particles/particles.png");
  ASSERT_GE(quads.size(), 2u);
  EXPECT_EQ(quads[0].v[0].col, s->dwColor);
  EXPECT_EQ(quads[1].v[0].col, SETA(0xFFFFFF, 14));
  EXPECT_NEAR(Width(quads[1]) * 3, Width(quads[0]), 1e-3);

  // About 0.6 s in, 0.9 s glowing, about 0.65 s out.
  e->fTimer = 100;  // no further sparkles
  // Counting starts at 1 because one update has already run since the sparkle was emitted.
  int updates = 1, opaque = 0;
  while (e->pParticles->Active() > 0 && updates < 1000) {
    if (GETA(s->dwColor) == 255) ++opaque;
    UpdatePool(pEmitters);
    ++updates;
  }
  // Rising from 10 to 255 at 400 a second takes 0.61 s; with 0.9 s of glow and 0.65 s of fading
  // that comes to 2.16 s.
  EXPECT_NEAR(updates * fDeltaTime, 2.16f, 0.05f);
  EXPECT_NEAR(opaque, 91, 3);
}

TEST_F(EmittersTest, SparklesDriftTowardANearDiverAndShyFromAVeryNearOne) {
  fake.randomFloat = [](float a, float b) { return (a + b) / 2; };  // no direction, no drift of their own
  struct Case {
    float dx;
    float move;  // per second, along x
  };
  // A diver 60 or 90 px away draws the sparkle toward him at 10 px a second, and one at 5 or 12 px
  // pushes it away at the same rate. At 101 px he has no effect.
  for (const Case c : {Case{60, 10}, Case{-90, -10}, Case{5, -10}, Case{-12, 10}, Case{101, 0}}) {
    SCOPED_TRACE(c.dx);
    ReleaseObjects();
    cParticleEmitter* e = Add(4, 300, 200);
    UpdatePool(pEmitters);
    cParticle* s = Particles(e)[0];
    ASSERT_EQ(s->vPos, hgeVector(300, 200));
    PlaceDiver(300 + c.dx, 200);
    // A long timer holds back further sparkles, so the one being watched stays the only one.
    e->fTimer = 100;
    UpdatePool(pEmitters, Frames(0.5f));
    EXPECT_NEAR(s->vPos.x - 300, 0.5f * c.move, 0.1f);
    EXPECT_NEAR(s->vPos.y, 200, 1e-3);
  }
}

TEST_F(EmittersTest, EveryEmittersParticlePoolGoesWithIt) {
  const float inf = std::numeric_limits<float>::infinity();
  // A position that is infinite or not a number is refused before it takes a place in the pool.
  cObjManager::AddParticleEmitter(inf, 0, 1, 0, 1);
  cObjManager::AddParticleEmitter(0, std::numeric_limits<float>::quiet_NaN(), 1, 0, 1);
  EXPECT_EQ(pEmitters->Active(), 0);
  // Twice over, so the second round takes the nodes the first one gave back.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The kinds run from 1 to 6, so the full pool also holds emitters that never emit and whose
    // particle pools are empty when they are released.
    for (int i = 0; i < MAX_EMITTERS; ++i) Add(1 + i % 6, 10.0f * i, 300, 0xFFFF0000, 5);
    ASSERT_EQ(pEmitters->Active(), MAX_EMITTERS);
    const int systems = Systems();
    EXPECT_EQ(Add(3, 0, 0, 0xFFFF0000, 5), nullptr) << "a full pool drops the burst";
    EXPECT_EQ(Systems(), systems) << "and its engine bursts";
    // Only 0.3 s pass, less than the 0.8 s a ring of extra 5 lives, so the rings are released with
    // a particle still in their pools.
    UpdatePool(pEmitters, Frames(0.3f));
    for (cParticleEmitter* e : Records(pEmitters)) {
      EXPECT_EQ(e->pParticles->Capacity(), MAX_PARTICLES);
      EXPECT_TRUE(e->pParticles->Consistent());
    }
    ReleaseObjects();
    EXPECT_EQ(pEmitters->Active(), 0);
    EXPECT_TRUE(pEmitters->Consistent());
  }
  // A crowded emitter skips what does not fit.
  cParticleEmitter* e = Add(2, 0, 0);
  nLevel = 0;
  for (int i = 0; i < 4; ++i) {
    // A timer below 0 makes each update send a cluster. Four menu clusters of 15 ask for 60
    // bubbles, more than the pool takes, and the count must stop at MAX_PARTICLES.
    e->fTimer = -1;
    UpdatePool(pEmitters);
  }
  EXPECT_EQ(e->pParticles->Active(), MAX_PARTICLES);
}

}  // namespace
