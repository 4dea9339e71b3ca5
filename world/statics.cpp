// Placeholder for walls and plants: nothing is placed.
#include "world/statics.h"

#include "world/obj_manager.h"

void cObjManager::AddStatic(float, float, int, bool, float, int, bool) {}

bool cStatic::Update() { return true; }
void cStatic::Render() {}
void cStatic::Release() {
  cPool<cStatic>* pool = bWall ? pWalls : pFloras;
  if (pool) pool->ReleaseRecord(this);
}
