/*
 * Simulates and draws particle emitters, and keeps a list of short-lived ones. A system takes its
 * description from a file or a struct, is started by Fire or FireAt and then advances in Update,
 * which moves the live particles, spawns new ones between the last and the current position and
 * finally records that position for the next step. Render changes no particle and only borrows the
 * sprite's colours. The manager owns its systems on the heap and deletes finished ones in its own
 * Update, so check a pointer from SpawnPS with IsPSAlive before using it later.
 */
#include "engine/particle.h"

#include "engine/particle_format.h"
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A particle must live a little, or its per-second changes divide by zero.
constexpr float kMinParticleLife = 1e-3f;

// Clamps each channel and rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The negated
// test also turns NaN into 0. The input is in r, g, b, a order, while the result has alpha in the
// top byte.
DWORD ToArgb(const float c[4]) {
  auto byte = [](float v) {
    if (!(v > 0.0f)) return 0u;
    if (v >= 1.0f) return 255u;
    return static_cast<unsigned>(v * 255.0f + 0.5f);
  };
  return (byte(c[3]) << 24) | (byte(c[0]) << 16) | (byte(c[1]) << 8) | byte(c[2]);
}

}  // namespace

hgeParticleSystem::hgeParticleSystem(const char* filename, hgeSprite* sprite) : hge_(hgeCreate(HGE_VERSION)) {
  info.sprite = sprite;
  if (hge_ == nullptr) return;
  DWORD size = 0;
  void* data = filename ? hge_->Resource_Load(filename, &size) : nullptr;
  if (data == nullptr) {
    hge_->System_Log("Particle system \"%s\": the file cannot be read", filename ? filename : "");
    return;
  }
  std::string error;
  hgeParticleSystemInfo loaded;
  // The file has no key for the sprite. ParsePsi starts from the struct it is given, so setting
  // the sprite first carries it through.
  loaded.sprite = sprite;
  if (ParsePsi(static_cast<const char*>(data), size, &loaded, &error)) {
    info = loaded;
  } else {
    hge_->System_Log("Particle system \"%s\": %s", filename, error.c_str());
  }
  // Freed after success and failure alike; the parsed values and the error text are copies that do
  // not point into it.
  hge_->Resource_Free(data);
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo* psi) : hge_(hgeCreate(HGE_VERSION)) {
  // Without a description the system is inert: it emits nothing.
  if (psi) info = *psi;
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystem& other) : hge_(hgeCreate(HGE_VERSION)) {
  *this = other;
}

hgeParticleSystem& hgeParticleSystem::operator=(const hgeParticleSystem& other) {
  if (this == &other) return *this;
  // Members are copied by hand, so a new one must be added here. hge_ is left out on purpose: each
  // object gets its own from hgeCreate and releases it once in the destructor.
  info = other.info;
  particles_ = other.particles_;
  emitting_ = other.emitting_;
  age_ = other.age_;
  residue_ = other.residue_;
  x_ = other.x_;
  y_ = other.y_;
  prevX_ = other.prevX_;
  prevY_ = other.prevY_;
  tx_ = other.tx_;
  ty_ = other.ty_;
  return *this;
}

hgeParticleSystem::~hgeParticleSystem() {
  if (hge_ != nullptr) hge_->Release();
}

void hgeParticleSystem::Fire() {
  emitting_ = true;
  age_ = 0.0f;
  residue_ = 0.0f;
}

void hgeParticleSystem::FireAt(float x, float y) {
  Stop(false);
  // Setting the previous position as well keeps the next Update from spreading new particles along
  // the jump.
  x_ = prevX_ = x;
  y_ = prevY_ = y;
  Fire();
}

void hgeParticleSystem::Stop(bool bKillParticles) {
  emitting_ = false;
  if (bKillParticles) particles_.clear();
}

void hgeParticleSystem::MoveTo(float x, float y, bool bMoveParticles) {
  if (bMoveParticles) {
    float dx = x - x_, dy = y - y_;
    // The previous position moves along too, so no trail is drawn across the shift. Without
    // bMoveParticles it stays, and the next Update fills the way from it to the newest position in
    // a straight line.
    for (Particle& p : particles_) {
      p.x += dx;
      p.y += dy;
    }
    prevX_ = x;
    prevY_ = y;
  }
  x_ = x;
  y_ = y;
}

void hgeParticleSystem::GetTransposition(float* x, float* y) const {
  if (x) *x = tx_;
  if (y) *y = ty_;
}

void hgeParticleSystem::GetPosition(float* x, float* y) const {
  if (x) *x = x_;
  if (y) *y = y_;
}

void hgeParticleSystem::Spawn(float fraction, float moveAngle, bool moved) {
  const hgeParticleSystemInfo& in = info;
  Particle p;
  // Spread along the way the system moved since the last update.
  p.x = prevX_ + (x_ - prevX_) * fraction;
  // Fraction 0 is the position at the last update and 1 the current one: between 100 and 120, a
  // fraction of 0.25 gives 105.
  p.y = prevY_ + (y_ - prevY_) * fraction;
  p.age = 0.0f;
  p.terminalAge = std::max(kMinParticleLife, hge_->Random_Float(in.fParticleLifeMin, in.fParticleLifeMax));

  // fSpread is the whole width of the cone in radians, half to each side. With bRelative the
  // direction counts from the heading, but only while the system moves.
  float angle = in.fDirection + hge_->Random_Float(-in.fSpread * 0.5f, in.fSpread * 0.5f);
  if (in.bRelative && moved) angle += moveAngle;
  float speed = hge_->Random_Float(in.fSpeedMin, in.fSpeedMax);
  p.vx = std::cos(angle) * speed;
  p.vy = std::sin(angle) * speed;

  p.gravity = hge_->Random_Float(in.fGravityMin, in.fGravityMax);
  p.radialAccel = hge_->Random_Float(in.fRadialAccelMin, in.fRadialAccelMax);
  p.tangentialAccel = hge_->Random_Float(in.fTangentialAccelMin, in.fTangentialAccelMax);

  float inv = 1.0f / p.terminalAge;
  // The variation says how far towards the end value a particle may begin. From 1 to 3 with a
  // variation of 0.5 the size starts between 1 and 2; the delta then covers the rest, so that one
  // born at 2 with a life of 4 s grows by 0.25 a second and reaches 3 as it dies.
  p.size = in.fSizeStart + (in.fSizeEnd - in.fSizeStart) * hge_->Random_Float(0.0f, in.fSizeVar);
  p.sizeDelta = (in.fSizeEnd - p.size) * inv;
  p.rot = 0.0f;
  p.spin = in.fSpinStart + (in.fSpinEnd - in.fSpinStart) * hge_->Random_Float(0.0f, in.fSpinVar);
  p.spinDelta = (in.fSpinEnd - p.spin) * inv;

  const float start[4] = {in.colorStart.r, in.colorStart.g, in.colorStart.b, in.colorStart.a};
  const float end[4] = {in.colorEnd.r, in.colorEnd.g, in.colorEnd.b, in.colorEnd.a};
  // One random number serves red, green and blue, so the tint stays on the line between the two
  // colours. Alpha varies on its own.
  float cv = hge_->Random_Float(0.0f, in.fColorVar);
  float av = hge_->Random_Float(0.0f, in.fAlphaVar);
  for (int i = 0; i < 4; ++i) {
    p.col[i] = start[i] + (end[i] - start[i]) * (i < 3 ? cv : av);
    p.colDelta[i] = (end[i] - p.col[i]) * inv;
  }
  particles_.push_back(p);
}

void hgeParticleSystem::Update(float dt) {
  // The negated test rejects NaN along with zero and negative steps. Nothing changes then, not
  // even the previous position.
  if (!(dt > 0.0f) || !std::isfinite(dt) || hge_ == nullptr) return;

  // Live particles first, so the newborn start from their birth place.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.terminalAge) {
      // The last particle fills the gap and i stays put, so that one is still updated in this
      // pass. This avoids shifting the vector but changes the drawing order, and p must not be
      // used after the pop.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Radial: away from the system's position; tangential: that turned a quarter clockwise.
    float rx = p.x - x_, ry = p.y - y_;
    float len = std::hypot(rx, ry);
    if (len > 0.0f) {
      rx /= len;
      ry /= len;
    } else {
      rx = ry = 0.0f;
    }
    // For a particle straight to the right, rx = 1 and ry = 0, so the radial part acts on x and
    // the tangential part on y. At the exact centre both are zero and only gravity acts.
    float ax = rx * p.radialAccel - ry * p.tangentialAccel;
    float ay = ry * p.radialAccel + rx * p.tangentialAccel + p.gravity;
    p.vx += ax * dt;
    p.vy += ay * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.rot += p.spin * dt;
    p.spin += p.spinDelta * dt;
    p.size += p.sizeDelta * dt;
    for (int c = 0; c < 4; ++c) p.col[c] += p.colDelta[c] * dt;
    ++i;
  }

  if (emitting_) {
    // Emit for the part of dt that lies within the system's lifetime.
    float span = dt;
    // With a lifetime of 1.0, an age of 0.9 and a dt of 0.3 only 0.1 s counts, so 100 particles a
    // second give 10 and not 30. A negative lifetime means no limit.
    if (info.fLifetime >= 0.0f) span = std::min(dt, std::max(0.0f, info.fLifetime - age_));
    age_ += dt;
    // The fraction is carried over so that slow emission is not lost: at 10 a second and a dt of
    // 0.25 the first step wants 2.5, emits 2 and keeps 0.5, and the next emits 3.
    float wanted = residue_ + static_cast<float>(info.nEmission) * span;
    int count = static_cast<int>(std::floor(wanted));
    residue_ = wanted - static_cast<float>(count);
    bool moved = x_ != prevX_ || y_ != prevY_;
    float moveAngle = moved ? std::atan2(y_ - prevY_, x_ - prevX_) : 0.0f;
    int room = kMaxParticles - static_cast<int>(particles_.size());
    // Particles that do not fit are given up, not saved for later.
    if (count > room) {
      count = room;
      residue_ = 0.0f;
    }
    for (int i = 0; i < count; ++i) Spawn(hge_->Random_Float(0.0f, 1.0f), moveAngle, moved);
    if (info.fLifetime >= 0.0f && age_ >= info.fLifetime) emitting_ = false;
  }
  // Done even when not emitting, so a later Fire does not spread particles from an old place.
  prevX_ = x_;
  prevY_ = y_;
}

void hgeParticleSystem::Render() {
  hgeSprite* sprite = info.sprite;
  if (sprite == nullptr || particles_.empty()) return;
  // The sprite is shared; give it back its colours afterwards.
  DWORD saved[4];
  for (int i = 0; i < 4; ++i) saved[i] = sprite->GetColor(i);
  for (const Particle& p : particles_) {
    sprite->SetColor(ToArgb(p.col));
    sprite->RenderEx(p.x + tx_, p.y + ty_, p.rot, p.size);
  }
  for (int i = 0; i < 4; ++i) sprite->SetColor(saved[i], i);
}

// ---------------------------------------------------------------------------

hgeParticleManager::hgeParticleManager() = default;

hgeParticleManager::~hgeParticleManager() { KillAll(); }

void hgeParticleManager::Update(float dt) {
  for (size_t i = 0; i < systems_.size();) {
    hgeParticleSystem* ps = systems_[i];
    ps->Update(dt);
    // Both tests are needed: a stopped system may still have particles burning out, and an
    // emitting one may have none yet.
    if (!ps->IsEmitting() && ps->GetParticlesAlive() == 0) {
      delete ps;
      systems_.erase(systems_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void hgeParticleManager::Render() {
  for (hgeParticleSystem* ps : systems_) ps->Render();
}

hgeParticleSystem* hgeParticleManager::SpawnPS(const hgeParticleSystemInfo* psi, float x, float y) {
  if (psi == nullptr || static_cast<int>(systems_.size()) >= kMaxSystems) return nullptr;
  // The description is copied, but its sprite only as a pointer. The system does not delete the
  // sprite, so it must outlive the system.
  hgeParticleSystem* ps = new hgeParticleSystem(psi);
  ps->FireAt(x, y);
  ps->Transpose(tx_, ty_);
  systems_.push_back(ps);
  return ps;
}

bool hgeParticleManager::IsPSAlive(const hgeParticleSystem* ps) const {
  // Compares addresses without looking into the object, so it can be asked about a system that
  // Update has already deleted.
  return ps != nullptr && std::find(systems_.begin(), systems_.end(), ps) != systems_.end();
}

void hgeParticleManager::Transpose(float x, float y) {
  tx_ = x;
  ty_ = y;
  for (hgeParticleSystem* ps : systems_) ps->Transpose(x, y);
}

void hgeParticleManager::GetTransposition(float* x, float* y) const {
  if (x) *x = tx_;
  if (y) *y = ty_;
}

void hgeParticleManager::KillPS(hgeParticleSystem* ps) {
  // A null pointer or a system no longer in the list is ignored, so it is not deleted twice.
  auto it = std::find(systems_.begin(), systems_.end(), ps);
  if (it == systems_.end()) return;
  delete *it;
  systems_.erase(it);
}

void hgeParticleManager::KillAll() {
  for (hgeParticleSystem* ps : systems_) delete ps;
  systems_.clear();
}
