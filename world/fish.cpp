// Creatures: creation of every kind, the frame order they share, the hurt
// rule, the turning animation, the tropic fishes and the gold fish, drawing
// and release. The attacking kinds' behaviour is in fish_attacks.cpp, the
// class resources in fish_textures.cpp.
#include "world/fish.h"

#include <cstdio>
#include <vector>

#include "engine/animation.h"
#include "engine/particle.h"
#include "frame/global.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "world/bonus.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/fish_steps.h"
#include "world/obj_manager.h"

namespace {

// ---- Creation ------------------------------------------------------------

enum { LOOP = -1, ONCE = 0 };

// One animation slot of a kind, in the order the kind builds them.
struct AnimSpec {
  int slot;     // 1..8
  int texture;  // slot of hFishTextures
  int frames;
  float fps;
  bool mirrored;
  int mode;     // LOOP or ONCE
  bool played;
};

struct FrameSize {
  float w, h, hotX, hotY;
};

struct KindSetup {
  FrameSize size;
  std::vector<AnimSpec> anims;
};

struct TropicSheets {
  int swimTexture, swimFrames, turnTexture, turnFrames;
  FrameSize size;
};
const TropicSheets kTropic[7] = {
    {0, 15, 1, 13, {64, 64, 32, 32}},  {2, 12, 3, 14, {64, 32, 32, 16}},   {4, 11, 5, 13, {64, 32, 32, 16}},
    {17, 12, 18, 15, {64, 32, 32, 16}}, {19, 15, 20, 15, {32, 64, 16, 32}}, {21, 11, 22, 12, {64, 110, 32, 55}},
    {23, 9, 24, 9, {64, 32, 32, 16}},
};

bool IsTropic(int kind) {
  return (kind >= FISH_TROPIC_FIRST && kind <= FISH_TROPIC_LAST) ||
         (kind >= FISH_SCREEN_FIRST && kind <= FISH_SCREEN_LAST);
}
// Fish 5 (kinds 5 and 105) swims at a fifth of the others' speed.
bool IsSlowFish(int kind) { return kind == 5 || kind == 105; }

// Swim slots 2 then 1, turn slots 4 then 3; `rightMirrored`: the sheet faces
// left, so the right-facing slots 1 and 3 are its mirror image.
std::vector<AnimSpec> SwimAndTurn(int swimTex, int swimFrames, int turnTex, int turnFrames, bool rightMirrored) {
  return {
      {2, swimTex, swimFrames, 10, !rightMirrored, LOOP, true},
      {1, swimTex, swimFrames, 10, rightMirrored, LOOP, true},
      {4, turnTex, turnFrames, 20, !rightMirrored, ONCE, true},
      {3, turnTex, turnFrames, 20, rightMirrored, ONCE, true},
  };
}

// The kind's animations; false for a kind that is not in the tables.
bool SetupOf(int kind, float dirX, KindSetup* out) {
  if (IsTropic(kind)) {
    const TropicSheets& t = kTropic[(kind % 100) - 1];
    // Fish 3's sheets face right, the others' face left.
    *out = {t.size, SwimAndTurn(t.swimTexture, t.swimFrames, t.turnTexture, t.turnFrames, kind % 100 != 3)};
    return true;
  }
  switch (kind) {
    case FISH_AKULA: {
      const bool m = dirX > 0.0f;
      *out = {{256, 105, 128, 52}, {{1, 6, 16, 10, m, LOOP, true}, {2, 7, 7, 15, m, ONCE, true}}};
      return true;
    }
    case FISH_MEDUZA:
      *out = {{64, 100, 32, 64}, {{1, 8, 11, 7, false, LOOP, true}, {2, 8, 11, 7, true, LOOP, true}}};
      return true;
    case FISH_MURENA_RIGHT:
    case FISH_MURENA_LEFT: {
      const bool left = kind == FISH_MURENA_LEFT;
      *out = {{170, 50, left ? 140.0f : 30.0f, 20},
              {{1, 9, 24, 40, left, ONCE, false}, {2, 16, 9, 7, left, LOOP, false}}};
      return true;
    }
    case FISH_EZH:
      *out = {{96, 96, 48, 48},
              {{2, 10, 12, 10, false, LOOP, true},
               {1, 10, 12, 10, true, LOOP, true},
               {4, 11, 12, 20, false, ONCE, true},
               {3, 11, 12, 20, true, ONCE, true},
               {6, 12, 10, 10, false, ONCE, false},
               {5, 12, 10, 10, true, ONCE, false},
               {8, 13, 12, 8, false, LOOP, false},
               {7, 13, 12, 8, true, LOOP, false}}};
      return true;
    case FISH_GOLDFISH:
      *out = {{64, 32, 32, 16}, SwimAndTurn(14, 9, 15, 12, true)};
      return true;
    case FISH_OCTOPUS_LEFT:
    case FISH_OCTOPUS_RIGHT: {
      const bool m = kind == FISH_OCTOPUS_RIGHT;
      *out = {{164, 64, 82, 32},
              {{1, 25, 12, 15, m, LOOP, false},
               {2, 27, 5, 5, m, LOOP, false},
               {3, 26, 16, 40, m, ONCE, false},
               {4, 28, 10, 20, m, ONCE, false}}};
      return true;
    }
    default:
      return false;
  }
}

// Every texture the kind needs, loaded; false (nothing kept) when one is
// missing, so no creature is ever built over a missing picture.
bool TexturesReady(const KindSetup& setup) {
  for (const AnimSpec& a : setup.anims)
    if (!cFish::GetTexture(a.texture)) return false;
  return true;
}

hgeAnimation* Build(const AnimSpec& a, const FrameSize& size) {
  hgeAnimation* anim = new hgeAnimation(hFishTextures[a.texture], a.frames, a.fps, 0, 0, size.w, size.h);
  anim->SetHotSpot(size.hotX, size.hotY);
  if (a.mirrored) anim->SetFlip(true, false, false);
  if (a.played) anim->Play();
  if (a.mode == ONCE) anim->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  return anim;
}

// A speed from two integer keys, both ends included.
float SpeedFrom(const char* section, const char* minKey, int minDef, const char* maxKey, int maxDef) {
  const int lo = hge->Ini_GetInt(section, minKey, minDef);
  const int hi = hge->Ini_GetInt(section, maxKey, maxDef);
  return static_cast<float>(hge->Random_Int(lo, hi));
}
// The chases have keys of their own for some kinds.
float ChaseOrNormalSpeed(const char* section, int minDef, int maxDef) {
  if (IsGoldFishLevel(nLevel)) return SpeedFrom(section, "MinSpeed7", minDef, "MaxSpeed7", maxDef);
  return SpeedFrom(section, "MinSpeed", minDef, "MaxSpeed", maxDef);
}

// The idle slot played from a random frame, so neighbours do not move in step.
void StartIdle(cFish& f, int slot) {
  f.pAnim = fish::Slot(f, slot);
  f.pAnim->Play();
  f.pAnim->SetFrame(hge->Random_Int(0, f.pAnim->GetFrames() - 1));
}

// Step 3: the kind's current animation, speed and own fields.
void SetUpKind(cFish& f, int kind) {
  if (IsTropic(kind)) {
    f.pAnim = fish::Slot(f, 2);
    f.fScale = hge->Random_Float(0.5f, 1.0f);
    const int speed = static_cast<int>(ChaseOrNormalSpeed("Fish", 50, 60));
    f.fSpeed = static_cast<float>(IsSlowFish(kind) ? speed / 5 : speed);
    return;
  }
  switch (kind) {
    case FISH_AKULA:
      f.pAnim = fish::Slot(f, 1);
      f.fSpeed = ChaseOrNormalSpeed("Akula", 100, 130);
      break;
    case FISH_MEDUZA:
      f.fSpeed = SpeedFrom("Meduza", "MinSpeed", 50, "MaxSpeed", 60);
      break;
    case FISH_MURENA_RIGHT:
    case FISH_MURENA_LEFT:
      f.fSpeed = 0;
      StartIdle(f, 2);
      f.fTimer = 0;
      break;
    case FISH_EZH:
      f.pAnim = fish::Slot(f, 2);
      f.fSpeed = SpeedFrom("Fish", "MinSpeed", 50, "MaxSpeed", 60);
      break;
    case FISH_GOLDFISH:
      f.pAnim = fish::Slot(f, 2);
      f.fZigZagTime = 1.0f;
      f.fSpeed = ChaseOrNormalSpeed("GoldFish", 50, 60);
      break;
    case FISH_OCTOPUS_LEFT:
    case FISH_OCTOPUS_RIGHT:
      f.fSpeed = 0;
      f.fSleepTime = static_cast<float>(hge->Ini_GetInt("Octopus", "SleepTime", 0));
      StartIdle(f, 1);
      f.fTimer = 0;
      break;
  }
}

// ---- Behaviour of the fishes that never hurt -----------------------------

const float kFloorY = 536;

void TropicFloor(cFish& f) {
  if (f.vPos.y <= kFloorY) return;
  f.vPos.y = 534;
  f.fTimer = 5;
  f.vDir.y = -0.2f;
  f.vDirSmooth = f.vDir;
}

float RunSpeed(int kind) {
  const float run = static_cast<float>(hge->Ini_GetInt("Fish", "RunSpeed", 60));
  return IsSlowFish(kind) ? run / 5 : run;
}

// Flees from a diver within +-120; `steer`: the path turns with it.
void TropicFlee(cFish& f, bool steer) {
  if (!DiverWithin(f.vPos.x, f.vPos.y, 120)) return;
  f.fTimer = 100;
  f.vDir = fish::Unit(f.vPos - vManPos);
  if (steer) f.vDirSmooth = f.vDir;
  f.fSpeed = RunSpeed(f.nKind);
}

// On the chases the fishes only change their facing: their path stays.
void TropicOnChase(cFish& f) {
  f.fTimer -= fDeltaTime;
  if (f.fTimer < 0) {
    f.fTimer = 5;
    f.vDir.y = hge->Random_Float(-0.5f, 0.5f);
  }
  TropicFlee(f, false);
}

void TropicWander(cFish& f) {
  f.fTimer -= fDeltaTime;
  if (f.fTimer >= 0) return;
  f.fTimer = 5;
  int r = hge->Random_Int(1, 10);
  if (IsSlowFish(f.nKind) && r == 10) r = 9;  // never reverses
  if (r < 10) {
    f.vDir.y = hge->Random_Float(-0.5f, 0.5f);
  } else {
    f.vDir.x = -f.vDir.x;
    f.vDir.y = hge->Random_Float(-0.5f, 0.5f);
    f.vDirSmooth = f.vDir;
  }
}

void TropicBehaviour(cFish& f) {
  TropicFloor(f);
  if (IsGoldFishLevel(nLevel)) {
    TropicOnChase(f);
    return;
  }
  TropicWander(f);
  f.vDirSmooth += f.vDir * (2 * fDeltaTime);
  f.vDirSmooth = fish::Unit(f.vDirSmooth);
  if (nLevel == 0 && f.vPos.y < 220) {  // the aquarium's ceiling
    f.vPos.y = 222;
    f.fTimer = 5;
    f.vDir.y = 0.2f;
  }
  TropicFlee(f, true);
}

void GoldFishBounds(cFish& f) {
  if (f.vPos.y > kFloorY) {
    f.vPos.y = 534;
    f.fTimer = 5;
    f.vDir.y = -0.2f;
  } else if (f.vPos.y < 100) {
    f.vPos.y = 102;
    f.fTimer = 5;
    f.vDir.y = 0.2f;
  }
}

// On the chases the scene draws the world 200 px further right than the
// particle systems are placed, so what the fish spawns moves left with it.
float ChaseShift() { return IsGoldFishLevel(nLevel) ? -200.0f : 0.0f; }

void GoldFishTrail(cFish& f) {
  f.fScale -= fDeltaTime;  // the trail timer
  if (f.fScale >= 0) return;
  f.fScale = 0.5f;
  const float x = f.vPos.x + 10 * f.vDir.x + ChaseShift();
  cParticleManager::Spawn(pPar1, x, f.vPos.y);
  cParticleManager::Spawn(pPar2, x, f.vPos.y);
}

void GoldFishWander(cFish& f) {
  f.fTimer -= fDeltaTime;
  if (f.fTimer >= 0) return;
  f.fTimer = 5;
  if (IsGoldFishLevel(nLevel)) {
    f.vDir.y = hge->Random_Float(-0.5f, 0.5f);
    return;
  }
  const int r = hge->Random_Int(1, 10);
  if (r >= 8) f.vDir.x = -f.vDir.x;
  f.vDir.y = hge->Random_Float(-0.5f, 0.5f);
}

// The sideways drift; the heading is not normalised, so its length (and the
// fish's speed) changes with it.
void GoldFishDrift(cFish& f) {
  f.fZigZagTime -= fDeltaTime;
  if (f.fZigZagTime < 0) {
    f.bState = !f.bState;
    f.fZigZagTime = hge->Random_Float(1.0f, 2.0f);
    f.vZigZag = f.vDir / 2;
  }
  if (f.bState) f.vZigZag = -f.vZigZag;
  f.vDir += f.vZigZag * fDeltaTime;
}

// True when the diver caught it.
bool GoldFishCatch(cFish& f) {
  const float reach = IsGoldFishLevel(nLevel) ? 70.0f : 50.0f;
  if (!DiverWithin(f.vPos.x, f.vPos.y, reach)) return false;
  cObjManager::AddParticleEmitter(f.vPos.x + ChaseShift(), f.vPos.y, EMIT_BURST, 0xFFFFFF00, 5);
  if (IsGoldFishLevel(nLevel)) ++nPerlCount;
  cSoundManager::PlaySound("Sounds/TakeBonus.ogg");
  const int value = hge->Ini_GetInt("GoldFish", IsGoldFishLevel(nLevel) ? "Score7" : "Score", 0);
  nScore += value;
  ScorePopUp(f.vPos.x, f.vPos.y, value);
  return true;
}

// False when the fish was caught.
bool GoldFishBehaviour(cFish& f) {
  GoldFishBounds(f);
  GoldFishTrail(f);
  GoldFishWander(f);
  GoldFishDrift(f);
  return !GoldFishCatch(f);
}

// ---- Frame order ---------------------------------------------------------

bool OutsideWorld(const hgeVector& p) {
  return p.x > vManMax.x + 200 || p.x < vManMin.x - 200 || p.y < -100 || p.y > 700;
}

// Step 4 and, for the turning kinds, the facing comparison; false when the
// creature must go.
bool Behaviour(cFish& f) {
  const bool facedRight = fish::FacesRight(f);
  switch (f.nKind) {
    case FISH_AKULA: fish::AkulaBehaviour(f); return true;
    case FISH_MEDUZA: fish::MeduzaBehaviour(f); return true;
    case FISH_MURENA_RIGHT:
    case FISH_MURENA_LEFT: fish::MurenaBehaviour(f); return true;
    case FISH_EZH: fish::EzhBehaviour(f); return true;  // compares its facing itself
    case FISH_OCTOPUS_LEFT:
    case FISH_OCTOPUS_RIGHT: fish::OctopusBehaviour(f); return true;
    case FISH_GOLDFISH:
      if (!GoldFishBehaviour(f)) return false;
      break;
    default:
      if (!IsTropic(f.nKind)) return true;  // no such kind is ever made
      TropicBehaviour(f);
      break;
  }
  if (fish::FacesRight(f) != facedRight) f.bTurn = true;
  return true;
}

void AnimationStep(cFish& f) {
  switch (f.nKind) {
    case FISH_AKULA: fish::AkulaAnimation(f); break;
    case FISH_MEDUZA: fish::MeduzaAnimation(f); break;
    case FISH_MURENA_RIGHT:
    case FISH_MURENA_LEFT:
    case FISH_OCTOPUS_LEFT:
    case FISH_OCTOPUS_RIGHT: break;
    case FISH_EZH:
      if (!f.bState) fish::TurnStep(f, 11);
      break;
    case FISH_GOLDFISH: fish::TurnStep(f, 11); break;
    default:
      if (IsTropic(f.nKind)) fish::TurnStep(f, -1);
      break;
  }
}

}  // namespace

// ---- Shared steps --------------------------------------------------------

namespace fish {

hgeVector Unit(hgeVector v) {
  v.Normalize();
  return v;
}

bool Hit(const char* section, bool bite) {
  if (fBlinkTime > 0) return false;
  fLife -= static_cast<float>(hge->Ini_GetInt(section, "MinusLive", 0));
  fBlinkTime = 4.0f;
  fBlinkStep = 0;
  if (bite) cSoundManager::PlaySound("Sounds/bite.ogg");
  char pain[32];
  std::snprintf(pain, sizeof pain, "Sounds/pain%d.wav", hge->Random_Int(1, 4));
  cSoundManager::PlaySound(pain);
  return true;
}

void TurnStep(cFish& f, int lastTurnFrame) {
  const bool right = FacesRight(f);
  if (!f.bTurn) {
    f.pAnim = Slot(f, right ? 1 : 2);
    f.pAnim->SetSpeed(IsSlowFish(f.nKind) ? f.fSpeed / 1.5f : f.fSpeed / 4);
    return;
  }
  f.pAnim = Slot(f, right ? 4 : 3);
  const int last = lastTurnFrame >= 0 ? lastTurnFrame : f.pAnim->GetFrames() - 1;
  if (f.pAnim->GetFrame() != last) return;
  // Both turns back to their start and running: a stopped one-shot would
  // show its first frame for good at the next turn.
  for (int slot = 3; slot <= 4; ++slot) {
    Slot(f, slot)->SetFrame(0);
    Slot(f, slot)->Play();
  }
  f.bTurn = false;
  f.pAnim = Slot(f, right ? 1 : 2);
  f.pAnim->SetSpeed(20);
}

}  // namespace fish

void cObjManager::AddFish(float x, float y, int kind, float dirX, float dirY) {
  if (!pFishes || !pFishes->HasFree()) return;
  KindSetup setup;
  if (!SetupOf(kind, dirX, &setup)) return;
  if (!TexturesReady(setup)) return;
  if (kind == FISH_OCTOPUS_LEFT || kind == FISH_OCTOPUS_RIGHT) fish::MakeSleepBubbles();

  cFish* f = pFishes->TakeRecord();
  f->vPos = hgeVector(x, y);
  f->fScale = 1.0f;
  f->fTimer = 2.0f;
  f->pAnim = nullptr;
  f->bBlowed = false;
  f->bState = false;
  for (hgeAnimation*& a : f->pAnims) a = nullptr;
  for (const AnimSpec& a : setup.anims) f->pAnims[a.slot - 1] = Build(a, setup.size);
  f->nKind = kind;
  SetUpKind(*f, kind);

  const hgeVector dir(dirX, dirY);
  f->vDir = fish::Unit(dir);
  f->vDirSmooth = dir;
  f->vZigZag = f->vDir / 100;
  f->bTurn = false;
}

bool cFish::Update() {
  if (pAnim) pAnim->Update(fDeltaTime);
  if (IsTropic(nKind))
    vPos += vDirSmooth * (fSpeed * fDeltaTime);
  else
    vPos += vDir * (fSpeed * fDeltaTime);
  if (OutsideWorld(vPos)) return false;
  if (!Behaviour(*this)) return false;
  AnimationStep(*this);
  return true;
}

void cFish::Render() {
  if (nKind >= FISH_SCREEN_FIRST && nKind <= FISH_SCREEN_LAST) {
    if (pAnim) pAnim->RenderEx(vPos.x, vPos.y, 0, fScale, fScale);
    return;
  }
  const float x = vScroll.x + vPos.x, y = vScroll.y + vPos.y;
  if (IsTropic(nKind)) {
    if (pAnim) pAnim->RenderEx(x, y, 0, fScale, fScale);
    return;
  }
  if (nKind == FISH_MEDUZA) {
    hgeAnimation* a = fish::Slot(*this, fish::FacesRight(*this) ? 2 : 1);
    if (a) a->Render(x, y);
    return;
  }
  if (!pAnim) return;
  pAnim->Render(x, y);
  const bool octopus = nKind == FISH_OCTOPUS_LEFT || nKind == FISH_OCTOPUS_RIGHT;
  if (octopus && pAnim == fish::Slot(*this, 2) && pSleepBubbles) {
    pSleepBubbles->Transpose(x + (nKind == FISH_OCTOPUS_LEFT ? 30.0f : -30.0f), y - 20);
    pSleepBubbles->Render();
  }
}

void cFish::Release() {
  for (hgeAnimation*& a : pAnims) {
    delete a;
    a = nullptr;
  }
  pAnim = nullptr;
  if (pFishes) pFishes->ReleaseRecord(this);
}
