// Level scripts as anyone who swaps a file might write them: any bytes run as
// two levels in a row in the real sandbox (the second run sees what the
// first left in the state), then the state is closed. The creators are stubs;
// one handed a place that is not a number aborts, as the host promises never
// to pass one on. The budget and the memory cap are smaller than the game's,
// so an input that runs into them costs a fraction of a second, not seconds.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "frame/global.h"
#include "world/flag.h"
#include "world/lua_manager.h"
#include "world/obj_manager.h"

HGE* hge = nullptr;  // no engine: the host writes no log lines
cFlag exitFlag;

namespace {

void CheckPlace(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) std::abort();
}

}  // namespace

void cObjManager::AddStatic(float x, float y, int, bool, float, int, bool) { CheckPlace(x, y); }
void cObjManager::AddColLin(int, int, int, int) {}
void cObjManager::AddParticleEmitter(float x, float y, int, DWORD, int) { CheckPlace(x, y); }
void cObjManager::AddFish(float x, float y, int, float, float) { CheckPlace(x, y); }
void cObjManager::AddZhem(float x, float y, int) { CheckPlace(x, y); }
void cFlag::Init(int, int) {}

// Scripts print to nowhere (it would only fill the fuzzer's log), within the
// smaller limits.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  cLuaLimits limits;
  limits.nInstructions = 10000000;
  limits.nBytes = size_t(16) << 20;
  cLuaManager::SetLimits(limits);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!cLuaManager::Init()) std::abort();
  const char* bytes = reinterpret_cast<const char*>(data);
  cLuaManager::RunChunk(bytes, size, "Maps/MAP1.lua");
  cLuaManager::RunChunk(bytes, size, "Maps/MAP2.lua");
  cLuaManager::ReInit();
  return 0;
}
