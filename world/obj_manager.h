// The object manager: the game world's pools, its level life cycle, its
// per-frame update and spawner, the creators the level scripts and the
// spawner call, and the drawing of the whole scene.
#pragma once

#include "engine/hge.h"
#include "world/pool.h"

class hgeSprite;
struct cStatic;
struct cFish;
struct cColLin;
struct cZhem;
struct cBonus;
struct cPuzzlePiece;
struct cParticleEmitter;

extern int nLevel;  // the current level, 0 in the menus

// Levels 14 and 28: the statue puzzle.
inline bool IsPuzzleLevel(int level) { return level == 14 || level == 28; }

// The world pools, made by cObjManager::Init and kept for the run; null
// before it.
extern cPool<cStatic>* pWalls;
extern cPool<cStatic>* pFloras;
extern cPool<cFish>* pFishes;
extern cPool<cColLin>* pColLins;
extern cPool<cZhem>* pZhems;
extern cPool<cBonus>* pBonuses;
extern cPool<cPuzzlePiece>* pPuzzlePieces;
extern cPool<cParticleEmitter>* pEmitters;

extern hgeSprite* pLogo;  // the main menu's logo, hot spot at its bottom-right corner

// The spawn timers, in seconds to the next creature or bonus of each kind.
extern float fTimeTropicFish, fTimeGoldFish, fTimeAkula, fTimeMeduza, fTimeEzh, fTimeBonus;

class cObjManager {
public:
  static bool Init();
  static bool InitLevel(int level);
  static void ReInitLevel();
  // Frees the pools, the splash and the logo (only a failed start-up does;
  // otherwise they are kept for the run).
  static void ReleaseAtExit();
  static void Update();
  static void Spawn();
  static void Render();

  // Creators; each does nothing when its pool has no free record.
  static void AddStatic(float x, float y, int kind, bool wall, float scale, int angleDeg, bool flip);
  static void AddColLin(int x1, int y1, int x2, int y2);
  static void AddFish(float x, float y, int kind, float dirX, float dirY);
  static void AddBonus(float x, float y, int kind);
  static void AddZhem(float x, float y, int kind);
  static void AddPuzzlePiece(float x, float y, int frame, int width, int height, int angleDeg);
  static void AddParticleEmitter(float x, float y, int kind, DWORD color, int extra);
};
