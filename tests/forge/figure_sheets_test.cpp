// The diver, creature, pickup and flag sheets, read back from the staged game
// folder the way the game reads them, checked against what the game does with
// them: every frame is drawn and stays inside its cell; turns end on the
// mirrored first swim pose; one-shot sheets hand over to the sheet that
// follows without a jump; the three diver sheets share their stroke phase;
// the figures sit where the game's hot spots and attack points expect them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "tests/forge/staged_game.h"

namespace {

struct Layout {
  const char* path;
  const char* pack;
  int frames, fw, fh, sx = 0, sy = 0;
};

// Every sheet of these families, as the game lays its frames out.
const Layout kSheets[] = {
    {"Enemies/ManAnim.dds", "Dynamics", 29, 128, 34},
    {"Enemies/ManAnimAkva.dds", "Dynamics", 29, 128, 34},
    {"Enemies/ManAnimLasta.dds", "Dynamics", 19, 128, 43},
    {"Enemies/Fish1Anim.dds", "Dynamics", 15, 64, 64},
    {"Enemies/Fish1Turn.dds", "Dynamics", 13, 64, 64},
    {"Enemies/Fish2Anim.dds", "Dynamics", 12, 64, 32},
    {"Enemies/Fish2Turn.dds", "Dynamics", 14, 64, 32},
    {"Enemies/Fish3Anim.dds", "Dynamics", 11, 64, 32},
    {"Enemies/Fish3Turn.dds", "Dynamics", 13, 64, 32},
    {"Enemies/Fish4Anim.dds", "Dynamics", 12, 64, 32},
    {"Enemies/Fish4Turn.dds", "Dynamics", 15, 64, 32},
    {"Enemies/Fish5Anim.dds", "Dynamics", 15, 32, 64},
    {"Enemies/Fish5Turn.dds", "Dynamics", 15, 32, 64},
    {"Enemies/Fish6Anim.dds", "Dynamics", 11, 64, 110},
    {"Enemies/Fish6Turn.dds", "Dynamics", 12, 64, 110},
    {"Enemies/Fish7Anim.dds", "Dynamics", 9, 64, 32},
    {"Enemies/Fish7Turn.dds", "Dynamics", 9, 64, 32},
    {"Enemies/GoldFishAnim.dds", "Dynamics", 9, 64, 32},
    {"Enemies/GoldFishTurn.dds", "Dynamics", 12, 64, 32},
    {"Enemies/Akula.dds", "Dynamics", 16, 256, 105},
    {"Enemies/AkulaBite.dds", "Dynamics", 7, 256, 105},
    {"Enemies/Meduza.dds", "Dynamics", 11, 64, 100},
    {"Enemies/MurenaAnim.dds", "Dynamics", 24, 170, 50},
    {"Enemies/MurenaIdle.dds", "Dynamics", 9, 170, 50},
    {"Enemies/EzhAnim.dds", "Dynamics", 12, 96, 96},
    {"Enemies/EzhTurn.dds", "Dynamics", 12, 96, 96},
    {"Enemies/EzhBlow.dds", "Dynamics", 10, 96, 96},
    {"Enemies/EzhBlowed.dds", "Dynamics", 12, 96, 96},
    {"Enemies/octopus_idle.dds", "Dynamics", 12, 164, 64},
    {"Enemies/octopus_attack.dds", "Dynamics", 16, 164, 64},
    {"Enemies/octopus_sleep.dds", "Dynamics", 10, 164, 64},
    {"Enemies/octopus_sleeping.dds", "Dynamics", 5, 164, 64},
    {"Bonus/shell_zhem1.dds", "Dynamics", 5, 64, 64},
    {"Bonus/shell_zhem2.dds", "Dynamics", 5, 64, 64},
    {"Bonus/shell_zhem3.dds", "Dynamics", 5, 64, 64},
    {"Bonus/shell_no_zhem.dds", "Dynamics", 5, 64, 64},
    {"Bonus/Chests.dds", "Dynamics", 16, 128, 128},
    {"FlagRotate.dds", "Dynamics", 10, 100, 120},
    {"FlagAnim.dds", "Dynamics", 16, 100, 120, 100, 0},
};

const Layout& SheetOf(const std::string& path) {
  for (const Layout& l : kSheets)
    if (path == l.path) return l;
  ADD_FAILURE() << "no layout for " << path;
  return kSheets[0];
}

// One frame's pixels (ARGB).
struct Frame {
  int w = 0, h = 0;
  std::vector<DWORD> px;
  DWORD At(int x, int y) const { return px[size_t(y) * w + x]; }
  int Alpha(int x, int y) const { return int(At(x, y) >> 24); }
  bool Solid(int x, int y) const { return Alpha(x, y) > 128; }
  Frame Mirrored() const {
    Frame m = *this;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) m.px[size_t(y) * w + x] = At(w - 1 - x, y);
    return m;
  }
};

// Mean difference per channel (0..255) of two frames of the same size, with
// colour weighted by coverage so invisible pixels do not count.
double Distance(const Frame& a, const Frame& b) {
  if (a.w != b.w || a.h != b.h || a.px.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.px.size(); ++i) {
    const DWORD p = a.px[i], q = b.px[i];
    const double pa = (p >> 24) / 255.0, qa = (q >> 24) / 255.0;
    sum += std::abs(int(p >> 24) - int(q >> 24));
    for (int sh = 0; sh < 24; sh += 8) sum += std::abs(((p >> sh) & 0xFF) * pa - ((q >> sh) & 0xFF) * qa);
  }
  return sum / (a.px.size() * 4.0);
}

class FigureSheets : public StagedGame {
protected:
  // Frame i of a sheet, cut the way the engine lays frames out; empty when
  // the sheet did not load or the frame lies outside it.
  Frame Cell(const std::string& path, int i) {
    const Layout& l = SheetOf(path);
    const Pixels& sheet = Sheet(l);
    Frame f;
    if (sheet.argb.empty()) return f;
    const int W = sheet.w, H = int(sheet.argb.size()) / W;
    int x = l.sx, y = l.sy;
    for (int k = 0; k < i; ++k) {
      x += l.fw;
      if (x + l.fw > W) {
        x = 0;
        y += l.fh;
      }
    }
    if (y + l.fh > H) return f;
    f.w = l.fw;
    f.h = l.fh;
    for (int yy = 0; yy < l.fh; ++yy)
      for (int xx = 0; xx < l.fw; ++xx) f.px.push_back(sheet.argb[size_t(y + yy) * W + x + xx]);
    return f;
  }

private:
  const Pixels& Sheet(const Layout& l) {
    auto it = cache_.find(l.path);
    if (it != cache_.end()) return it->second;
    Pixels& out = cache_[l.path];
    hge->Resource_RemoveAllPacks();
    if (hge->Resource_AttachPack((std::string("Data/") + l.pack + ".mg").c_str())) out = ReadTexture(l.path);
    return out;
  }

  std::map<std::string, Pixels> cache_;
};

TEST_F(FigureSheets, EveryFrameIsDrawnInsideItsCell) {
  for (const Layout& l : kSheets) {
    for (int i = 0; i < l.frames; ++i) {
      SCOPED_TRACE(std::string(l.path) + " frame " + std::to_string(i));
      Frame f = Cell(l.path, i);
      ASSERT_FALSE(f.px.empty()) << "did not load, or the frame lies outside the sheet";
      int solid = 0;
      for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) solid += f.Solid(x, y);
      EXPECT_GT(solid, f.w * f.h / 40) << "hardly anything drawn";
      // A figure touching its cell's border bleeds into the neighbouring
      // frame when the sprite is filtered, and looks cut off.
      int border = 0;
      for (int x = 0; x < f.w; ++x) border += (f.Alpha(x, 0) > 40) + (f.Alpha(x, f.h - 1) > 40);
      for (int y = 0; y < f.h; ++y) border += (f.Alpha(0, y) > 40) + (f.Alpha(f.w - 1, y) > 40);
      EXPECT_EQ(border, 0) << "drawn up to the cell's edge";
    }
  }
}

TEST_F(FigureSheets, SwimLoopsMoveAndCloseSmoothly) {
  const char* loops[] = {"Enemies/ManAnim.dds",      "Enemies/ManAnimLasta.dds", "Enemies/Fish1Anim.dds",
                         "Enemies/Fish5Anim.dds",    "Enemies/Fish6Anim.dds",    "Enemies/GoldFishAnim.dds",
                         "Enemies/Akula.dds",        "Enemies/Meduza.dds",       "Enemies/EzhAnim.dds",
                         "Enemies/octopus_idle.dds", "FlagAnim.dds"};
  for (const char* path : loops) {
    SCOPED_TRACE(path);
    const int n = SheetOf(path).frames;
    std::vector<Frame> frames;
    for (int i = 0; i < n; ++i) frames.push_back(Cell(path, i));
    ASSERT_FALSE(frames[0].px.empty());
    double biggest = 0, still = 0;
    for (int i = 0; i < n; ++i) {
      const double d = Distance(frames[i], frames[(i + 1) % n]);
      biggest = std::max(biggest, d);
      still += d < 0.05;
    }
    EXPECT_EQ(still, 0) << "a frame repeats its neighbour: the loop stalls";
    // The jump from the last frame back to the first is no bigger than the
    // steps inside the cycle.
    const double wrap = Distance(frames[n - 1], frames[0]);
    double inside = 0;
    for (int i = 0; i + 1 < n; ++i) inside = std::max(inside, Distance(frames[i], frames[i + 1]));
    EXPECT_LE(wrap, inside * 1.25 + 0.1);
    EXPECT_GT(biggest, 0.3) << "the figure hardly moves";
  }
}

TEST_F(FigureSheets, TurnsRunFromTheSwimPoseToItsMirrorImage) {
  // The game switches to the swim sheet of the new facing, mirrored, right
  // after the turn's last frame; a turn starts from the swim sheet's facing.
  const std::pair<const char*, const char*> turns[] = {
      {"Enemies/Fish1Anim.dds", "Enemies/Fish1Turn.dds"}, {"Enemies/Fish2Anim.dds", "Enemies/Fish2Turn.dds"},
      {"Enemies/Fish3Anim.dds", "Enemies/Fish3Turn.dds"}, {"Enemies/Fish4Anim.dds", "Enemies/Fish4Turn.dds"},
      {"Enemies/Fish5Anim.dds", "Enemies/Fish5Turn.dds"}, {"Enemies/Fish6Anim.dds", "Enemies/Fish6Turn.dds"},
      {"Enemies/Fish7Anim.dds", "Enemies/Fish7Turn.dds"}, {"Enemies/GoldFishAnim.dds", "Enemies/GoldFishTurn.dds"},
      {"Enemies/EzhAnim.dds", "Enemies/EzhTurn.dds"},
  };
  for (const auto& [swim, turn] : turns) {
    SCOPED_TRACE(turn);
    const Frame start = Cell(swim, 0);
    const Frame first = Cell(turn, 0);
    const Frame last = Cell(turn, SheetOf(turn).frames - 1);
    ASSERT_FALSE(start.px.empty() || first.px.empty() || last.px.empty());
    EXPECT_LT(Distance(first, start), 1.0) << "the turn does not start on the swim pose";
    EXPECT_LT(Distance(last, start.Mirrored()), 1.0) << "the turn does not end on the mirrored swim pose";
    // And it really turns: its end is not its start.
    EXPECT_GT(Distance(last, start), 2.0);
  }
}

TEST_F(FigureSheets, OneShotSheetsHandOverWithoutAJump) {
  struct Handover {
    const char* from;
    int from_frame;
    const char* to;
    int to_frame;
  } cases[] = {
      {"Enemies/AkulaBite.dds", 6, "Enemies/Akula.dds", 0},            // bite over, swim from frame 0
      {"Enemies/MurenaIdle.dds", 0, "Enemies/MurenaAnim.dds", 0},      // lunge from the hole
      {"Enemies/MurenaAnim.dds", 23, "Enemies/MurenaIdle.dds", 0},     // back in the hole
      {"Enemies/octopus_attack.dds", 15, "Enemies/octopus_idle.dds", 0},
      {"Enemies/octopus_idle.dds", 0, "Enemies/octopus_sleep.dds", 0}, // dozing off
      {"Enemies/octopus_sleep.dds", 9, "Enemies/octopus_sleeping.dds", 0},
      {"Enemies/EzhAnim.dds", 0, "Enemies/EzhBlow.dds", 0},
      {"Enemies/EzhBlow.dds", 9, "Enemies/EzhBlowed.dds", 0},
      {"FlagRotate.dds", 9, "FlagAnim.dds", 0},
      // An emptied shell is replaced by a new one while shut: all shut alike.
      {"Bonus/shell_no_zhem.dds", 0, "Bonus/shell_zhem1.dds", 0},
      {"Bonus/shell_no_zhem.dds", 0, "Bonus/shell_zhem2.dds", 0},
      {"Bonus/shell_no_zhem.dds", 0, "Bonus/shell_zhem3.dds", 0},
  };
  for (const Handover& h : cases) {
    SCOPED_TRACE(std::string(h.from) + " " + std::to_string(h.from_frame) + " -> " + h.to + " " + std::to_string(h.to_frame));
    const Frame a = Cell(h.from, h.from_frame), b = Cell(h.to, h.to_frame);
    ASSERT_FALSE(a.px.empty() || b.px.empty());
    EXPECT_LT(Distance(a, b), 2.5);
  }
  // Opened, the shells show what they hold: the pearls make them differ.
  const Frame empty = Cell("Bonus/shell_no_zhem.dds", 4);
  for (const char* full : {"Bonus/shell_zhem1.dds", "Bonus/shell_zhem2.dds", "Bonus/shell_zhem3.dds"}) {
    SCOPED_TRACE(full);
    EXPECT_GT(Distance(Cell(full, 4), empty), 1.0);
  }
  EXPECT_GT(Distance(Cell("Bonus/shell_zhem1.dds", 4), Cell("Bonus/shell_zhem3.dds", 4)), 1.0);
}

TEST_F(FigureSheets, DiverSheetsShareTheirStrokePhase) {
  // When a bonus mode ends the plain sheet takes over the bonus sheet's frame
  // number, so frame k must show the same stroke in each. The aqualung only
  // adds the tank on the back: below the hot spot the two sheets agree.
  auto lower_half = [](const Frame& f, int hot_y) {
    Frame h;
    h.w = f.w;
    h.h = 15;
    for (int y = hot_y + 2; y < hot_y + 2 + h.h; ++y)
      for (int x = 0; x < f.w; ++x) h.px.push_back(f.At(x, y));
    return h;
  };
  for (int k = 0; k < 29; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const Frame plain = lower_half(Cell("Enemies/ManAnim.dds", k), 17);
    const Frame tank = lower_half(Cell("Enemies/ManAnimAkva.dds", k), 17);
    const Frame other = lower_half(Cell("Enemies/ManAnimAkva.dds", (k + 6) % 29), 17);
    EXPECT_LT(Distance(plain, tank), 0.5);
    EXPECT_GT(Distance(plain, other), Distance(plain, tank) + 0.3) << "the stroke hardly changes";
  }
  // The flipper sheet is taller (hot spot 21, not 17); its head and arms, in
  // front of the hips, match the plain sheet's frame by frame.
  auto front = [](const Frame& f, int hot_y) {
    Frame h;
    h.w = 56;
    h.h = 30;
    for (int y = hot_y - 15; y < hot_y + 15; ++y)
      for (int x = 0; x < h.w; ++x) h.px.push_back(f.At(x, y));
    return h;
  };
  for (int k = 0; k < 19; ++k) {
    SCOPED_TRACE("flipper frame " + std::to_string(k));
    EXPECT_LT(Distance(front(Cell("Enemies/ManAnimLasta.dds", k), 21), front(Cell("Enemies/ManAnim.dds", k), 17)), 1.0);
  }
}

TEST_F(FigureSheets, FiguresSitWhereTheGameAims) {
  // The shark bites at a point 100 px ahead of its hot spot (128, 52): its
  // head is there in every frame, swimming or biting.
  for (const char* path : {"Enemies/Akula.dds", "Enemies/AkulaBite.dds"}) {
    for (int i = 0; i < SheetOf(path).frames; ++i) {
      SCOPED_TRACE(std::string(path) + " frame " + std::to_string(i));
      const Frame f = Cell(path, i);
      ASSERT_FALSE(f.px.empty());
      int head = 0;
      for (int y = 40; y < 65; ++y) head += f.Solid(28, y);
      EXPECT_GT(head, 8) << "no head at the bite point";
    }
  }
  // The jellyfish stings from 45 px above its hot spot (32, 64): its bell.
  for (int i = 0; i < 11; ++i) {
    const Frame f = Cell("Enemies/Meduza.dds", i);
    ASSERT_FALSE(f.px.empty());
    EXPECT_TRUE(f.Solid(32, 19) && f.Solid(20, 19) && f.Solid(44, 19)) << "frame " << i;
  }
  // The moray waits at its hot spot (30, 20) and lunges 150 px to the right:
  // at the height of the lunge its head is out near the far end of the frame.
  int reach = 0;
  for (int i = 0; i < 24; ++i) {
    const Frame f = Cell("Enemies/MurenaAnim.dds", i);
    ASSERT_FALSE(f.px.empty());
    EXPECT_TRUE(f.Solid(30, 24)) << "lunge frame " << i << ": no body at the anchor";
    for (int x = f.w - 1; x > reach; --x)
      for (int y = 0; y < f.h; ++y)
        if (f.Solid(x, y)) reach = std::max(reach, x);
  }
  EXPECT_GT(reach, 150);
  const Frame idle = Cell("Enemies/MurenaIdle.dds", 0);
  int idle_reach = 0;
  for (int y = 0; y < idle.h; ++y)
    for (int x = 0; x < idle.w; ++x)
      if (idle.Solid(x, y)) idle_reach = std::max(idle_reach, x);
  EXPECT_LT(idle_reach, 90) << "the waiting moray already sticks far out";
  // The octopus reaches left: at its strike the arms are out at the left end.
  int left = 164;
  for (int i = 0; i < 16; ++i) {
    const Frame f = Cell("Enemies/octopus_attack.dds", i);
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x)
        if (f.Solid(x, y)) left = std::min(left, x);
  }
  EXPECT_LT(left, 12);
  // Its sleep bubbles rise from 30 px right of and 20 px above the hot spot
  // (82, 32): that is the top of its head.
  for (int i = 0; i < 5; ++i) {
    const Frame f = Cell("Enemies/octopus_sleeping.dds", i);
    ASSERT_FALSE(f.px.empty());
    EXPECT_TRUE(f.Solid(112, 18)) << "sleeping frame " << i;
    EXPECT_FALSE(f.Solid(112, 5)) << "sleeping frame " << i << ": the head hides the bubbles' start";
  }
  // The diver's hot spot is his middle: the body is there in every frame.
  for (const auto& [path, hot_y] : {std::pair{"Enemies/ManAnim.dds", 17}, {"Enemies/ManAnimLasta.dds", 21}}) {
    for (int i = 0; i < SheetOf(path).frames; ++i) {
      const Frame f = Cell(path, i);
      ASSERT_FALSE(f.px.empty());
      EXPECT_TRUE(f.Solid(64, hot_y)) << path << " frame " << i;
    }
  }
}

} // namespace
