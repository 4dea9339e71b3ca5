// An axis-aligned rectangle from (x1, y1) to (x2, y2). A rectangle is "clean"
// (empty) until it is set or a point is encapsulated; a clean rectangle
// contains and touches nothing. Tests treat the left and top edges as inside
// and the right and bottom edges as outside, so rectangles laid side by side
// never both claim a point.
#pragma once

struct hgeRect {
  float x1, y1, x2, y2;

  hgeRect() : x1(0.0f), y1(0.0f), x2(0.0f), y2(0.0f), clean_(true) {}
  hgeRect(float ax1, float ay1, float ax2, float ay2)
      : x1(ax1), y1(ay1), x2(ax2), y2(ay2), clean_(false) {}

  void Clear() {
    x1 = y1 = x2 = y2 = 0.0f;
    clean_ = true;
  }
  bool IsClean() const { return clean_; }

  void Set(float ax1, float ay1, float ax2, float ay2) {
    x1 = ax1;
    y1 = ay1;
    x2 = ax2;
    y2 = ay2;
    clean_ = false;
  }
  // The square of half-width r around (x, y).
  void SetRadius(float x, float y, float r) { Set(x - r, y - r, x + r, y + r); }

  // Grows the rectangle to hold the point; a clean one becomes that point.
  void Encapsulate(float x, float y) {
    if (clean_) {
      Set(x, y, x, y);
      return;
    }
    if (x < x1) x1 = x;
    if (x > x2) x2 = x;
    if (y < y1) y1 = y;
    if (y > y2) y2 = y;
  }

  bool TestPoint(float x, float y) const {
    return !clean_ && x >= x1 && x < x2 && y >= y1 && y < y2;
  }

  // True when the two rectangles share some area (edges that only touch do not count).
  bool Intersect(const hgeRect& r) const {
    return !clean_ && !r.clean_ && x1 < r.x2 && r.x1 < x2 && y1 < r.y2 && r.y1 < y2;
  }
  bool Intersect(const hgeRect* r) const { return r != nullptr && Intersect(*r); }

  // Public only so the rectangle stays standard-layout (pooled records hold
  // one); use Clear, Set and IsClean.
  bool clean_;
};
