#include "physics/bodies.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "physics/simulator.h"
#include "physics/units.h"

namespace physics_detail {

namespace {
// Smallest half side Box2D accepts without a degenerate polygon, in pixels.
constexpr float kMinHalfSide = 0.25f;

bool Usable(float v) { return std::isfinite(v) && v > 0.0f; }
float HalfSide(float side) { return std::clamp(side * 0.5f, kMinHalfSide, kMaxPixels); }
} // namespace

BodyBase::BodyBase(neSimulator* sim, b2Body* body) : body_(body), sim_(sim) {}

BodyBase::~BodyBase() = default;

neGeometry* BodyBase::AddGeometry() {
  if (!sim_->TakeGeometry()) return nullptr;
  geometries_.emplace_back(new neGeometry(this));
  return geometries_.back().get();
}

void BodyBase::SetPos(const neV3& pos) {
  if (!pos.IsFinite()) return;
  neV3 p(ClampPixels(pos.x), ClampPixels(pos.y), pos.z);
  body_->SetTransform(ToMeters(p), body_->GetAngle());
  z_ = p.z;
}

neV3 BodyBase::GetPos() const {
  const b2Vec2& p = body_->GetPosition();
  return neV3(ToPixels(p.x), ToPixels(p.y), z_);
}

void BodyBase::Reshape(neGeometry* g) {
  if (g->fixture_) {
    body_->DestroyFixture(g->fixture_);
    g->fixture_ = nullptr;
  }
  b2FixtureDef def;
  def.friction = 0.0f; // the diver slides along a line
  def.restitution = 0.0f;
  def.density = 0.0f; // mass is set by the game, not from the shape
  b2CircleShape circle;
  b2PolygonShape box;
  if (g->kind_ == neGeometry::Kind::Sphere && Usable(g->size_.x)) {
    circle.m_radius = ToMeters(HalfSide(g->size_.x));
    def.shape = &circle;
  } else if (g->kind_ == neGeometry::Kind::Box && Usable(g->size_.x) && Usable(g->size_.y)) {
    box.SetAsBox(ToMeters(HalfSide(g->size_.x)), ToMeters(HalfSide(g->size_.y)));
    def.shape = &box;
  }
  if (def.shape) g->fixture_ = body_->CreateFixture(&def);
  // Adding or removing a fixture resets the mass from the densities; keep the game's.
  ApplyMass();
}

void BodyBase::ApplyMass() {
  if (body_->GetType() != b2_dynamicBody) return;
  b2MassData md;
  md.mass = mass_;
  md.center.SetZero();
  md.I = 0.0f;
  body_->SetMassData(&md);
}

} // namespace physics_detail

neGeometry::~neGeometry() = default; // the fixture goes with its Box2D body

void neGeometry::SetSphereDiameter(float diameter) {
  kind_ = Kind::Sphere;
  size_.Set(diameter, diameter, diameter);
  owner_->Reshape(this);
}

void neGeometry::SetBoxSize(float x, float y, float z) {
  kind_ = Kind::Box;
  size_.Set(x, y, z);
  owner_->Reshape(this);
}

void neRigidBody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) return;
  mass_ = mass;
  ApplyMass();
}

void neRigidBody::SetVelocity(const neV3& v) {
  if (!v.IsFinite()) return;
  using namespace physics_detail;
  float limit = kMaxPixels; // a px/s bound far beyond any game speed
  body_->SetLinearVelocity(b2Vec2(ToMeters(std::clamp(v.x, -limit, limit)),
                                  ToMeters(std::clamp(v.y, -limit, limit))));
  vz_ = v.z;
}

neV3 neRigidBody::GetVelocity() const {
  using namespace physics_detail;
  const b2Vec2& v = body_->GetLinearVelocity();
  return neV3(ToPixels(v.x), ToPixels(v.y), vz_);
}

void neAnimatedBody::SetRotation(const neM3& rotation) {
  if (!rotation.IsFinite()) return;
  neV3 axis = rotation[0];
  // A degenerate matrix gives no direction: leave the turn as it was.
  if (axis.x == 0.0f && axis.y == 0.0f) return;
  body_->SetTransform(body_->GetPosition(), std::atan2(axis.y, axis.x));
}

neM3 neAnimatedBody::GetRotation() const {
  neM3 m;
  m.SetRotationZ(body_->GetAngle());
  return m;
}
