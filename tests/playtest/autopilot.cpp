// The autopilot's play: it turns the tips away, swims to open shells along a
// path that keeps clear of the rocks (the collision lines lie along them),
// explores the level to find more, swims to the flag once the counter shows
// the quota, solves the statue picture on levels 14 and 28, and clicks on
// from the statistics to the next level. On the way it keeps clear of the
// creatures that hurt and swims after the gold fishes and bonuses in sight;
// on the chases it holds the height of the next gold fish it can reach, out
// of the sharks' way. It sees only what is drawn: on-screen
// objects, the HUD's numbers and whether the tips are up; it remembers what
// it has seen, as a player does.
#include "tests/playtest/autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation.h"
#include "engine/headless/headless.h"
#include "engine/sprite.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "tests/playtest/autopilot_menus.h"
#include "tests/playtest/game_state_dump.h"
#include "tests/playtest/rock_map.h"
#include "world/bonus.h"
#include "world/diver.h"
#include "world/fish.h"
#include "world/flag.h"
#include "world/help.h"
#include "world/obj_manager.h"
#include "world/pearl_shell.h"
#include "world/puzzle.h"
#include "world/statics.h"

namespace {

struct Box {
  float x0, y0, x1, y1;
};

struct SeenShell {
  hgeVector pos;
  bool open;  // open with its pearl, when last seen
  int skipUntil = -1;  // given up on for now (out of reach, or guarded) until this frame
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
  float seenLo = 1e9f, seenHi = -1e9f;  // how far along the level the screen has shown
  bool flagHunt = false;                // the way to look for the flag is chosen
  hgeVector chasing;      // the shell swum for
  int chasingSince = -1;  // the frame it was chosen
};

// A shell not reached in this many frames is left for a while, as a player
// leaves one that a moray guards or that he cannot find the way to.
constexpr int kPatience = 1000;
constexpr int kGiveUp = 2500;

Memory memory;
int now = 0;  // the frame being played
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
  memory.seenLo = std::min(memory.seenLo, -vScroll.x);
  memory.seenHi = std::max(memory.seenHi, 800 - vScroll.x);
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


// ---- Creatures: keeping clear of what hurts, catching what pays ----------

// A rectangle around a point that the diver keeps out of.
struct Danger {
  hgeVector c;
  float rx, ry;
};

constexpr float kDangerMargin = 36.0f;  // what the diver's speed needs to swerve in time
constexpr float kDiverSpeed = 150.0f;   // his usual top speed
constexpr float kCatchRange = 420.0f;   // how far he goes out of his way for a prize

bool FacingRight(const cFish& f) { return f.vDir.x > 0; }
// What a player sees of a creature's motion: where it is heading, how fast.
hgeVector Velocity(const cFish& f) {
  const bool tropic = f.nKind <= FISH_TROPIC_LAST || f.nKind >= FISH_SCREEN_FIRST;
  return (tropic ? f.vDirSmooth : f.vDir) * f.fSpeed;
}

bool OctopusMayLunge(cFish& f) {
  // Asleep (slot 2) or falling asleep (slot 4 running forward) it cannot.
  if (f.pAnim == f.pAnims[1]) return false;
  if (f.pAnim == f.pAnims[3] && f.pAnim->GetMode() != HGEANIM_REV) return false;
  return true;
}

void AddDangers(cFish& f, std::vector<Danger>* out) {
  const float x = f.vPos.x, y = f.vPos.y;
  switch (f.nKind) {
    case FISH_AKULA: {
      // The mouth and where it will be in the next second.
      const float side = FacingRight(f) ? 1.0f : -1.0f;
      for (int k = 0; k <= 4; ++k)
        out->push_back(Danger{hgeVector(x + side * (100 + k * f.fSpeed / 4), y), 64, 64});
      break;
    }
    case FISH_MEDUZA: out->push_back(Danger{hgeVector(x, y - 45), 70, 70}); break;
    case FISH_EZH: out->push_back(Danger{hgeVector(x, y), 80, 80}); break;
    case FISH_MURENA_RIGHT: out->push_back(Danger{hgeVector(x + 75, y), 75, 60}); break;
    case FISH_MURENA_LEFT: out->push_back(Danger{hgeVector(x - 75, y), 75, 60}); break;
    case FISH_OCTOPUS_RIGHT:
      if (OctopusMayLunge(f)) out->push_back(Danger{hgeVector(x + 75, y), 75, 60});
      break;
    case FISH_OCTOPUS_LEFT:
      if (OctopusMayLunge(f)) out->push_back(Danger{hgeVector(x - 75, y), 75, 60});
      break;
    default: break;
  }
}

std::vector<Danger> SeenDangers() {
  std::vector<Danger> out;
  if (pFishes)
    pFishes->ForEach([&](cFish& f) {
      if (OnScreen(f.vPos.x, f.vPos.y, 150)) AddDangers(f, &out);
    });
  return out;
}

// How far p is outside the dangers (negative inside one), on the worse axis.
float Clearance(const hgeVector& p, const std::vector<Danger>& dangers) {
  float worst = 1e9f;
  for (const Danger& d : dangers) {
    const float ox = std::fabs(p.x - d.c.x) - d.rx, oy = std::fabs(p.y - d.c.y) - d.ry;
    worst = std::min(worst, std::max(ox, oy));
  }
  return worst;
}

// Whether the way from the diver toward `to` (its first stretch) is clear.
bool WayClear(const hgeVector& to, const std::vector<Danger>& dangers) {
  const hgeVector d = to - vManPos;
  const float len = d.Length();
  const int steps = 6;
  const float reach = std::min(len, 140.0f);
  for (int i = 1; i <= steps; ++i) {
    const hgeVector p = len > 0 ? vManPos + d * (reach * i / steps / len) : vManPos;
    if (Clearance(p, dangers) < kDangerMargin) return false;
  }
  return true;
}

hgeVector Clamped(hgeVector p) {
  p.x = std::max(vManMin.x + 10, std::min(vManMax.x - 10, p.x));
  p.y = std::max(vManMin.y + 5, std::min(595.0f, p.y));
  return p;
}

// Toward `want` when the way is clear, else the safest nearby point that
// keeps closest to it.
hgeVector Safe(const hgeVector& want, const std::vector<Danger>& dangers) {
  if (dangers.empty() || WayClear(want, dangers)) return want;
  hgeVector best = vManPos;
  float bestScore = -1e9f;
  for (int i = 0; i < 16; ++i) {
    const float a = i * 3.14159265f / 8;
    const hgeVector p = Clamped(vManPos + hgeVector(std::cos(a), std::sin(a)) * 140);
    if (!RockMap::Clear(p)) continue;  // not into a rock
    const float clear = std::min(Clearance(p, dangers), 120.0f);
    const float score = clear * 3 - (want - p).Length() * 0.5f + (WayClear(p, dangers) ? 200 : 0);
    if (score > bestScore) {
      bestScore = score;
      best = p;
    }
  }
  return best;
}

// Where a moving prize will be when the diver gets there.
hgeVector Lead(const hgeVector& pos, const hgeVector& vel) {
  const float t = std::min(2.0f, (pos - vManPos).Length() / kDiverSpeed);
  return pos + vel * t;
}

// The nearest on-screen gold fish or bonus worth a detour, if any.
bool Prize(const std::vector<Danger>& dangers, hgeVector* at) {
  float bestD = kCatchRange;
  bool found = false;
  auto consider = [&](const hgeVector& pos, const hgeVector& vel) {
    if (!OnScreen(pos.x, pos.y)) return;
    const hgeVector p = Clamped(Lead(pos, vel));
    const float d = (p - vManPos).Length();
    if (d < bestD && Clearance(p, dangers) > 0) {
      bestD = d;
      *at = p;
      found = true;
    }
  };
  if (pFishes)
    pFishes->ForEach([&](cFish& f) {
      if (f.nKind == FISH_GOLDFISH) consider(f.vPos, Velocity(f));
    });
  if (pBonuses) pBonuses->ForEach([&](cBonus& b) { consider(b.vPos, b.vDir * b.fSpeed); });
  return found;
}

// ---- The chases: the diver only moves up and down at x 400 --------------

const float kChaseX = 400.0f;

// Seconds until something moving at `vel` from `pos` reaches the diver's x;
// negative when it never does.
float Arrival(const hgeVector& pos, const hgeVector& vel, float reach) {
  if (pos.x < kChaseX - reach - kDangerMargin) return -1;  // passed
  if (pos.x <= kChaseX + reach) return 0;                   // here now
  if (vel.x > -1) return -1;
  return (pos.x - kChaseX - reach) / -vel.x;
}

// The height to hold: the first gold fish (or bonus) he can reach in time,
// away from the sharks' mouths that come by first.
float ChaseHeight() {
  float target = vManPos.y, soonest = 1e9f;
  auto consider = [&](const hgeVector& pos, const hgeVector& vel, float reach) {
    const float t = Arrival(pos, vel, reach);
    if (t < 0 || t > 6) return;
    const float y = std::max(vManMin.y, std::min(595.0f, pos.y + vel.y * t));
    if (std::fabs(y - vManPos.y) - reach > kDiverSpeed * t + 20) return;  // too far to make it
    if (t < soonest) {
      soonest = t;
      target = y;
    }
  };
  if (pFishes)
    pFishes->ForEach([&](cFish& f) {
      if (f.nKind == FISH_GOLDFISH && OnScreen(f.vPos.x, f.vPos.y, 200)) consider(f.vPos, Velocity(f), 70);
    });
  if (soonest > 5e8f && pBonuses)
    pBonuses->ForEach([&](cBonus& b) {
      if (OnScreen(b.vPos.x, b.vPos.y, 200)) consider(b.vPos, b.vDir * b.fSpeed, 90);
    });
  // A shark whose mouth will pass the diver's x soon keeps him away from its height.
  if (pFishes)
    pFishes->ForEach([&](cFish& f) {
      if (f.nKind != FISH_AKULA && f.nKind != FISH_MEDUZA && f.nKind != FISH_EZH) return;
      const hgeVector mouth = f.nKind == FISH_AKULA ? f.vPos + hgeVector(FacingRight(f) ? 100.0f : -100.0f, 0)
                                                    : f.vPos - hgeVector(0, f.nKind == FISH_MEDUZA ? 45.0f : 0.0f);
      const float reach = f.nKind == FISH_AKULA ? 64 : f.nKind == FISH_MEDUZA ? 70 : 80;
      const float t = Arrival(mouth, Velocity(f), reach);
      if (t < 0 || t > 1.5f) return;
      // Keep out of its band: leave it by the nearer edge when in it, and do
      // not cross it on the way to the target.
      const float clear = reach + kDangerMargin;
      const float above = mouth.y - clear, below = mouth.y + clear;
      const bool aboveFree = above >= vManMin.y, belowFree = below <= 595;
      if (vManPos.y > above && vManPos.y < below) {
        const bool up = aboveFree && (!belowFree || vManPos.y - above < below - vManPos.y);
        target = up ? above : below;
      } else if (vManPos.y <= above && target > above) {
        target = above;
      } else if (vManPos.y >= below && target < below) {
        target = below;
      }
    });
  return std::max(vManMin.y, std::min(595.0f, target));
}

bool QuotaShown() { return nNadoSobrat > 0 && nPerlCount >= nNadoSobrat; }

// Pearls past the quota buy the chapter's statue puzzle its turns (the tips
// say so): with air to spare he takes the open shells near him first, up to
// twice the quota.
constexpr float kSpareAir = 50;
constexpr float kSpareReach = 700;

bool TakeSparePearls() { return fVozduh > kSpareAir && nPerlCount < 2 * nNadoSobrat; }

hgeVector Goal() {
  const bool quota = QuotaShown(), spare = quota && TakeSparePearls();
  if (quota && memory.flagSeen && !spare) return memory.flag;
  SeenShell* best = nullptr;
  float bestD = quota ? kSpareReach : 1e9f;  // the quota is in: the flag, unless a shell is near
  for (SeenShell& s : memory.shells) {
    if (!s.open || (quota && !spare) || s.skipUntil > now) continue;
    const float d = (s.pos - vManPos).Length();
    if (d < bestD) {
      bestD = d;
      best = &s;
    }
  }
  if (best && (best->pos - memory.chasing).Length() > 60) {  // a new place, not its neighbour
    memory.chasing = best->pos;
    memory.chasingSince = now;
  }
  if (best && now - memory.chasingSince > kPatience) {
    best->skipUntil = now + kGiveUp;
    memory.chasingSince = now;
  }
  if (best) return best->pos;
  if (quota && memory.flagSeen) return memory.flag;
  // Nothing to take in sight: swim along the level and look.
  const float leftEnd = vManMin.x + 60, rightEnd = vManMax.x - 60;
  if (memory.exploreRight && vManPos.x > rightEnd - 30) memory.exploreRight = false;
  if (!memory.exploreRight && vManPos.x < leftEnd + 30) memory.exploreRight = true;
  // The flag not found yet: toward the end of the level less seen, chosen
  // once; the ends turn him as before.
  if (QuotaShown() && !memory.flagSeen && !memory.flagHunt) {
    memory.flagHunt = true;
    memory.exploreRight = vManMax.x - memory.seenHi >= memory.seenLo - vManMin.x;
  }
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

// The statue puzzle, as a person solves it: wait until no piece moves, turn
// every piece upright with right clicks, then put each piece into the cell
// its picture belongs to with two left clicks. That is the fewest moves: one
// per quarter a piece is turned off, and per cycle of misplaced pieces one
// swap fewer than its length.
struct PuzzleClick {
  int button;
  int cell;
};
std::vector<PuzzleClick> clicks;  // to do, in order
int clickStep = 0;                 // of the first: 0 move there, 1 press, 2 let go
int puzzleQuietFrom = -1;          // every piece has stood still since

const float kCellX = 112, kCellY = 200, kCell = 96;  // centre of the top-left cell

hgeVector CellCentre(int cell) {
  return hgeVector(kCellX + kCell * static_cast<float>(cell % 4), kCellY + kCell * static_cast<float>(cell / 4));
}

// The cell a piece rests on, or -1 between cells.
int CellAt(const hgeVector& p) {
  for (int cell = 0; cell < 16; ++cell)
    if (p == CellCentre(cell)) return cell;
  return -1;
}

// The picture and the angle of the piece in each cell; false while a piece
// is between cells or part of a quarter round.
bool PuzzleAtRest(int frames[16], int angles[16]) {
  if (!pPuzzlePieces || pPuzzlePieces->Active() != 16) return false;
  for (int i = 0; i < 16; ++i) frames[i] = -1;
  bool rest = true;
  pPuzzlePieces->ForEach([&](cPuzzlePiece& p) {
    const int cell = CellAt(p.vPos);
    const int angle = static_cast<int>(p.fAngle);
    if (cell < 0 || static_cast<float>(angle) != p.fAngle || angle % 90 != 0) {
      rest = false;
      return;
    }
    frames[cell] = p.nFrame;
    angles[cell] = angle;
  });
  for (int i = 0; i < 16 && rest; ++i) rest = frames[i] >= 0;
  return rest;
}

// A click takes three frames: the pieces see where the mouse was a frame ago.
void RunClick() {
  const PuzzleClick& c = clicks.front();
  if (clickStep == 0) {
    const hgeVector at = CellCentre(c.cell);
    headless::MouseMove(at.x, at.y);
  } else if (clickStep == 1) {
    headless::KeyDown(c.button);
  } else {
    headless::KeyUp(c.button);
    clicks.erase(clicks.begin());
    clickStep = 0;
    return;
  }
  ++clickStep;
}

void PlanPuzzleMove(const int frames[16], const int angles[16]) {
  for (int cell = 0; cell < 16; ++cell)
    if (angles[cell] != 0) {
      clicks.push_back(PuzzleClick{HGEK_RBUTTON, cell});
      return;
    }
  for (int cell = 0; cell < 16; ++cell)
    if (frames[cell] != cell) {
      clicks.push_back(PuzzleClick{HGEK_LBUTTON, cell});
      clicks.push_back(PuzzleClick{HGEK_LBUTTON, frames[cell]});
      return;
    }
}

// Over a panel nothing more is clicked; a button held down is let go.
void DropPuzzleClicks() {
  if (!clicks.empty() && clickStep == 2) headless::KeyUp(clicks.front().button);
  clicks.clear();
  clickStep = 0;
  puzzleQuietFrom = -1;
}

void PlayPuzzle(int frame) {
  LetGo();
  if (bPause) {
    DropPuzzleClicks();
    return;
  }
  if (!clicks.empty()) {
    RunClick();
    puzzleQuietFrom = -1;
    return;
  }
  int frames[16], angles[16];
  if (!PuzzleAtRest(frames, angles)) {
    puzzleQuietFrom = -1;
    return;
  }
  if (puzzleQuietFrom < 0) puzzleQuietFrom = frame;
  if (frame - puzzleQuietFrom >= 3) PlanPuzzleMove(frames, angles);
}

}  // namespace

void Autopilot::Frame(int frame) {
  now = frame;
  if (frame == lastTap + 1) headless::KeyUp(HGEK_SPACE);
  if (nLevel <= 0 || bPause || bHelpOpen) LetGo();
  if (AutopilotMenus::Frame(frame) || nLevel <= 0) return;
  if (nLevel != memory.level) {
    Forget();
    DropPuzzleClicks();
  }
  if (bHelpOpen) {
    TurnTip(frame);
    return;
  }
  if (nLevel == 14 || nLevel == 28) {
    PlayPuzzle(frame);
    return;
  }
  if (bPause || !bManActive) return;
  if (IsGoldFishLevel(nLevel)) {
    SteerTo(hgeVector(kChaseX + 40, ChaseHeight()));
    return;
  }
  Look();
  const std::vector<Danger> dangers = SeenDangers();
  hgeVector prize;
  const hgeVector goal = Prize(dangers, &prize) ? prize : Goal();
  SteerTo(Safe(NextPoint(goal), dangers));
}
