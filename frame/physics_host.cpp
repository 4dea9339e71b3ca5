// The physics host. The simulator is advanced by a limited step rather than
// the raw frame delta: a frame that took long (a hiccup, a slow machine) then
// cannot carry the diver through a collision line, and the step cannot jump
// from one frame to the next. Below 45 frames a second the diver moves more
// slowly than the world's clock; above it the two agree.
#include "frame/physics_host.h"

#include <algorithm>
#include <cmath>

#include "frame/global.h"

neSimulator* pSimulator = nullptr;
float fLastStep = 0.0f;

namespace {

constexpr float kLongestStep = 1.0f / 45.0f;
constexpr int kSubSteps = 50;

// Sized exactly for what the game puts in: the diver and the 100 lines.
neSimulatorSizeInfo GameSizes() {
  neSimulatorSizeInfo size;
  size.rigidBodies = 1;
  size.animatedBodies = 100;
  size.rigidParticles = 0;
  size.controllers = 50;
  size.overlappedPairs = 5050;  // every pair of the 101 bodies
  size.geometries = 101;
  size.constraints = 0;
  size.constraintSets = 100;
  size.constraintBufferSize = 2000;
  size.sensors = 100;
  size.terrainNodesStart = 0;
  size.terrainNodesGrowBy = -1;
  return size;
}

// A broken clock reading counts as an empty frame, so it cannot poison every
// later step.
float LimitStep(float delta, float previous) {
  float step = std::isfinite(delta) && delta > 0.0f ? delta : 0.0f;
  if (previous > 0.0f) step = std::clamp(step, 0.8f * previous, 1.2f * previous);
  return std::min(step, kLongestStep);
}

}  // namespace

bool cTokamak::Init() {
  if (hge) hge->System_Log("cTokamak::Init()");
  fLastStep = 0.0f;
  // Started twice without a release: the bodies already made stay valid.
  if (pSimulator) return true;
  const neV3 gravity(0.0f, 0.0f, 0.0f);
  pSimulator = neSimulator::CreateSimulator(GameSizes(), nullptr, &gravity);
  return pSimulator != nullptr;
}

void cTokamak::ReInit() {
  if (hge) hge->System_Log("cTokamak::ReInit()");
  if (!pSimulator) return;
  neSimulator::DestroySimulator(pSimulator);
  pSimulator = nullptr;
}

void cTokamak::Update() {
  if (!pSimulator) return;
  fLastStep = LimitStep(fDeltaTime, fLastStep);
  pSimulator->Advance(fLastStep, kSubSteps, nullptr);
}
