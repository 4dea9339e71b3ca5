// Bonuses: pictures that float through the level; the diver catches one by
// swimming close, and it gives its effect once, with a sound, a score pop-up
// and a burst.
#include "world/bonus.h"

#include <cstdio>

#include "engine/font.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/gui_widgets.h"
#include "frame/level.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/fish.h"
#include "world/obj_manager.h"

// Both arrays are indexed by bonus kind and must have kKinds entries; LoadRes fills them and
// FreeRes clears them.
HTEXTURE hBonusTextures[5];
hgeSprite* pBonusSprites[5];

namespace {

const int kKinds = 5;
// Indexed by nKind, so the order must follow the BONUS_ constants.
const char* const kFiles[kKinds] = {
    "Bonus/star.dds", "Bonus/lasta.dds", "Bonus/gems.dds", "Bonus/clock.dds", "Bonus/aqualung.dds",
};
const float kCatchReach = 90;
const int kModeBonusScore = 500;

void Move(cBonus& b) { b.vPos += b.vDir * (b.fSpeed * fDeltaTime); }

bool OutsideWorld(const hgeVector& p) {
  return p.x > vManMax.x + 100 || p.x < vManMin.x - 100 || p.y < -50 || p.y > 650;
}

// Picks a new sideways drift every 5 seconds. Only one component changes and the vector is not
// normalised, so a slanted bonus moves faster: (0.5, -1) at speed 60 covers about 67 a second.
void Drift(cBonus& b) {
  b.fDirTime -= fDeltaTime;
  if (b.fDirTime >= 0) return;
  b.fDirTime = 5.0f;
  // The axis varied is the one across the travel: y for bonuses crossing left, x for rising ones.
  // A draw of 10 keeps the old heading.
  if (IsGoldFishLevel(nLevel))
    b.vDir.y = hge->Random_Float(-0.5f, 0.5f);
  else if (hge->Random_Int(1, 10) < 10)
    b.vDir.x = hge->Random_Float(-0.5f, 0.5f);
}

// The kind's effect; the points it is worth.
int Effect(int kind) {
  switch (kind) {
    case BONUS_STAR: cMan::PlusLive(); break;
    case BONUS_LASTA: cMan::TakeLasta(); break;
    case BONUS_CLOCK: cMan::PlusVozduh(); break;
    case BONUS_AQUALUNG: cMan::TakeAqualung(); break;
    case BONUS_GEMS:
      // Gems take their points from the settings, 0 if the entry is absent; the other kinds fall
      // through to the fixed score.
      return hge->Ini_GetInt("Bonus", IsGoldFishLevel(nLevel) ? "PlusScore7" : "PlusScore", 0);
  }
  return kModeBonusScore;
}

void Catch(const cBonus& b) {
  const int points = Effect(b.nKind);
  nScore += points;
  ScorePopUp(b.vPos.x, b.vPos.y, points);
  const bool chase = IsGoldFishLevel(nLevel);
  cSoundManager::PlaySound(chase ? "Sounds/mousedown.ogg" : "Sounds/TakeBonus2.ogg");
  // On the chases the scene draws the world 200 px right of where the
  // particle systems are placed.
  cObjManager::AddParticleEmitter(chase ? b.vPos.x - 200 : b.vPos.x, b.vPos.y, EMIT_BURST, 0xFF0000FF, 4);
}

}  // namespace

void ScorePopUp(float x, float y, int points) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", points);
  cGuiManager::AddText(TXT_SCORE, x, y - 20, pFonts[0], text, 0x0AFFFFFF, HGETEXT_CENTER, 0.5f);
}

void cObjManager::AddBonus(float x, float y, int kind) {
  // Only the five kinds have a picture to draw.
  if (!pBonuses || kind < 0 || kind >= kKinds) return;
  // With no record to be had, the bonus is silently not added.
  cBonus* b = pBonuses->TakeRecord();
  if (!b) return;
  b->vPos = hgeVector(x, y);
  b->fSpeed = static_cast<float>(hge->Random_Int(30, 90));
  b->vDir = hgeVector(0, -1);  // rises
  if (IsGoldFishLevel(nLevel)) {
    b->fSpeed = static_cast<float>(hge->Random_Int(130, 150));
    b->vDir = hgeVector(-1, 0);  // crosses to the left
  }
  b->nKind = kind;
  // Zero makes Drift choose a heading on the first update with time elapsed, not after 5 seconds.
  b->fDirTime = 0;
}

bool cBonus::Update() {
  Move(*this);
  // Tested before the catch, so a bonus that has just left the world gives no effect.
  if (OutsideWorld(vPos)) return false;
  Drift(*this);
  if (DiverWithin(vPos.x, vPos.y, kCatchReach)) {
    Catch(*this);
    // False marks the bonus as finished. The effect happens once only if the caller then stops
    // updating it.
    return false;
  }
  return true;
}

void cBonus::Render() {
  // The sprite is null before LoadRes and after FreeRes, and nothing is drawn then.
  hgeSprite* sprite = nKind >= 0 && nKind < kKinds ? pBonusSprites[nKind] : nullptr;
  if (!sprite) return;
  sprite->RenderEx(vPos.x + vScroll.x, vPos.y + vScroll.y, 0, IsGoldFishLevel(nLevel) ? 0.5f : 1.0f);
}

void cBonus::Release() {
  // Hands the record back to the pool AddBonus took it from; it must not be used afterwards.
  if (pBonuses) pBonuses->ReleaseRecord(this);
}

bool cBonus::LoadRes() {
  hge->System_Log("cBonus::LoadRes()");
  hge->Resource_AttachPack("Data/Dynamics.mg");
  bool all = true;
  for (int i = 0; i < kKinds; ++i) {
    hBonusTextures[i] = hge->Texture_Load(kFiles[i]);
    // The load runs before this test, so one missing picture does not stop the rest from loading.
    all = all && hBonusTextures[i] != 0;
  }
  for (int i = 0; i < kKinds; ++i) {
    pBonusSprites[i] = new hgeSprite(hBonusTextures[i], 0, 0, 64, 64);
    // The centre of the 64 x 64 picture, so vPos is the middle of what is drawn.
    pBonusSprites[i]->SetHotSpot(32, 32);
  }
  hge->Resource_RemoveAllPacks();
  return all;
}

void cBonus::FreeRes() {
  hge->System_Log("cBonus::FreeRes()");
  for (int i = 0; i < kKinds; ++i) {
    // The sprite goes before the texture it draws from. Clearing both entries lets a repeated call
    // find nothing to free.
    delete pBonusSprites[i];
    pBonusSprites[i] = nullptr;
    if (hBonusTextures[i]) hge->Texture_Free(hBonusTextures[i]);
    hBonusTextures[i] = 0;
  }
}
