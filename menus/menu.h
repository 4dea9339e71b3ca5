// The menu screens and their flow.
#pragma once

extern int nChapter;     // the chosen chapter, 1 or 2
extern bool bNameEntry;  // a new player's name is being entered

// Modes of the end-of-level statistics.
enum {
  STAT_PEARLS = 1,
  STAT_GOLDFISH = 2,
  STAT_PUZZLE = 3,
};

class cMenu {
public:
  static void MainMenu();
  // Enter in the name box: the box's text becomes the new player's name.
  static void CreatePlayer();
  // The end of a won level: saves the record and progress, opens the panel.
  static void ShowStatistics(int mode);
  // The statistics panel's timed reveal; nothing unless it runs.
  static void UpdateStatistics();
};
