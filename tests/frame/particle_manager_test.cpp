// The particle-system manager: templates from their files, bursts drawn
// moved by the scroll, unreadable files, and the released manager.
#include <string>
#include <vector>

#include "engine/particle.h"
#include "engine/particle_format.h"
#include "engine/sprite.h"
#include "frame/level.h"
#include "tests/frame/graphics_fake.h"
#include "world/help.h"

namespace {

// Compared whole, both with the attach calls Init makes and with the packs in force while a
// template file loads, so an extra or repeated attach fails the test.
const std::vector<std::string> kAnother = {"Data/Another.mg"};
const char* const kFiles[] = {"Particles/par1.psi", "Particles/par2.psi", "Particles/par5.psi",
                              "Particles/par6.psi"};

// A burst that stands still: every particle stays where it was born.
hgeParticleSystemInfo StillBurst(int emission) {
  // Fields not set here keep the struct's defaults. The burst stands still only through pPar5 and
  // pPar6, since Init replaces the emission and speeds of pPar1 and pPar2.
  hgeParticleSystemInfo info;
  info.nEmission = emission;
  // The last particle is born by 0.5 s and lives 2 s, so a burst is over after about 2.5 s, or 25
  // updates of 0.1 s.
  info.fLifetime = 0.5f;
  info.fParticleLifeMin = info.fParticleLifeMax = 2.0f;
  info.colorStart = info.colorEnd = hgeParticleColor{1, 1, 1, 1};
  return info;
}

// Fixture with textures started, no scroll and a fixed step. It leaves Init to the tests, because
// the template files must be in place before Init reads them.
class ParticleManagerTest : public GraphicsTest {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    StartTextures();
    vScroll = hgeVector(0, 0);
    // Update takes its time step from this global, so the update counts in the tests below stand
    // for tenths of a second.
    fDeltaTime = 0.1f;
  }
  void TearDown() override {
    // These globals outlive the test, so a scroll or pause left set would leak into the next one.
    vScroll = hgeVector(0, 0);
    bPause = false;
    bHelpOpen = false;
    GraphicsTest::TearDown();
  }
  void AddFiles(const hgeParticleSystemInfo& info) {
    // The four files get the same content, so any difference between the loaded templates comes
    // from Init itself.
    for (const char* f : kFiles) fake.AddFile(f, WritePsi(info));
  }
  // The centres of the particle quads drawn by one Render.
  std::vector<std::pair<float, float>> DrawnCentres() {
    fake.ClearDrawn();
    cParticleManager::Render();
    std::vector<std::pair<float, float>> centres;
    // Corners 0 and 2 are diagonal, so their mean is the centre whatever the quad's size or turn:
    // x from 384 to 416 gives 400.
    for (const hgeQuad& q : fake.quads)
      centres.emplace_back((q.v[0].x + q.v[2].x) / 2, (q.v[0].y + q.v[2].y) / 2);
    return centres;
  }
};

TEST_F(ParticleManagerTest, TemplatesComeFromTheirFilesWithTheirSprites) {
  hgeParticleSystemInfo info = StillBurst(40);
  // Speeds 1 and 2 and emission 40 differ from the 50, 60 and 300 that Init sets, which shows
  // which templates keep their file's values.
  info.fSpeedMin = 1;
  info.fSpeedMax = 2;
  info.fDirection = 1.25f;
  AddFiles(info);
  // Drops attach calls made during set-up, leaving those of Init to be counted.
  fake.attachCalls.clear();

  ASSERT_TRUE(cParticleManager::Init());

  EXPECT_EQ(fake.attachCalls, kAnother);
  // The pack is attached for the loading and detached again before Init returns.
  EXPECT_TRUE(fake.packs.empty());
  for (const char* f : kFiles) EXPECT_EQ(fake.PacksAtFileLoad(f), kAnother) << f;

  struct SpriteCell {
    int slot;
    float x, y;
  };
  for (const SpriteCell c : {SpriteCell{0, 64, 32}, SpriteCell{1, 0, 32}, SpriteCell{4, 64, 0},
                             SpriteCell{5, 96, 32}}) {
    SCOPED_TRACE(c.slot);
    hgeSprite* s = pParSprites[c.slot];
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetTexture(), hTextures[0]);
    float x, y, w, h, hx, hy;
    s->GetTextureRect(&x, &y, &w, &h);
    s->GetHotSpot(&hx, &hy);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(w, 32.0f);
    EXPECT_EQ(h, 32.0f);
    EXPECT_EQ(hx, 16.0f);
    EXPECT_EQ(hy, 16.0f);
    EXPECT_EQ(s->GetBlendMode(), 0);
  }
  for (int slot : {2, 3, 6, 7, 8, 9}) EXPECT_EQ(pParSprites[slot], nullptr) << slot;

  struct TemplateCase {
    hgeParticleSystemInfo* tpl;
    hgeSprite* sprite;
    int emission;
    float speed_min, speed_max;
  };
  // pPar1 takes the sprite of slot 1 and pPar2 that of slot 0, while pPar5 and pPar6 share slot 4.
  const TemplateCase kTemplates[] = {
      {pPar1, pParSprites[1], 300, 50, 60},
      {pPar2, pParSprites[0], 300, 50, 60},
      {pPar5, pParSprites[4], 40, 1, 2},
      {pPar6, pParSprites[4], 40, 1, 2},
  };
  for (const TemplateCase& c : kTemplates) {
    ASSERT_NE(c.tpl, nullptr);
    EXPECT_EQ(c.tpl->sprite, c.sprite);
    EXPECT_EQ(c.tpl->nEmission, c.emission);
    EXPECT_EQ(c.tpl->fSpeedMin, c.speed_min);
    EXPECT_EQ(c.tpl->fSpeedMax, c.speed_max);
    EXPECT_EQ(c.tpl->fLifetime, 0.5f);  // the rest is the file's
    EXPECT_EQ(c.tpl->fDirection, 1.25f);
  }

  // A second start changes nothing.
  hgeParticleManager* manager = pParticleManager;
  hgeSprite* sprite = pParSprites[4];
  EXPECT_TRUE(cParticleManager::Init());
  EXPECT_EQ(pParticleManager, manager);
  EXPECT_EQ(pParSprites[4], sprite);
  EXPECT_EQ(fake.attachCalls.size(), 1u);
  EXPECT_EQ(fake.FileLoadsOf("Particles/par1.psi"), 1);
}

TEST_F(ParticleManagerTest, AnUnreadableFileGivesAnInertTemplateAndALogLine) {
  struct FileCase {
    const char* what;
    bool present;
    std::string content;
  };
  // The truncated case keeps the first 40 characters of a valid file with emission 50, so a partly
  // read file must not leave its values in the template.
  const FileCase kCases[] = {
      {"missing", false, ""},
      {"damaged", true, "emission = lots\n"},
      {"empty", true, ""},
      {"truncated", true, WritePsi(StillBurst(50)).substr(0, 40)},
  };
  for (const FileCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // Init does nothing while a manager exists, so the previous case has to be released before new
    // files can be read.
    cParticleManager::ReleaseAtExit();
    fake.files.clear();
    fake.logs.clear();
    if (c.present)
      for (const char* f : kFiles) fake.AddFile(f, c.content);
    // Init succeeds even when none of the four files can be read.
    ASSERT_TRUE(cParticleManager::Init());
    for (const char* f : kFiles) {
      bool logged = false;
      for (const std::string& line : fake.logs)
        logged = logged || line.find(f) != std::string::npos;
      EXPECT_TRUE(logged) << f;
    }
    for (hgeParticleSystemInfo* tpl : {pPar1, pPar2, pPar5, pPar6}) {
      ASSERT_NE(tpl, nullptr);
      // Zero for pPar1 and pPar2 also shows that the emission of 300 is not applied after a failed
      // load.
      EXPECT_EQ(tpl->nEmission, 0) << "an unreadable puff must not emit";
      EXPECT_EQ(tpl->sprite, nullptr);
    }
    cParticleManager::Spawn(pPar1, 300, 300);
    cParticleManager::Spawn(pPar2, 300, 300);
    for (int i = 0; i < 5; ++i) cParticleManager::Update();
    EXPECT_TRUE(DrawnCentres().empty());
    EXPECT_EQ(pParticleManager->GetSystemCount(), 0);
  }
}

TEST_F(ParticleManagerTest, BurstsAreDrawnMovedByTheScroll) {
  AddFiles(StillBurst(100));
  ASSERT_TRUE(cParticleManager::Init());
  vScroll = hgeVector(-200, 0);
  cParticleManager::Update();  // the offset is taken at the update

  // Spawn takes world coordinates: x 600 with a scroll of -200 is drawn at 400, and y stays 250.
  ASSERT_NE(cParticleManager::Spawn(pPar5, 600, 250), nullptr);
  cParticleManager::Update();
  std::vector<std::pair<float, float>> drawn = DrawnCentres();
  ASSERT_FALSE(drawn.empty());
  for (const auto& c : drawn) {
    EXPECT_FLOAT_EQ(c.first, 400.0f);
    EXPECT_FLOAT_EQ(c.second, 250.0f);
  }

  // It stays at its world place while the view scrolls on.
  vScroll = hgeVector(-350, 40);
  // The same burst now moves on screen to 600 - 350 = 250 and 250 + 40 = 290.
  cParticleManager::Update();
  drawn = DrawnCentres();
  ASSERT_FALSE(drawn.empty());
  for (const auto& c : drawn) {
    EXPECT_FLOAT_EQ(c.first, 250.0f);
    EXPECT_FLOAT_EQ(c.second, 290.0f);
  }
}

TEST_F(ParticleManagerTest, BurstsBurnOutWhileTheWorldIsFrozen) {
  AddFiles(StillBurst(100));
  ASSERT_TRUE(cParticleManager::Init());
  bPause = true;
  bHelpOpen = true;
  cParticleManager::Spawn(pPar5, 100, 100);
  cParticleManager::Spawn(pPar6, 100, 100);
  cParticleManager::Update();
  // Both bursts are still alive after 0.1 s, so the zero count below comes from ageing and not
  // from a failed spawn.
  EXPECT_EQ(pParticleManager->GetSystemCount(), 2);
  for (int i = 0; i < 30; ++i) cParticleManager::Update();  // 0.5 s emitting, 2 s particles
  EXPECT_EQ(pParticleManager->GetSystemCount(), 0);
  EXPECT_TRUE(DrawnCentres().empty());
}

TEST_F(ParticleManagerTest, AfterQuitNothingUpdatesDrawsOrSpawns) {
  AddFiles(StillBurst(100));
  ASSERT_TRUE(cParticleManager::Init());
  // The pointer is read again after ReInit, so the template itself must outlive the manager and
  // its sprites.
  hgeParticleSystemInfo* kept = pPar5;  // a caller holding on to a template
  cParticleManager::Spawn(pPar5, 100, 100);
  cParticleManager::Update();
  fake.logs.clear();

  cParticleManager::ReInit();

  EXPECT_EQ(fake.logs, std::vector<std::string>{"cParticleManager::ReInit()"});
  EXPECT_EQ(pParticleManager, nullptr);
  for (hgeSprite* s : pParSprites) EXPECT_EQ(s, nullptr);
  cParticleManager::Update();
  fake.ClearDrawn();
  cParticleManager::Render();
  EXPECT_TRUE(fake.quads.empty());
  EXPECT_EQ(cParticleManager::Spawn(pPar1, 10, 10), nullptr);
  // With no manager Spawn returns null, even for a template pointer that was valid before the
  // release.
  EXPECT_EQ(cParticleManager::Spawn(kept, 10, 10), nullptr);
  // The template no longer names the deleted sprite.
  EXPECT_EQ(kept->sprite, nullptr);
  EXPECT_EQ(kept->nEmission, 0);

  cParticleManager::ReInit();  // twice is harmless
  EXPECT_EQ(pParticleManager, nullptr);
}

}  // namespace
