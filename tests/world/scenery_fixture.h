// The level's objects on the recording engine: the texture manager started on
// a complete set of pictures, the particle manager, the cursor and the widget
// pools, with the world pools the creators fill. Records are created through
// the creators, advanced as the world update advances them (the pool walk,
// releasing what returns false) and drawn into the fake's quad list.
#pragma once

#include <string>
#include <vector>

#include "engine/random.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "tests/frame/graphics_fake.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/flag.h"
#include "world/obj_manager.h"
#include "world/pearl_shell.h"
#include "world/puzzle.h"
#include "world/statics.h"

class SceneryTest : public GraphicsTest {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    StartTextures();
    fake.AddPicture("Data/Cursors/cursor_1.dds", 512, 64);
    ASSERT_TRUE(cParticleManager::Init());
    cCursor::LoadRes();
    ASSERT_TRUE(cGuiManager::Init());
    // The world pools as cObjManager::Init makes them, once for the process.
    if (!pWalls) {
      pWalls = new cPool<cStatic>(100);
      pFloras = new cPool<cStatic>(100);
      pZhems = new cPool<cZhem>(100);
      pEmitters = new cPool<cParticleEmitter>(MAX_EMITTERS);
    }
    ReleaseObjects();
    nLevel = 1;
    nScreen = SCREEN_GAME;
    bPause = bStatActive = false;
    vScroll = hgeVector(0, 0);
    vWorld = hgeVector(1600, 300);
    fDeltaTime = 0.01f;
    fMouseX = fMouseY = -5000;
    PlaceDiver(-3000, -3000);
    nManMaxSpeed = 150;
    fManSpeed = 0;
    vManDir = hgeVector(1, 0);
    vManMax = hgeVector(2000, 600);
    nScore = 0;
    fCombo = fComboSpeed = 0;
    nPerlCount = 0;
    nNadoSobrat = 10;
    fSolvedTime = 0;
    fake.ClearDrawn();
  }
  void TearDown() override {
    ReleaseObjects();
    exitFlag.ReInit();
    exitFlag.vPos = hgeVector(0, 0);
    cGuiManager::Clear();
    cGuiManager::Update();
    cGuiManager::ReInit();
    nLevel = 0;
    nScreen = SCREEN_MAIN;
    bPause = bStatActive = false;
    vScroll = hgeVector(0, 0);
    fSolvedTime = 0;
    GraphicsTest::TearDown();
  }

  // The level teardown's walk of the four pools.
  static void ReleaseObjects() {
    pWalls->ReleaseEach([](cStatic& s) { s.Release(); });
    pFloras->ReleaseEach([](cStatic& s) { s.Release(); });
    pEmitters->ReleaseEach([](cParticleEmitter& e) { e.Release(); });
    pZhems->ReleaseEach([](cZhem& z) { z.Release(); });
  }

  static void PlaceDiver(float x, float y) { vManPos = hgeVector(x, y); }

  // One world step of a pool: Update on every record, Release on a false.
  template <class T>
  static void UpdatePool(cPool<T>* pool) {
    pool->Walk([](T& r) { return r.Update(); }, [](T& r) { r.Release(); });
  }
  template <class T>
  static void UpdatePool(cPool<T>* pool, int frames) {
    for (int i = 0; i < frames; ++i) UpdatePool(pool);
  }
  // Frames of `fDeltaTime` that make up `seconds`, rounded.
  static int Frames(float seconds) { return static_cast<int>(seconds / fDeltaTime + 0.5f); }

  template <class T>
  static std::vector<T*> Records(cPool<T>* pool) {
    std::vector<T*> out;
    pool->ForEach([&](T& r) { out.push_back(&r); });
    return out;
  }

  // Quads drawn with a picture since the last ClearDrawn.
  std::vector<hgeQuad> QuadsOn(const std::string& picture) const { return fake.QuadsOn(fake.HandleOf(picture)); }

  static float CentreX(const hgeQuad& q) { return (q.v[0].x + q.v[2].x) / 2; }
  static float CentreY(const hgeQuad& q) { return (q.v[0].y + q.v[2].y) / 2; }
  static float Width(const hgeQuad& q) { return q.v[1].x - q.v[0].x; }

  // The live floating texts' strings, newest first.
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    pTexts->ForEach([&](cGuiText& t) { out.push_back(t.szText); });
    return out;
  }

  // Random draws from the engine's own generator, seeded.
  void UseSeededRandom(uint64_t seed) {
    rng_.Seed(seed);
    fake.randomInt = [this](int a, int b) { return rng_.Int(a, b); };
    fake.randomFloat = [this](float a, float b) { return rng_.Float(a, b); };
  }

private:
  RandomGenerator rng_;
};
