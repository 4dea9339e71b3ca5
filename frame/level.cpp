// Level start and end, and the pause dim and fade-in layers.
#include "frame/level.h"

#include <cstdio>

#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "world/help.h"
#include "world/obj_manager.h"

// Holds the current level's state, starts and releases levels, and runs two dark layers. InitLevel
// resets the state, then loads pictures, objects, stored scores and music, stopping at the first
// failed load. UpdateTemno moves both layers' alphas by frame time and RenderTemno draws one of
// them.
int nScreen;
bool bPause;
hgeVector vScroll;
int nPerlCount;
int nNadoSobrat;
int nBestScore;
bool bStatActive;
int nLevelStarts;

static float fTemnoPause;       // alpha of the pause dim, 0..100
static float fTemnoFade;        // alpha of the fade-in, 0..255
static bool bTemnoFade = true;  // the fade-in runs

bool Global::InitLevel(int level) {
  ++nLevelStarts;
  nLevel = level;
  bStatActive = false;
  // Must precede AddGameMenuButton, or the new button would be marked for removal too.
  cGuiManager::Clear();
  nScreen = SCREEN_GAME;
  bPause = false;
  vScroll = hgeVector(0, 0);
  StartTemno();
  if (!cTextureManager::InitLevel(level)) return false;
  if (!cObjManager::InitLevel(level)) return false;

  char section[32];
  std::snprintf(section, sizeof section, "Level%d", level);
  nBestScore = hge->Ini_GetInt(section, "BestScore", 0);
  nNadoSobrat = hge->Ini_GetInt(section, "NadoSobrat", 0);
  nPerlCount = 0;
  AddGameMenuButton();

  if (level == 7 || level == 21)
    cSoundManager::PlayMusic("Sounds/Music3.wav");
  else if (hge->Random_Int(1, 2) == 1)
    cSoundManager::PlayMusic("Sounds/Music1.wav");
  else
    cSoundManager::PlayMusic("Sounds/Music2.wav");
  return true;
}

void Global::ReInitLevel() {
  // Released in the reverse of the loading order, objects before pictures.
  cObjManager::ReInitLevel();
  cTextureManager::ReInitLevel();
}

void Global::StartTemno(int) {
  fTemnoFade = 255;
  bTemnoFade = true;
}

void Global::UpdateTemno() {
  if (bPause || bHelpOpen) {
    // The dim takes half a second each way and turns back from its present value when the pause
    // ends early.
    if (fTemnoPause < 100) fTemnoPause += 200 * fDeltaTime;
    if (fTemnoPause > 100) fTemnoPause = 100;
  } else {
    if (fTemnoPause > 0) fTemnoPause -= 200 * fDeltaTime;
    if (fTemnoPause < 0) fTemnoPause = 0;
  }
  // Independent of the pause; 255 at 500 per second clears in about half a second.
  if (bTemnoFade && fTemnoFade != 0) {
    fTemnoFade -= 500 * fDeltaTime;
    if (fTemnoFade < 0) {
      fTemnoFade = 0;
      bTemnoFade = false;
    }
  }
}

void Global::RenderTemno(int which) {
  float value = which == 1 ? fTemnoPause : fTemnoFade;
  hgeSprite* layer = pSprites[11];
  if (value < 1 || !layer) return;
  // White leaves the picture's own colours alone. Both layers share this sprite, so the alpha is
  // set before each draw.
  layer->SetColor(SETA(0x00FFFFFF, static_cast<int>(value)));
  layer->RenderEx(0, 0, 0, 10, 10);
}
