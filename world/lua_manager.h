// The level-script host: one Lua state for the run.
#pragma once

class cLuaManager {
public:
  static bool Init();
  static void ReInit();
};
