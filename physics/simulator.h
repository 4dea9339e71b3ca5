// The simulator: a Box2D world holding the game's bodies, sized by a record
// of counts, advanced in sub-steps. Bodies live until the simulator is
// destroyed.
#pragma once

#include "physics/bodies.h"
#include "physics/vector_math.h"

#include <cstddef>
#include <memory>
#include <vector>

class b2World;

// The pool sizes the game asks for. Only the body and geometry counts limit
// anything here; the others are kept as given.
struct neSimulatorSizeInfo {
  int rigidBodies = 1;
  int animatedBodies = 100;
  int rigidParticles = 0;
  int controllers = 0;
  int overlappedPairs = 0;
  int geometries = 101;
  int constraints = 0;
  int constraintSets = 0;
  int constraintBufferSize = 0;
  int sensors = 0;
  int terrainNodesStart = 0;
  int terrainNodesGrowBy = -1;
};

// Filled by Advance when asked for.
struct nePerformanceReport {
  int subSteps = 0; // steps actually taken
  int contacts = 0; // touching pairs after the last step
};

// Memory hooks a caller may offer. Box2D manages its own memory, so the
// simulator accepts one but does not use it.
class neAllocatorAbstract {
public:
  virtual ~neAllocatorAbstract() = default;
  virtual void* Alloc(std::size_t size) = 0;
  virtual void Free(void* ptr) = 0;
};

class neSimulator {
public:
  // Null when the size record is unusable (a negative body or geometry
  // count). A null gravity means none.
  static neSimulator* CreateSimulator(const neSimulatorSizeInfo& sizeInfo,
                                      neAllocatorAbstract* allocator = nullptr,
                                      const neV3* gravity = nullptr);
  // Destroys the simulator with every body and geometry in it; null is fine.
  static void DestroySimulator(neSimulator* sim);

  // Null once the size record's count of that kind is used up. A rigid body
  // starts at the origin, at rest, mass 1; an animated body at the origin,
  // unturned. Neither has a shape until a geometry is added and shaped.
  neRigidBody* CreateRigidBody();
  neAnimatedBody* CreateAnimatedBody();

  // Moves every rigid body by its velocity and resolves its contacts with
  // the animated bodies, in `subSteps` equal steps (more when a body is so
  // fast that one step would carry it further than its own size).
  void Advance(float seconds, int subSteps = 1, nePerformanceReport* report = nullptr);

  void SetGravity(const neV3& gravity);
  neV3 Gravity() const;
  const neSimulatorSizeInfo& SizeInfo() const { return size_; }
  int RigidBodyCount() const { return static_cast<int>(rigid_.size()); }
  int AnimatedBodyCount() const { return static_cast<int>(animated_.size()); }
  int GeometryCount() const { return geometriesUsed_; }

  neSimulator(const neSimulator&) = delete;
  neSimulator& operator=(const neSimulator&) = delete;

private:
  friend class physics_detail::BodyBase;
  friend class neGeometry;
  explicit neSimulator(const neSimulatorSizeInfo& size);
  ~neSimulator();

  bool TakeGeometry();
  void ReturnGeometry() { --geometriesUsed_; }
  b2World* World() { return world_.get(); }

  neSimulatorSizeInfo size_;
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<neRigidBody>> rigid_;
  std::vector<std::unique_ptr<neAnimatedBody>> animated_;
  int geometriesUsed_ = 0;
};
