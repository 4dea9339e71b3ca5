// Creatures: the tropic fishes of the aquarium and the levels, the shark, the
// jellyfish, the morays, the urchin, the gold fish and the octopuses. One
// pooled record kind; the creature textures are shared class resources.
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"

class hgeAnimation;
class hgeParticleSystem;

enum {
  FISH_TROPIC_FIRST = 1,
  FISH_TROPIC_LAST = 7,
  FISH_AKULA = 20,
  FISH_MEDUZA = 21,
  FISH_MURENA_RIGHT = 22,
  FISH_MURENA_LEFT = 23,
  FISH_EZH = 24,
  FISH_GOLDFISH = 25,
  FISH_OCTOPUS_LEFT = 26,
  FISH_OCTOPUS_RIGHT = 27,
  FISH_SCREEN_FIRST = 101,
  FISH_SCREEN_LAST = 107,
};

// The gold-fish chases.
enum {
  LEVEL_GOLDFISH_FIRE = 7,
  LEVEL_GOLDFISH_EARTH = 21,
};
inline bool IsGoldFishLevel(int level) { return level == LEVEL_GOLDFISH_FIRE || level == LEVEL_GOLDFISH_EARTH; }

enum { MAX_FISHES = 100 };

const int kFishTextureSlots = 30;
extern HTEXTURE hFishTextures[kFishTextureSlots];
extern hgeParticleSystem* pSleepBubbles;  // the octopuses' shared bubbles, or null

struct cFish {
  hgeAnimation* pAnim;       // one of pAnims, or null (the jellyfish)
  hgeAnimation* pAnims[8];   // slots 1..8, owned
  hgeVector vPos;
  hgeVector vZigZag;
  hgeVector vDir;
  hgeVector vDirSmooth;
  float fZigZagTime;
  float fSpeed;
  int nKind;
  bool bTurn;
  bool bState;
  bool bBlowed;
  float fTimer;
  float fSleepTime;
  float fScale;

  bool Update();
  void Render();
  void Release();

  // The level's creature textures (level 0: the tropic fishes too, at
  // start-up); always true.
  static bool LoadRes(int level);
  // Frees every texture but the tropic fishes', and the sleep bubbles.
  static void FreeRes(int L);
  // The slot of texture `index`, loaded on first use; null while it cannot be
  // loaded (tried again at the next request).
  static HTEXTURE* GetTexture(int index);
  // Releases every creature; with puff 1, a puff of particles at each.
  static void KillAll(int puff);
};
