// The click dispatch: cGuiButton::Update (the record is declared in
// frame/gui_widgets.h) tests the hover, plays the hover and click sounds and
// runs the action of the clicked button's number. It also drives the level
// shells' opening and closing and the current shell's puffs.
#include <string>

#include "engine/animation.h"
#include "frame/edit_box.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/physics_host.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "menus/menu.h"
#include "menus/screen_kit.h"
#include "menus/settings.h"
#include "world/diver.h"
#include "world/obj_manager.h"

namespace {

// Pixels this transparent or more do not belong to a door or statue.
const int kSolidAlpha = 30;

bool Silent(int id) { return id == BTN_HEADING || id == BTN_CAPTION; }
bool IsShell(const cGuiButton& b) { return b.nId >= BTN_LEVEL_FIRST; }
bool IsEmptyShell(const cGuiButton& b) { return b.pTexture == &hTextures[9]; }

// Integer halves and strict comparisons: the edge itself is outside.
bool InRectangle(const cGuiButton& b) {
  const int hw = b.nWidth / 2, hh = b.nHeight / 2;
  if (!(b.nX - hw < fMouseX && fMouseX < b.nX + hw)) return false;
  if (b.szText) return b.nY < fMouseY && fMouseY < b.nY + b.nHeight;
  return b.nY - hh < fMouseY && fMouseY < b.nY + hh;
}

// Whether the picture is solid under the mouse. The texel is read only where
// it lies inside the locked texture; anywhere else (a picture larger than its
// texture, no texture at all) the rectangle's answer stands.
bool SolidUnderMouse(const cGuiButton& b) {
  if (!b.pTexture || !*b.pTexture) return true;
  const HTEXTURE tex = *b.pTexture;
  const int row = static_cast<int>(fMouseY - b.nY + b.nHeight / 2);
  const int col = static_cast<int>(fMouseX - b.nX + b.nWidth / 2);
  const int width = hge->Texture_GetWidth(tex), height = hge->Texture_GetHeight(tex);
  if (row < 0 || col < 0 || row >= height || col >= width) return true;
  const DWORD* pixels = hge->Texture_Lock(tex, true, 0, 0, b.nWidth, b.nHeight);
  if (!pixels) return true;
  const DWORD texel = pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + col];
  hge->Texture_Unlock(tex);
  return static_cast<int>(GETA(texel)) >= kSolidAlpha;
}

bool Hovered(const cGuiButton& b) {
  if (!InRectangle(b)) return false;
  if (b.nId == BTN_FIRE_IDOL || b.nId == BTN_EARTH_IDOL) return SolidUnderMouse(b);
  return true;
}

// A won level's shell opens while the mouse is on it and closes after.
void AnimateShell(cGuiButton& b) {
  hgeAnimation* anim = b.pAnim;
  if (!anim || !IsEmptyShell(b) || anim->IsPlaying()) return;
  const int last = anim->GetFrames() - 1;
  if (b.bHover) {
    if (anim->GetFrame() != last && !(anim->GetMode() & HGEANIM_REV)) {
      anim->Resume();
    } else if (anim->GetFrame() == 0) {
      anim->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
      anim->Play();
    }
  } else if (anim->GetFrame() == last) {
    anim->SetMode(HGEANIM_REV | HGEANIM_NOLOOP);
    anim->Play();
  }
}

// Every shell counts the shared timer down, so the current one puffs about
// every 20 s / (shells on the screen).
void ShellPuffs(const cGuiButton& b) {
  const int lostLevel = StoredLostLevel();
  fShellFxTimer -= fDeltaTime;
  if (fShellFxTimer < 0 && b.nId - (BTN_LEVEL_FIRST - 1) == lostLevel) {
    fShellFxTimer = 20.0f;
    SpawnPuff(static_cast<float>(b.nX), static_cast<float>(b.nY));
  }
}

void Play() {
  const int lostLevel = StoredLostLevel();
  if (lostLevel <= 14)
    nChapter = 1;
  else if (lostLevel <= 28)
    nChapter = 2;
  else if (lostLevel <= 42)
    nChapter = 3;
  else if (lostLevel <= 56)
    nChapter = 4;
  cMenu::ChapterMenu();
}

void Quit() {
  cGuiManager::Clear();
  bRunning = false;
  cTokamak::ReInit();
  cSoundManager::ReInit();
  cTextureManager::ReInit();
  cParticleManager::ReInit();
}

void BackToMainMenu() {
  cTextureManager::SetBackground("FONs/FonMenu2.jpg");
  Global::ReInitLevel();
  cMenu::MainMenu();
}

// The slot buttons stay: picking one now names the new player.
void StartNameEntry() {
  pButtons->ForEach([](cGuiButton& b) {
    if (b.nId == BTN_HEADING || b.nId == BTN_BACK || b.nId == BTN_CREATE_PLAYER) b.bDead = true;
  });
  AddCaption(BTN_SELECT_SLOT, 410, 270, "Select slot", 1);
  AddCaption(BTN_CANCEL, 410, 520, "Cancel", 0);
  bNameEntry = true;
}

void PickSlot(const cGuiButton& b) {
  const int slot = b.nId - BTN_PLAYER_SLOT + 1;
  if (!bNameEntry) {
    hge->Ini_SetInt("Init", "ActivPlayer", slot);
    nActivePlayer = slot;
    cMenu::MainMenu();
    return;
  }
  delete pEditBox;
  pEditBox = new cGuiEditBox(1, static_cast<float>(b.nX - 100), 300, 200, pFonts[1],
                             StoredPlayerName(slot).c_str());
  nNewPlayerSlot = slot;
  cGuiManager::Clear();
  AddCaption(BTN_ENTER_NAME, 410, 270, "Enter your name:", 1);
  AddCaption(BTN_CANCEL, 410, 520, "Cancel", 0);
}

void Resume() {
  cGuiManager::Clear();
  bPause = false;
  bMouseReleased = false;  // this click does not steer the diver
  Global::AddGameMenuButton();
}

void Restart() {
  bPause = false;
  Global::ReInitLevel();
  Global::InitLevel(nLevel);
}

void NextLevel() {
  Global::ReInitLevel();
  if (nLevel == 14 || nLevel == 28)
    cMenu::ChapterMenu();
  else
    Global::InitLevel(nLevel + 1);
}

void OpenGameMenu() {
  cGuiManager::Clear();
  bPause = true;
  bMouseReleased = false;
  vManTarget = vManPos;  // the diver waits where he is
  cMenu::PauseMenu();
}

// A locked shell has a single frame and does nothing.
bool StartShellLevel(const cGuiButton& b) {
  if (!b.pAnim || b.pAnim->GetFrames() == 1) return false;
  cMenu::StartLevel(b.nId - (BTN_LEVEL_FIRST - 1));
  return true;
}

bool OpenChapter(int chapter, bool open) {
  if (!open) return false;
  nChapter = chapter;
  cMenu::LevelMenu();
  return true;
}

// Runs the click's action; true when the update must end with the button's
// release (the action replaced the screen it was on).
bool Click(cGuiButton& b) {
  switch (b.nId) {
    case BTN_PLAY: Play(); return true;
    case BTN_TROPHIES: cMenu::TrophiesMenu(); return true;
    case BTN_OPTIONS: cMenu::OptionsMenu(false); return false;
    case BTN_PAUSE_OPTIONS: cMenu::OptionsMenu(true); return false;
    case BTN_ABOUT: cMenu::AboutMenu(); return true;
    case BTN_QUIT: Quit(); return true;
    case BTN_CHANGE_PLAYER: cMenu::PlayerMenu(); return true;
    case BTN_CREATE_PLAYER: StartNameEntry(); return false;
    case BTN_CANCEL: cMenu::MainMenu(); return true;
    case BTN_BACK:
    case BTN_MENU: BackToMainMenu(); return true;
    case BTN_EXIT_TO_MENU:
      // In this order the level's emitters are still alive when the main menu
      // looks for its curtain, so it makes none.
      cMenu::MainMenu();
      Global::ReInitLevel();
      return true;
    case BTN_CONTINUE: Resume(); return true;
    case BTN_RESTART: Restart(); return true;
    case BTN_ACCEPT:
      if (nLevel == 0) {
        cMenu::MainMenu();
      } else {
        cGuiManager::Clear();
        nScreen = SCREEN_GAME;
        cMenu::PauseMenu();
      }
      return true;
    case BTN_CHAPTERS:
      if (nScreen == SCREEN_LEVELS) {
        cGuiManager::Clear();
        cMenu::ChapterMenu();
      }
      return false;
    case BTN_NEXT: NextLevel(); return false;
    case BTN_FIRE_IDOL: return OpenChapter(1, StoredLostLevel() >= 0);
    case BTN_EARTH_IDOL: return OpenChapter(2, StoredLostLevel() > 14);
    case BTN_GAME_MENU: OpenGameMenu(); return false;
  }
  if (b.nId >= BTN_PLAYER_SLOT && b.nId < BTN_PLAYER_SLOT + 5) {
    PickSlot(b);
    return false;
  }
  if (IsShell(b)) return StartShellLevel(b);
  return false;
}

}  // namespace

void cMenu::StartLevel(int level) { Global::InitLevel(level); }

bool cGuiButton::Update() {
  if (bDead) return false;
  if (!szText && pAnim) pAnim->Update(fDeltaTime);

  const bool wasHovered = bHover;
  bHover = Hovered(*this);
  if (bHover) {
    if (!wasHovered && !Silent(nId)) cSoundManager::PlaySound("Sounds/2.wav");
    if (hge->Input_KeyDown(HGEK_LBUTTON)) {
      if (!Silent(nId)) cSoundManager::PlaySound("Sounds/3.wav");
      if (Click(*this)) return false;
    }
  }

  if (IsShell(*this)) {
    AnimateShell(*this);
    ShellPuffs(*this);
  }
  return true;
}
