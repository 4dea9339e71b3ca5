// The menu screens and their flow: the screen builders, the player profiles
// and the end-of-level statistics.
#pragma once

// Button numbers of the menus (those shared with the frame are in
// frame/gui_manager.h). A level shell is BTN_LEVEL_FIRST + level - 1.
enum {
  BTN_PLAY = 1,
  BTN_TROPHIES = 2,
  BTN_OPTIONS = 3,
  BTN_ABOUT = 4,
  BTN_QUIT = 5,
  BTN_CHANGE_PLAYER = 6,
  BTN_PLAYER_SLOT = 10,  // 10..14: profiles 1..5
  BTN_HEADING = 15,
  BTN_BACK = 16,
  BTN_CREATE_PLAYER = 17,
  BTN_SELECT_SLOT = 18,
  BTN_ENTER_NAME = 19,
  BTN_CANCEL = 20,
  BTN_ACCEPT = 27,
  BTN_CHAPTERS = 30,
  BTN_MENU = 31,
  BTN_NEXT = 32,
  BTN_FIRE_IDOL = 33,
  BTN_EARTH_IDOL = 34,
  BTN_LEVEL_FIRST = 100,
};

// Modes of the end-of-level statistics.
enum {
  STAT_PEARLS = 1,
  STAT_GOLDFISH = 2,
  STAT_PUZZLE = 3,
};

extern int nChapter;         // the chosen chapter, 1 or 2 (3 or 4 once every level is won)
extern bool bNameEntry;      // a new player's name is being entered
extern int nNewPlayerSlot;   // the profile slot picked for the new player
extern float fShellFxTimer;  // counts down to the current level shell's next burst

class cMenu {
public:
  static void MainMenu();
  static void ChapterMenu();
  // The level screen of the chapter in nChapter.
  static void LevelMenu();
  // Starts `level` as a click on its open shell of the level screen does.
  static void StartLevel(int level);
  // The click actions that build screens of their own.
  static void TrophiesMenu();
  static void OptionsMenu(bool inLevel);
  static void AboutMenu();
  static void PlayerMenu();
  // The pause menu over a level, added without clearing the screen.
  static void PauseMenu();
  // Enter in the name box: the box's text becomes the new player's name.
  static void CreatePlayer();
  // The end of a won level: saves the record and progress, opens the panel.
  static void ShowStatistics(int mode);
  // The statistics panel's timed reveal; nothing unless it runs.
  static void UpdateStatistics();
};
