// The world's own sprite-particle effects. Each emitter owns a pool of 50
// particles, made with it and freed with it, so nothing is allocated per
// particle.
#include "world/emitters.h"

#include <cmath>

#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/texture_manager.h"
#include "world/diver.h"
#include "world/fish.h"
#include "world/obj_manager.h"

namespace {

// The top byte of these colours is the alpha a sparkle is born with, 0x0A = 10 of 255, so it
// starts nearly invisible and UpdateSparkle fades it in.
const DWORD kSparkleGreen = 0x0A32FF32;
const DWORD kSparkleBlue = 0x0A0080FF;
const DWORD kSparkleYellow = 0x0AFFFF00;
// Seconds put in a burst's timer after its one ring, so that no second ring follows.
const float kNever = 32000.0f;

bool IsBubble(int kind) { return kind == EMIT_BUBBLES || kind == EMIT_CURTAIN; }
bool IsRing(int kind) { return kind == EMIT_BURST || kind == EMIT_BURST_PLAIN; }

// The level, trophies and chapter screens show pictures of their own.
bool OnPictureScreen() { return nScreen >= SCREEN_LEVELS && nScreen <= SCREEN_CHAPTERS; }

int Alpha(DWORD color) { return static_cast<int>(GETA(color)); }

// Rising, and swaying less the faster it rises.
bool UpdateBubble(cParticle& p) {
  const float dt = fDeltaTime;
  // Emit gives a bubble speed 2 and direction (0, -1), so it climbs; a bigger one gains speed
  // faster, 25 px/s each second at size 0.5.
  p.fSpeed += 50 * p.fSize * dt;
  p.fAge += dt;
  // fWobble, 2 to 2.5, keeps the divisor above zero. The sway is a direction, later multiplied by
  // fSpeed: with fWobble 2 it peaks at 2 / 2.2 = 0.9 px/s at speed 2 and at 50 / 7 = 7.1 px/s at
  // speed 50, so the path gets steeper although the sideways speed stays below 10 px/s.
  p.vDir.x = std::sin(10 * p.fAge) / (p.fSpeed / 10 + p.fWobble);
  if (IsGoldFishLevel(nLevel)) p.vPos.x -= 200 * dt;
  if (OnPictureScreen()) return false;
  return nLevel != 0 ? p.vPos.y >= -32 : p.vPos.y >= 200;
}

// Opaque up to half its end size, then fading to nothing at it.
bool UpdateRing(cParticle& p) {
  // The test amounts to fSize > nExtra / 3; below that the colour is left as given. With nExtra 6
  // the formula gives 510 at size 2, clamped to 255, then 255 at size 3, 85 at size 4.5 and 0 at
  // size 6.
  if ((p.nExtra + p.fSize) / 2 > p.nExtra - p.fSize) {
    const float a = std::trunc(p.nExtra * 255 / p.fSize - 255);
    p.dwColor = SETA(p.dwColor, static_cast<int>(std::fmin(std::fmax(a, 0.0f), 255.0f)));
  }
  // From its starting size 1 a ring lives (nExtra - 1) / 5 seconds: one second for nExtra 6.
  p.fSize += 5 * fDeltaTime;
  return !(p.fSize > p.nExtra);
}

// Fades in, glows for a while, fades out; drifts toward a near diver and
// shies away from a very near one. The alpha is kept a whole byte.
bool UpdateSparkle(cParticle& p) {
  const float dt = fDeltaTime;
  const float step = 400.0f * dt;
  p.vDir += p.vAccel * dt;
  int a = Alpha(p.dwColor);
  // fWobble is the phase clock here: 0 while fading in, set to 0.1 at full alpha, then counting
  // up; past 1 the fade-out starts, so the glow lasts about 0.9 s.
  if (p.fWobble == 0)
    a = static_cast<int>(static_cast<float>(a) + step);
  else
    p.fWobble += dt;
  if (p.fWobble > 1) a = static_cast<int>(static_cast<float>(a) - step);
  if (a > 255) {
    a = 255;
    p.fWobble = 0.1f;
  }
  if (a < 0) return false;
  p.dwColor = SETA(p.dwColor, a);
  if (DiverWithin(p.vPos.x, p.vPos.y, 100)) {
    // u points from the diver to the sparkle, so subtracting it pulls the sparkle toward him and
    // adding it pushes it away, at 10 px/s on top of its own motion.
    hgeVector u = p.vPos - vManPos;
    u.Normalize();
    if (DiverWithin(p.vPos.x, p.vPos.y, 20))
      p.vPos += u * (10 * dt);
    else
      p.vPos -= u * (10 * dt);
  }
  return true;
}

}  // namespace

void cObjManager::AddParticleEmitter(float x, float y, int kind, DWORD color, int extra) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  // With no free record the effect is silently dropped.
  if (!pEmitters || !pEmitters->HasFree()) return;
  cParticleEmitter* e = pEmitters->TakeRecord();
  // Owned by this emitter until Release deletes it.
  e->pParticles = new cPool<cParticle>(MAX_PARTICLES);
  switch (kind) {
    case EMIT_BUBBLES:
    case EMIT_CURTAIN:
      e->fPeriod = 2.0f;
      break;
    case EMIT_SPARKLES:
      e->fPeriod = 1.0f;
      e->dwColor = color;
      break;
    case EMIT_BURST:
      cParticleManager::Spawn(pPar5, x, y);
      cParticleManager::Spawn(pPar6, x, y);
      [[fallthrough]];
    case EMIT_BURST_PLAIN:
      e->fPeriod = 0;
      e->dwColor = color;
      e->nExtra = extra;
      break;
    default:  // never emits; stays until the level's objects go
      break;
  }
  // Zero makes the first Update with time elapsed fire at once instead of waiting a whole period.
  e->fTimer = 0;
  e->vPos = hgeVector(x, y);
  e->nKind = kind;
}

bool cParticle::Update() {
  // The move uses the direction and speed left by the previous step; the kind's own rule then
  // changes them. A false result makes the emitter free the particle.
  vPos += vDir * (fSpeed * fDeltaTime);
  if (IsBubble(nKind)) return UpdateBubble(*this);
  if (IsRing(nKind)) return UpdateRing(*this);
  if (nKind == EMIT_SPARKLES) return UpdateSparkle(*this);
  return true;
}

namespace {

void EmitBubbles(cParticleEmitter& e) {
  for (int i = 0; i < 8; ++i) {
    const float x = e.vPos.x + hge->Random_Float(-50, 50);
    const float size = hge->Random_Float(0.1f, 0.5f);
    e.Emit(x, e.vPos.y, 2, 0, -1, size, 1);
  }
}

// A cluster from one column along the bottom of the world.
void EmitCurtain(cParticleEmitter& e) {
  int count = 8, column;
  // The usual pause of 2 s; level 0 stretches it to 20 s and the chase levels cut it to 0.4 s.
  e.fTimer = e.fPeriod;
  if (nLevel == 0) {
    column = hge->Random_Int(0, 800);
    e.fTimer = e.fPeriod * 10;
    count = 15;
  } else if (IsGoldFishLevel(nLevel)) {
    // The bubbles drift left on these levels, so the columns start far to the right.
    column = hge->Random_Int(800, 2400);
    e.fTimer = e.fPeriod / 5;
  } else {
    column = hge->Random_Int(-384, static_cast<int>(vManMax.x));
  }
  for (int i = 0; i < count; ++i) {
    const float x = column + hge->Random_Float(-50, 50);
    const float size = hge->Random_Float(0.1f, 0.5f);
    e.Emit(x, 2 * vWorld.y, 2, 0, -1, size, 1);
  }
}

void EmitSparkle(cParticleEmitter& e) {
  const float x = e.vPos.x + hge->Random_Int(-30, 30);
  const float y = e.vPos.y + hge->Random_Int(-30, 30);
  const float speed = static_cast<float>(hge->Random_Int(10, 30));
  const float dx = hge->Random_Float(-1, 1);
  const float dy = hge->Random_Float(-1, 1);
  const float size = hge->Random_Float(0.2f, 0.5f);
  e.Emit(x, y, speed, dx, dy, size, 1);
}

}  // namespace

bool cParticleEmitter::Update() {
  // A burst ends with its ring.
  bool burstOver = false;
  // Once the ring has ended, the remaining particles are skipped and left for Release to free.
  pParticles->Walk([&](cParticle& p) { return burstOver || p.Update(); },
                   [&](cParticle& p) {
                     FreeParticle(&p);
                     if (IsRing(nKind)) burstOver = true;
                   });
  if (burstOver) return false;

  fTimer -= fDeltaTime;
  switch (nKind) {
    case EMIT_BUBBLES:
      if (fTimer < 0) {
        fTimer = fPeriod;
        EmitBubbles(*this);
      }
      break;
    case EMIT_CURTAIN:
      if (fTimer < 0) EmitCurtain(*this);
      break;
    case EMIT_BURST:
    case EMIT_BURST_PLAIN:
      if (fTimer < 0) {
        fTimer = kNever;
        // The chase levels move the view, not the world: the ring makes up for it.
        const float x = IsGoldFishLevel(nLevel) ? vPos.x + 200 : vPos.x;
        Emit(x, vPos.y, 0, 0, 0, 1.0f, nExtra);
      }
      break;
    case EMIT_SPARKLES:
      // Only the next reload uses the new period: a timer with 0.8 s left still runs out before
      // the 0.3 s pace begins. Emit compares the period with exactly 1.0f, so both places must
      // agree.
      fPeriod = DiverWithin(vPos.x, vPos.y, 100) ? 0.3f : 1.0f;
      if (fTimer < 0) {
        fTimer = fPeriod;
        EmitSparkle(*this);
      }
      break;
    default:
      break;
  }
  return true;
}

void cParticleEmitter::Emit(float x, float y, float speed, float dirX, float dirY, float size, int extra) {
  // A full pool drops the new particle, so a cluster may come out smaller than asked for.
  if (!pParticles || !pParticles->HasFree()) return;
  cParticle* p = pParticles->TakeRecord();
  p->fWobble = 0;
  p->vPos = hgeVector(x, y);
  p->fSize = size;
  p->nExtra = extra;
  p->dwColor = dwColor;
  p->nKind = nKind;
  if (IsBubble(nKind)) {
    p->fWobble = hge->Random_Float(2.0f, 2.5f);
  } else if (nKind == EMIT_SPARKLES) {
    // Yellow only while the diver is near (the short period).
    const int pick = fPeriod == 1.0f ? hge->Random_Int(0, 1) : hge->Random_Int(0, 2);
    // The pick also overwrites the emitter's own colour, so sparkles never show the one passed to
    // AddParticleEmitter.
    dwColor = pick == 0 ? kSparkleGreen : pick == 1 ? kSparkleBlue : kSparkleYellow;
    p->dwColor = dwColor;
    const float ax = hge->Random_Float(-0.5f, 0.5f);
    const float ay = hge->Random_Float(-0.5f, 0.5f);
    // This bends the direction, not the speed, so its pull is scaled by fSpeed: 0.5 at speed 30
    // adds 15 px/s each second.
    p->vAccel = hgeVector(ax, ay);
  }
  p->fSpeed = speed;
  p->vDir = hgeVector(dirX, dirY);
  p->fAge = 0;
}

void cParticleEmitter::Render() {
  hgeSprite* bubble = pSprites[0];
  hgeSprite* ring = pSprites[12];
  hgeSprite* sparkle = pParSprites[5];
  pParticles->ForEach([&](cParticle& p) {
    const float x = vScroll.x + p.vPos.x, y = vScroll.y + p.vPos.y;
    if (IsBubble(p.nKind)) {
      if (bubble) bubble->RenderEx(x, y, 0, p.fSize);
    } else if (IsRing(p.nKind)) {
      if (!ring) return;
      // The sprite is shared by all rings, so its colour must be set before each particle's draw.
      ring->SetColor(p.dwColor);
      ring->RenderEx(x, y, 0, p.fSize);
      ring->RenderEx(x, y, 0, p.fSize / 2);
    } else if (p.nKind == EMIT_SPARKLES) {
      if (!sparkle) return;
      sparkle->SetColor(p.dwColor);
      sparkle->RenderEx(x, y, 0, p.fSize);
      // A white core a third of the size, with the same alpha so that it fades along with its
      // halo.
      sparkle->SetColor(SETA(0xFFFFFF, Alpha(p.dwColor)));
      sparkle->RenderEx(x, y, 0, p.fSize / 3);
    }
  });
}

void cParticleEmitter::Release() {
  if (pParticles) {
    // The particles go back before their pool is deleted, and the emitter's record goes last,
    // since it may then be reused.
    pParticles->ReleaseEach([&](cParticle& p) { FreeParticle(&p); });
    delete pParticles;
    pParticles = nullptr;
  }
  if (pEmitters) pEmitters->ReleaseRecord(this);
}

void cParticleEmitter::FreeParticle(cParticle* particle) {
  if (pParticles) pParticles->ReleaseRecord(particle);
}
