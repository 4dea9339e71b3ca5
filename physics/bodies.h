// Bodies and their geometries. A rigid body is moved by the simulator (the
// diver); an animated body is placed by the game and never pushed (the
// collision lines). Lengths are pixels, y downward, time in seconds.
#pragma once

#include "physics/vector_math.h"

#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class neSimulator;
class neGeometry;

namespace physics_detail {

// What both body kinds share: the Box2D body, the geometries on it, and the
// z the game gave (kept, not simulated).
class BodyBase {
public:
  BodyBase(const BodyBase&) = delete;
  BodyBase& operator=(const BodyBase&) = delete;

  // A new geometry with no shape yet, or null once the simulator's geometry
  // count is used up.
  neGeometry* AddGeometry();
  // Shapes take effect as soon as they are set; kept for the game's call order.
  void UpdateBoundingInfo() {}
  // Teleports the body; non-finite coordinates are ignored.
  void SetPos(const neV3& pos);
  neV3 GetPos() const;

protected:
  BodyBase(neSimulator* sim, b2Body* body);
  ~BodyBase();
  // Gives a dynamic body the game's mass (Box2D would derive one from shapes).
  void ApplyMass();

  b2Body* body_;
  neSimulator* sim_;
  float z_ = 0.0f;
  float mass_ = 1.0f;
  std::vector<std::unique_ptr<neGeometry>> geometries_;

private:
  friend class ::neGeometry;
  void Reshape(neGeometry* g);
};

} // namespace physics_detail

class neGeometry {
public:
  neGeometry(const neGeometry&) = delete;
  neGeometry& operator=(const neGeometry&) = delete;
  ~neGeometry();

  // A diameter that is not positive and finite leaves the geometry without
  // a shape: it then collides with nothing.
  void SetSphereDiameter(float diameter);
  // x is the box's length along its local x, y its thickness; z is carried
  // but ignored (every body lies in the plane). A side that is not positive
  // and finite leaves the geometry without a shape.
  void SetBoxSize(float x, float y, float z);
  void SetBoxSize(const neV3& size) { SetBoxSize(size.x, size.y, size.z); }

  bool IsSphere() const { return kind_ == Kind::Sphere; }
  bool IsBox() const { return kind_ == Kind::Box; }
  float GetSphereDiameter() const { return IsSphere() ? size_.x : 0.0f; }
  neV3 GetBoxSize() const { return IsBox() ? size_ : neV3(); }
  // Whether the geometry currently takes part in collisions.
  bool HasShape() const { return fixture_ != nullptr; }

private:
  friend class physics_detail::BodyBase;
  explicit neGeometry(physics_detail::BodyBase* owner) : owner_(owner) {}

  enum class Kind { None, Sphere, Box };
  physics_detail::BodyBase* owner_;
  Kind kind_ = Kind::None;
  neV3 size_;
  b2Fixture* fixture_ = nullptr;
};

class neRigidBody : private physics_detail::BodyBase {
public:
  using BodyBase::AddGeometry;
  using BodyBase::GetPos;
  using BodyBase::SetPos;
  using BodyBase::UpdateBoundingInfo;

  // The body never turns (the diver stays upright), so the tensor is kept
  // only to be read back.
  void SetInertiaTensor(const neM3& tensor) { inertia_ = tensor; }
  void SetInertiaTensor(const neV3& diagonal) {
    inertia_.SetZero();
    inertia_.col[0].x = diagonal.x;
    inertia_.col[1].y = diagonal.y;
    inertia_.col[2].z = diagonal.z;
  }
  const neM3& GetInertiaTensor() const { return inertia_; }
  // A mass that is not positive and finite is ignored.
  void SetMass(float mass);
  float GetMass() const { return mass_; }
  // Used by the next advance; non-finite components are ignored.
  void SetVelocity(const neV3& velocity);
  neV3 GetVelocity() const;

private:
  friend class neSimulator;
  neRigidBody(neSimulator* sim, b2Body* body) : BodyBase(sim, body) {}
  ~neRigidBody() = default;
  friend struct std::default_delete<neRigidBody>;

  neM3 inertia_;
  float vz_ = 0.0f;
};

class neAnimatedBody : private physics_detail::BodyBase {
public:
  using BodyBase::AddGeometry;
  using BodyBase::GetPos;
  using BodyBase::SetPos;
  using BodyBase::UpdateBoundingInfo;

  // Only the turn about z is used (taken from where the matrix sends local
  // x); a matrix with non-finite entries is ignored.
  void SetRotation(const neM3& rotation);
  neM3 GetRotation() const;

private:
  friend class neSimulator;
  neAnimatedBody(neSimulator* sim, b2Body* body) : BodyBase(sim, body) {}
  ~neAnimatedBody() = default;
  friend struct std::default_delete<neAnimatedBody>;
};
