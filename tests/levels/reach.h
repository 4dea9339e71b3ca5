// Where the diver can get to on a level, and what he can collect there in
// time: a flood fill of the places his body fits past the collision lines,
// and worst-case counts of the pearls and gold fishes the timers hand out.
#pragma once

#include <vector>

struct Segment {
  int x1, y1, x2, y2;
};

// The diver's centre on a grid over his limits (x -384 .. right, y 100 ..
// 600), a cell open when his circle keeps its distance from every line, and
// the open cells joined to the start without crossing one.
class ReachMap {
public:
  static constexpr float kStep = 2;
  // The body is a circle of diameter 30 and a line a box 1 px thick: the
  // centre must stay 15.5 px from the line's middle. Between two cells 2 px
  // apart the distance dips by less than 0.1 px, so the body never touches a
  // line on the way.
  static constexpr float kClearance = 15.5f;

  ReachMap(const std::vector<Segment>& lines, float right, float startX = 384, float startY = 100);

  // The line the start lies too close to, or -1 when it is clear.
  int StartBlockedBy() const { return start_blocked_by_; }
  // Whether the centre can get within `reach` px of (x, y) on both axes.
  bool Reaches(float x, float y, float reach) const;
  // The open cells joined to the start.
  int ReachedCells() const { return reached_; }

private:
  float CellX(int i) const;
  float CellY(int j) const;
  int cols_ = 0, rows_ = 0;
  float left_ = -384, top_ = 100, right_ = 0, bottom_ = 600;
  std::vector<char> reached_cells_;
  int reached_ = 0;
  int start_blocked_by_ = -1;
};

// Distance from a point to a segment.
float SegmentDistance(float px, float py, const Segment& s);

// A shell as the script places it: 1, 2 or 3 pearls.
// The pearls the places can give within `seconds` when the diver takes each
// the moment it opens but every timer runs to its longest: first opening 15 s
// after the start, an emptied shell shut 15, 25 or 35 s by its pearls, its
// replacement (counted as one pearl) opening 15 s after that.
int WorstCasePearls(const std::vector<int>& shellKinds, float seconds);

// The gold fishes that reach the diver within `seconds` on a chase: the first
// 1 s in, then one every `interval`, each swimming from the right edge
// (`maxPosX` - 16) to his x 400 at `slowest` px/s.
int WorstCaseGoldFishes(float interval, float maxPosX, float slowest, float seconds);
