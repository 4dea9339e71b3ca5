// The help window with the level's tips: pages of text from the string table
// "HelpLevel", some with pictures, turned by any key or mouse press. While it
// is open the world is frozen.
#pragma once

extern bool bHelpOpen;  // open: the world is frozen and Escape is ignored
extern int nHelpPage;   // the page shown, from 0
extern int nHelpPages;  // the level's page count; 0 when it has none

class cHelp {
public:
  // The window's frame, at every level start.
  static void LoadRes();
  // Opens the window on the current page when the level has tips; input
  // that came before the window is forgotten.
  static void Show();
  // Turns to the next page, or closes the window after the last one.
  static void Next();
  static void Render();
  static void FreeRes();
};
