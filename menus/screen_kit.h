// What the menu files share among themselves: widget shorthands and what the
// screens show of the stored progress. The latter is read from the settings
// when a screen is built, so that drawing a button reads no file.
#pragma once

#include <string>

// A caption button in font slot `font` (0 big, 1 small), measured by its font.
void AddCaption(int id, int x, int y, const char* text, int font);
// A picture button on texture slot `slot` of hTextures.
void AddPicture(int id, int x, int y, int w, int h, int slot, int frames, int fps, int tx, int ty);
// The navigation buttons of "GUI/Buttons.dds".
void AddMenuButton();      // 31 at the bottom left: back to the main menu
void AddChaptersButton();  // 30 at the bottom right: the chapter screen
void AddNextButton();      // 32 at the bottom right: the next level
// One puff (the two burst templates) at a world point.
void SpawnPuff(float x, float y);

// The last level screen's view of the records, by level 1..28.
struct ShownLevel {
  std::string bestPlayer;
  int bestScore = 0;
  int perls = 0;
};
const int kLevels = 28;
extern ShownLevel shownLevels[kLevels + 1];
// The active profile's first unbeaten level when the shown screen was built.
extern int nShownLostLevel;
