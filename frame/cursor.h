// The game's own animated mouse pointer, drawn over everything else. It rests
// on its first frame; the GUI and the pearl shells play its seven frames once
// while the mouse is over something clickable.
#pragma once

#include "engine/hge.h"

class hgeAnimation;

extern HTEXTURE hCursorTexture;  // "Data/Cursors/cursor_1.dds", from the disk
extern hgeAnimation* pCursor;    // null before LoadRes and after FreeRes

class cCursor {
public:
  static void LoadRes();
  static void FreeRes();
  static void Update();
  // At the mouse, the frame's top-left corner at the pointer's tip, 0.7 scale.
  static void Render();
};
