// The engine's random numbers: ranges include both ends, a reversed range is
// swapped, a seed gives one sequence, and the harness's seed stands in for
// the clock.
#include <climits>
#include <vector>

#include "engine/random.h"
#include "tests/engine/headless_engine.h"

namespace {

class RandomTest : public HeadlessEngine {};

std::vector<int> Draw(HGE* hge, int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(hge->Random_Int(0, 1000000));
  return v;
}

TEST_F(RandomTest, IntegerRangesIncludeBothEndsEitherWayRound) {
  Start(headless::Config(), false);
  struct Case {
    int a, b, lo, hi;
  } cases[] = {
      {1, 3, 1, 3}, {3, 1, 1, 3}, {-2, 2, -2, 2}, {5, 5, 5, 5}, {0, 1, 0, 1}, {1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    std::vector<int> hits(static_cast<size_t>(c.hi - c.lo + 1), 0);
    for (int i = 0; i < 2000; ++i) {
      int v = hge->Random_Int(c.a, c.b);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      ++hits[static_cast<size_t>(v - c.lo)];
    }
    for (int h : hits) EXPECT_GT(h, 0);  // every value, the ends too, comes out
  }
  // The widest ranges stay defined.
  for (int i = 0; i < 100; ++i) {
    hge->Random_Int(INT_MIN, INT_MAX);
    int v = hge->Random_Int(INT_MAX - 1, INT_MAX);
    EXPECT_GE(v, INT_MAX - 1);
  }
}

TEST_F(RandomTest, IntegerValuesAreEvenlySpread) {
  Start(headless::Config(), false);
  std::vector<int> hits(10, 0);
  for (int i = 0; i < 20000; ++i) ++hits[static_cast<size_t>(hge->Random_Int(0, 9))];
  for (int h : hits) {
    EXPECT_GT(h, 1700);
    EXPECT_LT(h, 2300);
  }
}

TEST_F(RandomTest, FloatRangesStayInsideEitherWayRound) {
  Start(headless::Config(), false);
  struct Case {
    float a, b;
  } cases[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {-5.5f, 2.25f}, {2.0f, 2.0f}, {100.0f, 100.5f}};
  for (const Case& c : cases) {
    float lo = c.a < c.b ? c.a : c.b, hi = c.a < c.b ? c.b : c.a;
    float min_seen = hi, max_seen = lo;
    for (int i = 0; i < 2000; ++i) {
      float v = hge->Random_Float(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      if (v < min_seen) min_seen = v;
      if (v > max_seen) max_seen = v;
    }
    // Spread over the range, not stuck at one end.
    EXPECT_LE(min_seen, lo + (hi - lo) * 0.05f);
    EXPECT_GE(max_seen, hi - (hi - lo) * 0.05f);
  }
}

TEST_F(RandomTest, SameSeedSameSequence) {
  Start(headless::Config(), false);
  hge->Random_Seed(42);
  std::vector<int> a = Draw(hge, 50);
  hge->Random_Seed(42);
  std::vector<int> b = Draw(hge, 50);
  hge->Random_Seed(43);
  std::vector<int> c = Draw(hge, 50);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(RandomTest, HarnessSeedReplacesTheClock) {
  // Two runs with one --seed draw the same numbers, from the start and after
  // the game asks for a clock seed; another seed draws others.
  auto run = [&](unsigned seed) {
    headless::Config config;
    config.seed = seed;
    Start(config, false);
    std::vector<int> v = Draw(hge, 20);
    hge->Random_Seed(0);
    std::vector<int> w = Draw(hge, 20);
    v.insert(v.end(), w.begin(), w.end());
    TearDown();
    return v;
  };
  std::vector<int> first = run(7), second = run(7), other = run(8);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST(RandomGeneratorTest, KnownSeedsGiveDistinctStreams) {
  RandomGenerator a(1), b(2);
  int same = 0;
  for (int i = 0; i < 64; ++i) same += a.Next() == b.Next();
  EXPECT_LT(same, 2);
}

}  // namespace
