// The description of a particle system: what a `.psi` file holds plus the
// sprite the game attaches. Plain data, editable after loading.
#pragma once

class hgeSprite;

struct hgeParticleColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // 0 to 1 each
};

// Ranges (min, max) are drawn per particle at its birth through the engine's
// Random_Float. Angles in radians, times in seconds, distances in pixels,
// screen axes (y grows downward).
struct hgeParticleSystemInfo {
  hgeSprite* sprite = nullptr;  // drawn for every particle; not owned; null draws nothing
  int nEmission = 0;            // particles born per second
  float fLifetime = 0.0f;       // seconds the system emits after Fire; -1 = until stopped
  float fParticleLifeMin = 0.0f;  // a particle's life in seconds
  float fParticleLifeMax = 0.0f;
  float fDirection = 0.0f;      // start direction: 0 right, pi/2 down, -pi/2 up
  float fSpread = 0.0f;         // full width of the cone around fDirection
  bool bRelative = false;       // fDirection counts from the system's direction of movement
  float fSpeedMin = 0.0f;       // start speed, pixels per second
  float fSpeedMax = 0.0f;
  float fGravityMin = 0.0f;     // downward acceleration, pixels per second squared
  float fGravityMax = 0.0f;
  float fRadialAccelMin = 0.0f;  // acceleration away from the system's position
  float fRadialAccelMax = 0.0f;
  float fTangentialAccelMin = 0.0f;  // acceleration at right angles to that (clockwise)
  float fTangentialAccelMax = 0.0f;
  float fSizeStart = 1.0f;      // drawing scale at birth and at death (1 = the sprite's size)
  float fSizeEnd = 1.0f;
  float fSizeVar = 0.0f;        // 0..1: how far the birth size may lie toward fSizeEnd
  float fSpinStart = 0.0f;      // turning speed at birth and at death, radians per second
  float fSpinEnd = 0.0f;
  float fSpinVar = 0.0f;        // 0..1, as fSizeVar
  hgeParticleColor colorStart;  // colour at birth and at death
  hgeParticleColor colorEnd;
  float fColorVar = 0.0f;       // 0..1: how far the birth colour (r, g, b) may lie toward the end colour
  float fAlphaVar = 0.0f;       // 0..1: the same for the alpha
};
