#include "tests/playtest/rock_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/texture_manager.h"
#include "world/diver.h"
#include "world/statics.h"

namespace {

constexpr int kCell = 8;          // grid step in world pixels
constexpr float kBody = 22.0f;    // the diver's radius, and a margin for a rock's soft edge
constexpr int kAlphaSolid = 100;  // a pixel at least this opaque is rock
constexpr float kTop = 0.0f, kBottom = 640.0f;
constexpr float kNear = 16.0f;   // a route ends this near its goal on both axes
constexpr float kEscape = 32.0f;  // how far a diver pressed into a widened rock may go to leave it

float left = -400.0f;
int cols = 0, rows = 0;
std::vector<uint8_t> rock;     // 1: a rock's picture covers the cell
std::vector<uint8_t> blocked;  // 1: the diver's centre may not enter
bool dirty = false;
int version = 0;  // counts the changes of `blocked` and of the grid

int Index(int c, int r) { return r * cols + c; }
int ColOf(float x) { return static_cast<int>(std::floor((x - left) / kCell)); }
int RowOf(float y) { return static_cast<int>(std::floor((y - kTop) / kCell)); }
hgeVector Centre(int c, int r) { return hgeVector(left + (c + 0.5f) * kCell, kTop + (r + 0.5f) * kCell); }
bool Inside(int c, int r) { return c >= 0 && r >= 0 && c < cols && r < rows; }

// The diver's centre stays within his limits.
bool WithinLimits(int c, int r) {
  const hgeVector p = Centre(c, r);
  return p.x >= vManMin.x && p.x <= vManMax.x && p.y >= vManMin.y - kCell && p.y <= 600.0f + kCell;
}

void Widen() {
  blocked.assign(rock.size(), 0);
  const int reach = static_cast<int>(std::ceil(kBody / kCell));
  const float limit = (kBody + kCell * 0.5f) / kCell;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (!rock[Index(c, r)]) continue;
      for (int dr = -reach; dr <= reach; ++dr)
        for (int dc = -reach; dc <= reach; ++dc)
          if (Inside(c + dc, r + dr) && dc * dc + dr * dr <= limit * limit) blocked[Index(c + dc, r + dr)] = 1;
    }
  dirty = false;
  ++version;
}

bool Free(int c, int r) { return Inside(c, r) && WithinLimits(c, r) && !blocked[Index(c, r)]; }

// Whether the straight way from a to b keeps clear of the widened rocks
// once it is out of the ones it starts in (a diver pressed against a rock).
bool ClearLine(const hgeVector& a, const hgeVector& b) {
  const float len = std::hypot(b.x - a.x, b.y - a.y);
  const int steps = static_cast<int>(len / 4.0f) + 1;
  bool out = false;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const int c = ColOf(a.x + (b.x - a.x) * t), r = RowOf(a.y + (b.y - a.y) * t);
    const bool rocky = Inside(c, r) && blocked[Index(c, r)];
    if (rocky && (out || t * len > kEscape)) return false;
    if (!rocky) out = true;
  }
  return true;
}

}  // namespace

void RockMap::Forget(float worldLeft, float worldRight) {
  left = worldLeft;
  cols = std::max(1, static_cast<int>(std::ceil((worldRight - worldLeft) / kCell)));
  rows = static_cast<int>(std::ceil((kBottom - kTop) / kCell));
  rock.assign(static_cast<size_t>(cols) * rows, 0);
  blocked.assign(rock.size(), 0);
  dirty = false;
  ++version;
}

void RockMap::See(const cStatic& wall) {
  hgeSprite* sprite = wall.nKind >= 0 && wall.nKind < 100 ? pStatics[wall.nKind] : nullptr;
  if (!sprite || wall.fScale <= 0 || cols == 0) return;
  HTEXTURE tex = sprite->GetTexture();
  const DWORD* pixels = tex ? hge->Texture_Lock(tex) : nullptr;
  if (!pixels) return;
  const int stride = hge->Texture_GetWidth(tex), texH = hge->Texture_GetHeight(tex);
  float tx, ty, w, h;
  sprite->GetTextureRect(&tx, &ty, &w, &h);
  const float cs = std::cos(wall.fRot), sn = std::sin(wall.fRot);
  const float half = 0.5f * std::hypot(w, h) * wall.fScale;
  for (int r = RowOf(wall.vPos.y - half); r <= RowOf(wall.vPos.y + half); ++r)
    for (int c = ColOf(wall.vPos.x - half); c <= ColOf(wall.vPos.x + half); ++c) {
      if (!Inside(c, r) || rock[Index(c, r)]) continue;
      // The cell's centre in the picture: undo the turn, the scale and the mirror.
      const hgeVector p = Centre(c, r);
      const float dx = p.x - wall.vPos.x, dy = p.y - wall.vPos.y;
      float u = (dx * cs + dy * sn) / wall.fScale, v = (-dx * sn + dy * cs) / wall.fScale;
      if (wall.bFlip) u = -u;
      const int px = static_cast<int>(std::floor(u + w / 2)), py = static_cast<int>(std::floor(v + h / 2));
      if (px < 0 || py < 0 || px >= w || py >= h) continue;
      const int sx = px + static_cast<int>(tx), sy = py + static_cast<int>(ty);
      if (sx >= stride || sy >= texH) continue;
      if ((pixels[static_cast<size_t>(sy) * stride + sx] >> 24) >= kAlphaSolid) {
        rock[Index(c, r)] = 1;
        dirty = true;
      }
    }
  hge->Texture_Unlock(tex);
}

namespace {

// The breadth-first search from the diver's cell, kept while its inputs
// stay the same: the diver moves a cell in several frames, the goal and the
// rocks seen change more seldom still.
struct Search {
  int start = -1;
  hgeVector goal;
  int version = -1;
  float minX = 0, maxX = 0, minY = 0;  // the diver's limits
  int nearest = -1;                    // the first cell reached nearest the goal
  float nearestDist = 0;
  bool reached = false;  // `nearest` is close enough to the goal, where the search stopped
};
Search search;
std::vector<int> came;  // each reached cell's neighbour toward the start; -1 not reached

bool SearchHolds(int start, const hgeVector& goal) {
  return search.start == start && search.goal == goal && search.version == version && search.minX == vManMin.x &&
         search.maxX == vManMax.x && search.minY == vManMin.y;
}

void SearchFrom(int sc, int sr, const hgeVector& goal) {
  const int start = Index(sc, sr);
  search = Search{start, goal, version, vManMin.x, vManMax.x, vManMin.y, start, 1e30f, false};
  // A diver pressed into a widened rock may still leave it, so the way out
  // of it counts as free.
  came.assign(rock.size(), -1);
  std::deque<int> open;
  came[start] = start;
  open.push_back(start);
  while (!open.empty()) {
    const int at = open.front();
    open.pop_front();
    const int c = at % cols, r = at / cols;
    const hgeVector p = Centre(c, r);
    const float d = std::hypot(goal.x - p.x, goal.y - p.y);
    if (d < search.nearestDist) {
      search.nearestDist = d;
      search.nearest = at;
    }
    // Close enough to take a shell (35 px) or touch the flag, with room for
    // the braking and a rock's outline drawn a little wide.
    if (std::fabs(goal.x - p.x) <= kNear && std::fabs(goal.y - p.y) <= kNear) {
      search.nearest = at;
      search.reached = true;
      return;
    }
    static const int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& s : kSteps) {
      const int nc = c + s[0], nr = r + s[1];
      if (!Inside(nc, nr) || !WithinLimits(nc, nr) || came[Index(nc, nr)] >= 0) continue;
      const bool escaping = blocked[at] && std::abs(nc - sc) * kCell <= kEscape && std::abs(nr - sr) * kCell <= kEscape;
      if (!escaping && !Free(nc, nr)) continue;
      // A diagonal step may not cut a rock's corner.
      if (!escaping && s[0] && s[1] && (!Free(c + s[0], r) || !Free(c, r + s[1]))) continue;
      came[Index(nc, nr)] = at;
      open.push_back(Index(nc, nr));
    }
  }
}

// The route's next point, before the game's 20 px rule is looked at.
hgeVector Plan(const hgeVector& from, const hgeVector& goal) {
  if (cols == 0) return goal;
  if (dirty) Widen();
  const int sc = std::clamp(ColOf(from.x), 0, cols - 1), sr = std::clamp(RowOf(from.y), 0, rows - 1);
  const int start = Index(sc, sr);
  if (!SearchHolds(start, goal)) SearchFrom(sc, sr, goal);
  // The search's end: the cell by the goal, else the cell nearest to it when
  // that is nearer than the diver himself.
  int best = start;
  if (search.reached || search.nearestDist < std::hypot(goal.x - from.x, goal.y - from.y)) best = search.nearest;
  // The route back from its end; the farthest point of it seen in a clear line.
  std::vector<int> route;
  for (int at = best; at != start; at = came[at]) route.push_back(at);
  if (route.empty()) return ClearLine(from, goal) ? goal : from;
  const bool endsAtGoal = std::fabs(goal.x - Centre(best % cols, best / cols).x) <= kNear &&
                          std::fabs(goal.y - Centre(best % cols, best / cols).y) <= kNear;
  if (endsAtGoal && ClearLine(from, goal)) return goal;
  for (int at : route) {  // from the end toward the diver
    const hgeVector p = Centre(at % cols, at / cols);
    if (ClearLine(from, p)) return p;
  }
  const size_t away = route.size() > 3 ? route.size() - 4 : 0;
  return Centre(route[away] % cols, route[away] / cols);
}

}  // namespace

hgeVector RockMap::Route(const hgeVector& from, const hgeVector& goal) {
  hgeVector r = Plan(from, goal);
  // The game ignores a target within 20 px of the diver on both axes: a
  // point that near is pushed on along its direction.
  const hgeVector d = r - from;
  if (std::fabs(d.x) <= 20 && std::fabs(d.y) <= 20) {
    const float len = std::hypot(d.x, d.y);
    if (len > 0.5f) r = from + d * (30.0f / len);
  }
  return r;
}

bool RockMap::Clear(const hgeVector& p) {
  if (cols == 0) return true;
  if (dirty) Widen();
  const int c = ColOf(p.x), r = RowOf(p.y);
  return !Inside(c, r) || !blocked[Index(c, r)];
}
