// Level start and end, the level state every module reads, and the two dark
// layers (the pause dim and the fade-in from black).
#pragma once

#include "engine/vector.h"

// Values of nScreen.
enum {
  SCREEN_MAIN = 0,       // main menu
  SCREEN_SUBMENU = 1,    // a sub-screen of the main menu (options, players)
  SCREEN_PANEL = 5,      // a panel over a level (options from the pause menu, statistics)
  SCREEN_LEVELS = 10,    // level select
  SCREEN_TROPHIES = 11,  // trophies room
  SCREEN_CHAPTERS = 13,  // chapter select
  SCREEN_ABOUT = 14,     // credits
  SCREEN_GAME = 100,     // in a level
};

// The level, trophies and chapter screens stand on pictures of their own.
inline bool ScreenHasOwnPicture(int screen) { return screen >= SCREEN_LEVELS && screen <= SCREEN_CHAPTERS; }

extern int nScreen;
extern bool bPause;
extern hgeVector vScroll;  // screen position = world position + vScroll
extern int nPerlCount;     // pearls (gold fishes on 7 and 21) collected
extern int nNadoSobrat;    // the level's quota
extern int nBestScore;     // the level's stored best score
extern bool bStatActive;   // the statistics reveal runs
extern int nLevelStarts;   // Global::InitLevel calls so far, for observers (the harness)

namespace Global {
// Makes `level` (1..28) the current level and starts it.
bool InitLevel(int level);
void ReInitLevel();
void StartTemno(int unused = 0);
void UpdateTemno();
// which 1: the pause dim; anything else: the fade-in layer.
void RenderTemno(int which);
}  // namespace Global
