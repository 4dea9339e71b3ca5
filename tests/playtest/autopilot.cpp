// The autopilot's play, first version: it turns the tips away, swims to open
// shells along a path that keeps clear of the rocks (the collision lines lie
// along them), explores the level to find more, and swims to the flag once
// the counter shows the quota, and clicks on from the statistics to the next
// level. It sees only what is drawn: on-screen
// objects, the HUD's numbers and whether the tips are up; it remembers what
// it has seen, as a player does.
#include "tests/playtest/autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/sprite.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "tests/playtest/game_state_dump.h"
#include "world/diver.h"
#include "world/flag.h"
#include "world/help.h"
#include "world/obj_manager.h"
#include "world/pearl_shell.h"
#include "world/statics.h"

namespace {

constexpr float kClearance = 20.0f;  // around a rock: the diver's radius and a little
constexpr float kOverTop = 28.0f;    // how far above a rock a detour passes

struct Box {
  float x0, y0, x1, y1;
  bool Contains(const hgeVector& p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
};

struct SeenShell {
  hgeVector pos;
  bool open;  // open with its pearl, when last seen
};

// What the player remembers of the level being played.
struct Memory {
  int level = -1;
  int startFrame = -1;
  std::vector<Box> rocks;
  std::vector<SeenShell> shells;
  bool flagSeen = false;
  hgeVector flag;
  bool exploreRight = true;
};

Memory memory;
bool holding = false;
int lastTap = -100;

bool OnScreen(float x, float y, float margin = 0) {
  const float sx = x + vScroll.x, sy = y + vScroll.y;
  return sx >= -margin && sx <= 800 + margin && sy >= -margin && sy <= 600 + margin;
}

// A rock as drawn: its picture's size, scaled and, when turned, the box
// around the turned picture.
bool RockBox(const cStatic& rock, Box* box) {
  hgeSprite* sprite = rock.nKind >= 0 && rock.nKind < 100 ? pStatics[rock.nKind] : nullptr;
  if (!sprite) return false;
  const float w = sprite->GetWidth() * rock.fScale, h = sprite->GetHeight() * rock.fScale;
  const float c = std::fabs(std::cos(rock.fRot)), s = std::fabs(std::sin(rock.fRot));
  const float hw = (w * c + h * s) / 2, hh = (w * s + h * c) / 2;
  *box = Box{rock.vPos.x - hw, rock.vPos.y - hh, rock.vPos.x + hw, rock.vPos.y + hh};
  return true;
}

void Forget() {
  memory = Memory();
  memory.level = nLevel;
}

void Look() {
  if (pWalls)
    pWalls->ForEach([](cStatic& rock) {
      Box b;
      if (!RockBox(rock, &b) || !OnScreen(rock.vPos.x, rock.vPos.y, 100)) return;
      for (const Box& known : memory.rocks)
        if (known.x0 == b.x0 && known.y0 == b.y0) return;
      memory.rocks.push_back(b);
    });
  if (pZhems)
    pZhems->ForEach([](cZhem& shell) {
      if (!OnScreen(shell.fX, shell.fY)) return;
      const bool open = shell.bOpen && shell.nValue > 0;
      for (SeenShell& known : memory.shells)
        if (known.pos.x == shell.fX && known.pos.y == shell.fY) {
          known.open = open;
          return;
        }
      memory.shells.push_back(SeenShell{hgeVector(shell.fX, shell.fY), open});
    });
  if (exitFlag.pCurrent && OnScreen(exitFlag.vPos.x, exitFlag.vPos.y)) {
    memory.flagSeen = true;
    memory.flag = exitFlag.vPos;
  }
}

// Whether the segment a-b passes through the box (slab test).
bool Crosses(const hgeVector& a, const hgeVector& b, const Box& box) {
  float t0 = 0, t1 = 1;
  const float d[2] = {b.x - a.x, b.y - a.y};
  const float p[2] = {a.x, a.y};
  const float lo[2] = {box.x0, box.y0}, hi[2] = {box.x1, box.y1};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) < 1e-6f) {
      if (p[i] <= lo[i] || p[i] >= hi[i]) return false;
      continue;
    }
    float ta = (lo[i] - p[i]) / d[i], tb = (hi[i] - p[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 >= t1) return false;
  }
  return true;
}

// The next point to swim to on the way to `goal`: over the first rock in
// the way, else the goal itself.
hgeVector NextPoint(const hgeVector& goal) {
  const hgeVector from = vManPos;
  const Box* block = nullptr;
  float nearest = 1e9f;
  for (const Box& r : memory.rocks) {
    const Box b{r.x0 - kClearance, r.y0 - kClearance, r.x1 + kClearance, r.y1 + kClearance};
    if (b.Contains(goal) || !Crosses(from, goal, b)) continue;
    const float d = std::fabs((b.x0 + b.x1) / 2 - from.x);
    if (d < nearest) {
      nearest = d;
      block = &r;
    }
  }
  if (!block) return goal;
  const float top = std::max(vManMin.y, block->y0 - kOverTop);
  if (from.y > top + 5) return hgeVector(from.x, top);  // up first, beside the rock
  const bool right = goal.x > (block->x0 + block->x1) / 2;
  return hgeVector(right ? block->x1 + kClearance : block->x0 - kClearance, top);
}

bool QuotaShown() { return nNadoSobrat > 0 && nPerlCount >= nNadoSobrat; }

hgeVector Goal() {
  if (QuotaShown() && memory.flagSeen) return memory.flag;
  const SeenShell* best = nullptr;
  float bestD = 1e9f;
  for (const SeenShell& s : memory.shells) {
    if (!s.open) continue;
    const float d = (s.pos - vManPos).Length();
    if (d < bestD) {
      bestD = d;
      best = &s;
    }
  }
  if (best) return best->pos;
  // Nothing to take in sight: swim along the level and look.
  const float leftEnd = vManMin.x + 60, rightEnd = vManMax.x - 60;
  if (memory.exploreRight && vManPos.x > rightEnd - 30) memory.exploreRight = false;
  if (!memory.exploreRight && vManPos.x < leftEnd + 30) memory.exploreRight = true;
  return hgeVector(memory.exploreRight ? rightEnd : leftEnd, 260);
}

void LetGo() {
  if (!holding) return;
  headless::KeyUp(HGEK_LBUTTON);
  holding = false;
}

void SteerTo(const hgeVector& world) {
  headless::MouseMove(world.x + vScroll.x, world.y + vScroll.y);
  if (!holding) {
    headless::KeyDown(HGEK_LBUTTON);
    holding = true;
  }
}

// The statistics: the player reads the lines as they come, then clicks
// "Next" (button 32) to go on.
constexpr int kReadStatistics = 250;  // frames: every line is up by then
int nextSince = -1;                   // the frame "Next" showed first, -1 while none
int releaseAt = -1;

bool ClickThroughStatistics(int frame) {
  float x, y;
  if (!FindLiveButtonCentre(32, &x, &y)) {
    nextSince = -1;
    return false;
  }
  LetGo();
  if (nextSince < 0) nextSince = frame;
  if (frame - nextSince == kReadStatistics) {
    headless::MouseMove(x, y);
    headless::KeyDown(HGEK_LBUTTON);
    releaseAt = frame + 1;
  }
  return true;
}

// The tips: any key turns the page.
void TurnTip(int frame) {
  LetGo();
  if (frame - lastTap < 20) return;
  headless::KeyDown(HGEK_SPACE);
  lastTap = frame;
}

}  // namespace

void Autopilot::Frame(int frame) {
  if (frame == lastTap + 1) headless::KeyUp(HGEK_SPACE);
  if (frame == releaseAt) headless::KeyUp(HGEK_LBUTTON);
  if (ClickThroughStatistics(frame)) return;
  if (nLevel <= 0) {
    LetGo();
    return;
  }
  if (nLevel != memory.level) Forget();
  if (bHelpOpen) {
    TurnTip(frame);
    return;
  }
  if (bPause || !bManActive) {
    LetGo();
    return;
  }
  Look();
  SteerTo(NextPoint(Goal()));
}
