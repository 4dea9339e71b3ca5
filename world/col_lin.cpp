// Placeholder for the collision lines: nothing is placed.
#include "world/col_lin.h"

#include "frame/global.h"
#include "world/obj_manager.h"

void cObjManager::AddColLin(int, int, int, int) {}

void cColLin::Init() { hge->System_Log("cColLin::Init()"); }
void cColLin::Render() {}
void cColLin::Release() {
  if (pColLins) pColLins->ReleaseRecord(this);
}
