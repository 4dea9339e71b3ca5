// The object manager's life cycle (the pools, level start and end) and the
// world step. The spawner is in spawner.cpp, the drawing in scene.cpp.
#include "world/obj_manager.h"

#include <cmath>

#include "engine/distortion_mesh.h"
#include "engine/particle.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/level.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "menus/splash.h"
#include "world/bonus.h"
#include "world/col_lin.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/fish.h"
#include "world/flag.h"
#include "world/help.h"
#include "world/lua_manager.h"
#include "world/pearl_shell.h"
#include "world/puzzle.h"
#include "world/statics.h"

int nLevel;

cPool<cStatic>* pWalls;
cPool<cStatic>* pFloras;
cPool<cFish>* pFishes;
cPool<cColLin>* pColLins;
cPool<cZhem>* pZhems;
cPool<cBonus>* pBonuses;
cPool<cPuzzlePiece>* pPuzzlePieces;
cPool<cParticleEmitter>* pEmitters;
hgeSprite* pLogo;

float fTimeTropicFish, fTimeGoldFish, fTimeAkula, fTimeMeduza, fTimeEzh, fTimeBonus;

namespace {

HTEXTURE hLogo;
float fWaveTime;  // never reset: the waves go on from level to level

void MakePools() {
  pWalls = new cPool<cStatic>(100);
  pFloras = new cPool<cStatic>(100);
  pFishes = new cPool<cFish>(100);
  pColLins = new cPool<cColLin>(100);
  pZhems = new cPool<cZhem>(100);
  pBonuses = new cPool<cBonus>(50);
  pPuzzlePieces = new cPool<cPuzzlePiece>(100);
  pEmitters = new cPool<cParticleEmitter>(MAX_EMITTERS);
}

void LoadLogo() {
  hLogo = hge->Texture_Load("Data/logo2.png");
  const float w = static_cast<float>(hge->Texture_GetWidth(hLogo, true));
  const float h = static_cast<float>(hge->Texture_GetHeight(hLogo, true));
  pLogo = new hgeSprite(hLogo, 0, 0, w, h);
  pLogo->SetHotSpot(w, h);
}

template <class T>
void ReleaseAll(cPool<T>* pool) {
  if (pool) pool->ReleaseEach([](T& rec) { rec.Release(); });
}

// Step 1 of the world step: the lower third of the background sways.
void MoveWaves() {
  if (!pBackground) return;
  if (nLevel == 0 && ScreenHasOwnPicture(nScreen)) return;
  const float amplitude = nLevel > 0 ? 15.0f : 5.0f;
  fWaveTime += fDeltaTime;
  const int rows = pBackground->GetRows(), cols = pBackground->GetCols();
  for (int r = 20; r < rows; ++r) {
    const float dx = amplitude * std::cos(static_cast<float>(r / 2) + fWaveTime);
    for (int c = 1; c < cols - 1; ++c) pBackground->SetDisplacement(c, r, dx, 0, HGEDISP_NODE);
  }
}

void UpdateDiver() {
  if (nLevel > 0) cMan::Update();
}

void UpdateSleepBubbles() {
  if (pFishes && pFishes->Active() > 0 && pSleepBubbles) pSleepBubbles->Update(fDeltaTime);
}

template <class T>
void WalkPool(cPool<T>* pool) {
  if (pool) pool->Walk([](T& rec) { return rec.Update(); }, [](T& rec) { rec.Release(); });
}

void UpdateFishes() { WalkPool(pFishes); }
void UpdatePlants() { WalkPool(pFloras); }
void UpdateFlag() { exitFlag.Update(); }
void UpdateShells() { WalkPool(pZhems); }
void UpdateBonuses() { WalkPool(pBonuses); }
void UpdateEmitters() { WalkPool(pEmitters); }
void UpdatePuzzle() {
  if (!IsPuzzleLevel(nLevel)) return;
  WalkPool(pPuzzlePieces);
  cPuzzle::Update();
}

// The world step, in its order.
void (*const kUpdateSteps[])() = {
    MoveWaves,  cObjManager::Spawn, UpdateDiver,   UpdateSleepBubbles, UpdateFishes, UpdatePlants,
    UpdateFlag, UpdateShells,       UpdateBonuses, UpdateEmitters,     UpdatePuzzle,
};

}  // namespace

bool cObjManager::Init() {
  hge->System_Log("cObjManager::Init()");
  if (!pWalls) MakePools();
  cColLin::Init();
  cFish::LoadRes(0);
  // A live sequence is never replaced: its pictures would be lost.
  if (!pSplash)
    pSplash = new cSplash(4.0f, 0.5f, "Data/splash_tamvoril.jpg", "Data/splash_1.jpg", nullptr,
                          nullptr, nullptr);
  if (!pLogo) LoadLogo();
  return true;
}

void cObjManager::ReleaseAtExit() {
  ReInitLevel();
  delete pSplash;
  pSplash = nullptr;
  delete pLogo;
  pLogo = nullptr;
  if (hLogo) hge->Texture_Free(hLogo);
  hLogo = 0;
  delete pWalls;
  delete pFloras;
  delete pFishes;
  delete pColLins;
  delete pZhems;
  delete pBonuses;
  delete pPuzzlePieces;
  delete pEmitters;
  pWalls = pFloras = nullptr;
  pFishes = nullptr;
  pColLins = nullptr;
  pZhems = nullptr;
  pBonuses = nullptr;
  pPuzzlePieces = nullptr;
  pEmitters = nullptr;
}

bool cObjManager::InitLevel(int level) {
  ReInitLevel();
  hge->System_Log("cObjManager::InitLevel(%i)", level);
  fTimeTropicFish = 1.0f;
  cHelp::LoadRes();
  if (IsPuzzleLevel(level)) {
    cMan::InitLevel(level, 32000, 32000);
    cPuzzle::Init(level, 16, 96, 96);
  } else {
    fTimeGoldFish = fTimeAkula = fTimeMeduza = fTimeEzh = fTimeBonus = 1.0f;
    cMan::InitLevel(level, 384, 100);
    cZhem::Init();
    cBonus::LoadRes();
    cFish::LoadRes(level);
  }
  // The script fills the pools; a missing or failing one leaves what it
  // placed, silently.
  cLuaManager::RunLevel(level);
  cSoundManager::PlaySound("Sounds/LevelIntro.ogg");
  cHelp::Show();
  return true;
}

void cObjManager::ReInitLevel() {
  hge->System_Log("cObjManager::ReInitLevel()");
  ReleaseAll(pWalls);
  ReleaseAll(pFloras);
  ReleaseAll(pEmitters);
  ReleaseAll(pZhems);
  ReleaseAll(pBonuses);
  ReleaseAll(pFishes);
  ReleaseAll(pPuzzlePieces);
  ReleaseAll(pColLins);
  cPuzzle::FreeRes();
  cBonus::FreeRes();
  cZhem::ReInit();
  cFish::FreeRes(1);
  exitFlag.ReInit();
  cHelp::FreeRes();
}

void cObjManager::Update() {
  // A step that ends the level (the lose panel, the win) pauses the world:
  // nothing after it may still change the level's result or score.
  for (void (*step)() : kUpdateSteps) {
    step();
    if (bPause) return;
  }
}
