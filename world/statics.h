// Walls and plants: the drawn scenery of a level.
#pragma once

#include "engine/rect.h"
#include "engine/vector.h"

struct cStatic {
  hgeVector vPos;
  int nKind;  // decoration kind, an index into pStatics
  float fScale;
  float fRot;  // radians
  bool bFlip;
  bool bWall;
  hgeRect rcBounds;  // plants: world rectangle, recomputed each update
  bool bSway;
  bool bSwayBack;
  bool bSwayRight;
  float fSwayOffset;

  bool Update();
  void Render();
  void Release();
};
