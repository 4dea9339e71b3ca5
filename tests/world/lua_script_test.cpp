// The level-script host as the levels use it: the eight functions and how
// they read their arguments, which file each level runs, and what a run
// leaves behind (the objects placed before a failure, the globals, an
// empty stack).
#include <filesystem>
#include <fstream>

#include "tests/engine/headless_engine.h"
#include "tests/world/lua_fixture.h"

namespace {

class LuaScriptTest : public LuaTest {};

TEST_F(LuaScriptTest, EachFunctionPassesItsArgumentsConvertedAndReturnsZero) {
  struct Case {
    const char* call;
    const char* created;  // "" when nothing must be created
  };
  const Case kCases[] = {
      // Missing arguments are 0: a wall of scale 0, angle 0, not mirrored.
      {"Wall(1.5, 2.5, 3)", "Wall(1.5,2.5,3,0,0,0)"},
      {"Flora(1, 2, 3, 0.5, 45, 1)", "Flora(1,2,3,0.5,45,1)"},
      {"Flora()", "Flora(0,0,0,0,0,0)"},
      // Digit strings are numbers; other strings and other types are 0.
      {"Wall('12', ' 7 ', '3', '0.25', '0x10', '1')", "Wall(12,7,3,0.25,16,1)"},
      {"Wall('abc', {}, nil, true, print, '')", "Wall(0,0,0,0,0,0)"},
      // Truncation toward zero; a flip of 0.5 is 0, so not mirrored.
      {"ColLin(10.9, 20.9, -5.5, 7)", "ColLin(10,20,-5,7)"},
      {"Flora(0, 0, 7.99, 1, -10.9, 0.5)", "Flora(0,0,7,1,-10,0)"},
      // Narrowed ints saturate and NaN reads 0.
      {"ColLin(1e300, -1e300, 0/0, 2^31)", "ColLin(2147483647,-2147483648,0,2147483647)"},
      {"ColLin(1/0, -1/0, 2147483647.9, -2147483648.9)", "ColLin(2147483647,-2147483648,2147483647,-2147483648)"},
      {"Flag(10.9, -3.2)", "Flag(10,-3)"},
      {"Flag(0/0, 1e20)", "Flag(0,2147483647)"},
      {"Particles(5, 6, 2.7)", "Particles(5,6,2,color 0,extra 1)"},
      {"Murena(1, 2, 22)", "Fish(1,2,22,dir 0 0)"},
      {"Octopus(3, 4, 26)", "Fish(3,4,26,dir 0 0)"},
      {"Octopus(3, 4, 105)", "Fish(3,4,105,dir 0 0)"},
      {"Zhem(100, 200, 10, 'extra', 99)", "Zhem(100,200,10)"},
      // Values out of a creator's range are passed on unchanged.
      {"Wall(0, 0, 500, -2, 720, -1)", "Wall(0,0,500,-2,720,1)"},
      {"Zhem(1e38, -1e38, 4)", "Zhem(1e+38,-1e+38,4)"},
      // A place that is not a number creates nothing.
      {"Zhem(0/0, 5, 1)", ""},
      {"Wall(1/0, 0, 1)", ""},
      {"Flora(0, -1/0, 1)", ""},
      {"Particles(1, 0/0, 1)", ""},
      {"Murena(1e39, 0, 22)", ""},  // beyond a float: infinite
      {"Octopus(0, -1e300, 26)", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.call);
    Calls().clear();
    RunLevel(1, std::string("result = ") + c.call);
    EXPECT_TRUE(Failures().empty()) << Failures()[0];
    EXPECT_EQ(GlobalType("result"), LUA_TNUMBER);
    EXPECT_EQ(Number("result"), 0.0);
    const std::vector<std::string> expected = *c.created ? std::vector<std::string>{c.created} : std::vector<std::string>{};
    EXPECT_EQ(Calls(), expected);
  }
}

TEST_F(LuaScriptTest, ScriptsRunInStatementOrderAndFlagTwiceCallsTheFlagTwice) {
  RunLevel(2, "Wall(1, 1, 1)\nFlag(10, 20)\nColLin(0, 0, 5, 5)\nFlag(30, 40)\n");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Wall(1,1,1,0,0,0)", "Flag(10,20)", "ColLin(0,0,5,5)", "Flag(30,40)"}));
}

TEST_F(LuaScriptTest, EveryZhemCallReachesTheCreatorAndReturnsZero) {
  // The pool's cap of 100 is the shell pool's business: the function still
  // calls the creator and the script goes on.
  RunLevel(3, "for i = 1, 101 do assert(Zhem(i, 2 * i, 1) == 0) end\ndone = true");
  EXPECT_TRUE(Failures().empty());
  ASSERT_EQ(Calls().size(), 101u);
  EXPECT_EQ(Calls().front(), "Zhem(1,2,1)");
  EXPECT_EQ(Calls().back(), "Zhem(101,202,1)");
  EXPECT_EQ(GlobalType("done"), LUA_TBOOLEAN);
}

TEST_F(LuaScriptTest, AFailingScriptKeepsWhatItPlacedAndLogsOneLine) {
  struct Case {
    const char* script;
    std::vector<std::string> created;
    const char* log;  // the failure line
  };
  const Case kCases[] = {
      {"Wall(1, 1, 1)\nZhem(2, 2, 2)\nNoSuchFunction()\nFlag(3, 3)\n",
       {"Wall(1,1,1,0,0,0)", "Zhem(2,2,2)"},
       "Level script failed: Maps/MAP4.lua:3: attempt to call global 'NoSuchFunction' (a nil value)"},
      {"Zhem(1, 1, 1)\nerror('bad level', 0)\nZhem(2, 2, 2)", {"Zhem(1,1,1)"}, "Level script failed: Maps/MAP4.lua: bad level"},
      {"Zhem(1, 1, 1)\nerror(42, 0)", {"Zhem(1,1,1)"}, "Level script failed: Maps/MAP4.lua: 42"},
      {"Zhem(1, 1, 1)\nerror({})", {"Zhem(1,1,1)"}, "Level script failed: Maps/MAP4.lua: error object is a table value"},
      // A syntax error: nothing runs at all.
      {"Zhem(1, 1, 1)\nWall(", {}, "Level script failed: Maps/MAP4.lua:2: unexpected symbol near '<eof>'"},
      // A message with line breaks stays on one log line.
      {"error('one\\ntwo\\r\\0three', 0)", {}, "Level script failed: Maps/MAP4.lua: one?two??three"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    Calls().clear();
    fake.logs.clear();
    RunLevel(4, c.script);
    EXPECT_EQ(Calls(), c.created);
    EXPECT_EQ(Failures(), std::vector<std::string>{c.log});
  }
}

TEST_F(LuaScriptTest, ALongErrorMessageIsCut) {
  RunLevel(4, "error(string.rep('x', 5000), 0)");
  ASSERT_EQ(Failures().size(), 1u);
  const std::string line = Failures()[0];
  EXPECT_LT(line.size(), 260u);
  EXPECT_EQ(line.substr(line.size() - 4), "x...");
}

TEST_F(LuaScriptTest, OnlyLevelsOneToTwentyEightRunAFileAndAMissingOneIsLogged) {
  for (int level : {1, 28}) fake.AddFile(LevelFile(level), "Zhem(" + std::to_string(level) + ", 0, 1)");
  for (int level : {0, -1, 29, 100}) {
    cLuaManager::RunLevel(level);
    EXPECT_TRUE(fake.loadedFiles.empty()) << level;
  }
  cLuaManager::RunLevel(1);
  cLuaManager::RunLevel(28);
  cLuaManager::RunLevel(5);
  EXPECT_EQ(fake.loadedFiles, (std::vector<std::string>{"Maps/MAP1.lua", "Maps/MAP28.lua", "Maps/MAP5.lua"}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Zhem(1,0,1)", "Zhem(28,0,1)"}));
  EXPECT_EQ(Failures(), std::vector<std::string>{"Level script failed: Maps/MAP5.lua: not found"});
}

TEST_F(LuaScriptTest, GlobalsSurviveFromLevelToLevel) {
  const std::string script = "visits = (visits or 0) + 1\nif visits == 1 then function Row(y) Zhem(10, y, 2) end end\nRow(visits)";
  RunLevel(1, script);
  RunLevel(2, script);
  RunLevel(1, script);  // a restart of the first level
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Zhem(10,1,2)", "Zhem(10,2,2)", "Zhem(10,3,2)"}));
  EXPECT_EQ(Number("visits"), 3.0);
  // A failing level keeps its globals too.
  RunLevel(3, "visits = 10\nerror('x')");
  RunLevel(1, script);
  EXPECT_EQ(Number("visits"), 11.0);
}

TEST_F(LuaScriptTest, TheStackIsEmptyAfterEachRun) {
  // Results of a chunk are kept by the call; left there, they would pile up
  // level after level until the stack overflows.
  for (const char* script : {"return 1, 2, 3, {}, 'x'", "error('x')", "Wall(", "local t = {} for i = 1, 50 do t[i] = i end return unpack(t)"}) {
    SCOPED_TRACE(script);
    RunLevel(6, script);
    EXPECT_EQ(lua_gettop(pLuaState), 0);
  }
}

TEST_F(LuaScriptTest, InitAndReInitLogTheirLinesAndTheStateLivesBetween) {
  cLuaManager::ReInit();
  EXPECT_EQ(pLuaState, nullptr);
  cLuaManager::RunLevel(1);  // no state: nothing is read
  cLuaManager::ReInit();     // a second release finds nothing
  ASSERT_TRUE(cLuaManager::Init());
  lua_State* state = pLuaState;
  EXPECT_NE(state, nullptr);
  RunLevel(1, "Zhem(1, 1, 1)");
  RunLevel(2, "Zhem(2, 2, 2)");
  EXPECT_EQ(pLuaState, state);
  EXPECT_EQ(fake.logs, (std::vector<std::string>{"cLuaManager::ReInit()", "cLuaManager::ReInit()", "cLuaManager::Init()"}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Zhem(1,1,1)", "Zhem(2,2,2)"}));
  // A new state after a release: the old globals are gone.
  RunLevel(1, "kept = 1");
  cLuaManager::ReInit();
  ASSERT_TRUE(cLuaManager::Init());
  EXPECT_EQ(GlobalType("kept"), LUA_TNIL);
}

TEST_F(LuaScriptTest, AFirstLineStartingWithHashIsSkippedAsLuaLoadfileDoes) {
  RunLevel(7, "#!/usr/bin/lua\nZhem(7, 7, 7)\nerror('here')");
  EXPECT_EQ(Calls(), std::vector<std::string>{"Zhem(7,7,7)"});
  // The line break stays, so the line numbers are the file's.
  EXPECT_EQ(Failures(), std::vector<std::string>{"Level script failed: Maps/MAP7.lua:3: here"});
}

// The level file goes through the engine's own lookup, so it is found as
// every other file is: here on disk, in another case than the game asks.
class LuaScriptFileTest : public HeadlessEngine {
protected:
  void SetUp() override {
    Start();
    saved_ = ::hge;
    ::hge = hge;
    cLuaManager::ReInit();
    ASSERT_TRUE(cLuaManager::Init());
  }
  void TearDown() override {
    cLuaManager::ReInit();
    ::hge = saved_;
    HeadlessEngine::TearDown();
  }
  HGE* saved_ = nullptr;
};

TEST_F(LuaScriptFileTest, TheLevelFileIsFoundWithoutCaseOnDisk) {
  TempDir dir(true);
  std::filesystem::create_directory(dir.File("maps"));
  dir.Write("maps/map3.lua", "found = 3");
  cLuaManager::RunLevel(3);
  lua_getglobal(pLuaState, "found");
  EXPECT_EQ(lua_tonumber(pLuaState, -1), 3.0);
  lua_pop(pLuaState, 1);
}

}  // namespace
