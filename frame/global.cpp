// Manager start-up and shut-down and the two engine callbacks, which fix the
// order in which every module runs each frame.
#include "frame/global.h"

#include <cstring>

#include "frame/cursor.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/physics_host.h"
#include "frame/sound_manager.h"
#include "frame/string_tables.h"
#include "frame/texture_manager.h"
#include "menus/menu.h"
#include "menus/splash.h"
#include "world/diver.h"
#include "world/help.h"
#include "world/lua_manager.h"
#include "world/obj_manager.h"

HGE* hge;
float fDeltaTime;
bool bRunning = true;
hgeVector vWorld;

namespace {

bool LoadDiver() { return cMan::LoadRes(1); }

struct StartStep {
  bool (*run)();
  const char* failure;  // the message-box text naming the step
  void (*release)();    // undoes the step after a failed start-up; null: nothing to undo yet
};

const StartStep kStartSteps[] = {
    {cTokamak::Init, "cTokamak::Init()", cTokamak::ReInit},
    {cSoundManager::Init, "cSoundManager::Init()", cSoundManager::ReInit},
    {cLuaManager::Init, "cLuaManager::Init()", cLuaManager::ReInit},
    {cTextureManager::Init, "cTextureManager::Init()", cTextureManager::ReleaseAtExit},
    {cParticleManager::Init, "cParticleManager::Init()", cParticleManager::ReleaseAtExit},
    {LoadDiver, "cMan::LoadRes(1)", cMan::FreeRes},
    {cObjManager::Init, "cObjManager::Init()", cObjManager::ReleaseAtExit},
    {cGuiManager::Init, "cGuiManager::Init()", cGuiManager::ReInit},
};
const int kStartStepCount = sizeof kStartSteps / sizeof kStartSteps[0];

// The lose panels put "You lose!" on the newest caption button.
bool LosePanelShown() {
  cGuiButton* caption = cGuiManager::FindButton(BTN_CAPTION);
  return caption && caption->szText && std::strcmp(caption->szText, "You lose!") == 0;
}

bool EscapeBlocked() {
  // The statistics are blocked from their first frame, before their captions
  // exist: otherwise Escape would open the pause menu over a won level.
  return cGuiManager::TextExists(TXT_STATIC) || bHelpOpen || LosePanelShown() || bStatActive;
}

void HandleEscape() {
  if (nLevel > 0) {
    if (nScreen == SCREEN_PANEL) {
      cGuiManager::Clear();
      nScreen = SCREEN_GAME;
      Global::AddPauseMenu();
      return;
    }
    bPause = !bPause;
    if (bPause) {
      Global::AddPauseMenu();
    } else {
      cGuiManager::Clear();
      Global::AddGameMenuButton();
    }
    return;
  }
  if (nScreen == SCREEN_SUBMENU || nScreen == SCREEN_LEVELS || nScreen == SCREEN_TROPHIES) {
    cTextureManager::SetBackground("FONs/FonMenu2.jpg");
    cMenu::MainMenu();
  }
}

}  // namespace

bool Global::Init() {
  hge->System_Log("Global::Init()");
  vWorld = hgeVector(1600.0f, 300.0f);
  for (int i = 0; i < kStartStepCount; ++i) {
    if (!kStartSteps[i].run()) {
      hge->System_MessageBox(kStartSteps[i].failure, "Error", true);
      // The program ends here: release what had started (the failed step
      // too, which may have loaded half), newest first.
      for (int j = i; j >= 0; --j)
        if (kStartSteps[j].release) kStartSteps[j].release();
      return false;
    }
  }
  cCursor::LoadRes();
  return true;
}

void Global::ReInit() {
  hge->System_Log("Global::ReInit()");
  // A run that ended during the intro still holds its pictures.
  cSplash::Destroy();
  cCursor::FreeRes();
  cObjManager::ReInitLevel();
  cGuiManager::ReInit();
  cTextureManager::ReInitLevel();
  cLuaManager::ReInit();
  cSoundManager::ReInit();
  cTokamak::ReInit();
  FreeStringTables();
  // The global textures and particle systems are released by Quit only; when
  // the game ended another way they go here, after the steps above.
  cParticleManager::ReleaseAtExit();
  cTextureManager::ReleaseAtExit();
}

void Global::AddPauseMenu(const char* exitCaption) {
  struct Item {
    int id;
    const char* caption;
    int y;
  };
  const Item kItems[] = {
      {BTN_CAPTION, "-=Pause=-", 264},     {BTN_CONTINUE, "Continue", 296},
      {BTN_RESTART, "Restart", 326},       {BTN_PAUSE_OPTIONS, "Options", 356},
      {BTN_EXIT_TO_MENU, exitCaption, 386},
  };
  for (const Item& item : kItems)
    cGuiManager::AddButton(item.id, 410, item.y, 0, 0, item.caption, nullptr, pFonts[1], 1, 10, 0,
                           0);
}

void Global::AddGameMenuButton() {
  cGuiManager::AddButton(BTN_GAME_MENU, 760, 568, 80, 64, nullptr, &hTextures[25], nullptr, 1, 0,
                         0, 0);
}

bool FrameFunc() {
  fDeltaTime = hge->Timer_GetDelta();

  if (pSplash) {
    if (!pSplash->IsDone()) {
      pSplash->Update();
      return false;
    }
    delete pSplash;
    pSplash = nullptr;
  }

  if (hge->Input_KeyDown(HGEK_ESCAPE) && !EscapeBlocked()) HandleEscape();

  if (!bPause && !bHelpOpen) {
    cTokamak::Update();
    cObjManager::Update();
  }

  cGuiManager::Update();
  cParticleManager::Update();
  cSoundManager::Update();
  cCursor::Update();
  Global::UpdateTemno();

  // Emergency exit: no shut-down steps and no link, but the engine gives the
  // desktop its video mode back before the process ends.
  if (hge->Input_KeyDown(HGEK_F12)) hge->System_Exit(0);

  return !bRunning;
}

bool RenderFunc() {
  hge->Gfx_BeginScene();
  if (bRunning) {
    cObjManager::Render();
    if (!pSplash) cCursor::Render();
  }
  hge->Gfx_EndScene();
  return false;
}
