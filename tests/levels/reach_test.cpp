// The validator's own measures on small made-up levels: a place walled in by
// lines is out of reach, a gap lets the diver through only when his body
// fits, and the worst-case counts follow the shells' and fishes' timers.
#include <gtest/gtest.h>

#include "tests/levels/reach.h"

namespace {

// A box of lines round (x0, y0)-(x1, y1).
std::vector<Segment> Pen(int x0, int y0, int x1, int y1) {
  return {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
}

TEST(ReachMap, APlaceWalledInByLinesIsOutOfReachAndTheOpenSeaIsNot) {
  const ReachMap map(Pen(900, 300, 1100, 500), 2000);
  EXPECT_EQ(map.StartBlockedBy(), -1);
  EXPECT_FALSE(map.Reaches(1000, 400, 35));  // inside the pen
  EXPECT_TRUE(map.Reaches(1000, 250, 35));   // above it
  EXPECT_TRUE(map.Reaches(2000, 600, 0));    // the far corner of the limits
  EXPECT_FALSE(map.Reaches(2100, 400, 35));  // past MaxPosX
}

TEST(ReachMap, AGapPassesTheDiverOnlyWhenHisBodyFits) {
  // A wall from the top of the limits to the floor at x 1000, with a gap.
  struct Case {
    int gap;
    bool through;
  };
  const Case kCases[] = {{30, false}, {31, false}, {32, true}, {60, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.gap);
    const int top = 350 - c.gap / 2, bottom = top + c.gap;
    const ReachMap map({{1000, 0, 1000, top}, {1000, bottom, 1000, 700}}, 2000);
    EXPECT_EQ(map.Reaches(1500, 350, 35), c.through);
  }
}

TEST(ReachMap, ReachIsMeasuredOnBothAxesFromWhereTheBodyFits) {
  // The floor is a line at y 560: the centre stays above y 544.5, so a shell
  // is reached down to y 579 and the flag down to y 604.
  const ReachMap map({{-400, 560, 2100, 560}}, 2000);
  EXPECT_TRUE(map.Reaches(500, 579, 35));
  EXPECT_FALSE(map.Reaches(500, 580, 35));
  EXPECT_TRUE(map.Reaches(500, 604, 60));
  EXPECT_FALSE(map.Reaches(500, 605, 60));
}

TEST(ReachMap, ALineThroughTheStartIsNamed) {
  const ReachMap map({{0, 500, 10, 500}, {300, 110, 500, 110}}, 2000);
  EXPECT_EQ(map.StartBlockedBy(), 1);
  EXPECT_FALSE(map.Reaches(384, 300, 35));
  EXPECT_EQ(map.ReachedCells(), 0);
}

TEST(WorstCasePearls, EachPlaceGivesAtItsSlowestTimers) {
  struct Case {
    std::vector<int> kinds;
    float seconds;
    int pearls;
  };
  const Case kCases[] = {
      {{1}, 14.9f, 0},      // the first opening may take 15 s
      {{1}, 15, 1},         // then shut 15 s, and the new shell opens 15 s later
      {{1}, 44.9f, 1},
      {{1}, 45, 2},
      {{1}, 75, 3},
      {{2}, 15, 2},         // two pearls at once, then shut 25 s
      {{2}, 55, 3},
      {{3}, 64.9f, 3},      // three pearls, shut 35 s
      {{3}, 65, 4},
      {{10, 10}, 500, 0},   // chests hold no pearls
      {{1, 2, 3}, 15, 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.kinds) + " in " + std::to_string(c.seconds) + " s");
    EXPECT_EQ(WorstCasePearls(c.kinds, c.seconds), c.pearls);
  }
}

TEST(WorstCaseGoldFishes, CountsTheFishesThatReachTheDiverInTime) {
  // From x 1184 a fish swims 784 px to the diver at 49 px/s: 16 s.
  EXPECT_EQ(WorstCaseGoldFishes(3, 1200, 49, 16.9f), 0);
  EXPECT_EQ(WorstCaseGoldFishes(3, 1200, 49, 17), 1);    // the one set out 1 s in
  EXPECT_EQ(WorstCaseGoldFishes(3, 1200, 49, 20), 2);
  EXPECT_EQ(WorstCaseGoldFishes(3, 1200, 49, 100), 28);  // set out at 1, 4, ... 82
  EXPECT_EQ(WorstCaseGoldFishes(0, 1200, 40, 100), 0);
}

}  // namespace
