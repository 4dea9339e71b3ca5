// The main menu, the chapter screen and the level screen, and the widget
// shorthands the menu files share.
#include "menus/menu.h"

#include <cstdio>

#include "engine/animation.h"
#include "frame/edit_box.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "menus/screen_kit.h"
#include "menus/settings.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/fish.h"
#include "world/obj_manager.h"

// LevelMenu tests only for 1: any other value, 3 and 4 included, shows levels 15 to 28.
int nChapter = 1;
bool bNameEntry;
int nNewPlayerSlot = 1;
float fShellFxTimer;

// Indexed by the level number itself, so entry 0 stays unused.
ShownLevel shownLevels[kLevels + 1];
int nShownLostLevel = 1;

namespace {

enum {
  kTexShellPearl = 8,  // "Bonus/shell_zhem1.dds"
  kTexShellEmpty = 9,  // "Bonus/shell_no_zhem.dds"
  kTexNavigation = 13, // "GUI/Buttons.dds"
  kTexFireDoor = 20,   // "fire_idol.dds"
  kTexEarthDoor = 21,  // "earth_idol.dds"
};

// Where the 14 shells of a chapter lie, its first level first.
const int kShellX[14] = {30, 104, 40, 104, 168, 232, 310, 369, 400, 464, 541, 605, 670, 740};
// Paired with kShellX by index. Both chapters share these places: levels 1 and 15 both lie at (30,
// 472).
const int kShellY[14] = {472, 426, 379, 353, 307, 256, 290, 216, 152, 119, 95, 46, 83, 37};

void AddMainMenuButtons() {
  struct Item {
    int id;
    const char* caption;
    int y;
  };
  static const Item kItems[] = {
      {BTN_PLAY, "Play", 360},   {BTN_TROPHIES, "Trophies", 400}, {BTN_OPTIONS, "Options", 440},
      {BTN_ABOUT, "About", 480}, {BTN_QUIT, "Quit", 520},
  };
  for (const Item& item : kItems) AddCaption(item.id, 410, item.y, item.caption, 0);
  AddCaption(BTN_CHANGE_PLAYER, 410, 280, "Change player", 1);
}

// A return from a sub-screen finds the curtain still alive: no second one.
void AddBubbleCurtain() {
  // Without an emitter manager the menu simply opens with no curtain.
  if (pEmitters && pEmitters->Active() == 0)
    cObjManager::AddParticleEmitter(0, 0, EMIT_CURTAIN, 0, 1);
}

void ReadShownLevels() {
  nShownLostLevel = StoredLostLevel();
  for (int n = 1; n <= kLevels; ++n) {
    const std::string section = LevelSection(n);
    const char* best = hge->Ini_GetString(section.c_str(), "BestPlayer", "D");
    // A std::string must not be built from a null pointer, hence the test. A level without a
    // record shows "D" with a score of 0.
    shownLevels[n].bestPlayer = best ? best : "";
    shownLevels[n].bestScore = hge->Ini_GetInt(section.c_str(), "BestScore", 0);
    shownLevels[n].perls = StoredPerls(n);
  }
}

// One shell: won levels open, the current one pearl-lit, the rest locked.
void AddShell(int n, int index, int lostLevel) {
  // n is the level, index its place on the screen. Level 17 is the third of its chapter, so index
  // 2 puts it at (40, 379) with button number 100 + 17 - 1 = 116.
  const int id = BTN_LEVEL_FIRST + n - 1, x = kShellX[index], y = kShellY[index];
  if (n < lostLevel)
    AddPicture(id, x, y, 64, 64, kTexShellEmpty, 4, 10, 64, 0);
  else if (n == lostLevel)
    AddPicture(id, x, y, 64, 64, kTexShellPearl, 5, 10, 0, 0);
  else
    AddPicture(id, x, y, 64, 64, kTexShellPearl, 1, 0, 0, 0);

  // A full pool made no button: then no animation and no puff either.
  cGuiButton* shell = cGuiManager::FindButton(id);
  if (!shell || !shell->pAnim) return;
  if (n == lostLevel) {
    shell->pAnim->Play();
    const int puffs = nChapter == 1 ? 1 : 3;
    // SpawnPuff wants a world point. The shell's screen position serves as one because LevelMenu
    // sets vScroll to zero before it adds the shells.
    for (int i = 0; i < puffs; ++i) SpawnPuff(static_cast<float>(x), static_cast<float>(y));
  } else if (n > lostLevel) {
    shell->pAnim->SetFrame(0);
  }
}

}  // namespace

// The font index is not checked, so it must name a loaded entry of pFonts. Width and height go in
// as 0 because the font gives the size.
void AddCaption(int id, int x, int y, const char* text, int font) {
  cGuiManager::AddButton(id, x, y, 0, 0, text, nullptr, pFonts[font], 1, 10, 0, 0);
}

void AddPicture(int id, int x, int y, int w, int h, int slot, int frames, int fps, int tx, int ty) {
  cGuiManager::AddButton(id, x, y, w, h, nullptr, &hTextures[slot], nullptr, frames, fps, tx, ty);
}

void AddMenuButton() { AddPicture(BTN_MENU, 107, 552, 214, 97, kTexNavigation, 1, 0, 0, 97); }
// Takes the same place as the Next button, so a screen should carry only one of the two.
void AddChaptersButton() { AddPicture(BTN_CHAPTERS, 693, 552, 214, 97, kTexNavigation, 1, 0, 0, 0); }
void AddNextButton() { AddPicture(BTN_NEXT, 693, 552, 214, 97, kTexNavigation, 1, 0, 214, 97); }

// No scroll is taken off here: a caller with a screen point must subtract vScroll first, as the
// statistics panel does.
void SpawnPuff(float x, float y) {
  cParticleManager::Spawn(pPar1, x, y);
  cParticleManager::Spawn(pPar2, x, y);
}

void cMenu::MainMenu() {
  Global::StartTemno();
  vManMax = hgeVector(1200, 600);
  vScrollMin = hgeVector(-384, 0);
  bStatActive = false;
  // The name comes back from the settings, so CreatePlayer has to store the new profile and set
  // nActivePlayer before it calls this. A name typed but never stored is dropped here.
  std::snprintf(szPlayerName, sizeof szPlayerName, "%s", StoredPlayerName(nActivePlayer).c_str());
  // The main menu ends a name entry.
  delete pEditBox;
  // CreatePlayer tests this pointer and the next visit deletes it again, so it must not keep the
  // old address.
  pEditBox = nullptr;
  bPause = false;
  bNameEntry = false;
  vScroll = hgeVector(0, 0);
  cGuiManager::Clear();
  nScreen = SCREEN_MAIN;
  nLevel = 0;
  AddBubbleCurtain();
  AddMainMenuButtons();
}

void cMenu::ChapterMenu() {
  cSoundManager::PlaySound("Sounds/Idols.ogg");
  Global::StartTemno();
  bStatActive = false;
  cGuiManager::Clear();
  vScroll = hgeVector(0, 0);
  cTextureManager::SetBackground("FONs/room.jpg");
  nShownLostLevel = StoredLostLevel();
  AddMenuButton();
  // Both doors stand whether or not the chapter is open: the click and the
  // hover caption tell.
  AddPicture(BTN_FIRE_IDOL, 250, 252, 220, 256, kTexFireDoor, 1, 0, 0, 0);
  AddPicture(BTN_EARTH_IDOL, 550, 252, 120, 256, kTexEarthDoor, 1, 0, 0, 0);
  cFish::KillAll(0);
  bPause = false;
  nScreen = SCREEN_CHAPTERS;
  nLevel = 0;
}

void cMenu::LevelMenu() {
  const int lostLevel = StoredLostLevel();
  Global::StartTemno();
  bStatActive = false;
  cGuiManager::Clear();
  vScroll = hgeVector(0, 0);
  const bool first = nChapter == 1;
  cTextureManager::SetBackground(first ? "FONs/fon_sea.jpg" : "FONs/fon_sea2.jpg");
  ReadShownLevels();
  // The fourteen shells run from here, to level 14 or 28. With lostLevel 17, chapter 1 shows only
  // won shells, while chapter 2 shows 15 and 16 won, 17 lit and the rest locked. Winning level 28
  // stores 29, and then no shell is lit.
  const int firstLevel = first ? 1 : 15;
  for (int i = 0; i < 14; ++i) AddShell(firstLevel + i, i, lostLevel);
  cFish::KillAll(0);
  AddMenuButton();
  AddChaptersButton();
  bPause = false;
  nScreen = SCREEN_LEVELS;
  nLevel = 0;
}
