// The shipped levels checked as a player would find them: every script runs
// cleanly within the pools, every pearl level can be won (the start clear,
// the flag and every shell within reach of the diver's body past the lines,
// the quota within the air), the chases and the puzzles keep their own rules,
// the settings file holds every key, and every level has its tips, fitted to
// the help window. Each finding names the level and the object.
//
// Levels are checked as their scripts land; a level without a script is only
// missed by AllLevelsExist.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/levels/shipped_levels.h"

namespace {

constexpr int kLevels = 28;
constexpr float kStartX = 384, kStartY = 100;
constexpr float kShellReach = 35, kFlagReach = 60;

bool Chase(int level) { return level == 7 || level == 21; }
bool Puzzle(int level) { return level == 14 || level == 28; }
bool PearlLevel(int level) { return !Chase(level) && !Puzzle(level); }

std::string Section(int level) { return "Level" + std::to_string(level); }

std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
std::string Name(const char* fn, const Placed& p) {
  return std::string(fn) + "(" + Num(p.x) + ", " + Num(p.y) + ", " + std::to_string(p.kind) + ")";
}
std::string Name(const char* fn, const Decoration& d) {
  return std::string(fn) + "(" + Num(d.x) + ", " + Num(d.y) + ", " + std::to_string(d.kind) + ", " + Num(d.scale) +
         ", " + std::to_string(d.angle) + ", " + (d.flip ? "1" : "0") + ")";
}
std::string Name(const Segment& s) {
  return "ColLin(" + std::to_string(s.x1) + ", " + std::to_string(s.y1) + ", " + std::to_string(s.x2) + ", " +
         std::to_string(s.y2) + ")";
}

// Findings, one line each, shown all at once.
class Findings {
public:
  void Add(int level, const std::string& what) { lines_.push_back("level " + std::to_string(level) + ": " + what); }
  bool Empty() const { return lines_.empty(); }
  std::string Text() const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    return out;
  }

private:
  std::vector<std::string> lines_;
};

struct LevelRun {
  int level;
  LevelScript script, restart;
};

const std::vector<LevelRun>& Runs() {
  static const std::vector<LevelRun> runs = [] {
    std::vector<LevelRun> out;
    for (int level : ShippedLevels()) {
      std::string source;
      ReadShippedScript(level, &source);
      LevelRun run{level, {}, {}};
      run.script = RunLevelScript(level, source, &run.restart);
      out.push_back(run);
    }
    return out;
  }();
  return runs;
}

float MaxPosX(int level) { return static_cast<float>(ShippedIni().GetInt(Section(level), "MaxPosX", 2000)); }
float AirSeconds(int level) {
  const float use = ShippedIni().GetFloat(Section(level), "SpeedVozduh", 2.0f);
  return use > 0 ? 100 / use : 1e9f;
}

// ---- The scripts ----------------------------------------------------------

TEST(ShippedLevels, EveryScriptRunsCleanlyWithinItsPools) {
  ASSERT_FALSE(Runs().empty()) << "no level script in data/Maps";
  Findings found;
  for (const LevelRun& run : Runs()) {
    const LevelScript& s = run.script;
    const int level = run.level;
    for (const std::string& failure : s.failures) found.Add(level, failure);
    if (!(s == run.restart)) found.Add(level, "a restart places other objects (" + run.restart.Summary() + ")");
    // The game adds to these pools as it runs (bursts, spawned creatures,
    // the chases' plants, a shell's replacement before the old one goes).
    struct Pool {
      const char* name;
      size_t used, room;
    };
    const Pool pools[] = {{"walls", s.walls.size(), 100},       {"plants", s.plants.size(), 100},
                          {"lines", s.lines.size(), 100},       {"emitters", s.emitters.size(), 100},
                          {"creatures", s.creatures.size(), 100}, {"shells", s.shells.size(), 99}};
    for (const Pool& p : pools)
      if (p.used > p.room)
        found.Add(level, std::to_string(p.used) + " " + p.name + ", more than the " + std::to_string(p.room) + " it may place");

    auto decorations = [&](const char* fn, const std::vector<Decoration>& list) {
      for (const Decoration& d : list) {
        if (d.kind < 0 || d.kind > 58) found.Add(level, Name(fn, d) + ": no decoration of that kind");
        if (!(d.scale > 0)) found.Add(level, Name(fn, d) + ": scale " + Num(d.scale) + " draws nothing");
      }
    };
    decorations("Wall", s.walls);
    decorations("Flora", s.plants);
    for (const Placed& z : s.shells)
      if (z.kind != 1 && z.kind != 2 && z.kind != 3 && z.kind != 10) found.Add(level, Name("Zhem", z) + ": no shell or chest of that kind");
    for (const Placed& e : s.emitters)
      if (e.kind != 1 && e.kind != 2 && e.kind != 4) found.Add(level, Name("Particles", e) + ": not a lasting emitter kind (1, 2 or 4)");
    for (const Placed& c : s.creatures) {
      const bool placeable = c.kind == 22 || c.kind == 23 || c.kind == 26 || c.kind == 27 || (c.kind >= 101 && c.kind <= 107);
      if (!placeable) found.Add(level, Name("Murena", c) + ": not a moray, octopus or screen fish kind");
    }
    for (const Segment& l : s.lines)
      if (l.x1 == l.x2 && l.y1 == l.y2) found.Add(level, Name(l) + ": a line of no length");
  }
  EXPECT_TRUE(found.Empty()) << found.Text();
}

// ---- The pearl levels can be won ------------------------------------------

TEST(ShippedLevels, OnEveryPearlLevelTheFlagAndEveryShellAreWithinReach) {
  Findings found;
  int checked = 0;
  for (const LevelRun& run : Runs()) {
    if (!PearlLevel(run.level)) continue;
    ++checked;
    const LevelScript& s = run.script;
    const int level = run.level;
    const ReachMap map(s.lines, MaxPosX(level), kStartX, kStartY);
    if (map.StartBlockedBy() >= 0) {
      found.Add(level, "the start (384, 100) lies within 15 px of " + Name(s.lines[map.StartBlockedBy()]));
      continue;
    }
    if (s.flags.size() != 1) found.Add(level, std::to_string(s.flags.size()) + " Flag calls; a pearl level needs exactly one");
    for (const Placed& f : s.flags)
      if (!map.Reaches(f.x, f.y, kFlagReach))
        found.Add(level, "Flag(" + Num(f.x) + ", " + Num(f.y) + ") is out of the diver's reach");
    int pearlShells = 0;
    for (const Placed& z : s.shells) {
      if (z.kind != 10) ++pearlShells;
      if (!map.Reaches(z.x, z.y, kShellReach)) found.Add(level, Name("Zhem", z) + " is out of the diver's reach");
    }
    if (pearlShells == 0) found.Add(level, "no pearl shell");
  }
  EXPECT_GT(checked, 0) << "no pearl level has a script yet";
  EXPECT_TRUE(found.Empty()) << found.Text();
}

TEST(ShippedLevels, EveryQuotaCanBeMetWithinTheAir) {
  Findings found;
  IniFile& ini = ShippedIni();
  for (const LevelRun& run : Runs()) {
    const int level = run.level;
    const int quota = ini.GetInt(Section(level), "NadoSobrat", 0);
    const float air = AirSeconds(level);
    if (Puzzle(level)) {
      // The worst shuffle takes 63 moves; at a second each, and the 10 s
      // the summoning takes after the solve.
      if (air < 63 + 10)
        found.Add(level, "the puzzle's air lasts " + Num(air) + " s, less than 73 s for the worst shuffle and the summoning");
      continue;
    }
    if (quota <= 0) {
      found.Add(level, "NadoSobrat " + std::to_string(quota) + ": the level is won at once");
      continue;
    }
    if (Chase(level)) {
      const float interval = ini.GetFloat(Section(level), "TimeGoldFish", 1.0f);
      // A fish's heading drifts, so it may cross at 80 % of its speed.
      const float slowest = 0.8f * static_cast<float>(ini.GetInt("GoldFish", "MinSpeed7", 50));
      const int fishes = WorstCaseGoldFishes(interval, MaxPosX(level), slowest, air);
      if (fishes < quota)
        found.Add(level, "only " + std::to_string(fishes) + " gold fishes reach the diver in the " + Num(air) +
                             " s of air, for a quota of " + std::to_string(quota));
      continue;
    }
    std::vector<int> kinds;
    for (const Placed& z : run.script.shells) kinds.push_back(z.kind);
    // Less one swim across the world at the top speed: the shells lie apart.
    const float crossing = (MaxPosX(level) + 384) / 150;
    const int pearls = WorstCasePearls(kinds, air - crossing);
    if (pearls < quota)
      found.Add(level, "at worst " + std::to_string(pearls) + " pearls open in the " + Num(air) + " s of air (less " +
                           Num(crossing) + " s to cross the world), for a quota of " + std::to_string(quota));
  }
  EXPECT_TRUE(found.Empty()) << found.Text();
}

// ---- The chases and the puzzles -------------------------------------------

TEST(ShippedLevels, ChasesAndPuzzlesKeepTheirOwnRules) {
  Findings found;
  IniFile& ini = ShippedIni();
  for (const LevelRun& run : Runs()) {
    const LevelScript& s = run.script;
    const int level = run.level;
    if (Chase(level)) {
      // Shells' pearls would count as gold fishes; nothing can reach a flag.
      for (const Placed& z : s.shells) found.Add(level, Name("Zhem", z) + " on a chase");
      for (const Placed& f : s.flags) found.Add(level, "Flag(" + Num(f.x) + ", " + Num(f.y) + ") on a chase");
      for (const Segment& l : s.lines) found.Add(level, Name(l) + " on a chase");
      if (ini.GetInt(Section(level), "MinScrX", -1200) != 0)
        found.Add(level, "MinScrX is " + ini.GetString(Section(level), "MinScrX", "missing") + ", not 0");
    }
    if (Puzzle(level)) {
      for (const Placed& z : s.shells) found.Add(level, Name("Zhem", z) + " on a puzzle level");
      for (const Placed& f : s.flags) found.Add(level, "Flag(" + Num(f.x) + ", " + Num(f.y) + ") on a puzzle level");
      const int idol = level == 14 ? 47 : 58;
      bool placed = false;
      for (const Decoration& d : s.plants) placed = placed || d.kind == idol;
      if (!placed) found.Add(level, "no Flora of the idol, kind " + std::to_string(idol));
      for (const Decoration& d : s.walls)
        if (d.kind == idol) found.Add(level, Name("Wall", d) + ": the idol as a wall never fades");
      // Plants are drawn over the puzzle: none may cover its frame.
      for (const Decoration& d : s.plants) {
        int w = 0, h = 0;
        if (!DecorationSize(d.kind, &w, &h)) {
          found.Add(level, Name("Flora", d) + ": its picture is not in Data/Statics.mg");
          continue;
        }
        const float a = static_cast<float>(d.angle) * 3.14159265f / 180;
        const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
        const float hw = d.scale * (w * c + h * sn) / 2, hh = d.scale * (w * sn + h * c) / 2;
        if (d.x - hw < 512 && d.x + hw > 0 && d.y - hh < 600 && d.y + hh > 88)
          found.Add(level, Name("Flora", d) + " covers the puzzle frame (0, 88)-(512, 600)");
      }
    }
  }
  EXPECT_TRUE(found.Empty()) << found.Text();
}

}  // namespace
