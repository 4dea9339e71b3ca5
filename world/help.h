// The help window with the level's tips.
#pragma once

extern bool bHelpOpen;  // open: the world is frozen and Escape is ignored

class cHelp {
public:
  static void LoadRes();
  // Opens the window on the current page when the level has tips.
  static void Show();
  // Turns to the next page, or closes the window after the last one.
  static void Next();
  static void Render();
  static void FreeRes();
};
