// Bonuses: how they float in on each kind of level, when they leave, the
// catch square, each kind's points, pop-up and sound, and their pictures.
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/sprite.h"
#include "tests/world/fish_fixture.h"

namespace creature_test {
namespace {

// Runs bonuses through single frames on a fake engine and reads the outcome from the shared
// globals (score, life, air, man mode), the pools of texts and emitters, and the quads the fake
// recorded. The level number and the fake's random hooks must be set before a bonus is added,
// since its speed and heading are settled there. Most rows of a table share one fixture, so they
// release what they made before the next row counts again. Where the exact place matters, the
// speed is set to zero so that the frame does not move the bonus.
class Bonus : public CreatureWorld {
protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // bonus pictures.
    ASSERT_TRUE(cBonus::LoadRes());
  }
};

TEST_F(Bonus, TheyRiseOnOrdinaryLevelsAndCrossLeftwardsFasterAndSmallerOnTheChases) {
  const struct {
    int level;
    int speedLo, speedHi;
    hgeVector dir;
    float drawn;  // size on screen
  } rows[] = {{3, 30, 90, {0, -1}, 64}, {7, 130, 150, {-1, 0}, 32}, {21, 130, 150, {-1, 0}, 32}, {15, 30, 90, {0, -1}, 64}};
  // With this scroll, world x 500 must be drawn at 500 - 100 = 400, which the centre check below
  // relies on.
  vScroll = hgeVector(-100, 0);
  for (const auto& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    nLevel = r.level;
    // Returning the low end, and later the high end, of each draw exposes both limits of the speed
    // range without real randomness.
    fake.randomInt = [](int lo, int) { return lo; };
    EXPECT_FLOAT_EQ(AddBonus(BONUS_GEMS, 500, 400)->fSpeed, r.speedLo);
    fake.randomInt = [](int, int hi) { return hi; };
    cBonus* b = AddBonus(BONUS_STAR, 500, 400);
    EXPECT_FLOAT_EQ(b->fSpeed, r.speedHi);
    EXPECT_EQ(b->vDir, r.dir);
    // A drift timer of zero makes the very first update choose a drift.
    EXPECT_FLOAT_EQ(b->fDirTime, 0);
    fake.ClearDrawn();
    b->Render();
    ASSERT_EQ(fake.quads.size(), 1u);
    const hgeQuad& q = fake.quads[0];
    EXPECT_EQ(q.tex, fake.HandleOf("Bonus/star.dds"));
    // Corners 0 and 2 lie diagonally opposite, so their difference is the drawn width: 64 on
    // ordinary levels, half of that on the chases.
    EXPECT_FLOAT_EQ(q.v[2].x - q.v[0].x, r.drawn);
    EXPECT_FLOAT_EQ((q.v[0].x + q.v[2].x) / 2, 400);  // centred on its place, scrolled
    EXPECT_FLOAT_EQ((q.v[0].y + q.v[2].y) / 2, 400);
    pBonuses->ReleaseEach([](cBonus& x) { x.Release(); });
  }
}

TEST_F(Bonus, ABonusOnTheEdgeOfItsWorldStaysAndOneBeyondGoes) {
  // The limits are inclusive: x from -484 to 2100 and y from -50 to 650. Each pair of rows puts
  // one bonus on a limit and one half a pixel past it.
  const struct {
    float x, y;
    bool stays;
  } rows[] = {{2100, 300, true},  {2100.5f, 300, false}, {-484, 300, true}, {-484.5f, 300, false},
              {500, -50, true},   {500, -50.5f, false},  {500, 650, true},  {500, 650.5f, false}};
  for (const auto& r : rows) {
    cBonus* b = AddBonus(BONUS_GEMS, r.x, r.y);
    b->fSpeed = 0;
    Frame(0.01f);
    EXPECT_EQ(Alive(b), r.stays) << r.x << ", " << r.y;
    pBonuses->ReleaseEach([](cBonus& x) { x.Release(); });
  }
  // From the bottom at 30 px/s it is gone after about 23 s.
  fake.randomInt = [](int lo, int hi) { return lo == 30 ? 30 : hi; };
  // The hook gives the slowest speed, while other draws get their high end, which keeps the bonus
  // rising straight. It has 700 px to go from y 650 to -50: after 23 s it has risen 690 px and is
  // at -40, after 23.5 s it is at -55 and gone.
  cBonus* slow = AddBonus(BONUS_GEMS, 500, 650);
  Run(23.0f, 0.05f);
  EXPECT_TRUE(Alive(slow));
  Run(0.5f, 0.05f);
  EXPECT_FALSE(Alive(slow));
}

TEST_F(Bonus, ItDriftsAtItsFirstUpdateAndEveryFiveSecondsAfter) {
  fake.randomFloat = [](float, float hi) { return hi; };
  // Ordinary levels: nine draws in ten turn it sideways.
  fake.randomInt = [](int lo, int) { return lo; };
  cBonus* b = AddBonus(BONUS_GEMS, 500, 400);
  Frame(0.01f);
  EXPECT_FLOAT_EQ(b->vDir.x, 0.5f);
  EXPECT_FLOAT_EQ(b->fDirTime, 5.0f);
  fake.randomInt = [](int, int hi) { return hi; };  // the tenth keeps its way
  // Cleared by hand so that a new sideways turn would show up as 0.5 again.
  b->vDir.x = 0;
  Run(5.05f, 0.01f);
  // The timer runs out after about 5 s and restarts at 5, so after 5.05 s some 4.95 is left. A
  // value this high proves that the draw was repeated.
  EXPECT_GT(b->fDirTime, 4.9f);  // drawn again, and kept its way
  EXPECT_FLOAT_EQ(b->vDir.x, 0);
  // The chases: up or down, every time.
  nLevel = 7;
  // The integer hook still returns the high end that kept the previous bonus straight, yet this
  // one turns. The drift is added to the leftward heading without shortening it to unit length.
  cBonus* c = AddBonus(BONUS_CLOCK, 1500, 400);
  Frame(0.01f);
  EXPECT_EQ(c->vDir, hgeVector(-1, 0.5f));
}

TEST_F(Bonus, TheDiverCatchesItWithinNinetyPixelsOnBothAxes) {
  // The catch area is a square, not a circle: at 90, 90 the diver is about 127 px away and still
  // catches, while 91 on a single axis is enough to miss.
  const struct {
    float dx, dy;
    bool caught;
  } rows[] = {{90, 90, true}, {-90, -90, true}, {90, -91, false}, {-91, 0, false}, {0, 91, false}, {0, 0, true}};
  for (const auto& r : rows) {
    cBonus* b = AddBonus(BONUS_GEMS, 500, 400);
    b->fSpeed = 0;
    PlaceDiver(500 + r.dx, 400 + r.dy);
    Frame(0.01f);
    EXPECT_EQ(Alive(b), !r.caught) << r.dx << ", " << r.dy;
    pBonuses->ReleaseEach([](cBonus& x) { x.Release(); });
  }
}

TEST_F(Bonus, EachKindScoresShowsItsPointsAndPlaysTheLevelsSound) {
  fake.SetIni("Bonus", "PlusScore", "300");
  // The key ending in 7 replaces the plain one for gems on level 7, giving 150 instead of 300. The
  // other kinds score 500 whatever these keys hold.
  fake.SetIni("Bonus", "PlusScore7", "150");
  const struct {
    int level, kind;
    int points;
    const char* sound;
  } rows[] = {
      {3, BONUS_STAR, 500, "TakeBonus2.ogg"},    {3, BONUS_LASTA, 500, "TakeBonus2.ogg"},
      {3, BONUS_GEMS, 300, "TakeBonus2.ogg"},    {3, BONUS_CLOCK, 500, "TakeBonus2.ogg"},
      {3, BONUS_AQUALUNG, 500, "TakeBonus2.ogg"}, {7, BONUS_GEMS, 150, "mousedown.ogg"},
      {21, BONUS_CLOCK, 500, "mousedown.ogg"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + " kind " + std::to_string(r.kind));
    nLevel = r.level;
    // A start other than zero tells adding from overwriting: gems on level 3 must end at 307.
    nScore = 7;
    cSoundManager::ReInit();
    ASSERT_TRUE(cSoundManager::Init());
    cBonus* b = AddBonus(r.kind, 500, 400);
    b->fSpeed = 0;
    // Twenty pixels off on both axes, so the burst's place can be told apart from the diver's.
    PlaceDiver(520, 380);
    Frame(0.01f);
    EXPECT_FALSE(Alive(b));
    EXPECT_EQ(nScore, 7 + r.points);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], std::to_string(r.points));
    const cGuiText* t = pTexts->Front();
    EXPECT_EQ(t->nType, TXT_SCORE);
    EXPECT_EQ(t->vPos, hgeVector(500, 380));
    EXPECT_EQ(t->dwColor, 0x0AFFFFFFu);
    EXPECT_EQ(t->nAlign, HGETEXT_CENTER);
    EXPECT_FLOAT_EQ(t->fScale, 0.5f);
    ASSERT_EQ(pEmitters->Active(), 1);
    const cParticleEmitter* e = pEmitters->Front();
    EXPECT_EQ(e->nKind, EMIT_BURST);
    EXPECT_EQ(e->dwColor, 0xFF0000FFu);
    EXPECT_EQ(e->nExtra, 4);
    // Where IsGoldFishLevel holds, the burst appears 200 px to the left of the bonus.
    EXPECT_EQ(e->vPos, hgeVector(IsGoldFishLevel(r.level) ? 300 : 500, 400));
    pTexts->ReleaseEach([](cGuiText& x) { x.Release(); });
    pEmitters->ReleaseEach([](cParticleEmitter& x) { x.Release(); });
  }
  // Which sound: only the level's own file can have played.
  for (const auto& level : {std::make_pair(3, "TakeBonus2.ogg"), std::make_pair(7, "mousedown.ogg")}) {
    // With a single sound file left, a count of one also tells which file was played.
    KeepOnlySounds({level.second});
    nLevel = level.first;
    cSoundManager::ReInit();
    ASSERT_TRUE(cSoundManager::Init());
    AddBonus(BONUS_STAR, 500, 400)->fSpeed = 0;
    PlaceDiver(500, 400);
    Frame(0.01f);
    EXPECT_EQ(SoundsPlayed(), 1) << level.second;
  }
}

// Each kind's effect on the diver, read from the settings at the catch.
TEST_F(Bonus, EachKindGivesTheDiverItsEffect) {
  fake.SetIni("Bonus", "PlusLive", "30");
  fake.SetIni("Bonus", "PlusVozduh", "40");
  // This key serves level 21 as well as 7: the clock there lifts air from 50 to 65, not to 90.
  fake.SetIni("Bonus", "PlusVozduh7", "15");
  fake.SetIni("Bonus", "TimeLasta", "10");
  fake.SetIni("Bonus", "TimeAqualung", "12");
  fake.SetIni("Bonus", "MaxSpeed", "240");
  // Life and air are capped at 100: a star at full life adds nothing, and a clock at air 70 gives
  // 100 rather than 110.
  const struct {
    int level, kind;
    float life, air;  // before the catch
    float lifeAfter, airAfter;
    int mode;
  } rows[] = {
      {3, BONUS_STAR, 50, 50, 80, 50, MAN_NORMAL},      {3, BONUS_STAR, 100, 50, 100, 50, MAN_NORMAL},
      {3, BONUS_CLOCK, 50, 50, 50, 90, MAN_NORMAL},     {3, BONUS_CLOCK, 50, 70, 50, 100, MAN_NORMAL},
      {21, BONUS_CLOCK, 50, 50, 50, 65, MAN_NORMAL},    {3, BONUS_LASTA, 50, 50, 50, 50, MAN_LASTA},
      {3, BONUS_AQUALUNG, 50, 50, 50, 50, MAN_AQUALUNG}, {3, BONUS_GEMS, 50, 50, 50, 50, MAN_NORMAL},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + " kind " + std::to_string(r.kind));
    nLevel = r.level;
    fLife = r.life;
    fVozduh = r.air;
    // Reset for each row, because the mode set by a caught item would otherwise carry over into
    // the next one.
    nManMode = MAN_NORMAL;
    AddBonus(r.kind, 500, 400)->fSpeed = 0;
    PlaceDiver(500, 400);
    Frame(0.01f);
    EXPECT_EQ(pBonuses->Active(), 0);
    EXPECT_FLOAT_EQ(fLife, r.lifeAfter);
    EXPECT_FLOAT_EQ(fVozduh, r.airAfter);
    EXPECT_EQ(nManMode, r.mode);
    if (r.mode == MAN_LASTA) EXPECT_EQ(nManMaxSpeed, 240);
    pTexts->ReleaseEach([](cGuiText& x) { x.Release(); });
    pEmitters->ReleaseEach([](cParticleEmitter& x) { x.Release(); });
  }
}

// What the spawner sends on each level, with the draw at either end.
TEST_F(Bonus, EachLevelSpawnsItsOwnKinds) {
  const struct {
    int level;
    int low, high;  // the kind with the draws at their lowest, at their highest
  } rows[] = {{1, BONUS_GEMS, BONUS_GEMS},   {2, BONUS_GEMS, BONUS_GEMS},     {3, BONUS_STAR, BONUS_STAR},
              {4, BONUS_STAR, BONUS_GEMS},   {5, BONUS_STAR, BONUS_GEMS},     {6, BONUS_STAR, BONUS_CLOCK},
              {8, BONUS_STAR, BONUS_AQUALUNG}, {9, BONUS_STAR, BONUS_AQUALUNG}, {10, BONUS_STAR, BONUS_AQUALUNG},
              {13, BONUS_STAR, BONUS_AQUALUNG}, {15, BONUS_GEMS, BONUS_GEMS},  {27, BONUS_GEMS, BONUS_GEMS},
              {7, BONUS_CLOCK, BONUS_GEMS},  {21, BONUS_CLOCK, BONUS_GEMS}};
  for (const auto& r : rows) {
    for (bool high : {false, true}) {
      SCOPED_TRACE("level " + std::to_string(r.level) + (high ? " high" : " low"));
      nLevel = r.level;
      // The flag is captured by value because the fake keeps the hook after this pass of the loop
      // has ended.
      fake.randomInt = [high](int lo, int hi) { return high ? hi : lo; };
      // Only the bonus timer, at 0.001, runs out within the 0.01 s step; the others stay far from
      // zero, so no creature is spawned alongside.
      fTimeTropicFish = fTimeGoldFish = fTimeAkula = fTimeMeduza = fTimeEzh = 100;
      fTimeBonus = 0.001f;
      fDeltaTime = 0.01f;
      cObjManager::Spawn();
      ASSERT_EQ(pBonuses->Active(), 1);
      EXPECT_EQ(pBonuses->Front()->nKind, high ? r.high : r.low);
      pBonuses->ReleaseEach([](cBonus& x) { x.Release(); });
      // The chases also stream plants; their pictures, made on this test's
      // engine, must not outlive it.
      pFloras->ReleaseEach([](cStatic& x) {
        // The kind is the index here, so the plant is released last. Two plants of one kind do no
        // harm, since deleting the pointer already cleared does nothing.
        delete pStatics[x.nKind];
        pStatics[x.nKind] = nullptr;
        hStaticTextures[x.nKind] = 0;
        x.Release();
      });
    }
  }
}

TEST_F(Bonus, GemsWithoutTheirKeyAreWorthNothingAndSayZero) {
  // The gems' worth comes from the settings, and this test sets no key for it. The catch still
  // goes through, with a pop-up reading 0.
  AddBonus(BONUS_GEMS, 500, 400)->fSpeed = 0;
  PlaceDiver(500, 400);
  nScore = 40;
  Frame(0.01f);
  EXPECT_EQ(nScore, 40);
  EXPECT_EQ(Texts(), std::vector<std::string>{"0"});
}

TEST_F(Bonus, UnknownKindsAndAFullPoolMakeNothing) {
  // Kinds run from 0 to 4. These refusals come before the pool is filled, so a slot lost to either
  // would make one of the 50 additions below fail.
  EXPECT_EQ(AddBonus(5, 500, 400), nullptr);
  EXPECT_EQ(AddBonus(-1, 500, 400), nullptr);
  for (int i = 0; i < 50; ++i) ASSERT_NE(AddBonus(i % 5, 500, 400), nullptr);
  EXPECT_EQ(AddBonus(BONUS_STAR, 500, 400), nullptr);
  EXPECT_TRUE(pBonuses->Consistent());
}

TEST_F(Bonus, PicturesLoadFromTheDynamicsPackAndAMissingOneStillLeavesASprite) {
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(pBonusSprites[i], nullptr);
    EXPECT_NE(hBonusTextures[i], 0u);
    float x = 0, y = 0;
    pBonusSprites[i]->GetHotSpot(&x, &y);
    // The hot spot is the middle of the 64 px picture, which is what centres a bonus on its
    // position.
    EXPECT_EQ(hgeVector(x, y), hgeVector(32, 32));
  }
  EXPECT_EQ(fake.PacksAtLoad("Bonus/clock.dds"), std::vector<std::string>{"Data/Dynamics.mg"});
  // The pack is attached only for the loading and must be detached again afterwards.
  EXPECT_TRUE(fake.packs.empty());
  // The handles are copied first because FreeRes sets them to zero, and the count of frees is
  // looked up by handle.
  const std::vector<HTEXTURE> loaded(hBonusTextures, hBonusTextures + 5);
  cBonus::FreeRes();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pBonusSprites[i], nullptr);
    EXPECT_EQ(hBonusTextures[i], 0u);
    EXPECT_EQ(fake.FreesOf(loaded[i]), 1);
  }
  cBonus::FreeRes();  // nothing left to free

  // A second engine that has every picture but one. Both the global pointer and the installed
  // engine must be switched to it.
  GraphicsFake bare;
  for (const Sheet& s : ForgedSheets())
    if (s.file != "Bonus/lasta.dds") bare.AddPicture(s.file, s.w, s.h);
  hgeInstallForTesting(&bare);
  hge = &bare;
  EXPECT_FALSE(cBonus::LoadRes());
  EXPECT_EQ(hBonusTextures[BONUS_LASTA], 0u);
  ASSERT_NE(pBonusSprites[BONUS_LASTA], nullptr);
  nLevel = 3;
  AddBonus(BONUS_LASTA, 500, 400)->Render();  // drawn without a picture, no crash
  pBonuses->ReleaseEach([](cBonus& x) { x.Release(); });
  // Freed while the second engine is still in place, so its handles go back to the engine that
  // gave them out. The first engine is then restored before this local one is destroyed.
  cBonus::FreeRes();
  hge = &fake;
  hgeInstallForTesting(&fake);
}

}  // namespace
}  // namespace creature_test
