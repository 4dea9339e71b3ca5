// Pearl shells and chests: the reach, the points with the combo, pearls per
// kind, the opening and refill timeline, the upgrades by level, the kinds a
// script may not place, and the drawing of the shell and its sparkles.
#include <climits>
#include <cmath>
#include <limits>

#include "engine/animation.h"
#include "tests/world/scenery_fixture.h"

namespace {

class ShellTest : public SceneryTest {
protected:
  void SetUp() override {
    SceneryTest::SetUp();
    // Every range gives its low end: no wait before the first opening, the
    // shortest closed time, the chest's first picture.
    fake.randomInt = [](int a, int) { return a; };
  }

  cZhem* Add(int kind, float x = 500, float y = 300) {
    cObjManager::AddZhem(x, y, kind);
    return pZhems->Front();
  }
  // A shell that has opened (or a chest); the diver is sent away.
  cZhem* AddOpen(int kind, float x = 500, float y = 300) {
    PlaceDiver(-3000, -3000);
    cZhem* z = Add(kind, x, y);
    UpdatePool(pZhems);
    EXPECT_TRUE(z->bOpen);
    return z;
  }
  // The burst emitters made so far, newest first.
  static std::vector<cParticleEmitter*> Bursts() { return Records(pEmitters); }
};

TEST_F(ShellTest, TheDiverTakesThePearlWithin35PixelsOnBothAxes) {
  struct Case {
    float dx, dy;
    bool taken;
  };
  const Case kCases[] = {
      {0, 0, true},    {35, 35, true},  {-35, -35, true}, {35, -35, true}, {36, 0, false},
      {0, 36, false},  {-36, 0, false}, {0, -36, false},  {36, 36, false}, {35.5f, 10, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    ReleaseObjects();
    nPerlCount = 0;
    nScore = 0;
    cZhem* z = AddOpen(1);
    PlaceDiver(500 + c.dx, 300 + c.dy);
    UpdatePool(pZhems);
    EXPECT_EQ(nPerlCount, c.taken ? 1 : 0);
    EXPECT_EQ(nScore, c.taken ? 1000 : 0);
    EXPECT_EQ(z->bOpen, !c.taken);
    EXPECT_EQ(z->nValue, c.taken ? 0 : 1000);
  }
}

TEST_F(ShellTest, PointsRiseWithTheComboAndPearlsComeByKind) {
  struct Case {
    int kind;
    float combo;
    int points;
    int pearls;
    DWORD burst;
  };
  const Case kCases[] = {
      {1, 0, 1000, 1, 0xFFFF0000},     {2, 0, 5000, 2, 0xFFFF0000},   {2, 150, 12500, 2, 0xFFFF0000},
      {3, 200, 30000, 3, 0xFFFF0000},  {1, 33, 1330, 1, 0xFFFF0000},  {3, 12.5f, 11250, 3, 0xFFFF0000},
      {10, 0, 15000, 0, 0xFFFFFF00},   {10, 150, 37500, 0, 0xFFFFFF00},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " combo " << c.combo);
    ReleaseObjects();
    cGuiManager::Clear();
    cGuiManager::Update();
    nPerlCount = 4;
    nScore = 100;
    fComboSpeed = 5;
    fCombo = c.combo;
    AddOpen(c.kind);
    PlaceDiver(510, 290);
    UpdatePool(pZhems);

    EXPECT_EQ(nScore, 100 + c.points);
    EXPECT_EQ(nPerlCount, 4 + c.pearls);
    const bool chest = c.kind == 10;
    EXPECT_EQ(fComboSpeed, chest ? 5 : 35);
    // A chest goes whole; an emptied shell stays, closed.
    EXPECT_EQ(pZhems->Active(), chest ? 0 : 1);
    // The pop-up shows the points above the place.
    ASSERT_EQ(Texts(), std::vector<std::string>{std::to_string(c.points)});
    const cGuiText* pop = pTexts->Front();
    EXPECT_EQ(pop->nType, TXT_SCORE);
    EXPECT_EQ(pop->vPos, hgeVector(500, 280));
    EXPECT_EQ(pop->dwColor, 0x0AFFFFFFu);
    EXPECT_EQ(pop->fScale, 0.5f);
    // One burst ring in the shell's or the chest's colour.
    const std::vector<cParticleEmitter*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->nKind, EMIT_BURST);
    EXPECT_EQ(bursts[0]->vPos, hgeVector(500, 300));
    EXPECT_EQ(bursts[0]->dwColor, c.burst);
    EXPECT_EQ(bursts[0]->nExtra, 5);
  }
}

TEST_F(ShellTest, AClosedOrEmptiedShellGivesNothing) {
  fake.randomInt = [](int a, int b) { return a + (b - a) / 2; };  // 7 s closed at first
  cZhem* z = Add(2);
  PlaceDiver(500, 300);
  UpdatePool(pZhems, Frames(6.9f));
  EXPECT_FALSE(z->bOpen);
  EXPECT_EQ(nPerlCount, 0);
  EXPECT_EQ(nScore, 0);
  EXPECT_EQ(pEmitters->Active(), 0);

  // It opens under the diver, who takes it at once; staying there takes no more.
  UpdatePool(pZhems, Frames(0.2f));
  EXPECT_EQ(nPerlCount, 2);
  EXPECT_EQ(nScore, 5000);
  UpdatePool(pZhems, Frames(5));
  EXPECT_EQ(nPerlCount, 2);
  EXPECT_EQ(nScore, 5000);
  EXPECT_EQ(pEmitters->Active(), 1);
}

TEST_F(ShellTest, OpensAfterItsFirstWaitAndThenWaitsOpen) {
  for (int wait : {0, 4, 15}) {
    SCOPED_TRACE(wait);
    ReleaseObjects();
    fake.randomInt = [wait](int a, int b) { return a == 0 && b == 15 ? wait : a; };
    cZhem* z = Add(1);
    EXPECT_EQ(z->pAnim->GetFrame(), 0);
    UpdatePool(pZhems, Frames(wait - 0.05f));
    EXPECT_FALSE(z->bOpen);
    EXPECT_EQ(z->pAnim->GetFrame(), 0) << "stays shut while closed";
    UpdatePool(pZhems, Frames(0.1f));
    EXPECT_TRUE(z->bOpen);
    // The lid plays open and stays open, however long nobody comes.
    UpdatePool(pZhems, Frames(60));
    EXPECT_TRUE(z->bOpen);
    EXPECT_EQ(z->pAnim, z->pFull);
    EXPECT_EQ(z->pAnim->GetFrame(), 4);
    EXPECT_EQ(z->nValue, 1000);
  }
}

TEST_F(ShellTest, AnEmptiedShellIsReplacedAtItsPlaceAfterItsClosedTime) {
  struct Case {
    int kind;
    int closedMin, closedMax;
  };
  for (const Case c : {Case{1, 10, 15}, Case{2, 20, 25}, Case{3, 30, 35}}) {
    SCOPED_TRACE(c.kind);
    ReleaseObjects();
    const int closed = (c.closedMin + c.closedMax) / 2;
    int waits = 0;
    fake.randomInt = [&](int a, int b) {
      if (a == c.closedMin && b == c.closedMax) return closed;
      // No first wait for this shell; 3 s for its replacement.
      if (a == 0 && b == 15) return waits++ == 0 ? 0 : 3;
      return a;
    };
    cZhem* z = AddOpen(c.kind, 700, 250);
    PlaceDiver(700, 250);
    UpdatePool(pZhems);
    PlaceDiver(-3000, -3000);
    EXPECT_EQ(z->pAnim, z->pEmpty) << "closes empty";
    UpdatePool(pZhems, Frames(0.5f));
    EXPECT_EQ(z->pAnim->GetFrame(), 0);

    UpdatePool(pZhems, Frames(closed - 0.6f));
    ASSERT_EQ(Records(pZhems), std::vector<cZhem*>{z}) << "still the emptied one";
    int frames = 0;
    while (Records(pZhems) == std::vector<cZhem*>{z} && frames < 100) {
      UpdatePool(pZhems);
      ++frames;
    }
    EXPECT_NEAR(frames, 10, 2);
    const std::vector<cZhem*> now = Records(pZhems);
    ASSERT_EQ(now.size(), 1u);
    cZhem* fresh = now[0];
    EXPECT_NE(fresh, z);
    EXPECT_EQ(fresh->fX, 700);
    EXPECT_EQ(fresh->fY, 250);
    EXPECT_EQ(fresh->nKind, 1) << "level 1 gives a plain shell";
    EXPECT_EQ(fresh->nValue, 1000);
    EXPECT_FALSE(fresh->bOpen);
    EXPECT_EQ(fresh->fTimer, 3.0f);
  }
}

TEST_F(ShellTest, WithEveryRecordInUseTheEmptiedPlaceStaysEmpty) {
  for (int i = 0; i < 99; ++i) Add(1, 2000 + 10.0f * i, 500);
  AddOpen(1);
  ASSERT_EQ(pZhems->Active(), 100);
  cObjManager::AddZhem(100, 100, 1);
  EXPECT_EQ(pZhems->Active(), 100) << "the 101st shell is not placed";

  PlaceDiver(500, 300);
  UpdatePool(pZhems);
  PlaceDiver(-3000, -3000);
  ASSERT_EQ(nPerlCount, 1);
  UpdatePool(pZhems, Frames(10.1f));
  EXPECT_EQ(pZhems->Active(), 99);
  EXPECT_TRUE(pZhems->Consistent());
  for (cZhem* r : Records(pZhems)) EXPECT_NE(r->fX, 500) << "nothing came back at the emptied place";
}

TEST_F(ShellTest, TheLevelDecidesHowOftenAPlainShellComesRicher) {
  // The draw r in 0..10 against the level: 7 and 9 are the thresholds.
  struct Case {
    int level;
    float r;
    int kind;
  };
  const Case kCases[] = {
      {1, 9.9f, 1},  {3, 9.9f, 1},  {4, 8.99f, 1}, {4, 9.0f, 2},  {7, 9.9f, 2},  {8, 6.99f, 1},
      {8, 7.0f, 2},  {8, 8.99f, 2}, {8, 9.0f, 3},  {13, 9.5f, 3}, {20, 7.5f, 2}, {27, 0.0f, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " r " << c.r);
    ReleaseObjects();
    nLevel = c.level;
    bool first = true;
    fake.randomFloat = [&](float a, float b) {
      if (first && a == 0 && b == 10) {
        first = false;
        return c.r;
      }
      return a;
    };
    EXPECT_EQ(Add(1)->nKind, c.kind);
    // The other kinds are never changed.
    for (int kind : {2, 3, 10}) EXPECT_EQ(Add(kind)->nKind, kind);
  }
}

TEST_F(ShellTest, UpgradesOverManySeedsFollowTheLevelsShares) {
  struct Case {
    int level;
    int ones, twos, threes;  // expected in 1000
  };
  for (const Case c : {Case{3, 1000, 0, 0}, Case{5, 900, 100, 0}, Case{8, 700, 200, 100}, Case{22, 700, 200, 100}}) {
    SCOPED_TRACE(c.level);
    nLevel = c.level;
    int counts[4] = {0, 0, 0, 0};
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
      UseSeededRandom(seed);
      cZhem* z = Add(1);
      ASSERT_GE(z->nKind, 1);
      ASSERT_LE(z->nKind, 3);
      ++counts[z->nKind];
      z->Release();
    }
    EXPECT_NEAR(counts[1], c.ones, 50);
    EXPECT_NEAR(counts[2], c.twos, 40);
    EXPECT_NEAR(counts[3], c.threes, 30);
    if (c.twos == 0) {
      EXPECT_EQ(counts[2], 0);
    }
    if (c.threes == 0) {
      EXPECT_EQ(counts[3], 0);
    }
  }
}

TEST_F(ShellTest, OnlyTheFourKindsAndFiniteSpotsArePlaced) {
  for (int kind : {0, 4, 9, 11, -1, 100, INT_MAX, INT_MIN}) {
    cObjManager::AddZhem(500, 300, kind);
    EXPECT_EQ(pZhems->Active(), 0) << kind;
  }
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float bad : {inf, -inf, nan}) {
    cObjManager::AddZhem(bad, 300, 1);
    cObjManager::AddZhem(500, bad, 10);
  }
  EXPECT_EQ(pZhems->Active(), 0);
  EXPECT_TRUE(pZhems->Consistent());
}

TEST_F(ShellTest, AChestShowsOneOfSixteenPicturesAndIsOpenFromTheStart) {
  int draws = 0;
  fake.randomInt = [&](int a, int b) {
    if (a == 0 && b == 3) return ++draws == 1 ? 2 : 3;  // x first, then y
    return a;
  };
  cZhem* z = Add(10);
  EXPECT_TRUE(z->bOpen);
  EXPECT_EQ(z->nValue, 15000);
  EXPECT_EQ(z->pEmpty, nullptr);
  ASSERT_NE(z->pFull, nullptr);
  EXPECT_EQ(z->pFull->GetTexture(), hTextures[22]);
  float x, y, w, h;
  z->pFull->GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 256);
  EXPECT_EQ(y, 384);
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 128);
  // Its picture stands still.
  UpdatePool(pZhems, 100);
  z->pFull->GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 256);
  EXPECT_EQ(y, 384);
}

TEST_F(ShellTest, DrawsItsSparklesThenItselfMovedByTheScroll) {
  vScroll = hgeVector(-120, 0);
  for (int kind : {2, 10}) {
    SCOPED_TRACE(kind);
    ReleaseObjects();
    cZhem* z = Add(kind, 500, 300);
    // Alphas out of the byte's range are held to it; none spills into the colour.
    const float alphas[5] = {0, 100.7f, 255, 300, -5};
    const DWORD expected[5] = {0x00, 0x64, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 5; ++i) {
      z->fSparkAlpha[i] = alphas[i];
      z->fSparkAngle[i] = 0;
    }
    fake.ClearDrawn();
    z->Render();
    const std::vector<hgeQuad> rays = QuadsOn("FX/Rays.dds");
    ASSERT_EQ(rays.size(), 5u);
    const DWORD rgb = kind == 10 ? 0xFFFF00 : 0xFFFFFF;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(rays[i].v[0].col, (expected[i] << 24) | rgb) << i;
      // The ray's hot spot (4, 64) at the shell's place, 10 pixels lower.
      EXPECT_FLOAT_EQ(rays[i].v[0].x, 380 - 4);
      EXPECT_FLOAT_EQ(rays[i].v[0].y, 310 - 64);
    }
    // Then the shell itself at 0.8 of its size about its hot spot.
    ASSERT_EQ(fake.quads.size(), 6u);
    const hgeQuad& body = fake.quads.back();
    EXPECT_EQ(body.tex, kind == 10 ? hTextures[22] : hTextures[23]);
    if (kind == 10) {
      EXPECT_FLOAT_EQ(body.v[0].x, 380 - 64 * 0.8f);
      EXPECT_FLOAT_EQ(body.v[2].y, 300 + 64 * 0.8f);
    } else {
      EXPECT_FLOAT_EQ(body.v[0].x, 380 - 32 * 0.8f);
      EXPECT_FLOAT_EQ(body.v[0].y, 300 - 40 * 0.8f);
      EXPECT_FLOAT_EQ(body.v[2].x, 380 + 32 * 0.8f);
      EXPECT_FLOAT_EQ(body.v[2].y, 300 + 24 * 0.8f);
    }
  }
}

TEST_F(ShellTest, SparklesShineWhileFullAndFadeOnceEmptied) {
  cZhem* z = AddOpen(1);
  z->fSparkAlpha[0] = 254.5f;
  z->bSparkUp[0] = true;
  z->fSparkAlpha[1] = 1.5f;
  z->bSparkUp[1] = false;
  fake.randomFloat = [](float, float b) { return b / 4; };  // a new angle of pi / 2
  UpdatePool(pZhems);
  EXPECT_EQ(z->fSparkAlpha[0], 255) << "brightens up to full";
  EXPECT_FALSE(z->bSparkUp[0]);
  EXPECT_EQ(z->fSparkAlpha[1], 0) << "dims down to nothing";
  EXPECT_TRUE(z->bSparkUp[1]);
  EXPECT_NEAR(z->fSparkAngle[1], 1.5707963f, 1e-4) << "and comes back turned";
  // Dimming at 200 a second, brightening at 100.
  UpdatePool(pZhems, Frames(0.5f));
  EXPECT_NEAR(z->fSparkAlpha[0], 155, 0.5f);
  EXPECT_NEAR(z->fSparkAlpha[1], 50, 0.5f);

  // Emptied: every sparkle only fades, at 100 a second.
  PlaceDiver(500, 300);
  UpdatePool(pZhems);
  PlaceDiver(-3000, -3000);
  float before[5];
  for (int i = 0; i < 5; ++i) before[i] = z->fSparkAlpha[i];
  UpdatePool(pZhems, Frames(0.5f));
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(z->fSparkAlpha[i], std::max(0.0f, before[i] - 50), 0.5f) << i;
  UpdatePool(pZhems, Frames(3));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(z->fSparkAlpha[i], 0) << i;
}

TEST_F(ShellTest, TheMouseOverAShellStartsTheCursor) {
  vScroll = hgeVector(-100, 0);  // the shell at world x 500 shows at screen x 400
  struct Case {
    float mx, my;
    bool plays;
  };
  for (const Case c : {Case{400, 300, true}, Case{435, 335, true}, Case{365, 265, true}, Case{436, 300, false},
                       Case{400, 264, false}, Case{500, 300, false}}) {
    SCOPED_TRACE(testing::Message() << c.mx << ", " << c.my);
    ReleaseObjects();
    Add(1);
    pCursor->Stop();
    pCursor->SetFrame(0);
    fMouseX = c.mx;
    fMouseY = c.my;
    UpdatePool(pZhems);
    EXPECT_EQ(pCursor->IsPlaying(), c.plays);
  }
  // A run already under way is not restarted.
  fMouseX = 400;
  fMouseY = 300;
  pCursor->Play();
  pCursor->Update(0.35f);
  const int frame = pCursor->GetFrame();
  ASSERT_GT(frame, 0);
  UpdatePool(pZhems);
  EXPECT_EQ(pCursor->GetFrame(), frame);
}

}  // namespace
