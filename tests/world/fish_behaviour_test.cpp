// Creatures in motion: the edges of the world, the hurt rule, the attacks
// (bite, sting, lunges, sleep, puffing), the gold fish's catch and drift, the
// tropic fishes' wandering and fleeing, and the turning animation.
#include <cmath>
#include <string>
#include <vector>

#include "tests/world/fish_fixture.h"

namespace creature_test {
namespace {

class FishBehaviour : public CreatureWorld {
protected:
  // One frame with the diver's protection running down as his update does.
  static void FrameWithBlink(float dt) {
    Frame(dt);
    if (fBlinkTime > 0) fBlinkTime -= dt;
  }
  // Octopuses stay awake through a test unless it says otherwise.
  void SetUp() override {
    CreatureWorld::SetUp();
    fake.SetIni("Octopus", "SleepTime", "100");
    fake.SetIni("Octopus", "NoSleepTime", "100");
  }
};

TEST_F(FishBehaviour, ACreatureOnTheWorldsEdgeStaysAndOneBeyondGoesAtOnce) {
  const struct {
    float x, y;
    bool stays;
  } rows[] = {{2200, 300, true},  {2200.5f, 300, false}, {-584, 300, true},  {-584.5f, 300, false},
              {500, -100, true},  {500, -100.5f, false}, {500, 700, true},   {500, 700.5f, false}};
  for (const auto& r : rows) {
    cFish* moray = Add(FISH_MURENA_RIGHT, r.x, r.y);  // never moves
    Frame(0.01f);
    EXPECT_EQ(Alive(moray), r.stays) << r.x << ", " << r.y;
    cFish::KillAll(0);
  }
  // Gone before its behaviour: an urchin that crosses the edge does not hurt.
  fake.SetIni("Ezh", "MinusLive", "10");
  cFish* urchin = Add(FISH_EZH, 2199.8f, 300, 1, 0);
  PlaceDiver(2200.3f, 300);
  Frame(0.01f);
  EXPECT_FALSE(Alive(urchin));
  EXPECT_FLOAT_EQ(fLife, 100);
}

// Each attacking kind, placed so that it reaches the diver in its first frame.
TEST_F(FishBehaviour, AHitTakesTheKindsDamageProtectsFourSecondsAndPlaysThePain) {
  const struct {
    int kind;
    float dirX, dirY;
    float diverX, diverY;  // relative to the creature
    const char* section;
    int damage;  // -1: no key, which does no damage
    int sounds;  // the shark's bite comes with its own sound
  } rows[] = {
      {FISH_AKULA, 1, 0, 100, 0, "Akula", 25, 2},         {FISH_MEDUZA, 0, -1, 0, -45, "Meduza", 15, 1},
      {FISH_MURENA_RIGHT, 0, 0, 100, 0, "Murena", 20, 1},  {FISH_EZH, 1, 0, 0, 0, "Ezh", 10, 1},
      {FISH_OCTOPUS_RIGHT, 0, 0, 100, 0, "Octopus", 30, 1}, {FISH_MURENA_LEFT, 0, 0, -100, 0, "Murena", -1, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.section) + " " + std::to_string(r.damage));
    if (r.damage >= 0)
      fake.SetIni(r.section, "MinusLive", std::to_string(r.damage));
    else
      fake.ini.erase(FakeHge::IniKey(r.section, "MinusLive"));
    fLife = 100;
    fBlinkTime = 0;
    fBlinkStep = 0.5f;
    cSoundManager::ReInit();
    ASSERT_TRUE(cSoundManager::Init());
    Add(r.kind, 1000, 300, r.dirX, r.dirY);
    PlaceDiver(1000 + r.diverX, 300 + r.diverY);
    Frame(0.001f);
    EXPECT_FLOAT_EQ(fLife, 100.0f - (r.damage > 0 ? r.damage : 0));
    EXPECT_FLOAT_EQ(fBlinkTime, 4.0f);
    EXPECT_FLOAT_EQ(fBlinkStep, 0);
    EXPECT_EQ(SoundsPlayed(), r.sounds);
    cFish::KillAll(0);
  }
}

TEST_F(FishBehaviour, ThePainSoundIsTheOneTheDrawPicks) {
  KeepOnlySounds({"pain3.wav"});
  for (int pick = 1; pick <= 4; ++pick) {
    cSoundManager::ReInit();
    ASSERT_TRUE(cSoundManager::Init());
    fake.randomInt = [pick](int lo, int hi) { return lo == 1 && hi == 4 ? pick : lo; };
    fBlinkTime = 0;
    Add(FISH_EZH, 1000, 300, 1, 0);
    PlaceDiver(1000, 300);
    Frame(0.001f);
    EXPECT_EQ(SoundsPlayed(), pick == 3 ? 1 : 0) << "pick " << pick;
    cFish::KillAll(0);
  }
}

TEST_F(FishBehaviour, ASecondHitComesOnlyOnceTheProtectionHasRunOut) {
  fake.SetIni("Ezh", "MinusLive", "10");
  fake.SetIni("Fish", "MinSpeed", "0");
  fake.SetIni("Fish", "MaxSpeed", "0");
  // Three creatures on the diver at once: only one hit, from the urchin
  // made last, which the walk reaches first.
  fake.SetIni("Akula", "MinusLive", "25");
  cFish* urchin = Add(FISH_EZH, 1000, 300, 1, 0);
  Add(FISH_AKULA, 900, 300, 1, 0);
  Add(FISH_EZH, 1010, 300, 1, 0);
  PlaceDiver(1000, 300);
  FrameWithBlink(0.01f);
  const float afterFirst = fLife;
  EXPECT_FLOAT_EQ(afterFirst, 90);
  std::vector<int> hitFrames;
  for (int i = 1; i <= 900; ++i) {
    const float before = fLife;
    // The diver stays on the rising urchin; the shark swims on and away.
    PlaceDiver(urchin->vPos.x, urchin->vPos.y);
    FrameWithBlink(0.01f);
    if (fLife < before) hitFrames.push_back(i);
  }
  // Protected for 4 s: the next hits come at 4 s and 8 s, one at a time.
  ASSERT_EQ(hitFrames.size(), 2u);
  EXPECT_NEAR(hitFrames[0], 400, 1);
  EXPECT_NEAR(hitFrames[1], 800, 2);
  EXPECT_FLOAT_EQ(fLife, afterFirst - 20);
}

// On quarter-second frames the bite steps past its last frame and stops; the
// next bite must still run.
TEST_F(FishBehaviour, TheSharkBitesAgainOnceItsBiteHasEndedAndTheDiverIsUnprotected) {
  fake.SetIni("Akula", "MinSpeed", "100");
  fake.SetIni("Akula", "MaxSpeed", "100");
  fake.SetIni("Akula", "MinusLive", "5");
  cFish* shark = Add(FISH_AKULA, 0, 300, 1, 0);
  const float dt = 0.25f;
  int bites = 0;
  float biteStarted = -1;
  for (int i = 0; i < 40; ++i) {
    PlaceDiver(shark->vPos.x + 100, 300);  // at its mouth
    const float before = fLife;
    FrameWithBlink(dt);
    if (fLife < before) {
      ++bites;
      biteStarted = i * dt;
      EXPECT_EQ(shark->pAnim, shark->pAnims[1]);
      EXPECT_EQ(shark->pAnim->GetFrame(), 0);
    }
    // Seven frames at 15 per second, then it swims again.
    if (biteStarted >= 0 && i * dt > biteStarted + 0.6f) {
      EXPECT_EQ(shark->pAnim, shark->pAnims[0]) << "still biting at " << i * dt;
      EXPECT_FALSE(shark->bState);
    }
  }
  EXPECT_EQ(bites, 3);  // at 0 s, 4 s and 8 s
  EXPECT_TRUE(Alive(shark));
}

TEST_F(FishBehaviour, ASharkWhoseMouthPassesDuringTheProtectionDoesNotBite) {
  fake.SetIni("Akula", "MinusLive", "5");
  cFish* shark = Add(FISH_AKULA, 1000, 300, -1, 0);
  fBlinkTime = 0.05f;
  PlaceDiver(900, 300);
  for (int i = 0; i < 4; ++i) FrameWithBlink(0.01f);
  EXPECT_FLOAT_EQ(fLife, 100);
  EXPECT_FALSE(shark->bState);
  FrameWithBlink(0.01f);  // protection over in the frame before
  FrameWithBlink(0.01f);
  EXPECT_FLOAT_EQ(fLife, 95);
  EXPECT_TRUE(shark->bState);
}

TEST_F(FishBehaviour, AJellyfishHomesForEightSecondsThenSinks) {
  fake.SetIni("Meduza", "MinSpeed", "40");
  fake.SetIni("Meduza", "MaxSpeed", "40");
  cFish* jelly = Add(FISH_MEDUZA, 1000, 500, 0, -1);
  PlaceDiver(0, 500);  // to its left, out of reach
  Run(7.9f, 0.01f);
  EXPECT_LT(jelly->vDir.x, -0.99f);
  EXPECT_NEAR(jelly->vDir.y, 0, 0.05f);
  Run(0.2f, 0.01f);
  const float turning = jelly->vDir.y;
  Run(1.5f, 0.01f);
  EXPECT_GT(jelly->vDir.y, turning + 0.5f);  // downward, away from the diver's height
  EXPECT_NEAR(jelly->vDir.Length(), 1, 1e-4);
}

TEST_F(FishBehaviour, AJellyfishThatStingsStopsHomingAtOnce) {
  fake.SetIni("Meduza", "MinusLive", "15");
  cFish* jelly = Add(FISH_MEDUZA, 1000, 500, 0.3f, -1);
  PlaceDiver(1000, 455);
  Frame(0.01f);
  ASSERT_FLOAT_EQ(fLife, 85);
  EXPECT_FLOAT_EQ(jelly->fTimer, 10);
  // Straight above it and protected: a homing jellyfish would rise to him.
  PlaceDiver(jelly->vPos.x, 100);
  Run(2.0f, 0.01f);
  EXPECT_GT(jelly->vDir.y, 0);
  EXPECT_NEAR(jelly->vDir.Length(), 1, 1e-4);
}

// Homing on, or fleeing from, exactly the diver's place: no direction, and
// never a NaN that would carry the creature off the map.
TEST_F(FishBehaviour, HomingOrFleeingFromExactlyTheDiversPlaceGivesNoDirection) {
  fBlinkTime = 100;  // no sting
  for (int kind : {int(FISH_MEDUZA), 2}) {
    cFish* f = Add(kind, 1000, 500, 0, 0);
    f->fSpeed = 0;
    PlaceDiver(1000, 500);
    Run(0.5f, 0.01f);
    ASSERT_TRUE(Alive(f)) << kind;
    EXPECT_EQ(f->vDir, hgeVector(0, 0)) << kind;
    EXPECT_EQ(f->vPos, hgeVector(1000, 500)) << kind;
    cFish::KillAll(0);
  }
}

// The moray and the octopus reach out on their own side only, 150 px, with a
// reach of +-60 px up and down and a bite of +-50.
TEST_F(FishBehaviour, LungesReachTheirOwnSideOnly) {
  fake.SetIni("Murena", "MinusLive", "20");
  fake.SetIni("Octopus", "MinusLive", "20");
  const struct {
    int kind;
    float dx, dy;
    bool lunges, bites;
  } rows[] = {
      {FISH_MURENA_RIGHT, 100, 0, true, true},   {FISH_MURENA_RIGHT, 150, 50, true, true},
      {FISH_MURENA_RIGHT, 150, -60, true, false}, {FISH_MURENA_RIGHT, 0, 0, false, false},
      {FISH_MURENA_RIGHT, -100, 0, false, false}, {FISH_MURENA_RIGHT, 151, 0, false, false},
      {FISH_MURENA_RIGHT, 100, 61, false, false}, {FISH_MURENA_LEFT, 0, 0, true, true},
      {FISH_MURENA_LEFT, -150, 55, true, false},  {FISH_MURENA_LEFT, 1, 0, false, false},
      {FISH_MURENA_LEFT, -151, 0, false, false},  {FISH_OCTOPUS_RIGHT, 0.5f, 0, true, true},
      {FISH_OCTOPUS_RIGHT, 0, 0, false, false},   {FISH_OCTOPUS_RIGHT, -50, 0, false, false},
      {FISH_OCTOPUS_LEFT, 0, 0, true, true},      {FISH_OCTOPUS_LEFT, -150, -50, true, true},
      {FISH_OCTOPUS_LEFT, 50, 0, false, false},   {FISH_OCTOPUS_LEFT, -100, 60.5f, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind) + " diver at " + std::to_string(r.dx) + ", " +
                 std::to_string(r.dy));
    fLife = 100;
    fBlinkTime = 0;
    cFish* f = Add(r.kind, 1000, 300);
    const int lungeSlot = r.kind == FISH_MURENA_LEFT || r.kind == FISH_MURENA_RIGHT ? 1 : 3;
    PlaceDiver(1000 + r.dx, 300 + r.dy);
    Frame(0.01f);
    EXPECT_EQ(f->pAnim == f->pAnims[lungeSlot - 1], r.lunges);
    EXPECT_EQ(fLife < 100, r.bites);
    cFish::KillAll(0);
  }
}

TEST_F(FishBehaviour, ALungeThatStartsWhileTheDiverIsProtectedNeverHurts) {
  fake.SetIni("Murena", "MinusLive", "20");
  cFish* moray = Add(FISH_MURENA_RIGHT, 1000, 300);
  PlaceDiver(1100, 300);
  fBlinkTime = 0.005f;
  FrameWithBlink(0.01f);
  ASSERT_EQ(moray->pAnim, moray->pAnims[0]);
  ASSERT_LE(fBlinkTime, 0);
  std::vector<float> hits;
  for (int i = 1; i <= 650; ++i) {
    const float before = fLife;
    FrameWithBlink(0.01f);
    if (fLife < before) hits.push_back(i * 0.01f);
  }
  // The lunge ends in 0.6 s; the next starts 2 s after the first and bites;
  // the one at 4 s finds the diver protected again, the one at 6 s bites.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0], 2.0f, 0.03f);
  EXPECT_NEAR(hits[1], 6.0f, 0.05f);
}

// The octopus's state, told by its current slot.
std::string OctopusState(cFish* f) {
  if (f->pAnim == f->pAnims[0]) return "awake";
  if (f->pAnim == f->pAnims[1]) return "asleep";
  if (f->pAnim == f->pAnims[2]) return "lunging";
  return f->pAnim->GetMode() == HGEANIM_REV ? "waking" : "falling asleep";
}

TEST_F(FishBehaviour, TheOctopusSleepsAndWakesByItsTwoClocks) {
  fake.SetIni("Octopus", "SleepTime", "2");
  fake.SetIni("Octopus", "NoSleepTime", "3");
  cFish* o = Add(FISH_OCTOPUS_LEFT, 1000, 300);
  struct Change {
    std::string state;
    float at;
  };
  std::vector<Change> changes = {{OctopusState(o), 0}};
  for (int i = 1; i <= 800; ++i) {
    Frame(0.01f);
    if (OctopusState(o) != changes.back().state) changes.push_back({OctopusState(o), i * 0.01f});
  }
  // The sleep clock runs while it falls asleep and while it wakes; the
  // change takes ten frames at 20 per second.
  const std::vector<Change> want = {{"awake", 0},    {"falling asleep", 2.0f}, {"asleep", 2.45f},
                                    {"waking", 4.0f}, {"awake", 4.45f},        {"falling asleep", 7.0f},
                                    {"asleep", 7.45f}};
  ASSERT_EQ(changes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(changes[i].state, want[i].state) << i;
    EXPECT_NEAR(changes[i].at, want[i].at, 0.035f) << want[i].state;
  }
}

TEST_F(FishBehaviour, AnOctopusOnZeroClocksIsNeverAwakeAtTheEndOfAFrameAndNeverLunges) {
  fake.SetIni("Octopus", "SleepTime", "0");
  fake.SetIni("Octopus", "NoSleepTime", "0");
  fake.SetIni("Octopus", "MinusLive", "20");
  cFish* o = Add(FISH_OCTOPUS_LEFT, 1000, 300);
  PlaceDiver(950, 300);
  bool sawAsleepOrWaking = false;
  for (int i = 0; i < 500; ++i) {
    Frame(0.01f);
    EXPECT_NE(OctopusState(o), "awake") << i;
    EXPECT_NE(OctopusState(o), "lunging") << i;
    sawAsleepOrWaking = sawAsleepOrWaking || OctopusState(o) == "waking";
  }
  EXPECT_TRUE(sawAsleepOrWaking);
  EXPECT_FLOAT_EQ(fLife, 100);
}

TEST_F(FishBehaviour, TheUrchinPuffsWhenTheDiverComesNearThenRisesForGood) {
  fake.SetIni("Fish", "MinSpeed", "60");
  fake.SetIni("Fish", "MaxSpeed", "60");
  fake.SetIni("Ezh", "MinusLive", "10");
  cFish* u = Add(FISH_EZH, 1000, 300, 1, 0);
  PlaceDiver(1100, 300);  // within 120, not within 80
  Frame(0.01f);
  EXPECT_TRUE(u->bState);
  EXPECT_EQ(u->pAnim, u->pAnims[4]);  // puffing, facing right
  EXPECT_FLOAT_EQ(fLife, 100);
  PlaceDiver(-5000, -5000);
  Run(1.0f, 0.01f);
  EXPECT_TRUE(u->bBlowed);
  EXPECT_EQ(u->pAnim, u->pAnims[6]);  // puffed, facing right
  EXPECT_NEAR(u->fSpeed, 30, 0.5f);
  EXPECT_LT(u->vDir.y, -0.5f);
  const float y = u->vPos.y;
  Run(2.0f, 0.01f);
  EXPECT_FLOAT_EQ(u->fSpeed, 20);
  EXPECT_LT(u->vPos.y, y - 30);
  EXPECT_EQ(u->pAnim, u->pAnims[6]);
  // Still hurts by contact while puffed.
  PlaceDiver(u->vPos.x + 79, u->vPos.y);
  Frame(0.01f);
  EXPECT_FLOAT_EQ(fLife, 90);
  PlaceDiver(-5000, -5000);
  Run(40.0f, 0.05f);
  EXPECT_FALSE(Alive(u));  // gone above the world
}

TEST_F(FishBehaviour, GoldFishAreCaughtCloserOnOrdinaryLevelsAndCountOnlyOnTheChases) {
  fake.SetIni("GoldFish", "Score", "250");
  fake.SetIni("GoldFish", "Score7", "100");
  const struct {
    int level;
    float dx, dy;
    bool caught;
    int perls;
    const char* popup;
  } rows[] = {
      {7, 70, -70, true, 1, "100"}, {7, 71, 0, false, 0, ""},    {21, -70, 0, true, 1, "100"},
      {21, 0, 70.5f, false, 0, ""}, {3, 50, 50, true, 0, "250"}, {3, -51, 0, false, 0, ""},
      {13, 0, -50, true, 0, "250"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + " diver at " + std::to_string(r.dx) + ", " +
                 std::to_string(r.dy));
    nLevel = r.level;
    nScore = 10;
    nPerlCount = 4;
    cSoundManager::ReInit();
    ASSERT_TRUE(cSoundManager::Init());
    cFish* g = Add(FISH_GOLDFISH, 1000, 300, -1, 0);
    g->fSpeed = 0;
    PlaceDiver(1000 + r.dx, 300 + r.dy);
    Frame(0.01f);
    EXPECT_EQ(Alive(g), !r.caught);
    EXPECT_EQ(nPerlCount, 4 + r.perls);
    EXPECT_EQ(nScore, 10 + (r.caught ? std::atoi(r.popup) : 0));
    EXPECT_EQ(SoundsPlayed(), r.caught ? 1 : 0);
    const std::vector<std::string> texts = Texts();
    if (r.caught) {
      // A yellow burst; on the chases 200 px left, where the scene's fixed
      // scroll shows it on the fish.
      ASSERT_EQ(pEmitters->Active(), 1);
      const cParticleEmitter* e = pEmitters->Front();
      EXPECT_EQ(e->nKind, EMIT_BURST);
      EXPECT_EQ(e->dwColor, 0xFFFFFF00u);
      EXPECT_EQ(e->nExtra, 5);
      EXPECT_EQ(e->vPos, hgeVector(IsGoldFishLevel(r.level) ? 800 : 1000, 300));
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], r.popup);
      cGuiText* t = pTexts->Front();
      EXPECT_EQ(t->nType, TXT_SCORE);
      EXPECT_FLOAT_EQ(t->vPos.y, 300 - 20);
    } else {
      EXPECT_TRUE(texts.empty());
      EXPECT_EQ(pEmitters->Active(), 0);
    }
    pTexts->ReleaseEach([](cGuiText& t) { t.Release(); });
    pEmitters->ReleaseEach([](cParticleEmitter& e) { e.Release(); });
    cFish::KillAll(0);
  }
  // Without the keys a catch is worth nothing, and says so.
  fake.ini.erase(FakeHge::IniKey("GoldFish", "Score"));
  nLevel = 3;
  nScore = 10;
  Add(FISH_GOLDFISH, 1000, 300, -1, 0)->fSpeed = 0;
  PlaceDiver(1000, 300);
  Frame(0.01f);
  EXPECT_EQ(nScore, 10);
  EXPECT_EQ(Texts(), std::vector<std::string>{"0"});
}

TEST_F(FishBehaviour, TheGoldFishTrailsPuffsEveryHalfSecondFromOneSecondOn) {
  Add(FISH_GOLDFISH, 1000, 300, -1, 0);
  Run(0.99f, 0.01f);
  EXPECT_EQ(Puffs(), 0);
  Run(0.02f, 0.01f);
  EXPECT_EQ(Puffs(), 2);
  Run(0.52f, 0.01f);
  EXPECT_EQ(Puffs(), 4);
}

// The drift as the gold fish's step reads: side changes at its clock, the
// drift added to a heading that is never normalised, so it speeds up.
TEST_F(FishBehaviour, TheGoldFishDriftFollowsItsStepsOnAFixedDelta) {
  vManMax = hgeVector(100000, 600);
  fake.randomFloat = [](float lo, float hi) { return lo == 1.0f ? 1.25f : (lo + hi) / 2; };
  fake.SetIni("GoldFish", "MinSpeed", "55");
  fake.SetIni("GoldFish", "MaxSpeed", "55");
  cFish* g = Add(FISH_GOLDFISH, 0, 300, 2, 1);
  const float dt = 0.05f;
  hgeVector pos(0, 300), dir(2 / std::sqrt(5.0f), 1 / std::sqrt(5.0f)), zig = dir / 100;
  float zigTime = 1, timer = 2;
  bool side = false;
  for (int i = 0; i < 200; ++i) {
    pos += dir * (55 * dt);
    if (pos.y > 536) {
      pos.y = 534, timer = 5, dir.y = -0.2f;
    } else if (pos.y < 100) {
      pos.y = 102, timer = 5, dir.y = 0.2f;
    }
    timer -= dt;
    if (timer < 0) timer = 5, dir.y = 0;  // the draw lands on 5 of 1..10 and on 0
    zigTime -= dt;
    if (zigTime < 0) side = !side, zigTime = 1.25f, zig = dir / 2;
    if (side) zig = -zig;
    dir += zig * dt;

    Frame(dt);
    ASSERT_TRUE(Alive(g));
    ASSERT_NEAR(g->vDir.x, dir.x, 1e-4f * std::fabs(dir.x) + 1e-5f) << "frame " << i;
    ASSERT_NEAR(g->vDir.y, dir.y, 1e-4f) << "frame " << i;
    ASSERT_NEAR(g->vPos.x, pos.x, 1e-3f * std::fabs(pos.x) + 1e-3f) << "frame " << i;
    ASSERT_NEAR(g->vPos.y, pos.y, 0.05f) << "frame " << i;
  }
  EXPECT_GT(g->vDir.Length(), 1.5f);
}

TEST_F(FishBehaviour, TropicFishesWanderFleeAndKeepToTheFloorAndTheAquariumsCeiling) {
  fake.SetIni("Fish", "RunSpeed", "90");
  fake.randomInt = [](int lo, int hi) { return hi; };  // the wander draws a reversal
  struct Row {
    const char* name;
    int level, kind;
    float x, y;
    bool diverNear;
    float seconds;
    // expectations
    bool reversed;
    float y_after;  // < 0: not checked
    float speed;    // < 0: not checked
    bool pathFollowsFlight;
  };
  const Row rows[] = {
      {"wander reverses", 3, 1, 500, 300, false, 2.05f, true, -1, -1, false},
      {"fish 5 never reverses", 3, 5, 500, 300, false, 2.05f, false, -1, -1, false},
      {"screen fish 105 never reverses", 3, 105, 500, 300, false, 2.05f, false, -1, -1, false},
      {"floor", 3, 2, 500, 537, false, 0.01f, false, 534.5f, -1, false},
      {"aquarium ceiling", 0, 2, 500, 219, false, 0.01f, false, 222, -1, false},
      {"no ceiling in a level", 3, 2, 500, 150, false, 0.01f, false, 150, -1, false},
      {"flee", 3, 2, 500, 300, true, 0.01f, true, -1, 90, true},
      {"fish 5 flees slowly", 3, 5, 500, 300, true, 0.01f, true, -1, 18, true},
      {"flee on a chase keeps the path", 7, 2, 500, 300, true, 0.01f, true, -1, 90, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    nLevel = r.level;
    cFish* f = Add(r.kind, r.x, r.y, 1, 0);
    const hgeVector smooth = f->vDirSmooth;
    PlaceDiver(r.diverNear ? r.x + 50 : -5000, r.diverNear ? r.y : -5000);
    Run(r.seconds, 0.01f);
    ASSERT_TRUE(Alive(f));
    EXPECT_EQ(f->vDir.x < 0, r.reversed);
    if (r.y_after >= 0) EXPECT_NEAR(f->vPos.y, r.y_after, 0.6f);
    if (r.speed >= 0) EXPECT_FLOAT_EQ(f->fSpeed, r.speed);
    if (r.diverNear) {
      EXPECT_FLOAT_EQ(f->fTimer, 100);
      if (r.pathFollowsFlight)
        EXPECT_EQ(f->vDirSmooth, f->vDir);
      else
        EXPECT_EQ(f->vDirSmooth, smooth);
    }
    cFish::KillAll(0);
  }
}

// With a 0.2 s frame a turn steps past its last frame, where a one-shot
// animation stops; every later turn must still run to its end.
TEST_F(FishBehaviour, TurnsOnLongFramesFinishAndTheFishSwimsOn) {
  fake.randomInt = [](int, int hi) { return hi; };  // each wander reverses (fish 5 never does)
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 104, int(FISH_GOLDFISH), int(FISH_EZH)}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    cFish* f = Add(kind, 500, 300, 1, 0);
    for (int turn = 0; turn < 4; ++turn) {
      const bool toRight = turn % 2 == 1;
      if (kind == 5) {
        PlaceDiver(f->vPos.x + (toRight ? -50.0f : 50.0f), f->vPos.y);  // it flees
      } else {
        f->fTimer = 0.001f;  // the next frame's wander reverses it
      }
      Frame(0.2f);
      PlaceDiver(-5000, -5000);
      f->fTimer = 100;
      ASSERT_EQ(f->vDir.x > 0, toRight) << "turn " << turn;
      ASSERT_TRUE(f->bTurn) << "turn " << turn;
      int frames = 1;
      while (f->bTurn && frames < 8) {
        Frame(0.2f);
        ++frames;
      }
      ASSERT_FALSE(f->bTurn) << "turn " << turn << " never ended";
      EXPECT_EQ(f->pAnim, f->pAnims[toRight ? 0 : 1]);
      const int frame = f->pAnim->GetFrame();
      Frame(0.2f);
      EXPECT_NE(f->pAnim->GetFrame(), frame) << "the fish does not swim after turn " << turn;
    }
    cFish::KillAll(0);
  }
}

}  // namespace
}  // namespace creature_test
