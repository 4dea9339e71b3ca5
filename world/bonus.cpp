// Placeholder for the bonuses: nothing is created; the class resources
// write their log lines so the level's log order is final.
#include "world/bonus.h"

#include "frame/global.h"
#include "world/obj_manager.h"

HTEXTURE hBonusTextures[5];
hgeSprite* pBonusSprites[5];

void cObjManager::AddBonus(float, float, int) {}

bool cBonus::Update() { return true; }
void cBonus::Render() {}
void cBonus::Release() {
  if (pBonuses) pBonuses->ReleaseRecord(this);
}

bool cBonus::LoadRes() {
  hge->System_Log("cBonus::LoadRes()");
  return true;
}
void cBonus::FreeRes() { hge->System_Log("cBonus::FreeRes()"); }
