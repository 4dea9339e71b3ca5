// Placeholder for the creatures: nothing is created; the class resources
// write their log lines so the level's log order is final.
#include "world/fish.h"

#include "frame/global.h"
#include "world/obj_manager.h"

HTEXTURE hFishTextures[kFishTextureSlots];
hgeParticleSystem* pSleepBubbles;

void cObjManager::AddFish(float, float, int, float, float) {}

bool cFish::Update() { return true; }
void cFish::Render() {}
void cFish::Release() {
  if (pFishes) pFishes->ReleaseRecord(this);
}

bool cFish::LoadRes(int) {
  hge->System_Log("cFish::LoadRes()");
  return true;
}
void cFish::FreeRes(int) { hge->System_Log("cFish::FreeRes(int L)"); }
HTEXTURE* cFish::GetTexture(int) { return nullptr; }
void cFish::KillAll(int) {
  if (pFishes) pFishes->ReleaseEach([](cFish& f) { f.Release(); });
}
