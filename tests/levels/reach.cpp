/*
 * Measures distances to collision lines, floods the grid of places the diver's centre can occupy,
 * and counts worst-case yields from timers. The map does all its work in the constructor: it tests
 * the start, closes the cells near lines, then spreads from the start through open neighbours.
 * Later queries only scan the stored result. The two counting functions use no map and depend on
 * their arguments alone.
 */
#include "tests/levels/reach.h"

#include <algorithm>
#include <cmath>
#include <deque>

float SegmentDistance(float px, float py, const Segment& s) {
  const float ax = static_cast<float>(s.x1), ay = static_cast<float>(s.y1);
  const float dx = static_cast<float>(s.x2) - ax, dy = static_cast<float>(s.y2) - ay;
  const float len2 = dx * dx + dy * dy;
  // Position of the nearest point along the line, 0 at the first end and 1 at the second. Clamping
  // keeps it on the segment, and a line of no length counts as its first point.
  float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::max(0.0f, std::min(1.0f, t));
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

ReachMap::ReachMap(const std::vector<Segment>& lines, float right, float startX, float startY) : right_(right) {
  // The extra one counts both edges: with right at 2000, 2384 / 2 + 1 gives 1193 columns.
  cols_ = static_cast<int>(std::ceil((right_ - left_) / kStep)) + 1;
  rows_ = static_cast<int>(std::ceil((bottom_ - top_) / kStep)) + 1;
  if (right_ < left_) cols_ = 1;
  for (size_t k = 0; k < lines.size() && start_blocked_by_ < 0; ++k)
    if (SegmentDistance(startX, startY, lines[k]) <= kClearance) start_blocked_by_ = static_cast<int>(k);
  // Leaves reached_cells_ empty, which Reaches takes as nothing reachable.
  if (start_blocked_by_ >= 0) return;

  // Each line closes the cells near it, looked at only round its ends.
  std::vector<char> free(static_cast<size_t>(cols_) * rows_, 1);
  for (const Segment& s : lines) {
    const float x0 = std::min(s.x1, s.x2) - kClearance, x1 = std::max(s.x1, s.x2) + kClearance;
    const float y0 = std::min(s.y1, s.y2) - kClearance, y1 = std::max(s.y1, s.y2) + kClearance;
    // The box is clipped to the grid, as lines may run outside it. A vertical line at x 1000 spans
    // 984.5 to 1015.5, so columns 684 to 700 are tested.
    const int i0 = std::max(0, static_cast<int>(std::floor((x0 - left_) / kStep)));
    const int i1 = std::min(cols_ - 1, static_cast<int>(std::ceil((x1 - left_) / kStep)));
    const int j0 = std::max(0, static_cast<int>(std::floor((y0 - top_) / kStep)));
    const int j1 = std::min(rows_ - 1, static_cast<int>(std::ceil((y1 - top_) / kStep)));
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i)
        if (SegmentDistance(CellX(i), CellY(j), s) <= kClearance) free[static_cast<size_t>(j) * cols_ + i] = 0;
  }

  // The start joins the grid at its nearest open cell (it is a cell itself
  // on the game's start, 384 + 384 and 100 being steps of 2 from the corner).
  const int si = std::clamp(static_cast<int>(std::lround((startX - left_) / kStep)), 0, cols_ - 1);
  const int sj = std::clamp(static_cast<int>(std::lround((startY - top_) / kStep)), 0, rows_ - 1);
  reached_cells_.assign(free.size(), 0);
  std::deque<int> queue;
  auto visit = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= cols_ || j >= rows_) return;
    const size_t at = static_cast<size_t>(j) * cols_ + i;
    if (!free[at] || reached_cells_[at]) return;
    // Marked when queued, not when taken out, so no cell enters the queue twice.
    reached_cells_[at] = 1;
    ++reached_;
    queue.push_back(static_cast<int>(at));
  };
  visit(si, sj);
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    const int i = at % cols_, j = at / cols_;
    visit(i + 1, j);
    visit(i - 1, j);
    visit(i, j + 1);
    visit(i, j - 1);
  }
}

// When the width is no multiple of the step, the last column would overshoot, so it is pulled back
// to the edge.
float ReachMap::CellX(int i) const { return std::min(left_ + kStep * static_cast<float>(i), right_); }
float ReachMap::CellY(int j) const { return std::min(top_ + kStep * static_cast<float>(j), bottom_); }

bool ReachMap::Reaches(float x, float y, float reach) const {
  if (reached_cells_.empty()) return false;
  for (int j = 0; j < rows_; ++j) {
    if (std::fabs(CellY(j) - y) > reach) continue;
    for (int i = 0; i < cols_; ++i)
      if (reached_cells_[static_cast<size_t>(j) * cols_ + i] && std::fabs(CellX(i) - x) <= reach) return true;
  }
  return false;
}

int WorstCasePearls(const std::vector<int>& shellKinds, float seconds) {
  constexpr float kFirstOpen = 15, kReopen = 15;
  int pearls = 0;
  for (int kind : shellKinds) {
    if (kind < 1 || kind > 3) continue;  // a chest holds none
    float t = kFirstOpen;
    int holds = kind;
    while (t <= seconds) {
      pearls += holds;
      // A shell of 2 opens at 15, then at 15 + 25 + 15 = 55, and from there every 30 s with one
      // pearl.
      t += 5 + 10 * static_cast<float>(holds) + kReopen;  // shut 15, 25 or 35 s, then the new shell
      holds = 1;
    }
  }
  return pearls;
}

int WorstCaseGoldFishes(float interval, float maxPosX, float slowest, float seconds) {
  if (interval <= 0 || slowest <= 0) return 0;
  const float swim = std::max(0.0f, maxPosX - 16 - 400) / slowest;
  const float last = seconds - swim;  // a fish must set out by then
  if (last < 1) return 0;
  // With interval 3, maxPosX 1200, slowest 49 and 100 s, the swim takes 16 s and the last start is
  // at 84: floor(83 / 3) + 1 = 28.
  return static_cast<int>(std::floor((last - 1) / interval)) + 1;
}
