// A fresh level-script host for each test, on the recording engine: level
// files come from the fake's file table, log lines land in fake.logs, and
// what the eight script functions create is recorded as one text per call,
// e.g. "Wall(1.5,2,3,0,0,0)". A double stands in for the creators because
// the real ones check their own ranges, which would hide what the functions
// pass on.
#pragma once

#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}

#include <cstdio>
#include <string>
#include <vector>

#include "frame/global.h"
#include "tests/engine/fake_hge.h"
#include "world/lua_manager.h"

class LuaTest : public FakeHgeTest {
protected:
  void SetUp() override {
    FakeHgeTest::SetUp();
    saved_hge_ = hge;
    hge = &fake;
    cLuaManager::ReInit();
    Calls().clear();
    cLuaManager::SetCreators(&kRecorder);
    cLuaManager::SetLimits(GameLimits());
    ASSERT_TRUE(cLuaManager::Init());
    fake.logs.clear();
  }
  void TearDown() override {
    cLuaManager::ReInit();
    cLuaManager::SetCreators(nullptr);
    cLuaManager::SetLimits(cLuaLimits());
    hge = saved_hge_;
    FakeHgeTest::TearDown();
  }

  // The game's limits, but for the time limit: on a busy machine a run that
  // ends on its budget could otherwise end on the clock first.
  static cLuaLimits GameLimits() {
    cLuaLimits limits;
    limits.fSeconds = 60;
    return limits;
  }
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static std::string LevelFile(int level) { return "Maps/MAP" + std::to_string(level) + ".lua"; }

  // Writes the script as the level's file and runs the level.
  void RunLevel(int level, const std::string& script) {
    fake.AddFile(LevelFile(level), script);
    cLuaManager::RunLevel(level);
  }
  // The host's failure lines, in order.
  std::vector<std::string> Failures() const {
    std::vector<std::string> lines;
    for (const std::string& line : fake.logs)
      if (line.rfind("Level script failed: ", 0) == 0) lines.push_back(line);
    return lines;
  }
  // A global of the state, as the last script left it.
  static int GlobalType(const char* name) {
    lua_getglobal(pLuaState, name);
    const int type = lua_type(pLuaState, -1);
    lua_pop(pLuaState, 1);
    return type;
  }
  static double Number(const char* name) {
    lua_getglobal(pLuaState, name);
    const double value = lua_tonumber(pLuaState, -1);
    lua_pop(pLuaState, 1);
    return value;
  }
  static std::string String(const char* name) {
    lua_getglobal(pLuaState, name);
    size_t size = 0;
    const char* text = lua_type(pLuaState, -1) == LUA_TSTRING ? lua_tolstring(pLuaState, -1, &size) : nullptr;
    std::string value = text ? std::string(text, size) : "<" + std::string(lua_typename(pLuaState, lua_type(pLuaState, -1))) + ">";
    lua_pop(pLuaState, 1);
    return value;
  }

private:
  static std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }
  static void Record(const std::string& call) { Calls().push_back(call); }
  static void AddStatic(float x, float y, int kind, bool wall, float scale, int angle, bool flip) {
    Record(std::string(wall ? "Wall(" : "Flora(") + Num(x) + "," + Num(y) + "," + Num(kind) + "," + Num(scale) + "," +
           Num(angle) + "," + (flip ? "1" : "0") + ")");
  }
  static void AddColLin(int x1, int y1, int x2, int y2) {
    Record("ColLin(" + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
           std::to_string(y2) + ")");
  }
  static void AddEmitter(float x, float y, int kind, DWORD color, int extra) {
    Record("Particles(" + Num(x) + "," + Num(y) + "," + Num(kind) + ",color " + Num(color) + ",extra " + Num(extra) + ")");
  }
  static void AddFish(float x, float y, int kind, float dx, float dy) {
    Record("Fish(" + Num(x) + "," + Num(y) + "," + Num(kind) + ",dir " + Num(dx) + " " + Num(dy) + ")");
  }
  static void AddZhem(float x, float y, int kind) { Record("Zhem(" + Num(x) + "," + Num(y) + "," + Num(kind) + ")"); }
  static void PlaceFlag(int x, int y) { Record("Flag(" + std::to_string(x) + "," + std::to_string(y) + ")"); }

  static constexpr cLuaCreators kRecorder = {AddStatic, AddColLin, AddEmitter, AddFish, AddZhem, PlaceFlag};
  HGE* saved_hge_ = nullptr;
};
