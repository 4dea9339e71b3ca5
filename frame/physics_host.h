// The physics host: the one rigid-body simulation of the run, in which the
// diver's sphere and the collision-line boxes live.
#pragma once

#include "physics/rigid_body_kit.h"

// The simulator, or null before Init and after ReInit.
extern neSimulator* pSimulator;
// The limited step of the last advance, in seconds (0 until the first one).
extern float fLastStep;

class cTokamak {
public:
  // True when the simulator was created.
  static bool Init();
  // Releases the simulator with every body in it; safe to call again.
  static void ReInit();
  // Advances the simulation by one frame, by the frame delta held within 0.8
  // to 1.2 times the previous step (unless that is 0) and cut to at most
  // 1/45 s; nothing without a simulator.
  static void Update();
};
