// Bonuses: pictures floating through the level that the diver catches.
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"

class hgeSprite;

enum {
  BONUS_STAR = 0,
  BONUS_LASTA = 1,
  BONUS_GEMS = 2,
  BONUS_CLOCK = 3,
  BONUS_AQUALUNG = 4,
};

extern HTEXTURE hBonusTextures[5];
extern hgeSprite* pBonusSprites[5];

// The score pop-up of a pickup: `points` just above world position (x, y).
void ScorePopUp(float x, float y, int points);

struct cBonus {
  hgeVector vPos;
  hgeVector vDir;  // not normalised
  float fSpeed;
  int nKind;
  float fDirTime;

  bool Update();
  void Render();
  void Release();

  static bool LoadRes();
  static void FreeRes();
};
