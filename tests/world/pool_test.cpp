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

// Ids along the active list; checks the back links of every non-head node.
std::vector<int> ActiveIds(const Pool& pool) {
  std::vector<int> ids;
  const Pool::Node* prev = nullptr;
  for (const Pool::Node* n = pool.pHead; n; n = n->pNext) {
    if (prev) {
      EXPECT_EQ(n->pPrev, prev) << "broken back link after id " << prev->rec.id;
    }
    ids.push_back(n->rec.id);
    prev = n;
  }
  return ids;
}
int FreeLength(const Pool& pool) {
  int count = 0;
  for (const Pool::Node* n = pool.pFree; n; n = n->pNext) ++count;
  return count;
}
void ExpectCounts(const Pool& pool) {
  EXPECT_EQ(pool.nActive + pool.nFree, pool.nCapacity);
  EXPECT_EQ(static_cast<int>(ActiveIds(pool).size()), pool.nActive);
  EXPECT_EQ(FreeLength(pool), pool.nFree);
}
Pool::Node* Add(Pool& pool, int id) {
  Pool::Node* n = pool.Take();
  if (n) n->rec.id = id;
  return n;
}

TEST(Pool, StartsEmptyWithEveryNodeFree) {
  Pool pool(10);
  EXPECT_EQ(pool.pHead, nullptr);
  EXPECT_EQ(pool.nActive, 0);
  EXPECT_EQ(pool.nFree, 10);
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
    EXPECT_EQ(pool.nActive, capacity);
    EXPECT_EQ(pool.nFree, 0);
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
    Pool pool(6);
    std::vector<Pool::Node*> nodes;
    for (int id = 1; id <= 4; ++id) nodes.push_back(Add(pool, id));
    Pool::Node* victim = nodes[c.release_id - 1];
    pool.Release(victim);
    EXPECT_EQ(ActiveIds(pool), c.left) << c.name;
    EXPECT_EQ(pool.pFree, victim) << c.name << ": the released node is the new free head";
    ExpectCounts(pool);
    // The list keeps working afterwards.
    Add(pool, 9);
    EXPECT_EQ(ActiveIds(pool).front(), 9) << c.name;
    ExpectCounts(pool);
  }
}

TEST(Pool, OnlyActiveRecordReleasedLeavesEmptyList) {
  Pool pool(3);
  Pool::Node* n = Add(pool, 1);
  pool.Release(n);
  EXPECT_EQ(pool.pHead, nullptr);
  ExpectCounts(pool);
}

TEST(Pool, TakenRecordIsValueInitialised) {
  Pool pool(1);
  Pool::Node* n = Add(pool, 7);
  n->rec.updates = 42;
  n->rec.keep = true;
  pool.Release(n);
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
  pool.Walk([](Rec&) { return false; },
            [&](Rec& r) {
              ++released;
              pool.ReleaseRecord(&r);
            });
  EXPECT_EQ(released, 8);
  EXPECT_EQ(pool.pHead, nullptr);
  EXPECT_EQ(pool.nFree, pool.nCapacity);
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
  Pool::Node* free_head = pool.pFree;
  pool.ReleaseAll();
  EXPECT_EQ(pool.pFree, free_head);
  EXPECT_EQ(pool.nFree, 4);
  ExpectCounts(pool);
}

TEST(Pool, ReleaseAllPutsTheActiveListInFrontOfTheFreeList) {
  Pool pool(5);
  Pool::Node* a = Add(pool, 1);
  Pool::Node* b = Add(pool, 2);
  pool.ReleaseAll();
  EXPECT_EQ(pool.pHead, nullptr);
  EXPECT_EQ(pool.pFree, b);
  EXPECT_EQ(b->pNext, a);
  ExpectCounts(pool);
  // Taking again reuses them in that order.
  EXPECT_EQ(pool.Take(), b);
  EXPECT_EQ(pool.Take(), a);
}

} // namespace
