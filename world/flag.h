// The exit flag of a pearl level: it stands still until the level's quota is
// collected, turns once, then waves; the diver touching the waving flag wins.
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"

class hgeAnimation;

class cFlag {
public:
  // Places the flag; the first call in a level also loads it.
  void Init(int x, int y);
  void Update();
  void Render();
  // Frees the animations and textures; the position stays.
  void ReInit();
  // "none" (no flag in this level), "waiting", "turning" or "waving".
  const char* StateName() const;

  HTEXTURE hRotate = 0, hWave = 0;
  hgeAnimation* pRotate = nullptr;  // owned
  hgeAnimation* pWave = nullptr;    // owned
  hgeAnimation* pCurrent = nullptr;  // one of the two, or null: no flag in this level
  hgeVector vPos;
};

extern cFlag exitFlag;
