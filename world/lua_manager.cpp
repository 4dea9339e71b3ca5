// Placeholder for the real level-script host: runs no scripts.
#include "world/lua_manager.h"

#include "frame/global.h"

bool cLuaManager::Init() {
  hge->System_Log("cLuaManager::Init()");
  return true;
}

void cLuaManager::ReInit() { hge->System_Log("cLuaManager::ReInit()"); }
