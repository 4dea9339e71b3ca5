/*
 * Exercises the fixed-capacity pool that moves nodes between an active list and a free list.
 * Records are taken through a small helper that stamps an id, and the ids read front to back then
 * show the order of the active list. Both lists work at their heads: a take puts the node at the
 * front of the active list, and a release makes it the next one to be taken. Node pointers are
 * compared as well as ids, because which node gets reused is part of what is checked.
 */
#include "world/pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rec {
  int id;
  int updates;
  bool keep;
};
using Pool = cPool<Rec>;

// Ids along the active list, front first.
std::vector<int> ActiveIds(const Pool& pool) {
  std::vector<int> ids;
  pool.ForEach([&](const Rec& r) { ids.push_back(r.id); });
  return ids;
}
// Both lists' links and the counts agree.
void ExpectCounts(const Pool& pool) {
  EXPECT_TRUE(pool.Consistent());
  EXPECT_EQ(pool.Active() + pool.Free(), pool.Capacity());
  // Counts the nodes by walking the list, so a counter that drifted from the real links shows up
  // here.
  EXPECT_EQ(static_cast<int>(ActiveIds(pool).size()), pool.Active());
}
// Returns null when the pool is full, so callers that use the result directly must stay within the
// capacity.
Pool::Node* Add(Pool& pool, int id) {
  Pool::Node* n = pool.Take();
  if (n) n->rec.id = id;
  return n;
}

TEST(Pool, StartsEmptyWithEveryNodeFree) {
  Pool pool(10);
  EXPECT_EQ(pool.Front(), nullptr);
  EXPECT_EQ(pool.Active(), 0);
  EXPECT_EQ(pool.Free(), 10);
  ExpectCounts(pool);
}

TEST(Pool, NewestRecordIsAtTheFront) {
  Pool pool(5);
  for (int id = 1; id <= 3; ++id) Add(pool, id);
  EXPECT_EQ(ActiveIds(pool), (std::vector<int>{3, 2, 1}));
  ExpectCounts(pool);
}

TEST(Pool, FullPoolCreatesNothingAndKeepsCounts) {
  for (int capacity : {1, 10, 50, 100}) {
    Pool pool(capacity);
    for (int i = 0; i < capacity; ++i) ASSERT_NE(Add(pool, i), nullptr);
    EXPECT_EQ(Add(pool, 999), nullptr) << "capacity " << capacity;
    EXPECT_EQ(pool.Active(), capacity);
    EXPECT_EQ(pool.Free(), 0);
    ExpectCounts(pool);
  }
}

TEST(Pool, ReleaseHeadMiddleAndLastKeepTheListWhole) {
  struct Case {
    const char* name;
    int release_id;
    std::vector<int> left;
  } cases[] = {
      {"head", 4, {3, 2, 1}},
      {"middle", 3, {4, 2, 1}},
      {"last", 1, {4, 3, 2}},
  };
  for (const Case& c : cases) {
    // Two of the six nodes stay free, so getting the victim back below proves it went in front of
    // them. Ids start at 1 and are added in order, so id 3 is nodes[2], and releasing it leaves 4,
    // 2, 1.
    Pool pool(6);
    std::vector<Pool::Node*> nodes;
    for (int id = 1; id <= 4; ++id) nodes.push_back(Add(pool, id));
    Pool::Node* victim = nodes[c.release_id - 1];
    pool.Release(victim);
    EXPECT_EQ(ActiveIds(pool), c.left) << c.name;
    ExpectCounts(pool);
    // The released node is the new free head: the next take reuses it.
    EXPECT_EQ(Add(pool, 9), victim) << c.name;
    EXPECT_EQ(ActiveIds(pool).front(), 9) << c.name;
    ExpectCounts(pool);
  }
}

TEST(Pool, OnlyActiveRecordReleasedLeavesEmptyList) {
  Pool pool(3);
  Pool::Node* n = Add(pool, 1);
  pool.Release(n);
  EXPECT_EQ(pool.Front(), nullptr);
  ExpectCounts(pool);
}

TEST(Pool, TakenRecordIsValueInitialised) {
  // With a capacity of one, the next take has to return the same node, stale values and all,
  // unless the pool resets it.
  Pool pool(1);
  Pool::Node* n = Add(pool, 7);
  n->rec.updates = 42;
  n->rec.keep = true;
  pool.Release(n);
  // Taken directly because the helper would overwrite the id that must read 0.
  Pool::Node* again = pool.Take();
  ASSERT_EQ(again, n);
  EXPECT_EQ(again->rec.id, 0);
  EXPECT_EQ(again->rec.updates, 0);
  EXPECT_FALSE(again->rec.keep);
}

TEST(Pool, WalkReleasingEveryRecordEmptiesThePool) {
  Pool pool(8);
  for (int id = 1; id <= 8; ++id) Add(pool, id);
  int released = 0;
  // The first callback's false hands the record to the second, which does the release. That
  // relinks the current node into the free list, so the walk must not depend on its link
  // afterwards.
  pool.Walk([](Rec&) { return false; },
            [&](Rec& r) {
              ++released;
              pool.ReleaseRecord(&r);
            });
  EXPECT_EQ(released, 8);
  EXPECT_EQ(pool.Front(), nullptr);
  EXPECT_EQ(pool.Free(), pool.Capacity());
  ExpectCounts(pool);
}

TEST(Pool, WalkReleasesOnlyThoseThatSayNo) {
  Pool pool(8);
  for (int id = 1; id <= 6; ++id) Add(pool, id)->rec.keep = (id % 2 == 0);
  std::vector<int> visited;
  pool.Walk(
      [&](Rec& r) {
        visited.push_back(r.id);
        return r.keep;
      },
      [&](Rec& r) { pool.ReleaseRecord(&r); });
  EXPECT_EQ(visited, (std::vector<int>{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(ActiveIds(pool), (std::vector<int>{6, 4, 2}));
  ExpectCounts(pool);
}

TEST(Pool, RecordCreatedDuringAWalkIsFirstVisitedByTheNextWalk) {
  Pool pool(8);
  Add(pool, 1);
  Add(pool, 2);
  std::vector<int> first, second;
  auto keep_all = [](Rec&) {};
  pool.Walk(
      [&](Rec& r) {
        first.push_back(r.id);
        // Record 1 is the last in the list when 3 is added at the front, behind the walk, so the
        // first pass sees only 2 and 1.
        if (r.id == 1) Add(pool, 3);
        return true;
      },
      keep_all);
  pool.Walk(
      [&](Rec& r) {
        second.push_back(r.id);
        return true;
      },
      keep_all);
  EXPECT_EQ(first, (std::vector<int>{2, 1}));
  EXPECT_EQ(second, (std::vector<int>{3, 2, 1}));
}

TEST(Pool, ReleaseAllOnAnEmptyPoolChangesNothing) {
  Pool pool(4);
  Pool::Node* a = pool.Take();
  Pool::Node* b = pool.Take();
  // Releasing b before a leaves a at the free head, the order the takes below expect.
  pool.Release(b);
  pool.Release(a);
  pool.ReleaseAll();
  EXPECT_EQ(pool.Free(), 4);
  ExpectCounts(pool);
  EXPECT_EQ(pool.Take(), a) << "the free list's order is untouched";
  EXPECT_EQ(pool.Take(), b);
}

TEST(Pool, ReleaseAllPutsTheActiveListInFrontOfTheFreeList) {
  Pool pool(5);
  Pool::Node* a = Add(pool, 1);
  Pool::Node* b = Add(pool, 2);
  // The active list is b, a at this point and moves over in that order, whereas releasing front to
  // back one at a time would reverse it.
  pool.ReleaseAll();
  EXPECT_EQ(pool.Front(), nullptr);
  ExpectCounts(pool);
  // Taking again reuses them in that order.
  EXPECT_EQ(pool.Take(), b);
  EXPECT_EQ(pool.Take(), a);
}

TEST(Pool, ReleasingARecordThatIsNotInUseIsRefused) {
  Pool pool(3);
  Pool::Node* a = Add(pool, 1);
  Add(pool, 2);
  ASSERT_TRUE(pool.Release(a));
#ifdef NDEBUG
  // A second release would link the node into the free list twice, and two
  // creators would then get the same record.
  EXPECT_FALSE(pool.Release(a));
  ExpectCounts(pool);
  // Record 2 still holds one of the three nodes, so exactly two takes can succeed and the third
  // must return null.
  Pool::Node* x = pool.Take();
  Pool::Node* y = pool.Take();
  EXPECT_NE(x, y);
  EXPECT_EQ(pool.Take(), nullptr);
  ExpectCounts(pool);
#else
  // Without NDEBUG the second release ends the process, so it runs in a death test's child and the
  // message is matched there.
  EXPECT_DEATH(pool.Release(a), "not in use");
#endif
}

} // namespace
