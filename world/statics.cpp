// Walls and plants. Walls never change; plants bend aside when the diver
// swims through them fast, drift left with the ground on the chase levels,
// and the idol placed as a plant on a puzzle level fades once it is solved.
#include "world/statics.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "world/diver.h"
#include "world/fish.h"
#include "world/obj_manager.h"
#include "world/puzzle.h"

namespace {

const int kStaticSlots = 100;  // pStatics has this many entries
const float kDegToRad = 0.017453292f;
const float kSwayWidth = 10.0f;  // pixels, and pixels per second
const int kFireIdol = 47;
const int kEarthIdol = 58;

// Stones, wrecks and the idols are drawn straight whatever their sway.
bool IsRigid(int kind) { return kind <= 26 || kind == kFireIdol || kind == kEarthIdol; }

// The idol of the level's statue, which fades as the summoned one appears.
bool IsFadingIdol(int kind) {
  return (nLevel == 14 && kind == kFireIdol) || (nLevel == 28 && kind == kEarthIdol);
}

void ComputeBounds(cStatic& s) {
  const hgeSprite* sprite = pStatics[s.nKind];
  const float hw = sprite ? sprite->GetWidth() / 2 * s.fScale : 0.0f;
  const float hh = sprite ? sprite->GetHeight() / 2 * s.fScale : 0.0f;
  s.rcBounds.Set(s.vPos.x - hw, s.vPos.y - hh, s.vPos.x + hw, s.vPos.y + hh);
}

// Only unrotated plants sway, when the diver passes faster than a third of
// his top speed.
void TriggerSway(cStatic& s) {
  if (s.fRot != 0 || s.bSway || !s.rcBounds.TestPoint(vManPos.x, vManPos.y)) return;
  if (!(static_cast<float>(nManMaxSpeed / 3) < fManSpeed)) return;
  s.bSwayRight = vManDir.x > 0;
  s.bSway = true;
  s.bSwayBack = false;
  s.fSwayOffset = 0;
}

// About one second out to the side, one second back.
void Sway(cStatic& s) {
  if (!s.bSway) return;
  const float step = kSwayWidth * fDeltaTime;
  const float out = s.bSwayRight ? step : -step;
  if (!s.bSwayBack) {
    s.fSwayOffset += out;
    if (std::fabs(s.fSwayOffset) > kSwayWidth) {
      s.fSwayOffset = s.bSwayRight ? kSwayWidth : -kSwayWidth;
      s.bSwayBack = true;
    }
  } else {
    s.fSwayOffset -= out;
    if (s.bSwayRight ? s.fSwayOffset < 0 : s.fSwayOffset > 0) s.bSway = false;
  }
}

// The plant leans with its foot in place: the top corners move sideways.
void RenderBent(hgeSprite* sprite, const cStatic& s, float sx, float sy) {
  const hgeRect& r = s.rcBounds;
  const float o = s.fSwayOffset;
  sprite->Render4V(r.x1 + sx + o, r.y1 + sy, r.x2 + sx + o, r.y1 + sy, r.x2 + sx, r.y2 + sy, r.x1 + sx,
                   r.y2 + sy);
}

void RenderPlant(hgeSprite* sprite, const cStatic& s) {
  // Plants sit on whole pixels; walls use the exact offset.
  const float sx = std::trunc(vScroll.x), sy = std::trunc(vScroll.y);
  if (IsRigid(s.nKind)) {
    if (IsFadingIdol(s.nKind)) {
      const int a = static_cast<int>(std::clamp(255 - 85 * fSolvedTime, 0.0f, 255.0f));
      sprite->SetColor(SETA(0xFFFFFF, a));
    }
  } else if (s.bSway) {
    RenderBent(sprite, s, sx, sy);
    return;
  }
  sprite->RenderEx(sx + s.vPos.x, sy + s.vPos.y, s.fRot, s.fScale);
}

}  // namespace

void cObjManager::AddStatic(float x, float y, int kind, bool wall, float scale, int angleDeg, bool flip) {
  // The sprite table has 100 entries; a plant also needs its sprite's size.
  if (kind < 0 || kind >= kStaticSlots) return;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  cPool<cStatic>* pool = wall ? pWalls : pFloras;
  if (!pool || !pool->HasFree()) return;
  if (!hStaticTextures[kind]) cTextureManager::LoadStatic(kind);
  if (!wall && !pStatics[kind]) return;
  cStatic* s = pool->TakeRecord();
  s->vPos = hgeVector(x, y);
  s->nKind = kind;
  s->fScale = scale;
  s->fRot = static_cast<float>(angleDeg) * kDegToRad;
  s->bWall = wall;
  s->bFlip = flip;
  s->bSway = false;
}

bool cStatic::Update() {
  if (IsGoldFishLevel(nLevel)) {
    vPos.x -= 200 * fDeltaTime;
    if (vPos.x < -200) return false;
  }
  ComputeBounds(*this);
  TriggerSway(*this);
  Sway(*this);
  return true;
}

void cStatic::Render() {
  hgeSprite* sprite = pStatics[nKind];
  if (!sprite) return;
  if (bFlip) sprite->SetFlip(true, false, false);
  if (bWall) {
    // The sprite is shared: a faded plant of the same kind must not fade a wall.
    sprite->SetColor(0xFFFFFFFF);
    sprite->RenderEx(vScroll.x + vPos.x, vScroll.y + vPos.y, fRot, fScale);
  } else {
    RenderPlant(sprite, *this);
  }
  if (bFlip) sprite->SetFlip(false, false, false);
}

void cStatic::Release() {
  cPool<cStatic>* pool = bWall ? pWalls : pFloras;
  if (pool) pool->ReleaseRecord(this);
}
