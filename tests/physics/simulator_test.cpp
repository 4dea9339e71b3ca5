// The diver's sphere against the collision-line boxes, placed the way the
// game places them: centre, length x 1 x 1000, a turn about z.
#include "physics/rigid_body_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds small scenes of one sphere and a few thin boxes, advances them, and compares positions
// with values worked out by hand. World owns the simulator, Line places a box as a collision line,
// and Frame sets a velocity, advances and returns the new position. Gravity is zero, so free
// motion is velocity times time and any shortfall comes from contact. The later tests cover pool
// limits, unusable shapes and non-finite input.
constexpr float kPi = 3.14159265358979f;
constexpr float kRadius = 15.0f; // diver diameter 30

// The counts fit one diver and 100 lines with one geometry each, hence 101 geometries. 5050 is the
// number of pairs among 101 bodies, 101 * 100 / 2.
neSimulatorSizeInfo GameSizes() {
  neSimulatorSizeInfo s;
  s.rigidBodies = 1;
  s.animatedBodies = 100;
  s.rigidParticles = 0;
  s.controllers = 50;
  s.overlappedPairs = 5050;
  s.geometries = 101;
  s.constraints = 0;
  s.constraintSets = 100;
  s.constraintBufferSize = 2000;
  s.sensors = 100;
  s.terrainNodesStart = 0;
  s.terrainNodesGrowBy = -1;
  return s;
}

// The simulator owns the bodies and geometries, so the raw pointers here are valid only while the
// World lives. It must not be copied, as both copies would destroy the same simulator.
struct World {
  neSimulator* sim = nullptr;
  neRigidBody* diver = nullptr;
  neGeometry* lastGeometry = nullptr; // of the last line placed

  World() {
    neV3 gravity(0, 0, 0);
    sim = neSimulator::CreateSimulator(GameSizes(), nullptr, &gravity);
    diver = sim->CreateRigidBody();
    neGeometry* g = diver->AddGeometry();
    g->SetSphereDiameter(30);
    diver->UpdateBoundingInfo();
    diver->SetInertiaTensor(neSphereInertiaTensor(16, 1));
    diver->SetMass(1);
    diver->SetPos(neV3(0, 0, 0));
  }
  ~World() { neSimulator::DestroySimulator(sim); }

  // The game's placement of a line from (x1, y1) to (x2, y2).
  neAnimatedBody* Line(float x1, float y1, float x2, float y2) {
    neAnimatedBody* b = sim->CreateAnimatedBody();
    neGeometry* g = b->AddGeometry();
    lastGeometry = g;
    g->SetBoxSize(32, 1, 1000);
    b->UpdateBoundingInfo();
    b->SetPos(neV3((x1 + x2) / 2, (y1 + y2) / 2, 0));
    float dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    g->SetBoxSize(len, 1, 1000);
    b->UpdateBoundingInfo();
    // acos only gives 0 to pi, so the sign of dy picks the half turn. From (100,300) to (100,100)
    // acos gives 90 degrees and the negative dy makes it -90; from (2,0) to (1,0) dy is 0 and 180
    // becomes -180. The two ends must differ, since a zero length would divide by zero.
    float a = std::acos(dx / len);
    if (dy / len <= 0) a = -a;
    neM3 m;
    // The columns are the box's own axes after the turn: its length along the segment, its thin
    // side across it, and z unchanged.
    m.SetColumns(neV3(std::cos(a), std::sin(a), 0), neV3(-std::sin(a), std::cos(a), 0), neV3(0, 0, 1));
    b->SetRotation(m);
    b->UpdateBoundingInfo();
    return b;
  }

  // One game frame as the diver runs it: the velocity set, the advance in
  // 50 sub-steps, the resolved position read and written back.
  neV3 Frame(const neV3& v, float dt) {
    // Set anew every frame, so speed lost in a contact does not carry over into the next frame.
    diver->SetVelocity(v);
    sim->Advance(dt, 50);
    neV3 p = diver->GetPos();
    // Writing the position back must change nothing, neither the velocity nor a resting contact.
    diver->SetPos(p);
    return p;
  }
};

struct Approach {
  const char* line;    // name of the line's orientation
  float lineAngleDeg;  // direction of the line
  bool reversed;       // line given from its far end
  float incidenceDeg;  // approach angle from the line's normal
  float speed;         // px/s
  float frame;         // seconds per frame
};

std::string Name(const Approach& c) {
  return std::string(c.line) + (c.reversed ? " reversed" : "") + ", " +
         std::to_string(static_cast<int>(c.incidenceDeg)) + " deg, " +
         std::to_string(static_cast<int>(c.speed)) + " px/s, frame " + std::to_string(c.frame);
}

// Crosses every line direction with every angle, speed and frame time, 180 cases in all, each in
// its own World so that no contact carries over.
TEST(SimulatorTest, SphereStopsAtAThinLineAndSlidesAlongIt) {
  std::vector<Approach> cases;
  struct Orientation { const char* name; float deg; bool reversed; };
  const Orientation lines[] = {
      {"horizontal", 0, false}, {"horizontal", 0, true}, {"vertical", 90, false},
      {"vertical", 90, true},   {"slanted", 30, false},  {"slanted", -60, true},
  };
  const float incidences[] = {0, 45, 75};
  // The fastest case covers 30000 * 0.2 = 6000 px in a frame, or 120 px in each of 50 sub-steps.
  // That is four times the sphere's diameter, so testing for overlap only at the end of each
  // sub-step would miss the line.
  const float speeds[] = {20, 150, 600, 4000, 30000};
  const float frames[] = {1.0f / 60, 0.2f};
  for (const Orientation& o : lines)
    for (float inc : incidences)
      for (float speed : speeds)
        for (float frame : frames) cases.push_back({o.name, o.deg, o.reversed, inc, speed, frame});

  for (const Approach& c : cases) {
    SCOPED_TRACE(Name(c));
    World w;
    const float a = c.lineAngleDeg * kPi / 180;
    const neV3 t(std::cos(a), std::sin(a), 0); // along the line
    // The line's direction turned by a quarter: a line along (1,0) has its normal at (0,1). The
    // diver starts on that side whichever end the line is given from.
    const neV3 n(-t.y, t.x, 0);                // the diver's side
    // The longest slide is three frames of 6000 px at 75 degrees, about 17400 px, so the sphere
    // cannot run off the end.
    const float half = 40000;                  // long enough for every slide
    neV3 p1 = t * -half, p2 = t * half;
    if (c.reversed) std::swap(p1, p2);
    w.Line(p1.x, p1.y, p2.x, p2.y);

    const float inc = c.incidenceDeg * kPi / 180;
    // The minus sign points the normal part at the line. At 0 degrees all speed goes into the
    // line, at 75 degrees most of it runs along it.
    const neV3 v = n * (-std::cos(inc) * c.speed) + t * (std::sin(inc) * c.speed);
    // The centre starts 60 px away, leaving 45 px before the sphere touches.
    const neV3 start = n * 60.0f;
    w.diver->SetPos(start);

    // Long enough to reach the line and slide a good way along it.
    const float travel = 300;
    // Even at 75 degrees, 300 px of travel bring the sphere about 78 px closer, more than the 45
    // px gap. Slow cases need hundreds of frames, while the fastest would need only one and gets
    // three, so that resting and sliding are seen too.
    int frames = std::max(3, static_cast<int>(std::ceil(travel / (c.speed * c.frame))));
    float minDist = 1e9f;
    neV3 pos;
    for (int f = 0; f < frames; ++f) {
      pos = w.Frame(v, c.frame);
      // The line passes through the origin, so the dot product with its normal is the signed
      // distance of the centre.
      float d = (pos - neV3()).Dot(n);
      minDist = std::min(minDist, d);
      // Checked in every frame, because a sphere that crossed and came back would pass a check of
      // the last position alone.
      ASSERT_GT(d, 0.0f) << "crossed the line at frame " << f;
    }
    // The sphere may sink in by 1 px at most, and must end no more than 2.5 px beyond its radius.
    EXPECT_GE(minDist, kRadius - 1.0f);
    float d = pos.Dot(n);
    EXPECT_LE(d, kRadius + 2.5f) << "did not come to rest on the line";
    // No friction: the part of the velocity along the line is kept throughout.
    float slid = (pos - start).Dot(t);
    // At 600 px/s, 75 degrees and 1/60 s a frame, 30 frames give about 290 px along the line.
    float expected = std::sin(inc) * c.speed * c.frame * frames;
    EXPECT_NEAR(slid, expected, 1.0f + 0.03f * std::fabs(expected));
  }
}

TEST(SimulatorTest, VelocityMovesTheBodyAndSetPosTeleports) {
  struct Case { neV3 v; float seconds; int substeps; };
  // The last case uses a single sub-step: free motion must not depend on how finely the time is
  // divided.
  const Case cases[] = {
      {{150, 0, 0}, 0.01f, 50}, {{-90, 120, 0}, 0.2f, 50}, {{0, -300, 0}, 1.0f, 50},
      {{20000, 5000, 0}, 0.05f, 50}, {{75, 75, 0}, 0.1f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v.x) + "," + std::to_string(c.v.y) + " for " + std::to_string(c.seconds));
    World w;
    w.diver->SetPos(neV3(100, 200, 0));
    w.diver->SetVelocity(c.v);
    w.sim->Advance(c.seconds, c.substeps);
    neV3 p = w.diver->GetPos();
    // The tolerance grows with speed to allow for rounding over the sub-steps: at 20000 px/s it is
    // about 2 px on a move of 1000 px.
    EXPECT_NEAR(p.x, 100 + c.v.x * c.seconds, 0.02f + 1e-4f * std::fabs(c.v.x));
    EXPECT_NEAR(p.y, 200 + c.v.y * c.seconds, 0.02f + 1e-4f * std::fabs(c.v.y));
    EXPECT_EQ(p.z, 0.0f);

    // A teleport keeps the velocity: the next advance goes on from there.
    w.diver->SetPos(neV3(-50, 30, 0));
    EXPECT_EQ(w.diver->GetPos().x, -50.0f);
    EXPECT_EQ(w.diver->GetPos().y, 30.0f);
    w.sim->Advance(c.seconds, c.substeps);
    EXPECT_NEAR(w.diver->GetPos().x, -50 + c.v.x * c.seconds, 0.02f + 1e-4f * std::fabs(c.v.x));
    // Neither the teleport nor free flight may change the velocity.
    EXPECT_NEAR(w.diver->GetVelocity().x, c.v.x, 1e-3f * (1 + std::fabs(c.v.x)));
  }
}

TEST(SimulatorTest, DiverComesToRestInACorner) {
  World w;
  w.Line(-500, 0, 500, 0);  // floor (the diver above, y smaller)
  w.Line(200, -500, 200, 0); // wall to the right
  w.diver->SetPos(neV3(0, -100, 0));
  neV3 p;
  // Two seconds at 200 px/s on each axis would carry the sphere far past both lines. It has to
  // settle against both at once, so pushing it out of one must not drive it through the other.
  for (int f = 0; f < 120; ++f) p = w.Frame(neV3(200, 200, 0), 1.0f / 60);
  EXPECT_NEAR(p.x, 200 - kRadius, 2.5f);
  EXPECT_NEAR(p.y, -kRadius, 2.5f);
  EXPECT_LT(p.x, 200.0f);
  EXPECT_LT(p.y, 0.0f);
}

TEST(SimulatorTest, LinePlacedOverTheDiverPushesItOutAndStaysPut) {
  World w;
  w.diver->SetPos(neV3(0, -6, 0)); // centre 6 px above where the line goes
  neAnimatedBody* line = w.Line(-300, 0, 300, 0);
  // With no velocity, only the overlap can move the sphere. It starts 6 px from the line with a
  // radius of 15, so it has to be pushed about 9 px further up.
  for (int f = 0; f < 3; ++f) w.Frame(neV3(0, 0, 0), 1.0f / 60);
  neV3 p = w.diver->GetPos();
  EXPECT_LE(p.y, -(kRadius - 1.0f));
  EXPECT_NEAR(p.x, 0.0f, 0.5f);
  // Compared exactly, because a contact moves only the diver and never the line.
  EXPECT_EQ(line->GetPos().x, 0.0f);
  EXPECT_EQ(line->GetPos().y, 0.0f);
  EXPECT_NEAR(line->GetRotation().AngleZ(), 0.0f, 1e-6f);
}

TEST(SimulatorTest, LineTurnFollowsTheGivenMatrix) {
  struct Case { float x1, y1, x2, y2, angleDeg; };
  // Lines given either way round are the same box; the turn is the
  // direction angle of the segment as given.
  const Case cases[] = {
      {100, 100, 100, 300, 90}, {100, 300, 100, 100, -90}, {2, 0, 1, 0, -180},
      {0, 0, 10, 10, 45},       {0, 0, -10, 10, 135},
  };
  for (const Case& c : cases) {
    World w;
    neAnimatedBody* b = w.Line(c.x1, c.y1, c.x2, c.y2);
    float got = b->GetRotation().AngleZ() * 180 / kPi;
    // Angles a full turn apart are equal: 180 measured against -180 differs by 360, which the
    // remainder and the min bring to 0.
    float diff = std::fmod(std::fabs(got - c.angleDeg), 360.0f);
    EXPECT_LT(std::min(diff, 360 - diff), 0.01f) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(SimulatorTest, ParkedLineNoLongerBlocksAndBlocksWherePlacedAgain) {
  World w;
  neAnimatedBody* line = w.Line(100, -300, 100, 300);
  neGeometry* box = w.lastGeometry;
  w.diver->SetPos(neV3(0, 0, 0));
  neV3 p;
  // One second at 150 px/s would reach 150, but the line at 100 stops the centre near 85.
  for (int f = 0; f < 60; ++f) p = w.Frame(neV3(150, 0, 0), 1.0f / 60);
  EXPECT_NEAR(p.x, 100 - kRadius, 2.0f);

  // Released as the game releases a line: short again, parked far above.
  box->SetBoxSize(32, 1, 1000);
  line->SetPos(neV3(0, -2000, 0));
  // From about 85 another 150 px lead to about 235, which is possible only if the old place no
  // longer blocks.
  for (int f = 0; f < 60; ++f) p = w.Frame(neV3(150, 0, 0), 1.0f / 60);
  EXPECT_GT(p.x, 200.0f);

  // Placed again further on: centre, length, then the turn.
  line->SetPos(neV3(400, 0, 0));
  box->SetBoxSize(600, 1, 1000);
  neM3 upright;
  line->SetRotation(upright.SetRotationZ(kPi / 2));
  // 300 px more would end near 535, so stopping near 385 shows that the line blocks at its new
  // place.
  for (int f = 0; f < 120; ++f) p = w.Frame(neV3(150, 0, 0), 1.0f / 60);
  EXPECT_NEAR(p.x, 400 - kRadius, 2.0f);
}

TEST(SimulatorTest, PoolsHoldExactlyTheSizedCounts) {
  // Gravity may be null.
  neSimulator* sim = neSimulator::CreateSimulator(GameSizes(), nullptr, nullptr);
  ASSERT_NE(sim, nullptr);
  for (int i = 0; i < 100; ++i) {
    neAnimatedBody* b = sim->CreateAnimatedBody();
    ASSERT_NE(b, nullptr) << "box " << i;
    neGeometry* g = b->AddGeometry();
    ASSERT_NE(g, nullptr);
    g->SetBoxSize(32, 1, 1000);
    b->SetPos(neV3(40.0f * i, -2000, 0));
  }
  // A full pool gives null instead of growing, and this failed call must not raise the count
  // checked below.
  EXPECT_EQ(sim->CreateAnimatedBody(), nullptr);
  neRigidBody* r = sim->CreateRigidBody();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(sim->CreateRigidBody(), nullptr);
  ASSERT_NE(r->AddGeometry(), nullptr); // the 101st geometry
  EXPECT_EQ(r->AddGeometry(), nullptr);
  EXPECT_EQ(sim->AnimatedBodyCount(), 100);
  // Advancing must also work for a rigid body whose geometry never got a shape.
  sim->Advance(0.02f, 50);
  neSimulator::DestroySimulator(sim); // ASan reports anything left behind
  // Destroying null is allowed and does nothing.
  neSimulator::DestroySimulator(nullptr);
}

TEST(SimulatorTest, UnusableSizeRecordGivesNoSimulator) {
  // Pointers to members let the loop spoil one count at a time in an otherwise usable record.
  int neSimulatorSizeInfo::*const fields[] = {&neSimulatorSizeInfo::rigidBodies,
                                             &neSimulatorSizeInfo::animatedBodies,
                                             &neSimulatorSizeInfo::geometries};
  for (auto field : fields) {
    neSimulatorSizeInfo s = GameSizes();
    s.*field = -1;
    EXPECT_EQ(neSimulator::CreateSimulator(s), nullptr);
  }
  neSimulatorSizeInfo none = GameSizes();
  // Zero, unlike a negative count, is valid: the simulator exists but its pool is empty from the
  // start.
  none.rigidBodies = 0;
  neSimulator* sim = neSimulator::CreateSimulator(none);
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(sim->CreateRigidBody(), nullptr);
  neSimulator::DestroySimulator(sim);
}

TEST(SimulatorTest, BadShapesCollideWithNothingAndNeverCrash) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case { float x, y; bool shape; };
  // Zero, negative and non-finite sides give no shape, and one such side is enough. Extremely
  // small or long finite boxes remain solid.
  const Case cases[] = {
      {0, 1, false}, {nan, 1, false}, {inf, 1, false}, {-5, 1, false}, {100, 0, false},
      {100, 1, true}, {0.01f, 0.01f, true}, {1e30f, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
    World w;
    neAnimatedBody* b = w.sim->CreateAnimatedBody();
    neGeometry* g = b->AddGeometry();
    g->SetBoxSize(c.x, c.y, 1000);
    b->UpdateBoundingInfo();
    neM3 upright;
    // Unturned, the box's length would lie along the diver's path; a quarter turn sets it across
    // at x = 0.
    b->SetRotation(upright.SetRotationZ(kPi / 2)); // a wall across the diver's way
    EXPECT_EQ(g->HasShape(), c.shape);
    w.diver->SetPos(neV3(-40, 0, 0));
    neV3 p;
    // One second at 120 px/s from -40 ends at 80 when nothing is in the way.
    for (int f = 0; f < 60; ++f) p = w.Frame(neV3(120, 0, 0), 1.0f / 60);
    if (!c.shape) EXPECT_NEAR(p.x, 80.0f, 0.5f); // passed through
    else EXPECT_LT(p.x, 0.0f);                    // stopped
  }
}

TEST(SimulatorTest, NonFiniteInputsAreIgnored) {
  const float nan = std::nanf("");
  World w;
  // At y = 50 the line is clear of the sphere, which reaches only to y = 15, so the diver's later
  // move is not held up.
  neAnimatedBody* line = w.Line(-100, 50, 100, 50);
  w.diver->SetPos(neV3(10, 0, 0));
  w.diver->SetVelocity(neV3(30, 0, 0));
  // From here to the infinite advance, each call has to be dropped, leaving the values set above
  // in force.
  w.diver->SetPos(neV3(nan, 5, 0));
  w.diver->SetVelocity(neV3(INFINITY, 0, 0));
  w.diver->SetMass(nan);
  w.diver->SetMass(-1);
  neM3 bad;
  bad.SetColumns(neV3(nan, nan, 0), neV3(nan, nan, 0), neV3(0, 0, 1));
  line->SetRotation(bad);
  neM3 zero;
  // An all-zero matrix is finite but is no rotation, so it has to be refused as well.
  zero.SetZero();
  line->SetRotation(zero);
  line->SetPos(neV3(0, INFINITY, 0));
  w.sim->Advance(nan, 50);
  w.sim->Advance(-1, 50);
  w.sim->Advance(INFINITY, 50);
  // Exact, since none of the three unusable time steps may move the body at all.
  EXPECT_EQ(w.diver->GetPos().x, 10.0f);
  EXPECT_EQ(w.diver->GetMass(), 1.0f);
  // A normal second after the bad calls: 10 + 30 * 1 = 40 shows that the velocity of 30 survived
  // and the simulator still runs.
  w.sim->Advance(1.0f, 50);
  EXPECT_NEAR(w.diver->GetPos().x, 40.0f, 0.05f);
  EXPECT_EQ(line->GetPos().y, 50.0f);
  EXPECT_NEAR(line->GetRotation().AngleZ(), 0.0f, 1e-6f);
}

TEST(SimulatorTest, SphereInertiaTensor) {
  struct Case { float d, m, diag; };
  // The parameter is the diameter, so a solid sphere's 0.4 * m * r * r becomes 0.1 * m * d * d:
  // 0.1 * 256 = 25.6 and 0.1 * 2 * 900 = 180.
  const Case cases[] = {{16, 1, 25.6f}, {30, 2, 180}, {0, 1, 0}};
  for (const Case& c : cases) {
    neM3 t = neSphereInertiaTensor(c.d, c.m);
    EXPECT_FLOAT_EQ(t[0][0], c.diag);
    EXPECT_FLOAT_EQ(t[1][1], c.diag);
    EXPECT_FLOAT_EQ(t[2][2], c.diag);
    EXPECT_EQ(t[0][1], 0.0f);
    EXPECT_EQ(t[1][0], 0.0f);
    EXPECT_EQ(t[2][0], 0.0f);
  }
}

} // namespace
