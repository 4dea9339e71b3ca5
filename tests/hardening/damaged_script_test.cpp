// Damaged and hostile level scripts: the level starts with what the script
// placed before it failed, plays, and nothing outside the level changes.
#include <gtest/gtest.h>

#include <string>

#include "tests/hardening/hardening.h"

namespace {

using hardening::kBaseIni;
using hardening::PlayedThrough;
using hardening::PlayLevel;
using hardening::Scrambler;

// One wall and one collision line, the marks of "the script ran this far".
const char kWall[] = "Wall(300, 250, 1, 1, 0, 0)\n";
const char kLine[] = "ColLin(100, 280, 700, 280)\n";

// `script` is a std::string because some cases hold NUL bytes.
struct ScriptCase {
  const char* what;
  std::string script;
  int walls, lines;  // what the level holds after its start
};

// The same seed gives the same bytes in each run, so a failure can be repeated. Only the low 8
// bits of each number are kept.
std::string Junk(unsigned seed, size_t size) {
  Scrambler s(seed);
  std::string out(size, '\0');
  for (char& c : out) c = char(s.Next());
  return out;
}

// The expected counts follow from where a script stops. Lua compiles a whole file before it runs
// any of it, so a syntax error on the last line still gives 0 and 0. A runtime error keeps the
// calls already made: 1 and 1, not 2 and 2. The script that reaches out of the level wraps each
// attempt in pcall, so it runs on to its last line and gets 1 and 1.
std::vector<ScriptCase> Cases() {
  // Copied into strings so that + joins them; two char arrays cannot be added.
  const std::string w = kWall, l = kLine;
  // Each of the 100000 rounds asks for one wall and one line; the case expects 100 of each to
  // remain.
  std::string hundred_thousand = "for i = 1, 100000 do Wall(i, 0, 1, 1, 0, 0) ColLin(i, 0, i, 10) end\n";
  return {
      {"a syntax error after the calls", w + l + "this is not ( lua\n", 0, 0},
      {"a runtime error halfway", w + l + "error('stop')\n" + w + l, 1, 1},
      {"an endless loop", w + "while true do end\n" + l, 1, 0},
      {"an endless loop that catches its own errors",
       w + "while true do pcall(function() while true do end end) end\n" + l, 1, 0},
      {"an endless loop in a coroutine",
       w + "local co = coroutine.wrap(function() while true do coroutine.yield() end end)\nwhile true do co() end\n", 1,
       0},
      {"endless recursion", w + "local function f(n) return 1 + f(n + 1) end\nf(1)\n" + l, 1, 0},
      {"all the memory there is", w + "local t = {}\nfor i = 1, 1e9 do t[i] = string.rep('x', 65536) .. i end\n" + l, 1,
       0},
      {"one huge string", w + "local s = string.rep('x', 2 ^ 31)\n" + l, 1, 0},
      {"a string pattern that backtracks for ever",
       w + "string.find(string.rep('a', 100000), string.rep('a*', 500) .. 'b')\n" + l, 1, 0},
      {"a trap on every unknown name",
       "setmetatable(_G, {__index = function() while true do end end})\n" + w + "local x = no_such_name\n" + l, 1, 0},
      {"wrong types, NaN, infinities and numbers past int",
       "Wall('x', {}, nil, true, 'y', print)\nColLin(1e300, -1e300, 0/0, 1/0)\nFlag(1e300, 0/0)\n"
       "Zhem(0/0, 1/0, -1e308)\nWall(-3e38, 3e38, 1, 1e38, -1e12, 1)\nWall(-1e39, 1e39, 1e10, 1, 0, 0)\n"
       "Particles(0/0, 1e300, 1e300)\n"
       "Murena(1/0, -1/0, 2^53)\nOctopus(0/0, 0/0, -2^63)\nFlora(1e308, 1e308, -1, 0/0, 0/0, 0/0)\n",
       2, 1},  // walls: the first (all zeros) and the finite one
      {"more objects than the pools hold", hundred_thousand, 100, 100},
      {"reaching out of the level",
       w +
           "pcall(os.exit, 3)\npcall(os.execute, 'touch escaped')\n"
           "pcall(function() io.open('Ini', 'w'):write('x') end)\npcall(function() io.open('escaped', 'w') end)\n"
           "pcall(require, 'io')\npcall(dofile, 'Ini')\npcall(loadfile, 'Ini')\n"
           "pcall(function() package.loadlib('libc.so.6', 'system')('touch escaped') end)\n"
           "pcall(function() debug.sethook() end)\n" +
           l,
       1, 1},
      {"a precompiled chunk", std::string("\x1bLua\x51\x00\x01\x04\x08\x04\x08\x00", 12) + Junk(3, 2000), 0, 0},
      {"bytes that are no text", Junk(4, 5000), 0, 0},
      {"an empty file", "", 0, 0},
  };
}

TEST(DamagedScript, LevelKeepsWhatWasPlacedBeforeTheFailureAndPlays) {
  for (const ScriptCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    TempGame game;
    game.Write("Ini", kBaseIni);
    game.Write("Data/String/HelpLevel.str", "Level2_kolHelp = \"1\"\nLevel2_1 = \"x\"\n");
    game.Write("Maps/MAP1.lua", c.script);
    // Level 1 is the one that runs the MAP1.lua written above.
    PlaytestRun run = PlayLevel(game, 1, 200);
    EXPECT_TRUE(PlayedThrough(run, 200));
    const std::string pools = run.dump["pools"];
    // The comma after the number matters: without it "walls:1" would also match "walls:10" or
    // "walls:100".
    EXPECT_NE(pools.find("walls:" + std::to_string(c.walls) + ","), std::string::npos) << pools;
    EXPECT_NE(pools.find("lines:" + std::to_string(c.lines) + ","), std::string::npos) << pools;
    // One script tries to open this file for writing, which would empty it.
    EXPECT_EQ(game.Read("Ini"), kBaseIni);
    // The name that the same script tries to create through os.execute, io.open and a loaded C
    // function.
    EXPECT_FALSE(game.Exists("escaped"));
  }
}

// No script at all, or a folder where it should be: an empty level.
TEST(DamagedScript, MissingScriptGivesAnEmptyLevel) {
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "no file");
    TempGame game;
    game.Write("Ini", kBaseIni);
    // This has to come before the write below, since a folder cannot be made where a file of that
    // name stands.
    game.Remove("Maps/MAP1.lua");
    // Writing a file beneath MAP1.lua turns that path into a folder. The file holds a valid Wall
    // call, so the count of 0 would also catch a game that ran scripts found inside it.
    if (folder) game.Write("Maps/MAP1.lua/x", "Wall(1, 1, 1, 1, 0, 0)\n");
    PlaytestRun run = PlayLevel(game, 1, 200);
    EXPECT_TRUE(PlayedThrough(run, 200));
    EXPECT_NE(run.dump["pools"].find("walls:0,"), std::string::npos) << run.dump["pools"];
  }
}

}  // namespace
