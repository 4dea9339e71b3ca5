// The screens that clicks open besides the three main ones: the trophies
// room, the options, the credits, the player profiles with the name entry,
// and the pause menu of the menus' own making.
#include <cstdio>
#include <string>

#include "engine/font.h"
#include "frame/edit_box.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "menus/menu.h"
#include "menus/screen_kit.h"
#include "menus/settings.h"
#include "world/fish.h"

namespace {

enum {
  kTexSliderBar = 5,
  kTexSliderKnob = 6,
  kTexFullOff = 11,
  kTexFullOn = 12,
  kTexFireStatue = 26,
  kTexEarthStatue = 27,
};

const DWORD kWhite = 0xFFFFFFFF;
const DWORD kYellow = 0xFFFFFF00;

// The credits: a heading and this project's own line under each.
struct Credit {
  const char* heading;
  const char* line;
  int y;
};
const Credit kCredits[] = {
    {"Programming", "The Pearl Diver team", 215},
    {"Art", "Drawn by the game's own picture forge", 295},
    {"Music / Sound FX", "Made by the game's own sound forge", 375},
};

}  // namespace

void cMenu::TrophiesMenu() {
  Global::StartTemno();
  cGuiManager::Clear();
  cTextureManager::SetBackground("FONs/room_trofeev2.jpg");
  nScreen = SCREEN_TROPHIES;
  cFish::KillAll(1);
  AddMenuButton();
  // A statue for every chapter won; each is clickable as that chapter's door.
  const int lostLevel = StoredLostLevel();
  if (lostLevel >= 15 && lostLevel <= 28) {
    AddPicture(BTN_FIRE_IDOL, 700, 285, 176, 204, kTexFireStatue, 1, 0, 0, 0);
  } else if (lostLevel >= 29 && lostLevel <= 42) {
    AddPicture(BTN_FIRE_IDOL, 750, 285, 176, 204, kTexFireStatue, 1, 0, 0, 0);
    AddPicture(BTN_EARTH_IDOL, 660, 115, 96, 204, kTexEarthStatue, 1, 0, 0, 0);
  }
}

void cMenu::OptionsMenu(bool inLevel) {
  cGuiManager::Clear();
  // From the pause menu the level stays paused under the panel.
  nScreen = inLevel ? SCREEN_PANEL : SCREEN_SUBMENU;
  AddCaption(BTN_HEADING, 410, 245, "Options", 0);
  AddCaption(BTN_CAPTION, 410, 300, "Sound FX", 1);
  AddCaption(BTN_CAPTION, 410, 380, "Music", 1);
  AddCaption(BTN_CAPTION, 300, 470, "FullScreen?", 1);
  cGuiManager::AddCheckBox(CHK_FULLSCREEN, 490, 459, 43, 37, &hTextures[kTexFullOff],
                           &hTextures[kTexFullOn], hge->Ini_GetInt("Init", "FullScreen", 1) == 1);
  cGuiManager::AddSlider(SLD_SOUND, 400, 330, 128, 32, 26, 32, &hTextures[kTexSliderBar],
                         &hTextures[kTexSliderKnob], hge->Ini_GetInt("Music", "VolumeSound", 100));
  cGuiManager::AddSlider(SLD_MUSIC, 400, 410, 128, 32, 26, 32, &hTextures[kTexSliderBar],
                         &hTextures[kTexSliderKnob], hge->Ini_GetInt("Music", "VolumeMusic", 100));
  AddCaption(BTN_ACCEPT, 410, 520, "Accept", 0);
}

void cMenu::AboutMenu() {
  cGuiManager::Clear();
  for (const Credit& c : kCredits) {
    cGuiManager::AddText(TXT_STATIC, 400, static_cast<float>(c.y), pFonts[0], c.heading, kWhite,
                         HGETEXT_CENTER, 1.0f);
    cGuiManager::AddText(TXT_STATIC, 400, static_cast<float>(c.y + 40), pFonts[1], c.line,
                         kYellow, HGETEXT_CENTER, 1.0f);
  }
  AddCaption(BTN_BACK, 410, 518, "Back", 0);
  nScreen = SCREEN_ABOUT;
}

void cMenu::PlayerMenu() {
  cGuiManager::Clear();
  nScreen = SCREEN_SUBMENU;
  // The button keeps its own copy of the caption, so the name read here may
  // go with the next settings read.
  for (int slot = 1; slot <= 5; ++slot)
    AddCaption(BTN_PLAYER_SLOT + slot - 1, 410, 270 + 40 * slot, StoredPlayerName(slot).c_str(), 0);
  AddCaption(BTN_HEADING, 410, 245, "Select player", 0);
  AddCaption(BTN_CREATE_PLAYER, 410, 280, "Create new player", 1);
  AddCaption(BTN_BACK, 410, 520, "Back", 0);
}

void cMenu::PauseMenu() { Global::AddPauseMenu("Exit to menu"); }

void cMenu::CreatePlayer() {
  std::snprintf(szPlayerName, sizeof szPlayerName, "%s", pEditBox ? pEditBox->GetText() : "");
  nActivePlayer = nNewPlayerSlot;
  // The profile and the choice of it reach the file together: a game killed
  // here leaves the old player or the whole new one, never a mix of both.
  hge->Ini_BeginBatch();
  hge->Ini_SetInt("Init", "ActivPlayer", nActivePlayer);
  // A new player in a used slot starts that profile afresh.
  const std::string section = PlayerSection(nActivePlayer);
  hge->Ini_SetString(section.c_str(), "Name", szPlayerName);
  hge->Ini_SetInt(section.c_str(), "LostLevel", 1);
  for (int n = 1; n <= kLevels; ++n) hge->Ini_SetInt(section.c_str(), PerlKey(n).c_str(), 0);
  hge->Ini_EndBatch();
  MainMenu();
}
