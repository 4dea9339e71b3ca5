// Collision lines: invisible segments the diver cannot pass, each a thin
// box in the physics simulation, parked above the world while unused.
#pragma once

#include "engine/vector.h"

class neAnimatedBody;
class neGeometry;

// Where a line's box goes: its centre, its length and its turn about z
// (radians and degrees, -180 to 180).
struct ColLinShape {
  hgeVector centre;
  float length = 0.0f;
  float angle = 0.0f;
  float angleDeg = 0.0f;
};

struct cColLin {
  float fParking;  // the node's number at start-up; 0 once placed
  hgeVector vStart, vEnd;
  neAnimatedBody* pBody;  // owned for the whole run
  neGeometry* pGeom;

  void Render();
  void Release();

  static void Init();
  static ColLinShape ShapeOf(int x1, int y1, int x2, int y2);
};
