// The particle-system manager: short-lived bursts spawned by the world and
// the menus, moved with the view's scroll and drawn inside the scene.
#pragma once

class hgeParticleManager;
class hgeParticleSystem;
class hgeSprite;
struct hgeParticleSystemInfo;

extern hgeParticleManager* pParticleManager;  // null before Init and after ReInit
extern hgeSprite* pParSprites[10];  // 32 x 32 cells of "Particles/particles.png"

// Spawn templates, always fired in pairs at one point: pPar1 with pPar2
// (puffs), pPar5 with pPar6 (pickup bursts). Null before Init; once loaded
// they stay valid for the whole run (a file that could not be read, and every
// template after ReInit, is an inert description that emits nothing).
extern hgeParticleSystemInfo* pPar1;
extern hgeParticleSystemInfo* pPar2;
extern hgeParticleSystemInfo* pPar5;
extern hgeParticleSystemInfo* pPar6;

class cParticleManager {
public:
  // Always true; a second call changes nothing.
  static bool Init();
  // Releases the manager, its systems and the sprites (the Quit button).
  static void ReInit();
  static void Update();
  static void Render();
  // A burst from `psi` at world position (x, y); null (and nothing made) when
  // the manager is released, the template is null or 100 systems are alive.
  // Use this rather than pParticleManager->SpawnPS: it copes with a released
  // manager.
  static hgeParticleSystem* Spawn(const hgeParticleSystemInfo* psi, float x, float y);
  // The last step of the shut-down: releases what Quit did not.
  static void ReleaseAtExit();
};
