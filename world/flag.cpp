// The exit flag. On the gold-fish chases (levels 7 and 21) there is nothing to
// reach: the same update ends the level once the quota is met.
#include "world/flag.h"

#include "engine/animation.h"
#include "frame/global.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "world/diver.h"
#include "world/fish.h"
#include "world/obj_manager.h"

// Runs the flag through three states, told apart by pCurrent and the turn animation's frame. It
// rests on frame 0 until the quota is met, turns once, then waves, and only a waving flag ends the
// level when the diver is near. Init loads the animations once and after that just moves the flag,
// so without a ReInit in between a waving flag stays waving.
cFlag exitFlag;

namespace {

const float kReach = 60.0f;  // on each axis
const int kTurnFrames = 10;

bool QuotaMet() { return nPerlCount >= nNadoSobrat; }

hgeAnimation* MakeFlagAnimation(HTEXTURE tex, int frames, float x) {
  hgeAnimation* anim = new hgeAnimation(tex, frames, 10, x, 0, 100, 120);
  anim->SetHotSpot(50, 60);
  return anim;
}

}  // namespace

void cFlag::Init(int x, int y) {
  if (!pWave) {
    hge->Resource_AttachPack("Data/Dynamics.mg");
    hRotate = hge->Texture_Load("FlagRotate.dds");
    hWave = hge->Texture_Load("FlagAnim.dds");
    pRotate = MakeFlagAnimation(hRotate, kTurnFrames, 0);
    // Without the loop flag the turn plays once and stops on its last frame, which Update looks
    // for.
    pRotate->SetMode(HGEANIM_FWD);
    // The wave's frames start one frame in; it loops (the default).
    pWave = MakeFlagAnimation(hWave, 16, 100);
    pCurrent = pRotate;
    hge->Resource_RemoveAllPacks();
  }
  vPos = hgeVector(static_cast<float>(x), static_cast<float>(y));
}

void cFlag::Update() {
  if (IsGoldFishLevel(nLevel)) {
    if (QuotaMet()) cMenu::ShowStatistics(STAT_GOLDFISH);
    return;
  }
  if (!pCurrent) return;
  pCurrent->Update(fDeltaTime);
  // A stopped turn is either unstarted, at frame 0, or finished, at frame 9; the frame tells
  // which.
  if (pCurrent == pRotate && !pRotate->IsPlaying()) {
    if (pRotate->GetFrame() == 0 && QuotaMet()) {
      pRotate->Play();
    } else if (pRotate->GetFrame() == kTurnFrames - 1) {
      pCurrent = pWave;
      pWave->Play();
    }
  }
  // Not an else branch: a diver already in reach ends the level in the same update that starts the
  // wave.
  if (pCurrent == pWave && DiverWithin(vPos.x, vPos.y, kReach))
    cMenu::ShowStatistics(STAT_PEARLS);
}

void cFlag::Render() {
  if (pCurrent) pCurrent->Render(vPos.x + vScroll.x, vPos.y + vScroll.y);
}

void cFlag::ReInit() {
  if (!pWave) return;
  delete pWave;
  delete pRotate;
  if (hRotate) hge->Texture_Free(hRotate);
  if (hWave) hge->Texture_Free(hWave);
  hRotate = hWave = 0;
  // pCurrent only points at one of the two animations, so it is cleared, not deleted.
  pWave = pRotate = pCurrent = nullptr;
}

const char* cFlag::StateName() const {
  if (!pCurrent) return "none";
  if (pCurrent == pWave) return "waving";
  return pRotate->IsPlaying() || pRotate->GetFrame() != 0 ? "turning" : "waiting";
}
