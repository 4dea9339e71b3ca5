// Placeholder for the shells and chests: nothing is placed.
#include "world/pearl_shell.h"

#include "frame/global.h"
#include "world/obj_manager.h"

void cObjManager::AddZhem(float, float, int) {}

bool cZhem::Update() { return true; }
void cZhem::Render() {}
void cZhem::Release() {
  if (pZhems) pZhems->ReleaseRecord(this);
}

bool cZhem::Init() {
  hge->System_Log("cZhem::Init()");
  return true;
}
void cZhem::ReInit() { hge->System_Log("cZhem::ReInit()"); }
