// The object manager's life cycle (the pools, level start and end), the
// world step and the scene. Placeholder stage: the life cycle is in its
// final order; the world step and the scene draw only what exists so far.
#include "world/obj_manager.h"

#include "engine/distortion_mesh.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/texture_manager.h"
#include "menus/splash.h"
#include "world/bonus.h"
#include "world/col_lin.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/fish.h"
#include "world/flag.h"
#include "world/help.h"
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

bool cObjManager::Init() {
  hge->System_Log("cObjManager::Init()");
  pWalls = new cPool<cStatic>(100);
  pFloras = new cPool<cStatic>(100);
  pFishes = new cPool<cFish>(100);
  pColLins = new cPool<cColLin>(100);
  pZhems = new cPool<cZhem>(100);
  pBonuses = new cPool<cBonus>(50);
  pPuzzlePieces = new cPool<cPuzzlePiece>(100);
  pEmitters = new cPool<cParticleEmitter>(MAX_EMITTERS);
  cColLin::Init();
  cFish::LoadRes(0);
  pSplash = new cSplash(4.0f, 0.5f, "Data/splash_tamvoril.jpg", "Data/splash_1.jpg", nullptr,
                        nullptr, nullptr);
  return true;
}

bool cObjManager::InitLevel(int level) {
  ReInitLevel();
  hge->System_Log("cObjManager::InitLevel(%i)", level);
  cHelp::LoadRes();
  if (level == 14 || level == 28) {
    cMan::InitLevel(level, 32000, 32000);
    cPuzzle::Init(level, 16, 96, 96);
  } else {
    cMan::InitLevel(level, 384, 100);
    cZhem::Init();
    cBonus::LoadRes();
    cFish::LoadRes(level);
  }
  cHelp::Show();
  return true;
}

void cObjManager::ReInitLevel() {
  hge->System_Log("cObjManager::ReInitLevel()");
  if (pWalls) {
    pWalls->ReleaseEach([](cStatic& s) { s.Release(); });
    pFloras->ReleaseEach([](cStatic& s) { s.Release(); });
    pEmitters->ReleaseEach([](cParticleEmitter& e) { e.Release(); });
    pZhems->ReleaseEach([](cZhem& z) { z.Release(); });
    pBonuses->ReleaseEach([](cBonus& b) { b.Release(); });
    pFishes->ReleaseEach([](cFish& f) { f.Release(); });
    pPuzzlePieces->ReleaseEach([](cPuzzlePiece& p) { p.Release(); });
    pColLins->ReleaseEach([](cColLin& c) { c.Release(); });
  }
  cPuzzle::FreeRes();
  cBonus::FreeRes();
  cZhem::ReInit();
  cFish::FreeRes(1);
  exitFlag.ReInit();
  cHelp::FreeRes();
}

void cObjManager::Update() {}
void cObjManager::Spawn() {}

void cObjManager::Render() {
  // The background picture and the sea floor strip (not on the level,
  // trophies and chapter screens), so the menus stand on their pictures.
  if (pBackground) pBackground->Render(0, 0);
  if (pFonSprites[0] && (nScreen < SCREEN_LEVELS || nScreen > SCREEN_CHAPTERS))
    for (float x = -400; x <= 2000; x += 800) pFonSprites[0]->Render(vScroll.x + x, 539);
  Global::RenderTemno(1);
  cGuiManager::Render();
  cHelp::Render();
  cParticleManager::Render();
  Global::RenderTemno(0);
  if (pSplash) pSplash->Render();
}
