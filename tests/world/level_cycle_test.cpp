// The world's level life cycle: the order of a level start and end in the
// log, every pool empty after the end, a restart from any state, and the
// lost level ending the world step at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/particle.h"
#include "frame/texture_manager.h"
#include "world/emitters.h"
#include "world/fish.h"
#include "world/pearl_shell.h"
#include "tests/world/world_fixture.h"
#include "world/statics.h"

namespace {

class LevelCycleTest : public WorldTest {
protected:
  // The log from the first line equal to `from`.
  std::vector<std::string> LogFrom(const std::string& from) {
    std::vector<std::string> lines;
    bool on = false;
    for (const std::string& l : fake.logs) {
      on = on || l == from;
      if (on) lines.push_back(l);
    }
    return lines;
  }
  static bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
    size_t at = 0;
    for (const std::string& w : want) {
      while (at < lines.size() && lines[at] != w) ++at;
      if (at == lines.size()) return false;
      ++at;
    }
    return true;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
  }
  void PlaceSome() {
    cObjManager::AddColLin(0, 0, 100, 0);
    cObjManager::AddColLin(0, 0, 0, 100);
    cStatic* wall = pWalls->TakeRecord();
    wall->bWall = true;
    cStatic* plant = pFloras->TakeRecord();
    plant->bWall = false;
  }
};

TEST_F(LevelCycleTest, ALevelStartTearsDownFirstThenBuildsTheDiverLevel) {
  fake.logs.clear();
  StartLevel(3);
  const std::vector<std::string> log = LogFrom("cObjManager::ReInitLevel()");
  EXPECT_TRUE(InOrder(log, {"cObjManager::ReInitLevel()", "cBonus::FreeRes()", "cZhem::ReInit()",
                            "cFish::FreeRes(int L)", "cObjManager::InitLevel(3)", "cZhem::Init()",
                            "cBonus::LoadRes()", "cFish::LoadRes()"}));
  EXPECT_TRUE(bManActive);
  EXPECT_EQ(vManPos, hgeVector(384, 100));
}

TEST_F(LevelCycleTest, APuzzleLevelHasNoDiverAndLoadsNoCreatureOrBonusPictures) {
  fTimeAkula = 5.0f;
  fake.logs.clear();
  StartLevel(14);
  const std::vector<std::string> log = LogFrom("cObjManager::InitLevel(14)");
  EXPECT_EQ(Count(log, "cZhem::Init()"), 0);
  EXPECT_EQ(Count(log, "cBonus::LoadRes()"), 0);
  EXPECT_EQ(Count(log, "cFish::LoadRes()"), 0);
  EXPECT_FALSE(bManActive);
  EXPECT_EQ(vManPos, hgeVector(32000, 32000));
  EXPECT_FLOAT_EQ(fTimeTropicFish, 1.0f);
  EXPECT_FLOAT_EQ(fTimeAkula, 5.0f) << "the other timers keep their values there";
}

TEST_F(LevelCycleTest, TheLevelEndEmptiesEveryPoolAndARestartStartsFromNothing) {
  StartLevel(2);
  PlaceSome();
  ASSERT_EQ(pColLins->Active(), 2);
  cObjManager::ReInitLevel();
  EXPECT_EQ(pWalls->Active(), 0);
  EXPECT_EQ(pFloras->Active(), 0);
  EXPECT_EQ(pColLins->Active(), 0);
  EXPECT_EQ(pEmitters->Active(), 0);
  EXPECT_EQ(pZhems->Active(), 0);
  EXPECT_EQ(pBonuses->Active(), 0);
  EXPECT_EQ(pFishes->Active(), 0);
  EXPECT_EQ(pPuzzlePieces->Active(), 0);
  EXPECT_TRUE(pColLins->Consistent() && pWalls->Consistent() && pFloras->Consistent());

  // A restart in the middle of a level also starts from an empty world.
  PlaceSome();
  fTimeEzh = 0.3f;
  StartLevel(2);
  EXPECT_EQ(pColLins->Active(), 0);
  EXPECT_EQ(pWalls->Active(), 0);
  EXPECT_FLOAT_EQ(fTimeEzh, 1.0f);
}

// What the pools hold, as text: every line's ends, every shell's place and
// kind, every emitter's place and kind, newest first.
std::string WorldContents() {
  std::string text;
  char buf[96];
  pColLins->ForEach([&](cColLin& l) {
    std::snprintf(buf, sizeof buf, "line %g,%g-%g,%g;", l.vStart.x, l.vStart.y, l.vEnd.x, l.vEnd.y);
    text += buf;
  });
  pZhems->ForEach([&](cZhem& z) {
    std::snprintf(buf, sizeof buf, "shell %g,%g %d;", z.fX, z.fY, z.nKind);
    text += buf;
  });
  pEmitters->ForEach([&](cParticleEmitter& e) {
    std::snprintf(buf, sizeof buf, "emitter %g,%g %d;", e.vPos.x, e.vPos.y, e.nKind);
    text += buf;
  });
  return text;
}

TEST_F(LevelCycleTest, ARestartPlacesTheSameObjectsAgain) {
  fake.AddFile("Maps/MAP2.lua",
               "ColLin(0, 200, 100, 200)\nColLin(300, 300, 300, 500)\nZhem(100, 540, 1)\n"
               "Zhem(400, 540, 3)\nParticles(200, 590, 1)\nFlag(900, 470)\n");
  StartLevel(2);
  const std::string first = WorldContents();
  EXPECT_EQ(first,
            "line 300,300-300,500;line 0,200-100,200;shell 400,540 3;shell 100,540 1;"
            "emitter 200,590 1;");
  // Played a while, with objects added and the world moved on, then restarted.
  WorldFrames(100);
  cObjManager::AddColLin(5, 5, 50, 50);
  StartLevel(2);
  EXPECT_EQ(WorldContents(), first);
  // Through the frame's own level end and start.
  Global::ReInitLevel();
  EXPECT_EQ(WorldContents(), "");
  Global::InitLevel(2);
  EXPECT_EQ(WorldContents(), first);
}

TEST_F(LevelCycleTest, StartUpMakesEveryPoolOnceAndKeepsALiveSplash) {
  EXPECT_EQ(pWalls->Capacity(), 100);
  EXPECT_EQ(pFloras->Capacity(), 100);
  EXPECT_EQ(pFishes->Capacity(), 100);
  EXPECT_EQ(pColLins->Capacity(), 100);
  EXPECT_EQ(pZhems->Capacity(), 100);
  EXPECT_EQ(pBonuses->Capacity(), 50);
  EXPECT_EQ(pPuzzlePieces->Capacity(), 100);
  EXPECT_EQ(pEmitters->Capacity(), 100);
  cSplash* splash = new cSplash(4.0f, 0.5f, "a.jpg", nullptr, nullptr, nullptr, nullptr);
  pSplash = splash;
  cPool<cStatic>* walls = pWalls;
  cObjManager::Init();
  EXPECT_EQ(pSplash, splash) << "a second start-up must not replace the live sequence";
  EXPECT_EQ(pWalls, walls);
  delete pSplash;
  pSplash = nullptr;
}

TEST_F(LevelCycleTest, TheLoseFrameEndsTheWorldStepRightAfterTheDiver) {
  // The octopuses' bubbles are stepped right after the diver: whether they
  // aged shows whether the rest of the world step ran.
  // The level owns them once it runs: its end deletes them.
  StartLevel(2);
  hgeParticleSystemInfo info;
  info.fLifetime = -1;
  hgeParticleSystem* bubbles = new hgeParticleSystem(&info);
  bubbles->Fire();
  pSleepBubbles = bubbles;
  pFishes->TakeRecord()->nKind = 0;  // any live record will do; one of no kind does nothing
  cObjManager::Update();
  const float age = bubbles->GetAge();
  EXPECT_GT(age, 0) << "an ordinary step reaches them";
  fLife = 0.5f;
  fVozduh = 0;
  cObjManager::Update();
  ASSERT_TRUE(bPause);
  EXPECT_FLOAT_EQ(bubbles->GetAge(), age) << "nothing after the lost diver runs";
}

TEST_F(LevelCycleTest, ThroughTheFramesLevelStartAndEnd) {
  // The level start the menus make, the frame's own teardown, and a restart.
  fake.logs.clear();
  nLevel = 2;
  Global::InitLevel(2);
  PlaceSome();
  Global::ReInitLevel();
  EXPECT_EQ(pColLins->Active(), 0);
  EXPECT_EQ(pWalls->Active(), 0);
  Global::InitLevel(2);
  EXPECT_TRUE(InOrder(fake.logs, {"cTextureManager::InitLevel(2)", "cObjManager::ReInitLevel()",
                                  "cObjManager::InitLevel(2)", "cObjManager::ReInitLevel()",
                                  "cObjManager::ReInitLevel()", "cObjManager::InitLevel(2)"}));
  EXPECT_EQ(nScreen, SCREEN_GAME);
  EXPECT_TRUE(cGuiManager::ButtonExists(BTN_GAME_MENU));
}

}  // namespace
