// The sandbox the level scripts run in: what they cannot reach, the chunks
// they cannot load, and the limits that stop a hostile script like a failing
// one. After each attack the next level's script must still run.
#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include <cstdlib>
#include <string>

#include "tests/engine/headless_engine.h"
#include "tests/world/lua_fixture.h"

namespace {

const char kBudget[] = "ran past its instruction budget";
const char kMemory[] = "ran out of memory";
const char kRefused[] = "precompiled chunks are refused";

// A chunk precompiled by a plain Lua state, which would run it.
std::string Precompiled(const char* source) {
  lua_State* L = luaL_newstate();
  std::string out;
  if (luaL_loadstring(L, source) == 0)
    lua_dump(
        L,
        [](lua_State*, const void* p, size_t size, void* data) {
          static_cast<std::string*>(data)->append(static_cast<const char*>(p), size);
          return 0;
        },
        &out);
  lua_close(L);
  return out;
}

// Most attacks run on a twentieth of the game's budget, so that a run that
// ends on it is quick; the tests of the game's own figures restore it.
constexpr long long kTestBudget = 5000000;

class LuaSandboxTest : public LuaTest {
protected:
  void SetUp() override {
    LuaTest::SetUp();
    cLuaLimits limits = GameLimits();
    limits.nInstructions = kTestBudget;
    cLuaManager::SetLimits(limits);
  }
  static std::string Reason(const std::string& reason) { return "Maps/MAP5.lua: " + reason; }
  // Runs an attack as level 5; it must fail with exactly this line.
  void ExpectStopped(const std::string& script, const std::string& line) {
    fake.logs.clear();
    RunLevel(5, script);
    EXPECT_EQ(Failures(), std::vector<std::string>{"Level script failed: " + line});
    ExpectNextLevelRuns();
  }
  void ExpectNextLevelRuns() {
    Calls().clear();
    fake.logs.clear();
    RunLevel(6, "Zhem(6, 6, 1)");
    EXPECT_TRUE(Failures().empty()) << Failures()[0];
    EXPECT_EQ(Calls(), std::vector<std::string>{"Zhem(6,6,1)"}) << "the next level's script did not run";
  }
  static void SetGlobal(const char* name, const std::string& bytes) {
    lua_pushlstring(pLuaState, bytes.data(), bytes.size());
    lua_setglobal(pLuaState, name);
  }
};

TEST_F(LuaSandboxTest, OnlyTheSafeLibrariesAreThere) {
  RunLevel(1, R"lua(
    local function lookup(path)
      local value = _G
      for part in string.gmatch(path, "[^.]+") do
        if type(value) ~= "table" then return nil end
        value = value[part]
      end
      return value
    end
    local gone = {"io", "package", "debug", "dofile", "loadfile", "require", "module", "newproxy",
      "os.execute", "os.exit", "os.getenv", "os.remove", "os.rename", "os.tmpname", "os.setlocale",
      "string.dump"}
    local kept = {"os.time", "os.clock", "os.date", "os.difftime", "string.format", "string.gsub",
      "string.rep", "table.insert", "table.sort", "math.floor", "math.random", "coroutine.create",
      "load", "loadstring", "pcall", "xpcall", "setmetatable", "getfenv", "setfenv", "print",
      "collectgarbage", "tostring", "unpack", "Wall", "Flora", "ColLin", "Particles", "Murena",
      "Octopus", "Zhem", "Flag"}
    present, missing = "", ""
    for _, name in ipairs(gone) do
      if lookup(name) ~= nil then present = present .. name .. " " end
    end
    for _, name in ipairs(kept) do
      if type(lookup(name)) ~= "function" then missing = missing .. name .. " " end
    end
    -- Nor through another way in.
    if getfenv(0).io or getfenv(print).io or getfenv(1).debug then present = present .. "via-getfenv " end
    if getmetatable("").__index.dump then present = present .. "via-string-metatable " end
  )lua");
  EXPECT_TRUE(Failures().empty()) << Failures()[0];
  EXPECT_EQ(String("present"), "");
  EXPECT_EQ(String("missing"), "");
}

TEST_F(LuaSandboxTest, PrecompiledChunksAreRefusedEverywhere) {
  const std::string bytecode = Precompiled("Zhem(9, 9, 9)");
  ASSERT_GT(bytecode.size(), 4u);
  ASSERT_EQ(bytecode[0], '\x1b');

  // From the level file, also behind a '#' line as luaL_loadfile would read it.
  ExpectStopped(bytecode, Reason(kRefused));
  ExpectStopped("#!lua\n" + bytecode, Reason(kRefused));

  // Through loadstring and load, given whole or in pieces.
  SetGlobal("bytecode", bytecode);
  Calls().clear();
  RunLevel(1, R"lua(
    local function pieces(text, size)
      local at = 1
      return function()
        local piece = text:sub(at, at + size - 1)
        at = at + size
        return piece ~= "" and piece or nil
      end
    end
    f1, e1 = loadstring(bytecode)
    f2, e2 = load(pieces(bytecode, 1))
    f3, e3 = load(pieces(bytecode, 1000))
    -- Source still loads, whole or in pieces.
    f4 = loadstring("Zhem(4, 4, 4)")
    f5 = load(pieces("Zhem(5, 5, 5)", 3))
    f4() f5()
  )lua");
  EXPECT_TRUE(Failures().empty()) << Failures()[0];
  for (const char* f : {"f1", "f2", "f3"}) EXPECT_EQ(GlobalType(f), LUA_TNIL) << f;
  for (const char* e : {"e1", "e2", "e3"}) EXPECT_EQ(String(e), kRefused) << e;
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Zhem(4,4,4)", "Zhem(5,5,5)"}));
}

TEST_F(LuaSandboxTest, ARunawayLoopIsStoppedWithinTheBudget) {
  cLuaManager::SetLimits(GameLimits());
  RunLevel(5, "n = 0 while true do n = n + 1 end");
  EXPECT_EQ(Failures(), std::vector<std::string>{std::string("Level script failed: Maps/MAP5.lua: ") + kBudget});
  // Each turn of the loop is at least two instructions, and the budget is
  // not cut short either.
  const double budget = static_cast<double>(cLuaLimits().nInstructions);
  EXPECT_LE(Number("n") * 2, budget);
  EXPECT_GE(Number("n") * 16, budget);
  ExpectNextLevelRuns();
}

TEST_F(LuaSandboxTest, CatchingTheStopDoesNotKeepAScriptRunning) {
  const char* kScripts[] = {
      "local f = function() while true do end end while true do pcall(f) end",  // allocates nothing
      "while true do pcall(function() while true do end end) end",
      "while true do xpcall(function() while true do end end, function() while true do end end) end",
      "local co = coroutine.wrap(function() while true do pcall(function() while true do end end) end end)\n"
      "while true do pcall(co) end",
      "local function f() return f() end f()",  // a tail call for ever
      "for i = 1, 1e15 do local s = string.rep('x', 1e5) .. i end",   // allocation is work too
      "local t = {} for i = 1, 10 do t[i] = i end while true do table.sort(t, function(a, b) return a > b end) end",
  };
  for (const char* script : kScripts) {
    SCOPED_TRACE(script);
    ExpectStopped(script, Reason(kBudget));
  }
}

TEST_F(LuaSandboxTest, MemoryBombsAreStoppedByTheCap) {
  cLuaManager::SetLimits(GameLimits());
  const char* kScripts[] = {
      "local t = {} while true do t[#t + 1] = string.rep('x', 1e6) .. #t end",
      "local s = 'x' while true do s = s .. s end",
      "local t = {} for i = 1, 1e9 do t[i] = i end",
      "local t = {} while true do t[#t + 1] = {} end",
  };
  for (const char* script : kScripts) {
    SCOPED_TRACE(script);
    ExpectStopped(script, Reason(kMemory));
  }
  // A size past the cap is refused at once, and a script may catch that.
  RunLevel(1, "ok, message = pcall(string.rep, 'x', 1e12)");
  EXPECT_EQ(GlobalType("ok"), LUA_TBOOLEAN);
  EXPECT_NE(String("message").find("resulting string too large"), std::string::npos) << String("message");
}

TEST_F(LuaSandboxTest, DeepRecursionEndsInAnError) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case kCases[] = {
      {"local function f() return 1 + f() end f()", "stack overflow"},
      {"local function f() coroutine.wrap(f)() end f()", nullptr},  // each level adds its place to the message
      {"local function f() local co = coroutine.create(f) local ok, e = coroutine.resume(co) error(e, 0) end f()",
       "C stack overflow"},
      {"local function f(s) return (s:gsub('.', f)) end f(string.rep('a', 1000))", "C stack overflow"},
      {"local t = setmetatable({}, {}) getmetatable(t).__index = function(t, k) return t[k] end local x = t.y",
       "C stack overflow"},
      {"loadstring(string.rep('(', 1e5))()", "attempt to call a nil value"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    fake.logs.clear();
    RunLevel(5, c.script);
    ASSERT_EQ(Failures().size(), 1u);
    if (c.message) {
      EXPECT_NE(Failures()[0].find(c.message), std::string::npos) << Failures()[0];
    }
    ExpectNextLevelRuns();
  }
}

TEST_F(LuaSandboxTest, PatternsCannotCrashOrHang) {
  // Lua's own matcher overflows the C stack on the first and backtracks for
  // hours on the second; ours refuses one and charges the other.
  RunLevel(1, R"lua(
    ok1, e1 = pcall(string.find, string.rep("a", 1e6), string.rep("a?", 1e6))
    ok2, e2 = pcall(function() for w in string.gmatch(string.rep("a", 1e4), string.rep("a-", 300)) do end end)
  )lua");
  EXPECT_EQ(GlobalType("ok1"), LUA_TBOOLEAN);
  EXPECT_EQ(String("e1"), "pattern too complex");
  EXPECT_NE(String("e2").find("pattern too complex"), std::string::npos) << String("e2");
  ExpectStopped("string.find(string.rep('a', 40), string.rep('a*', 40) .. 'b')", Reason(kBudget));
  ExpectStopped("for i = 1, 1e9 do string.find(string.rep('a', 1e4), string.rep('a', 5e3) .. 'b', 1, true) end",
                Reason(kBudget));
}

TEST_F(LuaSandboxTest, WorkInsideOneLibraryCallIsCharged) {
  // Lua's insert moves every index down to the position, one by one.
  ExpectStopped("table.insert({}, -2^31, 1)", Reason(kBudget));
  // A full collection costs a walk over everything the state holds.
  ExpectStopped("local keep = {} for i = 1, 2e5 do keep[i] = {} end while true do collectgarbage() end", Reason(kBudget));
  // A string.rep of an empty string loops too, but gives "" at once.
  RunLevel(1, "empty = string.rep('', 2^31 - 1)");
  EXPECT_EQ(String("empty"), "");
}

TEST_F(LuaSandboxTest, WorkNoCountSeesIsStoppedByTheTimeLimit) {
  // Each comparison of two long strings is one instruction, so a loop of them
  // would run for days within the budget.
  cLuaLimits limits = GameLimits();
  limits.fSeconds = 0.2;
  cLuaManager::SetLimits(limits);
  RunLevel(5, "local a, b = string.rep('x', 2^23), string.rep('x', 2^23) n = 0 while true do n = n + 1 local c = a < b end");
  EXPECT_EQ(Failures(), std::vector<std::string>{"Level script failed: Maps/MAP5.lua: ran past its time limit"});
  EXPECT_LT(Number("n") * 4, static_cast<double>(limits.nInstructions));
  ExpectNextLevelRuns();
}

TEST_F(LuaSandboxTest, ALevelCannotTakeTheEnvironmentAwayFromTheNext) {
  // The thread's globals are what the next chunk would be loaded with.
  RunLevel(5, "setfenv(0, {})");
  EXPECT_TRUE(Failures().empty()) << Failures()[0];
  ExpectNextLevelRuns();
  // The script's own environment: only the rest of that script loses it.
  ExpectStopped("setfenv(1, {})\nZhem(5, 5, 5)", "Maps/MAP5.lua:2: attempt to call global 'Zhem' (a nil value)");
}

TEST_F(LuaSandboxTest, StringMetatablesAndHostileErrorObjectsStayHarmless) {
  // An error object's __tostring is script code: the host never calls it.
  RunLevel(5, "error(setmetatable({}, {__tostring = function() Zhem(99, 99, 1) return 'x' end}))");
  EXPECT_EQ(Failures(), std::vector<std::string>{"Level script failed: Maps/MAP5.lua: error object is a table value"});
  EXPECT_TRUE(Calls().empty());
  ExpectNextLevelRuns();
  // Tampering with the strings' metatable breaks only the script's own methods.
  ExpectStopped("getmetatable('').__index = function() error('nope', 0) end\nlocal s = ('x'):upper()", Reason("nope"));
  RunLevel(1, "getmetatable('').__index = nil\ngetmetatable('').__lt = function() while true do end end\n"
              "ok = pcall(function() return ('x'):len() end)\nless = 'a' < 'b'");
  EXPECT_EQ(GlobalType("less"), LUA_TBOOLEAN);
  ExpectNextLevelRuns();
}

TEST_F(LuaSandboxTest, TheCollectorStaysTheHosts) {
  cLuaManager::SetLimits(GameLimits());
  // With the collector really stopped, 200 MB of garbage would hit the cap.
  RunLevel(1, R"lua(
    collectgarbage("stop")
    collectgarbage("setpause", 1e9)
    for i = 1, 100 do local s = string.rep("x", 1e6) .. i end
    count = collectgarbage("count")
    done = true
  )lua");
  EXPECT_TRUE(Failures().empty()) << Failures()[0];
  EXPECT_EQ(GlobalType("done"), LUA_TBOOLEAN);
  EXPECT_GT(Number("count"), 1.0);
  EXPECT_LT(Number("count"), 64.0 * 1024);
}

TEST_F(LuaSandboxTest, PrintWritesAtMostSixtyFourKilobytesARun) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  std::fflush(stdout);
  const int saved = dup(1);
  const int file = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
  ASSERT_GE(file, 0);
  dup2(file, 1);
  close(file);
  RunLevel(1, "print('a', 1, nil, true)");
  RunLevel(2, "local s = string.rep('y', 1e6) for i = 1, 100 do print(s) end");
  RunLevel(3, "print('again')");
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  const std::string out = dir.Read("out.txt");
  const std::string first = "a\t1\tnil\ttrue\n";
  ASSERT_EQ(out.size(), first.size() + (64u << 10) + 6);
  EXPECT_EQ(out.substr(0, first.size()), first);
  EXPECT_EQ(out.substr(out.size() - 6), "again\n");
  EXPECT_TRUE(Failures().empty()) << Failures()[0];
}

TEST_F(LuaSandboxTest, TheWrappedLibraryFunctionsKeepTheirResults) {
  RunLevel(1, R"lua(
    local t = {1, 2, 3}
    table.insert(t, 1, 0) table.insert(t, 9) table.insert(t, 7, 'far')
    inserted = table.concat(t, ",", 1, 5) .. "|" .. tostring(t[7])
    reps = ("ab"):rep(3) .. "|" .. ("x"):rep(0) .. "|" .. ("x"):rep(-1) .. "|" .. ("x"):rep(2.7)
    local pieces = {"return ", "1 ", "+ 2"}
    local i = 0
    loaded = load(function() i = i + 1 return pieces[i] end)()
    f, message = loadstring("return +", "=mine")
  )lua");
  EXPECT_TRUE(Failures().empty()) << Failures()[0];
  EXPECT_EQ(String("inserted"), "0,1,2,3,9|far");
  EXPECT_EQ(String("reps"), "ababab|||xx");
  EXPECT_EQ(Number("loaded"), 3.0);
  EXPECT_EQ(GlobalType("f"), LUA_TNIL);
  EXPECT_EQ(String("message"), "mine:1: unexpected symbol near '+'");
}

}  // namespace
