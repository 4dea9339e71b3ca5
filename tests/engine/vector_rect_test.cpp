/*
 * Pins down the vector and rectangle maths with small tables of inputs and expected results. The
 * vector tests cover normalising, angles, rotation and operators, with y growing downward as on
 * screen. The rectangle tests cover which edges count as inside, the clean state that holds no
 * area, and overlap. Each test builds its own values, so order between tests does not matter.
 */
#include "engine/rect.h"
#include "engine/vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

TEST(VectorTest, NormalizeGivesUnitLengthAndLeavesZeroAlone) {
  struct Case {
    hgeVector in;
    hgeVector want;
  } cases[] = {
      {{3, 4}, {0.6f, 0.8f}},
      {{-5, 0}, {-1, 0}},
      {{0, 0}, {0, 0}},
      {{1e-30f, 0}, {1, 0}},  // tiny, but not zero
      {{1e30f, 1e30f}, {0.70710678f, 0.70710678f}},  // would overflow x * x
  };
  for (const Case& c : cases) {
    // Normalize works in place and returns its own object, so each case runs on a copy and the
    // input stays available for the failure message.
    hgeVector v = c.in;
    hgeVector* r = v.Normalize();
    EXPECT_EQ(r, &v);
    EXPECT_NEAR(v.x, c.want.x, 1e-5f) << c.in.x << "," << c.in.y;
    EXPECT_NEAR(v.y, c.want.y, 1e-5f) << c.in.x << "," << c.in.y;
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
  }
}

// Angles run from the positive x axis towards positive y. Straight left must give +pi, not -pi,
// and the zero vector gives 0.
TEST(VectorTest, AnglesInScreenAxes) {
  struct Case {
    hgeVector v;
    float angle;
  } cases[] = {
      {{1, 0}, 0.0f}, {{0, 1}, kPi / 2}, {{0, -1}, -kPi / 2}, {{-1, 0}, kPi}, {{0, 0}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.v.Angle(), c.angle, 1e-5f) << c.v.x << "," << c.v.y;

  struct Pair {
    hgeVector a, b;
    float angle;
  } pairs[] = {
      {{1, 0}, {0, 5}, kPi / 2},
      {{1, 0}, {-2, 0}, kPi},
      {{1, 1}, {2, 2}, 0.0f},  // rounding must not push acos outside its domain
      {{0, 0}, {1, 0}, 0.0f},
  };
  for (const Pair& p : pairs) {
    float got = p.a.Angle(p.b);
    EXPECT_FALSE(std::isnan(got));
    // The tolerance is wider here because acos is steep near 1: a cosine short by 6e-8 already
    // gives an angle of about 3.5e-4.
    EXPECT_NEAR(got, p.angle, 1e-3f);
  }
}

TEST(VectorTest, RotateTurnsClockwiseOnScreen) {
  hgeVector v(1, 0);
  v.Rotate(kPi / 2);  // right turns to down (y grows downward)
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, 1.0f, 1e-6f);
  hgeVector w(2, 3);
  w.Rotate(kPi);
  EXPECT_NEAR(w.x, -2.0f, 1e-5f);
  EXPECT_NEAR(w.y, -3.0f, 1e-5f);
}

TEST(VectorTest, Arithmetic) {
  hgeVector a(1, 2), b(3, -4);
  EXPECT_EQ(a + b, hgeVector(4, -2));
  EXPECT_EQ(a - b, hgeVector(-2, 6));
  EXPECT_EQ(a * 2.0f, hgeVector(2, 4));
  EXPECT_EQ(2.0f * a, hgeVector(2, 4));
  EXPECT_EQ(-a, hgeVector(-1, -2));
  EXPECT_FLOAT_EQ(a.Dot(b), -5.0f);
  EXPECT_FLOAT_EQ(b.Length(), 5.0f);
  a += b;
  EXPECT_EQ(a, hgeVector(4, -2));
}

// A point is inside when x1 <= x < x2 and y1 <= y < y2, so rectangles placed side by side never
// both claim a shared edge.
TEST(RectTest, TestPointTakesLeftAndTopEdgesOnly) {
  hgeRect r(10, 20, 30, 40);
  struct Case {
    float x, y;
    bool in;
  } cases[] = {
      {10, 20, true},  {29.9f, 39.9f, true}, {30, 25, false}, {15, 40, false},
      {9.9f, 25, false}, {20, 19.9f, false}, {20, 30, true},
  };
  for (const Case& c : cases) EXPECT_EQ(r.TestPoint(c.x, c.y), c.in) << c.x << "," << c.y;
}

TEST(RectTest, CleanRectHoldsNothingUntilEncapsulated) {
  hgeRect r;
  EXPECT_TRUE(r.IsClean());
  EXPECT_FALSE(r.TestPoint(0, 0));
  // The other rectangle surrounds the origin, so a clean one treated as a zero-size box at (0,0)
  // would wrongly hit.
  EXPECT_FALSE(r.Intersect(hgeRect(-10, -10, 10, 10)));
  r.Encapsulate(5, 5);  // becomes the point, not (0,0)-(5,5)
  EXPECT_FALSE(r.IsClean());
  EXPECT_FLOAT_EQ(r.x1, 5);
  EXPECT_FLOAT_EQ(r.y1, 5);
  // Only the sides that must move do: x goes from 5..5 to -1..5, y from 5..5 to 5..8.
  r.Encapsulate(-1, 8);
  EXPECT_FLOAT_EQ(r.x1, -1);
  EXPECT_FLOAT_EQ(r.x2, 5);
  EXPECT_FLOAT_EQ(r.y1, 5);
  EXPECT_FLOAT_EQ(r.y2, 8);
  r.Clear();
  EXPECT_TRUE(r.IsClean());
}

TEST(RectTest, IntersectAndRadius) {
  hgeRect a;
  a.SetRadius(0, 0, 10);
  EXPECT_FLOAT_EQ(a.x1, -10);
  EXPECT_FLOAT_EQ(a.y2, 10);
  struct Case {
    hgeRect b;
    bool hit;
  } cases[] = {
      {{5, 5, 20, 20}, true},
      {{10, -5, 20, 5}, false},  // touching edges only
      {{-30, -30, -11, -11}, false},
      {{-1, -1, 1, 1}, true},  // inside
      {{-20, -20, 20, 20}, true},  // around
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.Intersect(c.b), c.hit);
    // Overlap must be symmetric, and this call also exercises the pointer overload, for which null
    // means no hit.
    EXPECT_EQ(c.b.Intersect(&a), c.hit);
  }
  EXPECT_FALSE(a.Intersect(nullptr));
}

}  // namespace
