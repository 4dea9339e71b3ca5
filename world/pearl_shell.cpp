// Pearl shells and chests. A shell lies closed, opens and waits for the
// diver; once emptied it closes and is later replaced at the same place by a
// fresh shell (which may come back richer on later levels). A chest is open
// from the start and goes when taken.
#include "world/pearl_shell.h"

#include <algorithm>
#include <cmath>

#include "engine/animation.h"
#include "frame/cursor.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "world/bonus.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/obj_manager.h"

namespace {

const int kChest = 10;
const float kReach = 35.0f;  // the diver and the mouse, on each axis
const float kTwoPi = 6.2831853f;

struct ShellKind {
  int value;
  int fullTexture;  // slot in hTextures
  int closedMin, closedMax;  // seconds closed after being emptied
};
// Kinds 1, 2 and 3.
const ShellKind kShells[3] = {
    {1000, 8, 10, 15},
    {5000, 23, 20, 25},
    {10000, 24, 30, 35},
};
const int kEmptyTexture = 9;
const int kChestTexture = 22;
const int kChestValue = 15000;

const DWORD kShellBurst = 0xFFFF0000;
const DWORD kChestBurst = 0xFFFFFF00;

bool IsShell(int kind) { return kind >= 1 && kind <= 3; }

bool Near(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) <= kReach && std::fabs(ay - by) <= kReach;
}

// A kind-1 shell may come richer on later levels: 70/20/10 in a hundred from
// level 8 on, 90/10 on levels 4 to 7.
int UpgradedKind(int kind) {
  if (kind != 1) return kind;
  if (nLevel >= 8) {
    const int r = static_cast<int>(hge->Random_Float(0, 10));
    return r < 7 ? 1 : r < 9 ? 2 : 3;
  }
  if (nLevel >= 4) {
    const int r = static_cast<int>(hge->Random_Float(0, 10));
    return r < 9 ? 1 : 2;
  }
  return kind;
}

// Five frames of 64 x 64, shown closed (frame 0) and held there: a reversed
// play-once run that already stands on its end.
hgeAnimation* MakeShellAnimation(int textureSlot) {
  hgeAnimation* anim = new hgeAnimation(hTextures[textureSlot], 5, 10, 0, 0, 64, 64);
  anim->SetHotSpot(32, 40);
  anim->SetZ(0.5f);
  anim->SetMode(HGEANIM_REV);
  anim->Play();
  anim->SetFrame(0);
  return anim;
}

// One of the sheet's 16 chest pictures.
hgeAnimation* MakeChestAnimation() {
  const float cx = 128.0f * hge->Random_Int(0, 3);
  const float cy = 128.0f * hge->Random_Int(0, 3);
  hgeAnimation* anim = new hgeAnimation(hTextures[kChestTexture], 1, 0, cx, cy, 128, 128);
  anim->SetHotSpot(64, 64);
  anim->SetZ(0.5f);
  return anim;
}

// Alpha byte on a colour, the alpha held to a byte first so a stray value
// cannot spill into the colour bits.
DWORD WithAlpha(float alpha, DWORD rgb) {
  const int a = std::clamp(static_cast<int>(alpha), 0, 255);
  return (static_cast<DWORD>(a) << 24) | (rgb & 0xFFFFFF);
}

}  // namespace

void cObjManager::AddZhem(float x, float y, int kind) {
  // A script may pass anything; only the four kinds have pictures and values.
  if (!IsShell(kind) && kind != kChest) return;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (!pZhems || !pZhems->HasFree()) return;
  cZhem* z = pZhems->TakeRecord();
  z->fX = x;
  z->fY = y;
  z->bOpen = false;
  z->fTimer = static_cast<float>(hge->Random_Int(0, 15));
  z->nKind = UpgradedKind(kind);
  z->nValue = z->nKind == kChest ? kChestValue : kShells[z->nKind - 1].value;
  z->pFull = z->pEmpty = nullptr;
  for (int i = 0; i < 5; ++i) {
    z->fSparkAlpha[i] = hge->Random_Float(0, 255);
    z->fSparkAngle[i] = hge->Random_Float(0, kTwoPi);
    z->bSparkUp[i] = true;
  }
  if (z->nKind == kChest) {
    z->bOpen = true;
    z->nValue = hge->Random_Int(kChestValue, kChestValue);
    z->pFull = MakeChestAnimation();
  } else {
    z->pFull = MakeShellAnimation(kShells[z->nKind - 1].fullTexture);
    z->pEmpty = MakeShellAnimation(kEmptyTexture);
  }
  z->pAnim = z->pFull;
}

namespace {

void HoverCursor(const cZhem& z) {
  if (pCursor && !pCursor->IsPlaying() && Near(fMouseX - vScroll.x, fMouseY, z.fX, z.fY))
    pCursor->Play();
}

// Closed: the timer runs; at its end a full shell opens and an emptied one
// makes way for its replacement. False: release this record.
bool UpdateClosed(cZhem& z) {
  z.fTimer -= fDeltaTime;
  if (z.fTimer >= 0) return true;
  if (z.nValue > 0) {
    z.pAnim->SetMode(HGEANIM_FWD);
    z.pAnim->Play();
    z.bOpen = true;
    z.fTimer = static_cast<float>(hge->Random_Int(7, 15));
    return true;
  }
  // Made before this one goes, so with a full pool the place stays empty.
  cObjManager::AddZhem(z.fX, z.fY, 1);
  return false;
}

// The diver takes what is inside. False: a chest, taken whole.
bool Take(cZhem& z) {
  const int points = static_cast<int>(z.nValue + z.nValue * fCombo / 100);
  nScore += points;
  cSoundManager::PlaySound("Sounds/1.ogg");
  cObjManager::AddParticleEmitter(z.fX, z.fY, EMIT_BURST, z.nKind == kChest ? kChestBurst : kShellBurst, 5);
  ScorePopUp(z.fX, z.fY, points);
  if (z.nKind == kChest) return false;

  // Closes from the open frame back to frame 0, empty.
  z.pEmpty->SetFrame(z.pAnim->GetFrame());
  z.pAnim = z.pEmpty;
  z.pAnim->SetMode(HGEANIM_REV);
  z.pAnim->Play();
  const ShellKind& k = kShells[z.nKind - 1];
  z.fTimer = static_cast<float>(hge->Random_Int(k.closedMin, k.closedMax));
  z.nValue = 0;
  z.bOpen = false;
  nPerlCount += z.nKind;
  fComboSpeed += 30;
  return true;
}

// While something is inside they brighten and dim in turn; after, they fade.
void UpdateSparkles(cZhem& z) {
  for (int i = 0; i < 5; ++i) {
    float& a = z.fSparkAlpha[i];
    if (z.nValue <= 0) {
      a = std::max(0.0f, a - 100 * fDeltaTime);
    } else if (z.bSparkUp[i]) {
      a += 100 * fDeltaTime;
      if (a >= 255) {
        a = 255;
        z.bSparkUp[i] = false;
      }
    } else {
      a -= 200 * fDeltaTime;
      if (a <= 0) {
        a = 0;
        z.bSparkUp[i] = true;
        z.fSparkAngle[i] = hge->Random_Float(0, kTwoPi);
      }
    }
  }
}

}  // namespace

bool cZhem::Update() {
  if (pAnim) pAnim->Update(fDeltaTime);
  HoverCursor(*this);
  if (IsShell(nKind) && !bOpen && !UpdateClosed(*this)) return false;
  if (nValue > 0 && bOpen && Near(vManPos.x, vManPos.y, fX, fY) && !Take(*this)) return false;
  UpdateSparkles(*this);
  return true;
}

void cZhem::Render() {
  const float x = fX + vScroll.x, y = fY + vScroll.y;
  if (hgeSprite* rays = pSprites[10]) {
    const DWORD rgb = nKind == kChest ? 0xFFFF00 : 0xFFFFFF;
    for (int i = 0; i < 5; ++i) {
      rays->SetColor(WithAlpha(fSparkAlpha[i], rgb));
      rays->RenderEx(x, y + 10, fSparkAngle[i], 1.0f);
    }
  }
  if (pAnim) pAnim->RenderEx(x, y, 0, 0.8f);
}

void cZhem::Release() {
  delete pFull;
  delete pEmpty;
  pFull = pEmpty = pAnim = nullptr;
  if (pZhems) pZhems->ReleaseRecord(this);
}

bool cZhem::Init() {
  hge->System_Log("cZhem::Init()");
  return true;
}
void cZhem::ReInit() { hge->System_Log("cZhem::ReInit()"); }
