// The autopilot's play, first version: it turns the tips away, swims to open
// shells along a path that keeps clear of the rocks (the collision lines lie
// along them), explores the level to find more, and swims to the flag once
// the counter shows the quota. It sees only what is drawn: on-screen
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
#include "tests/playtest/rock_map.h"
#include "world/diver.h"
#include "world/flag.h"
#include "world/help.h"
#include "world/obj_manager.h"
#include "world/pearl_shell.h"
#include "world/statics.h"

namespace {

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
  RockMap::Forget(vManMin.x - 16, vManMax.x + 16);
}

void Look() {
  if (pWalls)
    pWalls->ForEach([](cStatic& rock) {
      Box b;
      if (!RockBox(rock, &b) || !OnScreen(rock.vPos.x, rock.vPos.y, 100)) return;
      for (const Box& known : memory.rocks)
        if (known.x0 == b.x0 && known.y0 == b.y0) return;
      memory.rocks.push_back(b);
      RockMap::See(rock);
    });
  // A place in sight shows what it holds now: a taken chest is gone.
  for (SeenShell& known : memory.shells)
    if (OnScreen(known.pos.x, known.pos.y)) known.open = false;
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

// The next point to swim to on the way to `goal`, round the rocks seen.
hgeVector NextPoint(const hgeVector& goal) { return RockMap::Route(vManPos, goal); }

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
