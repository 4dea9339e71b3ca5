// The exit flag of a pearl level.
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"

class hgeAnimation;

class cFlag {
public:
  void Init(int x, int y);
  void Update();
  void Render();
  void ReInit();

  HTEXTURE hRotate = 0, hWave = 0;
  hgeAnimation* pRotate = nullptr;  // owned
  hgeAnimation* pWave = nullptr;    // owned
  hgeAnimation* pCurrent = nullptr;  // one of the two, or null: no flag in this level
  hgeVector vPos;
};

extern cFlag exitFlag;
