#include "physics/simulator.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "physics/units.h"

using namespace physics_detail;

namespace {
// Enough iterations that a circle pressed into a 1-pixel line settles in one
// step; the world holds one moving body, so this costs little.
constexpr int kVelocityIterations = 10;
constexpr int kPositionIterations = 8;
// No single step carries a body further than this (metres, i.e. 30 px: its
// own size), so even a very fast diver meets every line on its way.
constexpr float kMaxStepTravel = 1.0f;
// Bounds the work of one advance whatever the caller or a velocity asks.
constexpr int kMaxSubSteps = 2000;

b2Vec2 GravityMeters(const neV3* g) {
  if (!g || !g->IsFinite()) return b2Vec2(0.0f, 0.0f);
  return b2Vec2(ToMeters(g->x), ToMeters(g->y));
}
} // namespace

neSimulator* neSimulator::CreateSimulator(const neSimulatorSizeInfo& sizeInfo,
                                          neAllocatorAbstract* /*allocator*/,
                                          const neV3* gravity) {
  if (sizeInfo.rigidBodies < 0 || sizeInfo.animatedBodies < 0 || sizeInfo.geometries < 0)
    return nullptr;
  neSimulator* sim = new neSimulator(sizeInfo);
  sim->world_->SetGravity(GravityMeters(gravity));
  return sim;
}

void neSimulator::DestroySimulator(neSimulator* sim) { delete sim; }

neSimulator::neSimulator(const neSimulatorSizeInfo& size)
    : size_(size), world_(new b2World(b2Vec2(0.0f, 0.0f))) {
  world_->SetAllowSleeping(false); // a resting diver must still feel a moved line
  world_->SetContinuousPhysics(true);
  rigid_.reserve(std::min(size.rigidBodies, 1024));
  animated_.reserve(std::min(size.animatedBodies, 1024));
}

neSimulator::~neSimulator() {
  // Our wrappers first; the world then frees every Box2D body and fixture.
  rigid_.clear();
  animated_.clear();
  world_.reset();
}

bool neSimulator::TakeGeometry() {
  if (geometriesUsed_ >= size_.geometries) return false;
  ++geometriesUsed_;
  return true;
}

neRigidBody* neSimulator::CreateRigidBody() {
  if (static_cast<int>(rigid_.size()) >= size_.rigidBodies) return nullptr;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.fixedRotation = true;
  def.bullet = true;
  def.allowSleep = false;
  def.linearDamping = 0.0f;
  rigid_.emplace_back(new neRigidBody(this, world_->CreateBody(&def)));
  neRigidBody* body = rigid_.back().get();
  body->SetMass(1.0f);
  return body;
}

neAnimatedBody* neSimulator::CreateAnimatedBody() {
  if (static_cast<int>(animated_.size()) >= size_.animatedBodies) return nullptr;
  // Static in Box2D: placed by SetTransform, pushes the diver, never pushed.
  b2BodyDef def;
  def.type = b2_staticBody;
  animated_.emplace_back(new neAnimatedBody(this, world_->CreateBody(&def)));
  return animated_.back().get();
}

void neSimulator::Advance(float seconds, int subSteps, nePerformanceReport* report) {
  if (report) *report = nePerformanceReport();
  if (!std::isfinite(seconds) || seconds <= 0.0f) return;
  int steps = std::clamp(subSteps, 1, kMaxSubSteps);

  float fastest = 0.0f;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) fastest = std::max(fastest, b->GetLinearVelocity().Length());
  float travel = fastest * seconds; // metres in the whole advance
  if (travel / steps > kMaxStepTravel)
    steps = std::min(kMaxSubSteps, static_cast<int>(std::ceil(travel / kMaxStepTravel)));

  float dt = seconds / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) world_->Step(dt, kVelocityIterations, kPositionIterations);

  if (report) {
    report->subSteps = steps;
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
      if (c->IsTouching()) ++report->contacts;
  }
}

void neSimulator::SetGravity(const neV3& gravity) { world_->SetGravity(GravityMeters(&gravity)); }

neV3 neSimulator::Gravity() const {
  b2Vec2 g = world_->GetGravity();
  return neV3(ToPixels(g.x), ToPixels(g.y), 0.0f);
}
