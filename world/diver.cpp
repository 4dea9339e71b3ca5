// Placeholder for the real diver: loads nothing and stands still.
#include "world/diver.h"

#include "frame/global.h"

float fManSpeed;

bool cMan::LoadRes(int) {
  hge->System_Log("cMan::LoadRes()");
  return true;
}
