// Collision lines: invisible segments the diver cannot pass, each a thin
// box in the physics simulation, parked above the world while unused.
#pragma once

#include "engine/vector.h"

class neAnimatedBody;
class neGeometry;

struct cColLin {
  float fParking;  // the node's number at start-up; 0 once placed
  hgeVector vStart, vEnd;
  neAnimatedBody* pBody;  // owned for the whole run
  neGeometry* pGeom;

  void Render();
  void Release();

  static void Init();
};
