// The menu screens and their flow.
#pragma once

extern int nChapter;     // the chosen chapter, 1 or 2
extern bool bNameEntry;  // a new player's name is being entered

class cMenu {
public:
  static void MainMenu();
  // Enter in the name box: the box's text becomes the new player's name.
  static void CreatePlayer();
  // The statistics panel's timed reveal; nothing unless it runs.
  static void UpdateStatistics();
};
