// The help window with the level's tips.
#pragma once

extern bool bHelpOpen;  // open: the world is frozen and Escape is ignored

class cHelp {
public:
  // Turns to the next page, or closes the window after the last one.
  static void Next();
};
