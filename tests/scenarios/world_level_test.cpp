// The world played through the harness on small levels that each test
// writes: a level lost to air, a diver stopped by a collision line, a level
// start with its objects and log, and the HUD's air bar as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "tests/scenarios/playtest_run.h"

namespace {

const char* const kSpawnKeys[] = {"TimeTropicFish", "TimeGoldFish", "TimeAkula",
                                  "TimeMeduza",     "TimeEzh",      "TimeBonus"};

// A game folder with level 1 replaced by the test's own script and settings:
// every spawn interval the test does not set is "never", and the level has
// no tips, so nothing stops the world.
class SmallLevel {
public:
  explicit SmallLevel(const std::string& script, const std::vector<std::string>& keys = {}) {
    game_.Write("Maps/MAP1.lua", script);
    game_.Write("Data/String/HelpLevel.str", "; no tips in this test\n");
    std::string section = "[Level1]\nNadoSobrat=3\nMaxPosX=1600\nMinScrX=-800\nSpeedVozduh=0\n";
    for (const char* key : kSpawnKeys) section += std::string(key) + "=32000\n";
    for (const std::string& k : keys) section += k + "\n";  // later keys win
    game_.Write("Ini", WithoutIniSection(game_.Read("Ini"), "Level1") + "\n" + Dedup(section));
  }
  const TempGame& Game() const { return game_; }

private:
  // One line per key, the last value given.
  static std::string Dedup(const std::string& section) {
    std::istringstream in(section);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
      const std::string key = line.substr(0, line.find('='));
      bool replaced = false;
      for (std::string& l : lines)
        if (l.substr(0, l.find('=')) == key && line.find('=') != std::string::npos) {
          l = line;
          replaced = true;
        }
      if (!replaced) lines.push_back(line);
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }
  TempGame game_;
};

// "x,y" of a dump value.
bool ParsePair(const std::string& text, float* x, float* y) {
  return std::sscanf(text.c_str(), "%f,%f", x, y) == 2;
}

TEST(WorldLevel, RunningOutOfAirThenLifeLosesTheLevelWithItsPanel) {
  // 100 air at 50 a second, then 100 life at 75 a second: lost after 3.3 s.
  SmallLevel level("Flag(1500, 470)\n", {"SpeedVozduh=50"});
  const std::string shot = level.Game().Path("lost.png");
  PlaytestRun run = RunPlaytest(level.Game(), {"--level", "1", "--frames", "400", "--shot", "399:" + shot});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["result"], "lost");
  EXPECT_EQ(run.dump["bPause"], "1");
  EXPECT_EQ(run.dump["fVozduh"], "0.000");
  EXPECT_LT(std::atof(run.dump["fLife"].c_str()), 1.0);
  // The panel on top of the level's own menu button, newest first.
  EXPECT_EQ(run.dump["buttons"].substr(0, 8), "23,25,21");
  EXPECT_NE(run.dump["buttons"].find("37"), std::string::npos);
  Image im;
  ReadShot(shot, &im);
  EXPECT_EQ(im.width, 800);

  PlaytestRun until = RunPlaytest(level.Game(), {"--level", "1", "--frames", "2000", "--until", "lost"});
  ASSERT_EQ(until.status, 0) << Diagnose(until);
  EXPECT_EQ(until.dump["until"], "lost");
  const int frames = std::atoi(until.dump["frames"].c_str());
  EXPECT_GE(frames, 325);
  EXPECT_LE(frames, 340);
}

TEST(WorldLevel, ACollisionLineStopsTheDiverWhereNoLineLetsHimPass) {
  struct Case {
    const char* script;
    float minX, maxX;
  };
  const Case cases[] = {
      {"ColLin(600, 100, 600, 600)\n", 570, 586},  // his radius is 15
      {"ColLin(600, 100, 600, 600)\nColLin(100, 100, 100, 600)\n", 570, 586},
      {"-- no line\n", 730, 770},
  };
  for (const Case& c : cases) {
    SmallLevel level(c.script);
    // The pointer first, then a click at world (750, 300): the view is
    // still at scroll 0, and the click is read with the frame's pointer.
    PlaytestRun run = RunPlaytest(level.Game(), {"--level", "1", "--frames", "500"},
                                  "3 move 750 300\n5 click 750 300\n");
    ASSERT_EQ(run.status, 0) << Diagnose(run);
    float x = 0, y = 0;
    ASSERT_TRUE(ParsePair(run.dump["man"], &x, &y)) << run.dump["man"];
    SCOPED_TRACE(c.script);
    EXPECT_GE(x, c.minX);
    EXPECT_LE(x, c.maxX);
    EXPECT_NEAR(y, 300, 25);
  }
}

TEST(WorldLevel, ALevelStartPlacesTheScriptsLinesAndLogsItsStepsInOrder) {
  SmallLevel level(
      "ColLin(0, 200, 100, 200)\nColLin(300, 300, 300, 300)\nColLin(-50, 400, 50, 420)\n"
      "Flag(1500, 470)\n");
  PlaytestRun run = RunPlaytest(level.Game(), {"--level", "1", "--frames", "20"});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_NE(run.dump["pools"].find("lines:3"), std::string::npos) << run.dump["pools"];
  EXPECT_EQ(run.dump["result"], "none");
  std::string missing;
  EXPECT_TRUE(ContainsInOrder(run.log,
                              {"cObjManager::Init()", "cColLin::Init()", "cTextureManager::InitLevel(1)",
                               "cObjManager::ReInitLevel()", "cObjManager::InitLevel(1)", "cZhem::Init()",
                               "cBonus::LoadRes()", "cFish::LoadRes()", "Global::ReInit()",
                               "cObjManager::ReInitLevel()"},
                              &missing))
      << "missing " << missing << "\n" << Diagnose(run);
}

TEST(WorldLevel, TheAirBarShrinksDownwardFromTheTopOfItsPorthole) {
  // The same frame drawn with a full tank and a half one: only the air bar's
  // upper half differs.
  Image shots[2];
  const char* rates[2] = {"SpeedVozduh=0", "SpeedVozduh=10"};
  for (int i = 0; i < 2; ++i) {
    SmallLevel level("", {rates[i]});
    const std::string shot = level.Game().Path("hud.png");
    PlaytestRun run = RunPlaytest(level.Game(), {"--level", "1", "--frames", "505", "--shot", "500:" + shot});
    ASSERT_EQ(run.status, 0) << Diagnose(run);
    ReadShot(shot, &shots[i]);
    ASSERT_EQ(shots[i].width, 800);
  }
  int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      if (shots[0].argb[y * 800 + x] == shots[1].argb[y * 800 + x]) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  ASSERT_GE(x1, 0) << "the two tanks look the same";
  // Air 50 after 5 s: the bar keeps y 46.5 to 93 of its 268 x 93 area.
  EXPECT_GE(x0, 0);
  EXPECT_LE(x1, 268);
  EXPECT_GE(y0, 0);
  EXPECT_LE(y1, 47) << "below the cut the bar is drawn the same";
}

TEST(WorldLevel, TheAutopilotTakesThePearlsAroundARockAndWinsAtTheFlag) {
  // Two shells behind a rock whose outline is lined, the flag beyond them.
  SmallLevel level(
      "Wall(600, 470, 4, 1, 0, 0)\n"
      "ColLin(475, 600, 510, 390)\nColLin(510, 390, 600, 340)\nColLin(600, 340, 690, 390)\n"
      "ColLin(690, 390, 725, 600)\n"
      "Zhem(800, 545, 1)\nZhem(1000, 545, 1)\nFlag(1200, 470)\n",
      {"NadoSobrat=2"});
  const std::string shot = level.Game().Path("autopilot.png");
  PlaytestRun run = RunPlaytest(level.Game(), {"--level", "1", "--autopilot", "--frames", "9000", "--until",
                                               "won", "--shot", "1500:" + shot});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["until"], "won") << "result " << run.dump["result"] << ", man " << run.dump["man"];
  EXPECT_EQ(run.dump["levels_won"], "1");
  EXPECT_EQ(run.dump["nPerlCount"], "2");
  float x = 0, y = 0;
  ASSERT_TRUE(ParsePair(run.dump["man"], &x, &y));
  EXPECT_NEAR(x, 1200, 60);
}

}  // namespace
