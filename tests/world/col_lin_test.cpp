// Collision lines: where a line's box goes, parking, and that the diver's
// body is stopped by one.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "tests/world/world_fixture.h"

namespace {

TEST(ColLinShape, CentreIsTruncatedTowardZeroAndTheTurnFollowsTheSegment) {
  struct Case {
    int x1, y1, x2, y2;
    float cx, cy, length, degrees;
  };
  const Case cases[] = {
      {1, 0, 2, 0, 1, 0, 1, 0},
      {-1, 0, -2, 0, -1, 0, 1, -180},  // right to left: ux -1, uy 0 -> -180
      {100, 100, 100, 300, 100, 200, 200, 90},
      {100, 300, 100, 100, 100, 200, 200, -90},
      {0, 0, 30, 40, 15, 20, 50, 53.1301f},
      {0, 0, -30, -40, -15, -20, 50, -126.8699f},
      {5, 5, 5, 5, 5, 5, 0, -90},  // zero length: no direction, turned by -90
      {-3, -3, -3, -3, -3, -3, 0, -90},
  };
  for (const Case& c : cases) {
    const ColLinShape s = cColLin::ShapeOf(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EXPECT_FLOAT_EQ(s.centre.x, c.cx);
    EXPECT_FLOAT_EQ(s.centre.y, c.cy);
    EXPECT_FLOAT_EQ(s.length, c.length);
    EXPECT_NEAR(s.angleDeg, c.degrees, 1e-3);
  }
}

TEST(ColLinShape, EndsAtTheIntLimitsGiveAFiniteBox) {
  // A script's numbers saturate at the int range; the centre must not wrap.
  const ColLinShape s = cColLin::ShapeOf(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_FLOAT_EQ(s.centre.x, static_cast<float>(INT_MAX));
  EXPECT_FLOAT_EQ(s.centre.y, 0);
  EXPECT_TRUE(std::isfinite(s.length));
  EXPECT_NEAR(s.angleDeg, 90, 1e-3);
  const ColLinShape t = cColLin::ShapeOf(INT_MIN, 0, INT_MAX, 1);
  EXPECT_TRUE(std::isfinite(t.angle));
  EXPECT_NEAR(t.angleDeg, 0, 1e-3);
}

class ColLinTest : public WorldTest {
protected:
  static std::vector<cColLin*> Active() {
    std::vector<cColLin*> v;
    pColLins->ForEach([&](cColLin& l) { v.push_back(&l); });
    return v;
  }
};

TEST_F(ColLinTest, EveryNodeOwnsAParkedBoxFromStartUp) {
  EXPECT_EQ(pSimulator->AnimatedBodyCount(), 100);
  EXPECT_EQ(pColLins->Active(), 0);
  // Each of the 100 lines has a body of its own.
  std::set<neAnimatedBody*> bodies;
  for (int i = 0; i < 100; ++i) {
    cObjManager::AddColLin(0, 200, 10, 200);
    cColLin* line = pColLins->Front();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->pBody, nullptr);
    bodies.insert(line->pBody);
  }
  EXPECT_EQ(bodies.size(), 100u);
  cObjManager::AddColLin(0, 0, 10, 10);  // the 101st places nothing
  EXPECT_EQ(pColLins->Active(), 100);
  EXPECT_EQ(pColLins->Free(), 0);
  cObjManager::ReInitLevel();
  EXPECT_EQ(pColLins->Active(), 0);
}

TEST_F(ColLinTest, APlacedLineIsABoxAlongItsSegmentAndParksAtTheOriginRow) {
  cObjManager::AddColLin(100, 300, 100, 100);
  cColLin* line = pColLins->Front();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->vStart, hgeVector(100, 300));
  EXPECT_EQ(line->vEnd, hgeVector(100, 100));
  EXPECT_FLOAT_EQ(line->fParking, 0);
  const neV3 pos = line->pBody->GetPos();
  EXPECT_FLOAT_EQ(pos.x, 100);
  EXPECT_FLOAT_EQ(pos.y, 200);
  const neV3 size = line->pGeom->GetBoxSize();
  EXPECT_FLOAT_EQ(size.x, 200);
  EXPECT_FLOAT_EQ(size.y, 1);
  EXPECT_FLOAT_EQ(size.z, 1000);
  const neM3 turn = line->pBody->GetRotation();
  EXPECT_NEAR(turn.col[0].x, 0, 1e-5);
  EXPECT_NEAR(turn.col[0].y, -1, 1e-5);

  cColLin* const record = line;
  cObjManager::ReInitLevel();
  // Placed once, its parking number is 0: it parks at (0, -2000), box 32.
  EXPECT_FLOAT_EQ(record->pBody->GetPos().x, 0);
  EXPECT_FLOAT_EQ(record->pBody->GetPos().y, -2000);
  EXPECT_FLOAT_EQ(record->pGeom->GetBoxSize().x, 32);
}

TEST_F(ColLinTest, AZeroLengthLineKeepsItsRecordAndStopsNothing) {
  cObjManager::AddColLin(500, 100, 500, 100);
  ASSERT_EQ(pColLins->Active(), 1);
  cColLin* line = pColLins->Front();
  EXPECT_FALSE(line->pGeom->HasShape());
  EXPECT_FLOAT_EQ(line->pBody->GetPos().x, 500);
}

TEST_F(ColLinTest, ALineAcrossHisWayStopsTheDiverAndNoLineLetsHimThrough) {
  struct Case {
    bool line;
    float minX, maxX;
  };
  // The sphere's radius is 15: he stops with his centre about 15 px short.
  const Case cases[] = {{true, 470, 486}, {false, 690, 720}};
  for (const Case& c : cases) {
    StartLevel(1);
    if (c.line) cObjManager::AddColLin(500, 50, 500, 500);
    Click(700 + vScroll.x, 300);
    WorldFrames(500);
    SCOPED_TRACE(c.line ? "with a line at x 500" : "without a line");
    EXPECT_GE(vManPos.x, c.minX);
    EXPECT_LE(vManPos.x, c.maxX);
    EXPECT_NEAR(vManPos.y, 300, 20);
  }
}

TEST_F(ColLinTest, ReleasingLinesAfterTheSimulatorWasReleasedTouchesNoBody) {
  cObjManager::AddColLin(0, 0, 100, 100);
  cObjManager::AddColLin(0, 0, 100, 0);
  cTokamak::ReInit();  // Quit: the bodies are gone
  cObjManager::ReInitLevel();
  EXPECT_EQ(pColLins->Active(), 0);
  cObjManager::AddColLin(0, 0, 100, 100);  // and placing one then is harmless
  EXPECT_EQ(pColLins->Active(), 1);
  cObjManager::ReInitLevel();
  ASSERT_TRUE(cTokamak::Init());
}

}  // namespace
