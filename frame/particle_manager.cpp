// The particle-system manager: one engine particle manager for the run, four
// spawn templates loaded at start-up, and the particle sprites.
#include "frame/particle_manager.h"

#include <string>

#include "engine/particle.h"
#include "engine/particle_format.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/level.h"
#include "frame/texture_manager.h"

hgeParticleManager* pParticleManager;
hgeSprite* pParSprites[10];
hgeParticleSystemInfo* pPar1;
hgeParticleSystemInfo* pPar2;
hgeParticleSystemInfo* pPar5;
hgeParticleSystemInfo* pPar6;

namespace {

const char kAnotherPack[] = "Data/Another.mg";

struct ParSprite {
  int slot;
  float x, y;  // the cell in "Particles/particles.png"
};
const ParSprite kParSprites[] = {
    {0, 64, 32},  // pPar2
    {1, 0, 32},   // pPar1
    {4, 64, 0},   // pPar5 and pPar6
    {5, 96, 32},  // the sparkles of the sparkle emitters
};

// The templates live in fixed storage, so a pointer to one never dangles:
// ReInit only makes them inert.
hgeParticleSystemInfo templates[4];

struct TemplateFile {
  hgeParticleSystemInfo** pointer;
  const char* file;
  int sprite;       // slot in pParSprites
  bool puff;        // the puffs emit faster and slower than their files say
};
const TemplateFile kTemplates[4] = {
    {&pPar1, "Particles/par1.psi", 1, true},
    {&pPar2, "Particles/par2.psi", 0, true},
    {&pPar5, "Particles/par5.psi", 4, false},
    {&pPar6, "Particles/par6.psi", 4, false},
};

// Fills `info` from the file; an unreadable or damaged file leaves an inert
// description (no emission, no sprite) and one log line.
bool LoadTemplate(const char* file, hgeSprite* sprite, hgeParticleSystemInfo* info) {
  *info = hgeParticleSystemInfo();
  DWORD size = 0;
  void* data = hge->Resource_Load(file, &size);
  if (!data) {
    hge->System_Log("cParticleManager::Init(): can't read %s; its bursts stay empty", file);
    return false;
  }
  std::string error;
  hgeParticleSystemInfo loaded;
  const bool ok = ParsePsi(static_cast<const char*>(data), size, &loaded, &error);
  hge->Resource_Free(data);
  if (!ok) {
    hge->System_Log("cParticleManager::Init(): %s: %s; its bursts stay empty", file, error.c_str());
    return false;
  }
  loaded.sprite = sprite;
  *info = loaded;
  return true;
}

}  // namespace

bool cParticleManager::Init() {
  hge->System_Log("cParticleManager::Init()");
  if (pParticleManager) return true;
  pParticleManager = new hgeParticleManager();

  for (const ParSprite& p : kParSprites) {
    delete pParSprites[p.slot];
    hgeSprite* sprite = new hgeSprite(hTextures[0], p.x, p.y, 32, 32);
    sprite->SetHotSpot(16, 16);
    sprite->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
    pParSprites[p.slot] = sprite;
  }

  hge->Resource_AttachPack(kAnotherPack);
  for (int i = 0; i < 4; ++i) {
    const TemplateFile& t = kTemplates[i];
    const bool loaded = LoadTemplate(t.file, pParSprites[t.sprite], &templates[i]);
    if (loaded && t.puff) {
      templates[i].nEmission = 300;
      templates[i].fSpeedMin = 50;
      templates[i].fSpeedMax = 60;
    }
    *t.pointer = &templates[i];
  }
  hge->Resource_RemoveAllPacks();
  return true;
}

void cParticleManager::ReInit() {
  hge->System_Log("cParticleManager::ReInit()");
  if (pParticleManager) {
    pParticleManager->KillAll();
    delete pParticleManager;
    pParticleManager = nullptr;
  }
  // The templates point at these sprites: make them inert first.
  for (hgeParticleSystemInfo& t : templates) t = hgeParticleSystemInfo();
  for (hgeSprite*& sprite : pParSprites) {
    delete sprite;
    sprite = nullptr;
  }
}

void cParticleManager::Update() {
  if (!pParticleManager) return;
  pParticleManager->Update(fDeltaTime);
  // Systems live at world positions and are drawn moved by the scroll.
  pParticleManager->Transpose(vScroll.x, vScroll.y);
}

void cParticleManager::Render() {
  if (pParticleManager) pParticleManager->Render();
}

hgeParticleSystem* cParticleManager::Spawn(const hgeParticleSystemInfo* psi, float x, float y) {
  if (!pParticleManager || !psi) return nullptr;
  return pParticleManager->SpawnPS(psi, x, y);
}

void cParticleManager::ReleaseAtExit() {
  bool held = pParticleManager != nullptr;
  for (hgeSprite* sprite : pParSprites) held = held || sprite != nullptr;
  if (held) ReInit();
}
