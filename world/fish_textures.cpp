// The creatures' class resources: the table of creature textures with its
// per-level preloads, the octopuses' shared sleep bubbles, and the emptying
// of the whole pool when a menu screen opens.
#include <initializer_list>
#include <string>

#include "engine/particle.h"
#include "engine/particle_format.h"
#include "frame/global.h"
#include "frame/particle_manager.h"
#include "frame/texture_manager.h"
#include "world/fish.h"
#include "world/fish_steps.h"
#include "world/obj_manager.h"

// Keeps the texture handles that creature animations are built from, each slot 0 until its file
// loads. A level preload and a request for a single slot both fill the table through LoadSlot, so
// a filled slot is not loaded again. Freeing zeroes a slot, which makes the next request load it
// afresh; creatures whose animations use those handles must be released first. The sleep bubbles
// follow the same pattern: made when an octopus is added and none exist, deleted along with the
// textures.
HTEXTURE hFishTextures[kFishTextureSlots];
hgeParticleSystem* pSleepBubbles;

namespace {

const char kDynamicsPack[] = "Data/Dynamics.mg";
const char kBubblesFile[] = "Data/Z.psi";
const int kBubblesSprite = 15;  // slot of pSprites

// The file of each slot; slot 29 has none.
const char* const kFiles[kFishTextureSlots] = {
    "Enemies/Fish1Anim.dds",        "Enemies/Fish1Turn.dds",        "Enemies/Fish2Anim.dds",
    "Enemies/Fish2Turn.dds",        "Enemies/Fish3Anim.dds",        "Enemies/Fish3Turn.dds",
    "Enemies/Akula.dds",            "Enemies/AkulaBite.dds",        "Enemies/Meduza.dds",
    "Enemies/MurenaAnim.dds",       "Enemies/EzhAnim.dds",          "Enemies/EzhTurn.dds",
    "Enemies/EzhBlow.dds",          "Enemies/EzhBlowed.dds",        "Enemies/GoldFishAnim.dds",
    "Enemies/GoldFishTurn.dds",     "Enemies/MurenaIdle.dds",       "Enemies/Fish4Anim.dds",
    "Enemies/Fish4Turn.dds",        "Enemies/Fish5Anim.dds",        "Enemies/Fish5Turn.dds",
    "Enemies/Fish6Anim.dds",        "Enemies/Fish6Turn.dds",        "Enemies/Fish7Anim.dds",
    "Enemies/Fish7Turn.dds",        "Enemies/octopus_idle.dds",     "Enemies/octopus_attack.dds",
    "Enemies/octopus_sleeping.dds", "Enemies/octopus_sleep.dds",    nullptr,
};

// Matches the sheets in kTropic: fishes 1 to 3 use slots 0 to 5, fishes 4 to 7 use slots 17 to 24.
bool IsTropicSlot(int slot) { return (slot >= 0 && slot <= 5) || (slot >= 17 && slot <= 24); }

// Loads a slot's file with the pack already attached. A slot that holds a
// texture keeps it: loading over it would lose the old handle.
void LoadSlot(int slot) {
  if (slot < 0 || slot >= kFishTextureSlots || !kFiles[slot] || hFishTextures[slot]) return;
  // A failed load leaves 0, which reads as an empty slot, so a later call tries again.
  hFishTextures[slot] = hge->Texture_Load(kFiles[slot]);
}

bool LevelIn(int level, std::initializer_list<int> levels) {
  for (int l : levels)
    if (l == level) return true;
  return false;
}

}  // namespace

bool cFish::LoadRes(int level) {
  hge->System_Log("cFish::LoadRes()");
  hge->Resource_AttachPack(kDynamicsPack);
  if (level == 0)
    for (int slot = 0; slot < kFishTextureSlots; ++slot)
      if (IsTropicSlot(slot)) LoadSlot(slot);
  // `level` is the current level here (cObjManager sets nLevel first).
  if (level >= 2 && level <= 13) {
    LoadSlot(6);
    LoadSlot(7);
  }
  if (LevelIn(level, {5, 6, 8, 11, 12, 13})) LoadSlot(8);
  if (LevelIn(level, {9, 10, 11, 13})) {
    LoadSlot(9);
    LoadSlot(16);
  }
  if (level == 12 || level == 13)
    for (int slot = 10; slot <= 13; ++slot) LoadSlot(slot);
  // Loaded whatever the level. Level 9, for example, ends up with 6, 7, 9, 16 and 25 to 28. Slots
  // 14 and 15, the gold fish's, are in no preload and wait for GetTexture.
  for (int slot = 25; slot <= 28; ++slot) LoadSlot(slot);
  hge->Resource_RemoveAllPacks();
  return true;
}

void cFish::FreeRes(int) {
  hge->System_Log("cFish::FreeRes(int L)");
  delete pSleepBubbles;
  pSleepBubbles = nullptr;
  // The scan can start at 6 because 0 to 5 are tropic; the second tropic range is skipped inside
  // the loop.
  for (int slot = 6; slot < kFishTextureSlots; ++slot) {
    if (!hFishTextures[slot] || IsTropicSlot(slot)) continue;
    hge->Texture_Free(hFishTextures[slot]);
    hFishTextures[slot] = 0;
  }
}

HTEXTURE* cFish::GetTexture(int index) {
  if (index < 0 || index >= kFishTextureSlots || !kFiles[index]) return nullptr;
  if (!hFishTextures[index]) {
    hge->Resource_AttachPack(kDynamicsPack);
    LoadSlot(index);
    // Detaches every pack, not just this one, so a caller in the middle of its own pack loads has
    // to attach its pack again.
    hge->Resource_RemoveAllPacks();
  }
  return hFishTextures[index] ? &hFishTextures[index] : nullptr;
}

void cFish::KillAll(int puff) {
  if (!pFishes) return;
  pFishes->ReleaseEach([puff](cFish& f) {
    if (puff == 1) {
      cParticleManager::Spawn(pPar1, f.vPos.x, f.vPos.y);
      cParticleManager::Spawn(pPar2, f.vPos.x, f.vPos.y);
    }
    // Must come last: it hands the record back to the pool, and the puffs need its position.
    f.Release();
  });
}

namespace fish {

void MakeSleepBubbles() {
  if (pSleepBubbles) return;
  DWORD size = 0;
  void* data = hge->Resource_Load(kBubblesFile, &size);
  if (!data) {
    hge->System_Log("cObjManager::AddFish(): can't read %s; octopuses sleep without bubbles", kBubblesFile);
    return;
  }
  hgeParticleSystemInfo info;
  std::string error;
  const bool ok = ParsePsi(static_cast<const char*>(data), size, &info, &error);
  // Freed before the result is tested, so a failed parse does not leak the buffer.
  hge->Resource_Free(data);
  if (!ok) {
    hge->System_Log("cObjManager::AddFish(): %s: %s; octopuses sleep without bubbles", kBubblesFile,
                    error.c_str());
    return;
  }
  info.sprite = pSprites[kBubblesSprite];
  pSleepBubbles = new hgeParticleSystem(&info);
  pSleepBubbles->Fire();
}

}  // namespace fish
