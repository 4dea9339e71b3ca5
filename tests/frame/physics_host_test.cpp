// The physics host: its simulator, the limited step it advances by, and the
// diver's sphere against a collision line, both made the way the diver and
// the collision lines make them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/global.h"
#include "frame/physics_host.h"
#include "tests/engine/fake_hge.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadius = 15.0f;  // the diver's sphere is 30 across

class PhysicsHostTest : public FakeHgeTest {
protected:
  void SetUp() override {
    FakeHgeTest::SetUp();
    saved_hge_ = hge;
    hge = &fake;
    cTokamak::ReInit();  // whatever an earlier test left
    fake.logs.clear();
  }
  void TearDown() override {
    cTokamak::ReInit();
    hge = saved_hge_;
    FakeHgeTest::TearDown();
  }

  // The diver's body at its first level start.
  static neRigidBody* MakeDiver(float x, float y) {
    neRigidBody* body = pSimulator->CreateRigidBody();
    neGeometry* geometry = body->AddGeometry();
    geometry->SetSphereDiameter(30);
    body->UpdateBoundingInfo();
    body->SetInertiaTensor(neSphereInertiaTensor(16, 1));
    body->SetMass(1);
    body->SetPos(neV3(x, y, 0));
    return body;
  }

  struct Line {
    neAnimatedBody* body;
    neGeometry* geometry;
  };
  // The 100 line bodies of start-up, each parked far above the world.
  static std::vector<Line> MakeParkedLines() {
    std::vector<Line> lines;
    for (int n = 0; n < 100; ++n) {
      neAnimatedBody* body = pSimulator->CreateAnimatedBody();
      neGeometry* geometry = body->AddGeometry();
      geometry->SetBoxSize(32, 1, 1000);
      body->UpdateBoundingInfo();
      body->SetPos(neV3(40.0f * n, -2000, 0));
      lines.push_back({body, geometry});
    }
    return lines;
  }
  // A line placed by a level script: integer centre, length x 1 x 1000,
  // turned by the segment's direction angle.
  static void PlaceLine(const Line& line, int x1, int y1, int x2, int y2) {
    line.body->SetPos(neV3(static_cast<float>((x1 + x2) / 2), static_cast<float>((y1 + y2) / 2), 0));
    const float dx = static_cast<float>(x2 - x1), dy = static_cast<float>(y2 - y1);
    const float length = std::sqrt(dx * dx + dy * dy);
    line.geometry->SetBoxSize(length, 1, 1000);
    line.body->UpdateBoundingInfo();
    const float ux = dx / length, uy = dy / length;
    float a = std::acos(ux);
    if (uy <= 0) a = -a;
    neM3 turn;
    turn.SetColumns(neV3(std::cos(a), std::sin(a), 0), neV3(-std::sin(a), std::cos(a), 0), neV3(0, 0, 1));
    line.body->SetRotation(turn);
    line.body->UpdateBoundingInfo();
  }

  // One frame as the game runs it: the physics step, then the diver sets its
  // velocity for the next step and writes back the position it read.
  static neV3 Frame(neRigidBody* diver, float delta, const neV3& velocity) {
    fDeltaTime = delta;
    cTokamak::Update();
    diver->SetVelocity(velocity);
    neV3 pos = diver->GetPos();
    diver->SetPos(neV3(pos.x, pos.y, 0));
    return pos;
  }

  HGE* saved_hge_ = nullptr;
};

TEST_F(PhysicsHostTest, InitMakesTheSizedWeightlessSimulatorAndReleaseIsSafeTwice) {
  ASSERT_TRUE(cTokamak::Init());
  ASSERT_NE(pSimulator, nullptr);
  EXPECT_EQ(fLastStep, 0.0f);
  const neSimulatorSizeInfo& size = pSimulator->SizeInfo();
  const int got[] = {size.rigidBodies,       size.animatedBodies,  size.rigidParticles,
                     size.controllers,       size.overlappedPairs, size.geometries,
                     size.constraints,       size.constraintSets,  size.constraintBufferSize,
                     size.sensors,           size.terrainNodesStart, size.terrainNodesGrowBy};
  const int want[] = {1, 100, 0, 50, 5050, 101, 0, 100, 2000, 100, 0, -1};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], want[i]) << "count " << i;
  EXPECT_EQ(pSimulator->Gravity(), neV3(0, 0, 0));

  // Exactly the diver and the 100 lines fit.
  MakeParkedLines();
  EXPECT_EQ(pSimulator->CreateAnimatedBody(), nullptr);
  neRigidBody* diver = MakeDiver(384, 100);
  EXPECT_EQ(pSimulator->CreateRigidBody(), nullptr);
  // Nothing falls: a diver at rest stays where it is.
  for (int i = 0; i < 20; ++i) Frame(diver, 0.01f, neV3(0, 0, 0));
  EXPECT_NEAR(diver->GetPos().x, 384.0f, 1e-3f);
  EXPECT_NEAR(diver->GetPos().y, 100.0f, 1e-3f);

  cTokamak::ReInit();  // destroys the bodies with it (ASan checks)
  EXPECT_EQ(pSimulator, nullptr);
  cTokamak::ReInit();
  EXPECT_EQ(pSimulator, nullptr);
  const std::vector<std::string> want_logs = {"cTokamak::Init()", "cTokamak::ReInit()",
                                              "cTokamak::ReInit()"};
  EXPECT_EQ(fake.logs, want_logs);

  // With no simulator an update does nothing, and the step is left alone.
  const float step = fLastStep;
  fDeltaTime = 0.5f;
  cTokamak::Update();
  EXPECT_EQ(pSimulator, nullptr);
  EXPECT_EQ(fLastStep, step);

  // A new start begins with no step carried over.
  ASSERT_TRUE(cTokamak::Init());
  EXPECT_NE(pSimulator, nullptr);
  EXPECT_EQ(fLastStep, 0.0f);
}

// Each frame's delta and the step the simulator takes for it: within 0.8 to
// 1.2 times the step before (not while that is 0), and never above 1/45 s.
// The diver, moving freely at 90 px/s, shows the step was the one advanced.
TEST_F(PhysicsHostTest, SimulatorAdvancesByTheLimitedStep) {
  const float nan = std::nanf("");
  struct Row {
    const char* what;
    std::vector<float> deltas;
    std::vector<float> steps;
  };
  const Row rows[] = {
      {"steady 100 fps", {0.01f, 0.01f, 0.01f}, {0.01f, 0.01f, 0.01f}},
      {"steady 30 fps: cut to 1/45", {1 / 30.0f, 1 / 30.0f}, {1 / 45.0f, 1 / 45.0f}},
      {"exactly 1/45", {1 / 45.0f, 1 / 45.0f}, {1 / 45.0f, 1 / 45.0f}},
      {"a long first frame: only the 1/45 cut",
       {0.5f, 0.01f, 0.01f},
       {1 / 45.0f, 0.8f / 45, 0.64f / 45}},
      {"a long frame among short ones grows 1.2 times a frame",
       {0.01f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.01f},
       {0.01f, 0.012f, 0.0144f, 0.01728f, 0.020736f, 1 / 45.0f, 0.8f / 45}},
      {"a sudden short frame shrinks 0.8 times a frame",
       {0.02f, 0.001f, 0.001f, 0.02f},
       {0.02f, 0.016f, 0.0128f, 0.01536f}},
      {"a step within the bounds is the delta",
       {0.01f, 0.011f, 0.0095f},
       {0.01f, 0.011f, 0.0095f}},
      {"a broken clock reading is an empty frame",
       {nan, 0.01f, nan, -1.0f, INFINITY},
       {0.0f, 0.01f, 0.008f, 0.0064f, 0.00512f}},
  };
  const float speed = 90.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(cTokamak::Init());
    neRigidBody* diver = MakeDiver(0, 300);
    diver->SetVelocity(neV3(speed, 0, 0));
    float x = 0;
    for (size_t i = 0; i < row.deltas.size(); ++i) {
      Frame(diver, row.deltas[i], neV3(speed, 0, 0));
      EXPECT_NEAR(fLastStep, row.steps[i], 1e-6f) << "frame " << i;
      x += speed * row.steps[i];
      EXPECT_NEAR(diver->GetPos().x, x, 0.01f) << "frame " << i;
    }
    cTokamak::ReInit();
  }
}

// The diver's sphere pressed into a 1-pixel line from either side, at angles
// and speeds up to far beyond any the game gives, with steady, slow and long
// frames: it never crosses, comes to rest against the line and keeps the part
// of its velocity along the line.
TEST_F(PhysicsHostTest, DiverStopsAtALineAndSlidesAlongIt) {
  struct Orientation {
    const char* name;
    float degrees;  // the line's direction
    bool reversed;  // given from its far end
  };
  const Orientation orientations[] = {
      {"horizontal", 0, false}, {"horizontal right to left", 0, true},
      {"vertical", 90, false},  {"vertical bottom to top", 90, true},
      {"slanted 30", 30, false}, {"slanted -55 reversed", -55, true},
  };
  const float incidences[] = {0, 45, 75};     // from the line's normal
  const float speeds[] = {20, 150, 400, 3000};  // px/s
  struct Schedule {
    const char* name;
    float delta(int frame) const {
      switch (kind) {
        case 0: return 0.01f;
        case 1: return 1 / 24.0f;
        case 2: return frame % 7 == 3 ? 0.4f : 0.01f;
        default: return frame == 0 ? 0.5f : 0.01f;
      }
    }
    int kind;
  };
  const Schedule schedules[] = {
      {"100 fps", 0}, {"24 fps", 1}, {"long frames among 100 fps", 2}, {"long first frame", 3}};

  const int cx = 800, cy = 350;  // where the line passes
  for (const Orientation& o : orientations)
    for (float incidence : incidences)
      for (float speed : speeds)
        for (const Schedule& schedule : schedules)
          for (int side = -1; side <= 1; side += 2) {
            SCOPED_TRACE(std::string(o.name) + ", " + std::to_string(static_cast<int>(incidence)) +
                         " deg, " + std::to_string(static_cast<int>(speed)) + " px/s, " +
                         schedule.name + (side < 0 ? ", from the left" : ", from the right"));
            ASSERT_TRUE(cTokamak::Init());
            std::vector<Line> lines = MakeParkedLines();
            const float a = o.degrees * kPi / 180;
            int x1 = cx - static_cast<int>(std::lround(1000 * std::cos(a)));
            int y1 = cy - static_cast<int>(std::lround(1000 * std::sin(a)));
            int x2 = 2 * cx - x1, y2 = 2 * cy - y1;
            if (o.reversed) {
              std::swap(x1, x2);
              std::swap(y1, y2);
            }
            PlaceLine(lines[0], x1, y1, x2, y2);

            // Measured against the box as placed.
            const neV3 centre = lines[0].body->GetPos();
            const neM3 turn = lines[0].body->GetRotation();
            const neV3 along = turn[0];
            const neV3 normal = neV3(-along.y, along.x, 0) * static_cast<float>(side);

            const float inc = incidence * kPi / 180;
            const float vn = std::cos(inc) * speed, vt = std::sin(inc) * speed;
            const neV3 velocity = normal * -vn + along * vt;
            const float start = 30;
            neRigidBody* diver = MakeDiver(centre.x + normal.x * start, centre.y + normal.y * start);
            diver->SetVelocity(velocity);

            // Long enough to reach the line and rest on it, short enough to
            // stay on the line while sliding.
            float duration = (start - kRadius) / vn + 0.2f;
            if (vt > 0) duration = std::min(duration, 700 / vt);
            float simulated = 0, closest = 1e9f;
            neV3 pos;
            for (int f = 0; simulated < duration && f < 5000; ++f) {
              pos = Frame(diver, schedule.delta(f), velocity);
              simulated += fLastStep;
              const float d = (pos - centre).Dot(normal);
              closest = std::min(closest, d);
              ASSERT_GT(d, 0.0f) << "crossed the line at frame " << f;
            }
            EXPECT_GE(closest, kRadius - 1.0f) << "sank into the line";
            EXPECT_LE((pos - centre).Dot(normal), kRadius + 2.5f) << "not resting on the line";
            const float slid = (pos - centre).Dot(along);
            const float expected = vt * simulated;
            EXPECT_NEAR(slid, expected, 1.0f + 0.03f * expected) << "did not slide freely";
            cTokamak::ReInit();
          }
}

}  // namespace
