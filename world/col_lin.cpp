// Collision lines: every node of the pool owns one kinematic box for the whole
// run; placing a line only reshapes, turns and moves that box, and releasing
// it parks the box far above the world, where the diver never goes.
#include "world/col_lin.h"

#include <algorithm>
#include <cmath>

#include "frame/global.h"
#include "frame/physics_host.h"
#include "world/obj_manager.h"

namespace {

constexpr int kLines = 100;  // the pool's size
constexpr float kParkedLength = 32.0f;
constexpr float kThickness = 1.0f;
constexpr float kDepth = 1000.0f;  // overlaps the diver's sphere in z whatever happens
constexpr float kPi = 3.14159265358979f;

// The bodies die with the simulator (Quit releases it before the shut-down
// releases the level): a line then has no body left to touch.
neSimulator* pLinesSimulator;  // the simulator the bodies were made in

bool HasBody(const cColLin& line) {
  return pSimulator && pSimulator == pLinesSimulator && line.pBody && line.pGeom;
}

// Taking a node from the pool clears its record, so the body each node owns
// for the run is also kept here, by the record's (fixed) address.
struct BodySlot {
  const cColLin* line;
  neAnimatedBody* body;
  neGeometry* geom;
};
BodySlot sBodies[kLines];
int nBodies = 0;

void RestoreBody(cColLin& line) {
  for (int i = 0; i < nBodies; ++i)
    if (sBodies[i].line == &line) {
      line.pBody = sBodies[i].body;
      line.pGeom = sBodies[i].geom;
      return;
    }
}

void Park(cColLin& line) {
  line.pGeom->SetBoxSize(kParkedLength, kThickness, kDepth);
  line.pBody->SetPos(neV3(40.0f * line.fParking, -2000.0f, 0.0f));
}

}  // namespace

ColLinShape cColLin::ShapeOf(int x1, int y1, int x2, int y2) {
  ColLinShape shape;
  // Integer halves, truncated toward zero: (1, 0)-(2, 0) is centred at x 1.
  // Summed in 64 bits: a script may pass ends near the int limits.
  const long long cx = (static_cast<long long>(x1) + x2) / 2;
  const long long cy = (static_cast<long long>(y1) + y2) / 2;
  shape.centre = hgeVector(static_cast<float>(cx), static_cast<float>(cy));
  const float dx = static_cast<float>(x2) - static_cast<float>(x1);
  const float dy = static_cast<float>(y2) - static_cast<float>(y1);
  shape.length = std::sqrt(dx * dx + dy * dy);
  // A zero-length line has no direction: (0, 0), which turns it by -90
  // degrees, without dividing by zero.
  const float ux = shape.length > 0.0f ? dx / shape.length : 0.0f;
  const float uy = shape.length > 0.0f ? dy / shape.length : 0.0f;
  // Rounding may put |ux| a hair above 1, where arccos has no value.
  float angle = std::acos(std::clamp(ux, -1.0f, 1.0f));
  if (uy <= 0.0f) angle = -angle;
  shape.angle = angle;
  shape.angleDeg = angle * 180.0f / kPi;
  return shape;
}

void cColLin::Init() {
  hge->System_Log("cColLin::Init()");
  if (!pColLins || !pSimulator) return;
  nBodies = 0;
  pLinesSimulator = pSimulator;
  // The n-th node of the free list is the n-th one taken. Released newest
  // first, they go back in their old order.
  for (int n = 0; n < kLines; ++n) {
    cColLin* line = pColLins->TakeRecord();
    if (!line) break;
    line->fParking = static_cast<float>(n);
    line->pBody = pSimulator->CreateAnimatedBody();
    line->pGeom = line->pBody ? line->pBody->AddGeometry() : nullptr;
    sBodies[nBodies++] = BodySlot{line, line->pBody, line->pGeom};
    if (!HasBody(*line)) continue;
    Park(*line);
    line->pBody->UpdateBoundingInfo();
  }
  pColLins->ReleaseEach([](cColLin& line) { pColLins->ReleaseRecord(&line); });
}

void cObjManager::AddColLin(int x1, int y1, int x2, int y2) {
  if (!pColLins) return;
  cColLin* line = pColLins->TakeRecord();
  if (!line) return;
  RestoreBody(*line);
  line->vStart = hgeVector(static_cast<float>(x1), static_cast<float>(y1));
  line->vEnd = hgeVector(static_cast<float>(x2), static_cast<float>(y2));
  line->fParking = 0.0f;
  if (!HasBody(*line)) return;
  const ColLinShape shape = cColLin::ShapeOf(x1, y1, x2, y2);
  line->pBody->SetPos(neV3(shape.centre.x, shape.centre.y, 0.0f));
  // The physics layer leaves a zero-length box without a shape: such a line
  // keeps its record and stops nothing.
  line->pGeom->SetBoxSize(shape.length, kThickness, kDepth);
  line->pBody->UpdateBoundingInfo();
  const float c = std::cos(shape.angle), s = std::sin(shape.angle);
  neM3 turn;
  turn.SetColumns(neV3(c, s, 0.0f), neV3(-s, c, 0.0f), neV3(0.0f, 0.0f, 1.0f));
  line->pBody->SetRotation(turn);
  line->pBody->UpdateBoundingInfo();
}

void cColLin::Render() {}

void cColLin::Release() {
  // The rotation stays as it was; a parked box is out of reach anyway.
  if (HasBody(*this)) Park(*this);
  if (pColLins) pColLins->ReleaseRecord(this);
}
