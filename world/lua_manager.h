// The level-script host: one Lua state for the run, the eight functions the
// level scripts build a level with, and the sandbox the scripts run in.
#pragma once

#include <cstddef>

#include "engine/hge.h"

struct lua_State;

// The one state; null before cLuaManager::Init and after ReInit.
extern lua_State* pLuaState;

// What the eight script functions create through: the object manager's
// creators and the exit flag, unless a test puts its own in.
struct cLuaCreators {
  void (*AddStatic)(float x, float y, int kind, bool wall, float scale, int angleDeg, bool flip);
  void (*AddColLin)(int x1, int y1, int x2, int y2);
  void (*AddParticleEmitter)(float x, float y, int kind, DWORD color, int extra);
  void (*AddFish)(float x, float y, int kind, float dirX, float dirY);
  void (*AddZhem)(float x, float y, int kind);
  void (*PlaceFlag)(int x, int y);
};

// What one run of a script may use before it is stopped like a failing
// script. The game runs with these values; tests may lower them.
struct cLuaLimits {
  // VM instructions, plus the work done for the script outside the VM
  // (memory it takes, pattern matching, moving table elements).
  long long nInstructions = 100000000;
  size_t nBytes = size_t(64) << 20;  // all the state holds, globals of earlier levels included
  double fSeconds = 5.0;             // wall-clock time, for work that no count sees
};

class cLuaManager {
public:
  static bool Init();
  static void ReInit();
  // Runs "Maps/MAP<level>.lua" for the levels 1 to 28; any other number runs
  // nothing. A script that is missing or fails keeps what it placed before.
  static void RunLevel(int level);
  // Runs the bytes as a level script; `name` names it in the log. False when
  // it could not be loaded or failed while running.
  static bool RunChunk(const char* bytes, size_t size, const char* name);

  static void SetCreators(const cLuaCreators* creators);  // null: the game's own
  static void SetLimits(const cLuaLimits& limits);
};
