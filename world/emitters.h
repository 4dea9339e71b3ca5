// The world's own sprite-particle effects: bubble columns, the bubble
// curtain, pickup rings and sparkles.
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"
#include "world/pool.h"

enum {
  EMIT_BUBBLES = 1,
  EMIT_CURTAIN = 2,
  EMIT_BURST = 3,
  EMIT_SPARKLES = 4,
  EMIT_BURST_PLAIN = 5,
};
enum { MAX_EMITTERS = 100, MAX_PARTICLES = 50 };

struct cParticle {
  hgeVector vPos;
  hgeVector vDir;
  hgeVector vAccel;
  float fSpeed;
  float fAge;
  // Depends on the kind: a fixed part of the sway divisor for bubbles, a phase clock for sparkles,
  // where 0 means still fading in.
  float fWobble;
  float fSize;
  DWORD dwColor;
  // For a ring, the sprite scale at which it ends.
  int nExtra;
  int nKind;

  bool Update();
};

struct cParticleEmitter {
  cPool<cParticle>* pParticles;  // owned
  int nKind;
  hgeVector vPos;
  DWORD dwColor;
  int nExtra;
  // Seconds left until the next emission, which comes once this drops below zero.
  float fTimer;
  float fPeriod;

  bool Update();
  void Render();
  void Release();
  void Emit(float x, float y, float speed, float dirX, float dirY, float size, int extra);
  void FreeParticle(cParticle* particle);
};
