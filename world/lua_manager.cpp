// The level-script host. One Lua state serves the whole run, so a global
// that one level's script sets is still there for the next one.
//
// Level scripts are loose files that anyone can edit or swap, so they run in
// a sandbox: the base, string, table and math libraries and the harmless part
// of os only; no precompiled chunk (Lua 5.1 cannot check bytecode); and each
// run has a budget of work, a memory cap and a time limit. A script that
// breaks any of these ends like one with an error: the level keeps what it
// placed, the player is told nothing and the log gets one line.
#include "world/lua_manager.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <sys/resource.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/global.h"
#include "world/flag.h"
#include "world/lua_patterns.h"
#include "world/obj_manager.h"

lua_State* pLuaState = nullptr;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHookStep = 100;               // instructions between two looks at the limits
constexpr size_t kPrintedPerRun = 64 << 10;  // what print may write in one run
constexpr size_t kLogText = 200;

const char kPrecompiled[] = "precompiled chunks are refused";
const char kOverBudget[] = "ran past its instruction budget";
const char kOverTime[] = "ran past its time limit";
const char kOutOfMemory[] = "ran out of memory";

void PlaceExitFlag(int x, int y) { exitFlag.Init(x, y); }

const cLuaCreators kGameCreators = {cObjManager::AddStatic, cObjManager::AddColLin, cObjManager::AddParticleEmitter,
                                    cObjManager::AddFish,   cObjManager::AddZhem,   PlaceExitFlag};
const cLuaCreators* pCreators = &kGameCreators;
cLuaLimits limits;

int nEnvRef = LUA_NOREF;     // the sandbox's globals, in the registry
size_t nStackAllowance = 0;  // C stack a run may use below its start
size_t nMemory = 0;          // bytes the state holds

// The script now running. Outside a run nothing is charged or refused: the
// host's own work (building the sandbox, collecting after a run, closing)
// must never fail half-way.
struct Run {
  bool bActive = false;
  long long nUsed = 0;
  const char* szStop = nullptr;  // why the run was stopped, or null
  Clock::time_point deadline;
  uintptr_t nStackBase = 0;
  size_t nPrinted = 0;
  unsigned nGrowths = 0;
};
Run run;

// --- Limits -------------------------------------------------------------

bool OverLimits() {
  if (run.szStop) return true;
  if (run.nUsed > limits.nInstructions)
    run.szStop = kOverBudget;
  else if (Clock::now() > run.deadline)
    run.szStop = kOverTime;
  return run.szStop != nullptr;
}

void CountHook(lua_State* L, lua_Debug*) {
  if (!run.bActive) return;
  run.nUsed += lua_gethookcount(L);  // coroutines inherit the hook of the thread that made them
  if (!OverLimits()) return;
  // From now on every instruction of this thread fails, so a script that
  // catches the error cannot go on: each pcall it hides behind unwinds in turn.
  if (lua_gethookcount(L) != 1) lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  luaL_error(L, "%s", run.szStop);
}

// Growth is refused past the cap and once the run is stopped, so a library
// function that loops without returning to the VM fails at its next
// allocation. Memory costs work too: copying a long string is one instruction.
bool MayGrow(size_t bytes) {
  if (run.szStop) return false;
  if (nMemory + bytes > limits.nBytes) return false;
  run.nUsed += static_cast<long long>(bytes / 16) + 1;
  if (run.nUsed > limits.nInstructions || (++run.nGrowths & 255) == 0) return !OverLimits();
  return true;
}

void* Allocate(void*, void* block, size_t oldSize, size_t newSize) {
  if (newSize == 0) {
    std::free(block);
    nMemory -= oldSize;
    return nullptr;
  }
  if (run.bActive && newSize > oldSize && !MayGrow(newSize - oldSize)) return nullptr;
  void* moved = std::realloc(block, newSize);
  if (!moved) return nullptr;
  nMemory = nMemory - oldSize + newSize;
  return moved;
}

int Panic(lua_State* L) {
  // Only an error outside every protected call gets here; the host makes none.
  const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "?";
  std::fprintf(stderr, "Lua panic: %s\n", text);
  return 0;
}

// --- Replacements in the libraries --------------------------------------

int LoadResult(lua_State* L, int status) {
  if (status == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;  // nil and the message
}

int Refused(lua_State* L) {
  lua_pushnil(L);
  lua_pushstring(L, kPrecompiled);
  return 2;
}

bool Precompiled(const char* bytes, size_t size) { return size > 0 && bytes[0] == LUA_SIGNATURE[0]; }

int SandboxLoadString(lua_State* L) {
  size_t size;
  const char* text = luaL_checklstring(L, 1, &size);
  const char* name = luaL_optstring(L, 2, text);
  if (Precompiled(text, size)) return Refused(L);
  return LoadResult(L, luaL_loadbuffer(L, text, size, name));
}

struct PieceReader {
  bool bStarted = false;
  bool bPrecompiled = false;
};

// Calls load's function for the next piece; slot 3 keeps the piece alive
// while Lua reads it. A first piece that starts a precompiled chunk ends the
// input at once.
const char* ReadPiece(lua_State* L, void* data, size_t* size) {
  PieceReader* reader = static_cast<PieceReader*>(data);
  luaL_checkstack(L, 2, "too many nested functions");
  lua_pushvalue(L, 1);
  lua_call(L, 0, 1);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    *size = 0;
    return nullptr;
  }
  if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
  lua_replace(L, 3);
  const char* piece = lua_tolstring(L, 3, size);
  if (!reader->bStarted) {
    reader->bStarted = true;
    if (Precompiled(piece, *size)) {
      reader->bPrecompiled = true;
      *size = 0;
      return nullptr;
    }
  }
  return piece;
}

int SandboxLoad(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const char* name = luaL_optstring(L, 2, "=(load)");
  lua_settop(L, 3);
  PieceReader reader;
  const int status = lua_load(L, ReadPiece, &reader, name);
  if (reader.bPrecompiled) return Refused(L);
  return LoadResult(L, status);
}

// The collector's settings stay the host's: a script that stopped it, or
// made it sweep at every allocation, would slow or break every later level.
// A full collection is work outside the VM and is charged as such.
int SandboxCollectGarbage(lua_State* L) {
  static const char* const kOptions[] = {"stop", "restart", "collect", "count", "step", "setpause", "setstepmul", nullptr};
  switch (luaL_checkoption(L, 1, "collect", kOptions)) {
    case 2:
      ChargeScriptWork(L, static_cast<long long>(nMemory / 16));
      lua_gc(L, LUA_GCCOLLECT, 0);
      lua_pushinteger(L, 0);
      return 1;
    case 3:
      lua_pushnumber(L, lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0) / 1024.0);
      return 1;
    case 4:
      ChargeScriptWork(L, static_cast<long long>(nMemory / 16));
      lua_pushboolean(L, lua_gc(L, LUA_GCSTEP, luaL_optint(L, 2, 0)));
      return 1;
    default:
      lua_pushinteger(L, 0);
      return 1;
  }
}

void Print(const char* text, size_t size) {
  if (run.nPrinted >= kPrintedPerRun) return;
  const size_t room = kPrintedPerRun - run.nPrinted;
  std::fwrite(text, 1, size < room ? size : room, stdout);
  run.nPrinted += size;
}

// print as Lua's own, but a run writes at most kPrintedPerRun bytes: one
// call can print a 60 MB string, and a loop can repeat it for ever.
int SandboxPrint(lua_State* L) {
  const int n = lua_gettop(L);
  lua_getglobal(L, "tostring");
  for (int i = 1; i <= n; ++i) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    size_t size;
    const char* text = lua_tolstring(L, -1, &size);
    if (!text) return luaL_error(L, "'tostring' must return a string to 'print'");
    if (i > 1) Print("\t", 1);
    Print(text, size);
    lua_pop(L, 1);
  }
  Print("\n", 1);
  return 0;
}

void CallOriginal(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
}

// Lua's own rep loops once per copy, even of an empty string, and asks for
// memory only as the result grows.
int SandboxRep(lua_State* L) {
  size_t size;
  luaL_checklstring(L, 1, &size);
  const lua_Number times = luaL_checknumber(L, 2);
  if (size == 0 || !(times >= 1)) {
    lua_pushliteral(L, "");
    return 1;
  }
  if (times * static_cast<lua_Number>(size) > static_cast<lua_Number>(limits.nBytes))
    return luaL_error(L, "resulting string too large");
  lua_settop(L, 2);
  CallOriginal(L);
  return lua_gettop(L);
}

// Inserting at a position far below 1 moves every index down to it, one by
// one, inside one call: billions of moves for a position like -2^31.
int SandboxInsert(lua_State* L) {
  if (lua_gettop(L) == 3) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const long long end = static_cast<long long>(lua_objlen(L, 1)) + 1;
    const long long pos = luaL_checkint(L, 2);
    if (pos < end) ChargeScriptWork(L, end - pos);
  }
  CallOriginal(L);
  return lua_gettop(L);
}

void Replace(lua_State* L, const char* name, lua_CFunction function, bool keepOriginal) {
  if (keepOriginal) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, function, 1);
  } else {
    lua_pushcfunction(L, function);
  }
  lua_setfield(L, -2, name);
}

void Remove(lua_State* L, const char* const* names) {
  for (; *names; ++names) {
    lua_pushnil(L);
    lua_setfield(L, -2, *names);
  }
}

// --- The eight script functions -----------------------------------------

// A missing argument or one that is not a number (nor a string of one) is 0.
double Arg(lua_State* L, int i) { return lua_tonumber(L, i); }

float ArgFloat(lua_State* L, int i) {
  const double v = Arg(L, i);
  if (v > FLT_MAX) return INFINITY;
  if (v < -FLT_MAX) return -INFINITY;
  return static_cast<float>(v);
}

// Truncated toward zero, saturated at the ends of int; NaN is 0.
int ArgInt(lua_State* L, int i) {
  const double v = Arg(L, i);
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// No creator is given a place that is not a number.
bool Placeable(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

int Done(lua_State* L) {
  lua_pushnumber(L, 0);
  return 1;
}

void PlaceStatic(lua_State* L, bool wall) {
  const float x = ArgFloat(L, 1), y = ArgFloat(L, 2);
  if (Placeable(x, y)) pCreators->AddStatic(x, y, ArgInt(L, 3), wall, ArgFloat(L, 4), ArgInt(L, 5), ArgInt(L, 6) != 0);
}

int ScriptWall(lua_State* L) {
  PlaceStatic(L, true);
  return Done(L);
}

int ScriptFlora(lua_State* L) {
  PlaceStatic(L, false);
  return Done(L);
}

int ScriptColLin(lua_State* L) {
  pCreators->AddColLin(ArgInt(L, 1), ArgInt(L, 2), ArgInt(L, 3), ArgInt(L, 4));
  return Done(L);
}

int ScriptParticles(lua_State* L) {
  const float x = ArgFloat(L, 1), y = ArgFloat(L, 2);
  if (Placeable(x, y)) pCreators->AddParticleEmitter(x, y, ArgInt(L, 3), 0, 1);
  return Done(L);
}

// Murena and Octopus differ only in name: the kind alone decides the creature.
int ScriptFish(lua_State* L) {
  const float x = ArgFloat(L, 1), y = ArgFloat(L, 2);
  if (Placeable(x, y)) pCreators->AddFish(x, y, ArgInt(L, 3), 0.0f, 0.0f);
  return Done(L);
}

int ScriptZhem(lua_State* L) {
  const float x = ArgFloat(L, 1), y = ArgFloat(L, 2);
  if (Placeable(x, y)) pCreators->AddZhem(x, y, ArgInt(L, 3));
  return Done(L);
}

int ScriptFlag(lua_State* L) {
  pCreators->PlaceFlag(ArgInt(L, 1), ArgInt(L, 2));
  return Done(L);
}

// --- Building the sandbox -----------------------------------------------

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open) {
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

void TrimBase(lua_State* L) {
  static const char* const kGone[] = {"dofile", "loadfile", "newproxy", nullptr};
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  Remove(L, kGone);  // newproxy: a __gc of its userdata would run unhooked
  Replace(L, "load", SandboxLoad, false);
  Replace(L, "loadstring", SandboxLoadString, false);
  Replace(L, "collectgarbage", SandboxCollectGarbage, false);
  Replace(L, "print", SandboxPrint, false);
  lua_pop(L, 1);
}

void TrimString(lua_State* L) {
  static const char* const kGone[] = {"dump", nullptr};
  lua_getglobal(L, LUA_STRLIBNAME);
  Remove(L, kGone);
  Replace(L, "rep", SandboxRep, true);
  OpenScriptPatterns(L);
  lua_pop(L, 1);
}

void TrimTable(lua_State* L) {
  lua_getglobal(L, LUA_TABLIBNAME);
  Replace(L, "insert", SandboxInsert, true);
  lua_pop(L, 1);
}

void TrimOs(lua_State* L) {
  static const char* const kGone[] = {"execute", "exit", "getenv", "remove", "rename", "setlocale", "tmpname", nullptr};
  lua_getglobal(L, LUA_OSLIBNAME);
  Remove(L, kGone);
  lua_pop(L, 1);
}

int BuildSandbox(lua_State* L) {
  OpenLibrary(L, "", luaopen_base);
  OpenLibrary(L, LUA_TABLIBNAME, luaopen_table);
  OpenLibrary(L, LUA_STRLIBNAME, luaopen_string);
  OpenLibrary(L, LUA_MATHLIBNAME, luaopen_math);
  OpenLibrary(L, LUA_OSLIBNAME, luaopen_os);
  TrimBase(L);
  TrimString(L);
  TrimTable(L);
  TrimOs(L);
  lua_register(L, "Wall", ScriptWall);
  lua_register(L, "ColLin", ScriptColLin);
  lua_register(L, "Particles", ScriptParticles);
  lua_register(L, "Zhem", ScriptZhem);
  lua_register(L, "Flora", ScriptFlora);
  lua_register(L, "Murena", ScriptFish);
  lua_register(L, "Octopus", ScriptFish);
  lua_register(L, "Flag", ScriptFlag);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  nEnvRef = luaL_ref(L, LUA_REGISTRYINDEX);
  return 0;
}

// --- One run --------------------------------------------------------------

// A first line starting with '#' is skipped, as luaL_loadfile does; its line
// break stays, so line numbers in messages still match the file.
size_t CommentLineLength(const char* bytes, size_t size) {
  if (size == 0 || bytes[0] != '#') return 0;
  const void* end = std::memchr(bytes, '\n', size);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - bytes) : size;
}

void BeginRun(lua_State* L, uintptr_t stackBase) {
  run = Run();
  run.bActive = true;
  run.nStackBase = stackBase;
  run.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.fSeconds));
  lua_settop(L, 0);
  // The one environment, even if the last script made another the thread's.
  lua_rawgeti(L, LUA_REGISTRYINDEX, nEnvRef);
  lua_replace(L, LUA_GLOBALSINDEX);
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookStep);
}

int CollectAll(lua_State* L) {
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}

void EndRun(lua_State* L) {
  run.bActive = false;
  lua_settop(L, 0);
  // Whatever the script dropped goes now, not in the middle of the next
  // level; protected, as even a collection may ask for memory.
  lua_cpcall(L, CollectAll, nullptr);
  lua_settop(L, 0);
}

// One short line: control characters become '?', a long text is cut.
void LogFailure(const char* name, const char* text, size_t size) {
  if (!hge) return;
  char line[kLogText + 4];
  size_t n = 0;
  for (; n < size && n < kLogText; ++n) {
    const unsigned char c = static_cast<unsigned char>(text[n]);
    line[n] = (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  }
  if (n < size) std::memcpy(line + n, "...", 3), n += 3;
  line[n] = 0;
  const size_t nameSize = std::strlen(name);
  // Lua's messages start with the chunk's name and line already.
  if (std::strncmp(line, name, nameSize) == 0 && line[nameSize] == ':')
    hge->System_Log("Level script failed: %s", line);
  else
    hge->System_Log("Level script failed: %s: %s", name, line);
}

void LogFailure(const char* name, const char* text) { LogFailure(name, text, std::strlen(text)); }

// Reads the error without calling into the script (an error object's
// __tostring is script code) and without allocating.
void LogError(lua_State* L, const char* name, int status) {
  if (run.szStop) return LogFailure(name, run.szStop);
  if (status == LUA_ERRMEM) return LogFailure(name, kOutOfMemory);
  char text[64];
  switch (lua_type(L, -1)) {
    case LUA_TSTRING: {
      size_t size;
      const char* message = lua_tolstring(L, -1, &size);
      return LogFailure(name, message, size);
    }
    case LUA_TNUMBER:
      std::snprintf(text, sizeof text, "%.14g", lua_tonumber(L, -1));
      return LogFailure(name, text);
    default:
      std::snprintf(text, sizeof text, "error object is a %s value", luaL_typename(L, -1));
      return LogFailure(name, text);
  }
}

// Half the thread's stack, at most 4 MB. Lua's own C calls, capped at 200
// levels, need about 2 MB of it; our pattern matcher is held to the rest.
size_t StackAllowance() {
  size_t stack = size_t(8) << 20;
  rlimit limit;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < stack)
    stack = static_cast<size_t>(limit.rlim_cur);
  return stack / 2;
}

}  // namespace

// --- Shared with the pattern functions ----------------------------------

void ChargeScriptWork(lua_State* L, long long units) {
  if (!run.bActive) return;
  run.nUsed += units;
  if (OverLimits()) luaL_error(L, "%s", run.szStop);
}

bool ScriptStackTooDeep() {
  if (!run.bActive) return false;
  const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  return here < run.nStackBase && run.nStackBase - here > nStackAllowance;
}

// --- The manager ----------------------------------------------------------

bool cLuaManager::Init() {
  if (hge) hge->System_Log("cLuaManager::Init()");
  if (pLuaState) return true;
  run = Run();
  nMemory = 0;
  nStackAllowance = StackAllowance();
  lua_State* L = lua_newstate(Allocate, nullptr);
  if (!L) return false;
  lua_atpanic(L, Panic);
  if (lua_cpcall(L, BuildSandbox, nullptr) != 0) {
    lua_close(L);
    return false;
  }
  lua_settop(L, 0);
  pLuaState = L;
  return true;
}

void cLuaManager::ReInit() {
  if (hge) hge->System_Log("cLuaManager::ReInit()");
  if (!pLuaState) return;
  lua_close(pLuaState);
  pLuaState = nullptr;
  nEnvRef = LUA_NOREF;
}

void cLuaManager::RunLevel(int level) {
  if (!pLuaState || !hge || level < 1 || level > 28) return;
  char name[32];
  std::snprintf(name, sizeof name, "Maps/MAP%d.lua", level);
  DWORD size = 0;
  char* bytes = static_cast<char*>(hge->Resource_Load(name, &size));
  if (!bytes) return LogFailure(name, "not found");
  RunChunk(bytes, size, name);
  hge->Resource_Free(bytes);
}

bool cLuaManager::RunChunk(const char* bytes, size_t size, const char* name) {
  if (!pLuaState || run.bActive || (!bytes && size > 0)) return false;
  if (!name) name = "?";
  const size_t skip = CommentLineLength(bytes, size);
  const size_t first = skip < size && skip > 0 ? skip + 1 : skip;  // past the comment's line break
  if (Precompiled(bytes + first, size - first)) {
    LogFailure(name, kPrecompiled);
    return false;
  }
  lua_State* L = pLuaState;
  BeginRun(L, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  char chunkName[96];
  std::snprintf(chunkName, sizeof chunkName, "@%s", name);
  int status = luaL_loadbuffer(L, bytes + skip, size - skip, chunkName);
  if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (status != 0) LogError(L, name, status);
  EndRun(L);
  return status == 0;
}

void cLuaManager::SetCreators(const cLuaCreators* creators) { pCreators = creators ? creators : &kGameCreators; }

void cLuaManager::SetLimits(const cLuaLimits& newLimits) { limits = newLimits; }
