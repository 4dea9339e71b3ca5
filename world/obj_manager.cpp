// Placeholder for the real object manager: an empty world; the scene is the
// GUI, the particle systems, the dark layers and the intro splash.
#include "world/obj_manager.h"

#include "engine/distortion_mesh.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/texture_manager.h"
#include "menus/splash.h"

int nLevel;

bool cObjManager::Init() {
  hge->System_Log("cObjManager::Init()");
  pSplash = new cSplash(4.0f, 0.5f, "Data/splash_tamvoril.jpg", "Data/splash_1.jpg", nullptr,
                        nullptr, nullptr);
  return true;
}

bool cObjManager::InitLevel(int level) {
  ReInitLevel();
  hge->System_Log("cObjManager::InitLevel(%i)", level);
  return true;
}

void cObjManager::ReInitLevel() { hge->System_Log("cObjManager::ReInitLevel()"); }

void cObjManager::Update() {}

void cObjManager::Render() {
  // Placeholder for the scene drawing: the background picture and the sea
  // floor strip (not on the level, trophies and chapter screens), so the
  // menus stand on their pictures until the real scene exists.
  if (pBackground) pBackground->Render(0, 0);
  if (pFonSprites[0] && (nScreen < SCREEN_LEVELS || nScreen > SCREEN_CHAPTERS))
    for (float x = -400; x <= 2000; x += 800) pFonSprites[0]->Render(vScroll.x + x, 539);
  Global::RenderTemno(1);
  cGuiManager::Render();
  cParticleManager::Render();
  Global::RenderTemno(0);
  if (pSplash) pSplash->Render();
}
