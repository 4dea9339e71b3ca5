// Particle systems and a manager for short-lived bursts.
//
// A system emits particles at its position while it runs (from Fire for
// info.fLifetime seconds, or until Stop when that is -1), at most 500 alive at
// once. Each particle moves, accelerates, grows, turns and changes colour over
// its life and is drawn with info.sprite, tinted by its colour. Positions are
// world positions; Transpose sets an offset added only when drawing.
#pragma once

#include "engine/hge.h"
#include "engine/particle_info.h"

#include <vector>

class hgeParticleSystem {
public:
  static constexpr int kMaxParticles = 500;

  // Reads a `.psi` file (through the engine's file lookup). A file that cannot
  // be read gives an inert system that emits nothing, and one log line.
  hgeParticleSystem(const char* filename, hgeSprite* sprite);
  // Copies the description; null gives an inert system.
  explicit hgeParticleSystem(const hgeParticleSystemInfo* psi);
  hgeParticleSystem(const hgeParticleSystem& other);
  hgeParticleSystem& operator=(const hgeParticleSystem& other);
  ~hgeParticleSystem();

  // The description in use; changes take effect for the next particles.
  hgeParticleSystemInfo info;

  void Render();
  // Moves to (x, y) without a trail and starts emitting.
  void FireAt(float x, float y);
  // Starts (or restarts) emitting; live particles stay.
  void Fire();
  // Stops emitting; live particles burn out unless bKillParticles.
  void Stop(bool bKillParticles = false);
  void Update(float dt);
  // New position. Particles born in the next Update are spread along the way
  // from the old position; with bMoveParticles the live ones move along.
  void MoveTo(float x, float y, bool bMoveParticles = false);
  // Offset added to every particle when drawing (replaces the previous one).
  void Transpose(float x, float y) { tx_ = x; ty_ = y; }
  void GetTransposition(float* x, float* y) const;
  void GetPosition(float* x, float* y) const;

  int GetParticlesAlive() const { return static_cast<int>(particles_.size()); }
  // Seconds since Fire while emitting; -1 once stopped (or never fired).
  float GetAge() const { return emitting_ ? age_ : -1.0f; }
  bool IsEmitting() const { return emitting_; }

private:
  struct Particle {
    float x, y;
    float vx, vy;
    float gravity, radialAccel, tangentialAccel;
    float rot, spin, spinDelta;
    float size, sizeDelta;
    float col[4], colDelta[4];  // r g b a
    float age, terminalAge;
  };
  void Spawn(float fraction, float moveAngle, bool moved);

  HGE* hge_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float age_ = 0.0f;
  float residue_ = 0.0f;  // part of a particle owed by the last updates
  float x_ = 0.0f, y_ = 0.0f;
  float prevX_ = 0.0f, prevY_ = 0.0f;
  float tx_ = 0.0f, ty_ = 0.0f;
};

// Owns up to 100 systems spawned from descriptions. Each is removed by Update
// once it has stopped emitting and has no particle left; all are drawn with the
// manager's offset (Transpose), which systems spawned later get too.
class hgeParticleManager {
public:
  static constexpr int kMaxSystems = 100;

  hgeParticleManager();
  ~hgeParticleManager();
  hgeParticleManager(const hgeParticleManager&) = delete;
  hgeParticleManager& operator=(const hgeParticleManager&) = delete;

  void Update(float dt);
  void Render();
  // A new system from a copy of *psi, fired at (x, y); null when 100 are alive
  // (or psi is null). The manager owns it.
  hgeParticleSystem* SpawnPS(const hgeParticleSystemInfo* psi, float x, float y);
  bool IsPSAlive(const hgeParticleSystem* ps) const;
  void Transpose(float x, float y);
  void GetTransposition(float* x, float* y) const;
  void KillPS(hgeParticleSystem* ps);
  void KillAll();
  int GetSystemCount() const { return static_cast<int>(systems_.size()); }

private:
  std::vector<hgeParticleSystem*> systems_;
  float tx_ = 0.0f, ty_ = 0.0f;
};
