/*
 * Checks particle systems from their text form to the quads they draw. The format tests parse,
 * write and damage one sample text; the simulation tests advance a system in fixed time steps and
 * compare particle counts, positions and colours. The engine behind them is a fake whose files
 * come from memory and whose log lines and drawn quads can be inspected. A system is fired, then
 * updated, then rendered, either directly or through a manager that creates, shifts and removes
 * systems.
 */
#include "engine/particle.h"
#include "engine/particle_format.h"
#include "engine/sprite.h"

#include "tests/engine/fake_hge.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Tests find lines in this text by their exact spelling, and the cut test needs 0.25 to be its
// last value, so edits must keep both. The array's closing NUL is not part of the text, hence the
// sizeof minus 1 where it is parsed.
const char kBubbles[] =
    "# rising bubbles\n"
    "emission = 40\n"
    "lifetime = -1\n"
    "particle_life = 1 2.5\n"
    "direction = -1.5707964   # up\n"
    "spread = 0.5\n"
    "relative = 0\n"
    "speed = 20 40\n"
    "gravity = -10 -5\n"
    "\n"
    "radial_accel = 0 0\n"
    "tangential_accel = 0 3\n"
    "size = 0.5 1 0.25\n"
    "spin = 0 -2 1\n"
    "color_start = 1 1 1 0.8\n"
    "color_end = 0 0.5 1 0\n"
    "color_variation = 0\n"
    "alpha_variation = 0.25\n";

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  // A search text that is gone from the sample fails the test; without this check a damaged-file
  // case would quietly use the undamaged text. Just the first match is replaced.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// A burst: 100 per second for half a second, each particle living 0.25 s.
hgeParticleSystemInfo Burst(hgeSprite* sprite) {
  hgeParticleSystemInfo info;
  info.sprite = sprite;
  info.nEmission = 100;
  info.fLifetime = 0.5f;
  info.fParticleLifeMin = info.fParticleLifeMax = 0.25f;
  info.colorStart = {1, 1, 1, 1};
  info.colorEnd = {1, 1, 1, 1};
  return info;
}

TEST(PsiFormatTest, ReadsEveryValue) {
  hgeParticleSystemInfo info;
  std::string error;
  ASSERT_TRUE(ParsePsi(kBubbles, sizeof kBubbles - 1, &info, &error)) << error;
  EXPECT_EQ(info.nEmission, 40);
  EXPECT_FLOAT_EQ(info.fLifetime, -1);
  EXPECT_FLOAT_EQ(info.fParticleLifeMin, 1);
  EXPECT_FLOAT_EQ(info.fParticleLifeMax, 2.5f);
  EXPECT_FLOAT_EQ(info.fDirection, -1.5707964f);
  EXPECT_FLOAT_EQ(info.fSpread, 0.5f);
  EXPECT_FALSE(info.bRelative);
  EXPECT_FLOAT_EQ(info.fSpeedMax, 40);
  EXPECT_FLOAT_EQ(info.fGravityMin, -10);
  EXPECT_FLOAT_EQ(info.fTangentialAccelMax, 3);
  EXPECT_FLOAT_EQ(info.fSizeVar, 0.25f);
  EXPECT_FLOAT_EQ(info.fSpinEnd, -2);
  EXPECT_FLOAT_EQ(info.colorStart.a, 0.8f);
  EXPECT_FLOAT_EQ(info.colorEnd.g, 0.5f);
  EXPECT_FLOAT_EQ(info.fAlphaVar, 0.25f);
}

// Every float value of a system, in file order.
std::vector<float> Floats(const hgeParticleSystemInfo& i) {
  // Position i names the same field for both systems compared, so the round-trip test can report a
  // mismatch by index. A float field missing here goes unchecked there; the emission count and the
  // relative flag are compared apart.
  return {i.fLifetime, i.fParticleLifeMin, i.fParticleLifeMax, i.fDirection, i.fSpread,
          i.fSpeedMin, i.fSpeedMax, i.fGravityMin, i.fGravityMax, i.fRadialAccelMin,
          i.fRadialAccelMax, i.fTangentialAccelMin, i.fTangentialAccelMax, i.fSizeStart,
          i.fSizeEnd, i.fSizeVar, i.fSpinStart, i.fSpinEnd, i.fSpinVar, i.colorStart.r,
          i.colorStart.g, i.colorStart.b, i.colorStart.a, i.colorEnd.r, i.colorEnd.g,
          i.colorEnd.b, i.colorEnd.a, i.fColorVar, i.fAlphaVar};
}

TEST(PsiFormatTest, WriteThenReadGivesTheSameValues) {
  hgeParticleSystemInfo a;
  // Values such as 0.1 and 0.7 have no exact binary form, so the writer must print enough digits
  // to bring back the very same float; -1e-3 and 12345.678 add a small and a larger magnitude.
  a.nEmission = 300;
  a.fLifetime = 0.1f;
  a.fParticleLifeMin = 0.3f;
  a.fParticleLifeMax = 0.7f;
  a.fDirection = 3.14159265f / 3;
  a.fSpread = 6.2831853f;
  a.bRelative = true;
  a.fSpeedMin = 50;
  a.fSpeedMax = 60;
  a.fGravityMin = -1e-3f;
  a.fGravityMax = 12345.678f;
  a.fRadialAccelMin = -7;
  a.fRadialAccelMax = 7;
  a.fTangentialAccelMin = 0.1f;
  a.fTangentialAccelMax = 0.2f;
  a.fSizeStart = 0.25f;
  a.fSizeEnd = 2;
  a.fSizeVar = 0.5f;
  a.fSpinStart = -1;
  a.fSpinEnd = 1;
  a.fSpinVar = 1;
  a.colorStart = {0.1f, 0.2f, 0.3f, 0.4f};
  a.colorEnd = {1, 0.9f, 0.8f, 0};
  a.fColorVar = 0.33f;
  a.fAlphaVar = 1;
  std::string text = WritePsi(a);
  hgeParticleSystemInfo b;
  hgeSprite* marker = reinterpret_cast<hgeSprite*>(&b);  // never dereferenced
  b.sprite = marker;
  std::string error;
  ASSERT_TRUE(ParsePsi(text.data(), text.size(), &b, &error)) << error << "\n" << text;
  EXPECT_EQ(b.sprite, marker) << "the sprite is the game's, not the file's";
  EXPECT_EQ(b.nEmission, a.nEmission);
  EXPECT_EQ(b.bRelative, a.bRelative);
  // Every float value, exactly.
  const std::vector<float> fields = Floats(a), got = Floats(b);
  for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(got[i], fields[i]) << "value " << i;
}

TEST(PsiFormatTest, RefusesDamagedFiles) {
  const std::string good(kBubbles);
  // Some rows sit close to a limit: 1e39 is a number but too large for a float, whose maximum is
  // about 3.4e38, and a lifetime of -1 is valid while -2 is not. The NUL row passes a length of 8
  // because a string built from a plain literal would end at the first NUL.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"unknown key", good + "wobble = 1\n"},
      {"key twice", good + "spread = 1\n"},
      {"key missing", Replace(good, "spread = 0.5\n", "")},
      {"too few values", Replace(good, "speed = 20 40", "speed = 20")},
      {"too many values", Replace(good, "speed = 20 40", "speed = 20 40 60")},
      {"not a number", Replace(good, "speed = 20 40", "speed = 20 fast")},
      {"comma decimal", Replace(good, "spread = 0.5", "spread = 0,5")},
      {"no equals sign", Replace(good, "spread = 0.5", "spread 0.5")},
      {"negative emission", Replace(good, "emission = 40", "emission = -1")},
      {"fractional emission", Replace(good, "emission = 40", "emission = 40.5")},
      {"lifetime -2", Replace(good, "lifetime = -1", "lifetime = -2")},
      {"negative life", Replace(good, "particle_life = 1 2.5", "particle_life = -1 2.5")},
      {"relative 2", Replace(good, "relative = 0", "relative = 2")},
      {"colour above 1", Replace(good, "color_start = 1 1 1 0.8", "color_start = 1 1 255 0.8")},
      {"variation above 1", Replace(good, "size = 0.5 1 0.25", "size = 0.5 1 1.5")},
      {"not a number: nan", Replace(good, "gravity = -10 -5", "gravity = nan -5")},
      {"infinite", Replace(good, "gravity = -10 -5", "gravity = -inf -5")},
      {"overflowing", Replace(good, "gravity = -10 -5", "gravity = 1e39 -5")},
      {"NUL byte", Replace(good, "# rising", std::string("#\0rising", 8))},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    hgeParticleSystemInfo info;
    // The good emission is 40, so a 7 afterwards shows that it was not stored. In rows such as the
    // unknown key the fault comes after the emission line, so values may be copied out only once
    // the whole text is accepted.
    info.nEmission = 7;
    std::string error;
    EXPECT_FALSE(ParsePsi(c.text.data(), c.text.size(), &info, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(info.nEmission, 7) << c.what << ": output must stay untouched";
  }
}

TEST(PsiFormatTest, EveryCutBeforeTheLastValueIsRefused) {
  const std::string good(kBubbles);
  // Start of the value of alpha_variation. A cut at or before it leaves that key without a value;
  // a later cut may leave 0 or 0.2, which are numbers too, so those results are not judged.
  size_t lastValue = good.rfind("0.25");
  for (size_t n = 0; n <= good.size(); ++n) {
    std::vector<char> buf(good.begin(), good.begin() + n);  // exactly n bytes, for the sanitizer
    hgeParticleSystemInfo info;
    std::string error;
    bool ok = ParsePsi(buf.data(), buf.size(), &info, &error);
    if (n <= lastValue) {
      EXPECT_FALSE(ok) << "cut at " << n;
    }
  }
}

// ---------------------------------------------------------------------------

class ParticleTest : public FakeHgeTest {
protected:
  void SetUp() override {
    FakeHgeTest::SetUp();
    // The 8 by 8 sprite has its hot spot in the middle, so an unscaled quad's first corner plus 4
    // gives the particle's position. It is made after the base set-up and deleted before the base
    // teardown.
    sprite = new hgeSprite(0, 0, 0, 8, 8);
    sprite->SetHotSpot(4, 4);
  }
  void TearDown() override {
    delete sprite;
    FakeHgeTest::TearDown();
  }
  hgeSprite* sprite = nullptr;
};

TEST_F(ParticleTest, EmitsAtItsRateAndStopsAfterItsLifetime) {
  // Tracing the burst: 12.5 gives 12 with 0.5 carried, then 13, so 25 live. In updates 3 and 4 the
  // oldest 12 and 13 die while 12 and 13 are born. Age reaches 0.5 in update 4, which still emits
  // but ends emission; 12 die in update 5 and the last 13 in update 6. Steps of 0.125 are exact in
  // binary.
  struct Case {
    const char* what;
    float lifetime;
    int emission;
    std::vector<int> alive;  // after each update of 0.125 s
    std::vector<bool> emitting;
  } cases[] = {
      // 12.5 particles an update; each lives two updates.
      {"burst", 0.5f, 100, {12, 25, 25, 25, 13, 0}, {1, 1, 1, 0, 0, 0}},
      {"continuous", -1, 100, {12, 25, 25, 25, 25, 25}, {1, 1, 1, 1, 1, 1}},
      {"no lifetime", 0, 100, {0, 0}, {0, 0}},
      {"no emission", -1, 0, {0, 0}, {1, 1}},
      {"capped at 500", -1, 1000000, {500, 500}, {1, 1}},
  };
  for (const Case& c : cases) {
    hgeParticleSystemInfo info = Burst(sprite);
    info.fLifetime = c.lifetime;
    info.nEmission = c.emission;
    hgeParticleSystem ps(&info);
    EXPECT_EQ(ps.GetAge(), -1.0f) << c.what;
    ps.FireAt(100, 100);
    for (size_t i = 0; i < c.alive.size(); ++i) {
      ps.Update(0.125f);
      EXPECT_EQ(ps.GetParticlesAlive(), c.alive[i]) << c.what << " update " << i + 1;
      EXPECT_EQ(ps.IsEmitting(), c.emitting[i]) << c.what << " update " << i + 1;
    }
  }
}

TEST_F(ParticleTest, EmissionOverTimeCountsExactly) {
  hgeParticleSystemInfo info = Burst(sprite);
  info.nEmission = 30;
  info.fLifetime = -1;
  info.fParticleLifeMin = info.fParticleLifeMax = 100;
  hgeParticleSystem ps(&info);
  ps.Fire();
  // A step emits 30 / 64 = 0.46875 particles, so the fraction must be carried over; if it were
  // dropped, no step would reach a whole particle. 64 such steps make 30 exactly.
  for (int i = 0; i < 64; ++i) ps.Update(1.0f / 64);  // one second in small steps
  EXPECT_EQ(ps.GetParticlesAlive(), 30);
  EXPECT_FLOAT_EQ(ps.GetAge(), 1.0f);
  ps.Stop();
  ps.Update(0.5f);
  EXPECT_EQ(ps.GetParticlesAlive(), 30) << "Stop lets live particles burn out";
  ps.Stop(true);
  EXPECT_EQ(ps.GetParticlesAlive(), 0);
}

TEST_F(ParticleTest, ParticlesMoveAccelerateAndAreDrawnWithTheOffset) {
  // Angles are in radians with 0 to the right, and y grows downwards. A new particle does not move
  // in the update that emits it, so just the second step counts: 100 * 0.1 = 10 gives x 110.
  // Gravity raises the speed before the move, hence 101 and not 100 in the falling row. The scroll
  // row adds its offset: 110 - 200 = -90.
  struct Case {
    const char* what;
    float direction, speed, gravity, transX, transY;
    float x, y;  // where the particle is drawn after the second update
  } cases[] = {
      {"right", 0, 100, 0, 0, 0, 110, 100},
      {"down", 1.5707964f, 100, 0, 0, 0, 100, 110},
      {"up", -1.5707964f, 50, 0, 0, 0, 100, 95},
      {"falling", 0, 0, 100, 0, 0, 100, 101},  // v = 10 after one step, moves 1
      {"moved by the scroll", 0, 100, 0, -200, 5, -90, 105},
  };
  for (const Case& c : cases) {
    hgeParticleSystemInfo info = Burst(sprite);
    info.nEmission = 10;  // one particle in the first update of 0.1 s
    info.fLifetime = 0.1f;
    info.fParticleLifeMin = info.fParticleLifeMax = 5;
    info.fDirection = c.direction;
    info.fSpeedMin = info.fSpeedMax = c.speed;
    info.fGravityMin = info.fGravityMax = c.gravity;
    hgeParticleSystem ps(&info);
    ps.FireAt(100, 100);
    ps.Update(0.1f);
    ps.Update(0.1f);
    ASSERT_EQ(ps.GetParticlesAlive(), 1) << c.what;
    ps.Transpose(c.transX, c.transY);
    fake.ClearDrawn();
    ps.Render();
    ASSERT_EQ(fake.quads.size(), 1u) << c.what;
    // The sprite's hot spot (4, 4) sits on the particle.
    EXPECT_NEAR(fake.quads[0].v[0].x + 4, c.x, 1e-3f) << c.what;
    EXPECT_NEAR(fake.quads[0].v[0].y + 4, c.y, 1e-3f) << c.what;
  }
}

TEST_F(ParticleTest, ColourAndSizeChangeOverLifeAndTheSpriteKeepsItsColour) {
  sprite->SetColor(0x12345678);
  hgeParticleSystemInfo info = Burst(sprite);
  info.nEmission = 4;  // one particle in the first quarter second
  info.fLifetime = 0.25f;
  info.fParticleLifeMin = info.fParticleLifeMax = 1;
  info.colorStart = {1, 0, 0, 1};
  info.colorEnd = {0, 0, 1, 0};
  info.fSizeStart = 1;
  info.fSizeEnd = 3;
  hgeParticleSystem ps(&info);
  ps.Fire();
  ps.Update(0.25f);
  // Drawn at age 0 with the start values: opaque red, 8 pixels wide. After 0.5 of its 1 second the
  // changing channels are halfway, 0.5 becoming 0x80, and the size is 1 + (3 - 1) * 0.5 = 2, so 16
  // pixels.
  ps.Render();
  ps.Update(0.5f);  // half way through its life
  ps.Render();
  ASSERT_EQ(fake.quads.size(), 2u);
  EXPECT_EQ(fake.quads[0].v[0].col, 0xFFFF0000u);
  EXPECT_EQ(fake.quads[1].v[0].col, 0x80800080u);
  EXPECT_NEAR(fake.quads[0].v[2].x - fake.quads[0].v[0].x, 8, 1e-3f);
  EXPECT_NEAR(fake.quads[1].v[2].x - fake.quads[1].v[0].x, 16, 1e-3f);
  // The sprite is shared, so the particle colours used for drawing must not stick to it.
  EXPECT_EQ(sprite->GetColor(0), 0x12345678u);
}

TEST_F(ParticleTest, LoadsFromFileAndFailsInert) {
  fake.AddFile("Particles/ok.psi", kBubbles);
  fake.AddFile("Particles/bad.psi", Replace(kBubbles, "spread = 0.5\n", ""));
  {
    hgeParticleSystem ps("Particles/ok.psi", sprite);
    EXPECT_EQ(ps.info.nEmission, 40);
    EXPECT_EQ(ps.info.sprite, sprite);
    EXPECT_TRUE(fake.logs.empty());
    // The template values stay editable.
    ps.info.nEmission = 300;
    // Changes made after loading are used by the running system: 300 per second for 0.1 s gives
    // the 30 below.
    ps.info.fSpeedMin = 50;
    ps.Fire();
    ps.Update(0.1f);
    EXPECT_EQ(ps.GetParticlesAlive(), 30);
  }
  for (const char* name : {"Particles/missing.psi", "Particles/bad.psi"}) {
    fake.logs.clear();
    hgeParticleSystem ps(name, sprite);
    // A missing and a malformed file are treated alike: one log line with the file's name. This is
    // an assert because logs[0] below needs an entry.
    ASSERT_EQ(fake.logs.size(), 1u) << name;
    EXPECT_NE(fake.logs[0].find(name), std::string::npos) << fake.logs[0];
    EXPECT_EQ(ps.info.sprite, sprite);
    ps.Fire();
    ps.Update(1.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0) << name;
    EXPECT_FALSE(ps.IsEmitting()) << name << ": an inert system counts as stopped";
  }
  hgeParticleSystem none(static_cast<const hgeParticleSystemInfo*>(nullptr));
  none.Fire();
  none.Update(1.0f);
  none.Render();
  EXPECT_EQ(none.GetParticlesAlive(), 0);
}

TEST_F(ParticleTest, ManagerCapsSystemsAndRemovesBurntOutOnes) {
  hgeParticleSystemInfo burst = Burst(sprite);
  hgeParticleManager pm;
  // Plain pointers for later queries; the manager owns the systems, so they are not deleted here.
  std::vector<hgeParticleSystem*> spawned;
  for (int i = 0; i < 100; ++i) {
    hgeParticleSystem* ps = pm.SpawnPS(&burst, 10.0f * i, 0);
    ASSERT_NE(ps, nullptr) << i;
    spawned.push_back(ps);
  }
  EXPECT_EQ(pm.SpawnPS(&burst, 0, 0), nullptr) << "the 101st system";
  EXPECT_EQ(pm.SpawnPS(nullptr, 0, 0), nullptr);
  EXPECT_TRUE(pm.IsPSAlive(spawned[42]));

  // Burst: emits for 4 updates of 0.125 s, its last particles die 2 updates later.
  for (int i = 0; i < 5; ++i) pm.Update(0.125f);
  EXPECT_EQ(pm.GetSystemCount(), 100);
  pm.Update(0.125f);
  EXPECT_EQ(pm.GetSystemCount(), 0);
  // Asked before the next spawn, which could reuse the old address and make this pointer look
  // alive again. The manager has to judge by address, as the system is gone.
  EXPECT_FALSE(pm.IsPSAlive(spawned[42]));
  EXPECT_NE(pm.SpawnPS(&burst, 0, 0), nullptr) << "room again";

  hgeParticleSystemInfo forever = burst;
  forever.fLifetime = -1;
  hgeParticleSystem* kept = pm.SpawnPS(&forever, 0, 0);
  for (int i = 0; i < 10; ++i) pm.Update(0.125f);
  EXPECT_TRUE(pm.IsPSAlive(kept)) << "a running system stays";
  pm.KillPS(kept);
  EXPECT_FALSE(pm.IsPSAlive(kept));
  pm.SpawnPS(&forever, 0, 0);
  pm.KillAll();
  EXPECT_EQ(pm.GetSystemCount(), 0);
}

TEST_F(ParticleTest, ManagerOffsetMovesLiveAndLaterSystems) {
  hgeParticleSystemInfo burst = Burst(sprite);
  burst.nEmission = 8;  // one particle, in the first update only
  burst.fLifetime = 0.125f;
  burst.fParticleLifeMin = burst.fParticleLifeMax = 5;
  hgeParticleManager pm;
  pm.Transpose(-200, 0);
  pm.SpawnPS(&burst, 600, 300);  // a burst at world x 600 with the view scrolled by -200
  pm.Update(0.125f);
  pm.Render();
  ASSERT_EQ(fake.quads.size(), 1u);
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].x + 4, 400);
  fake.ClearDrawn();
  // The new offset replaces the old one instead of adding to it: 600 - 250 = 350 and 300 + 10 =
  // 310, both for the system already alive and for the one spawned afterwards. The first particle,
  // with a life of 5, is still there to show it.
  pm.Transpose(-250, 10);
  pm.SpawnPS(&burst, 600, 300);
  pm.Update(0.125f);
  pm.Render();
  ASSERT_EQ(fake.quads.size(), 2u);
  for (const hgeQuad& q : fake.quads) {
    EXPECT_FLOAT_EQ(q.v[0].x + 4, 350);
    EXPECT_FLOAT_EQ(q.v[0].y + 4, 310);
  }
  float tx, ty;
  pm.GetTransposition(&tx, &ty);
  EXPECT_FLOAT_EQ(tx, -250);
}

}  // namespace
