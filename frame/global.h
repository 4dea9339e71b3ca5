// The program's spine: the engine pointer, the frame delta, the running flag,
// the world size, manager start-up and shut-down, and the two engine callbacks.
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"

extern HGE* hge;          // the engine; every module calls it through this
extern float fDeltaTime;  // seconds since the previous frame, read once per frame
extern bool bRunning;     // cleared by Quit; the loop ends after that frame
extern hgeVector vWorld;  // the world size, set before any manager starts

namespace Global {
// Starts every manager in order; false after the first failure, which has
// then been shown in a message box.
bool Init();
// Releases the managers after the frame loop.
void ReInit();
// The five-button pause menu, added without clearing the screen; the menus'
// own copy names its last button "Exit to menu".
void AddPauseMenu(const char* exitCaption = "Exit to Menu");
// The in-level menu button (top of the list of a level's widgets).
void AddGameMenuButton();
}  // namespace Global

bool FrameFunc();
bool RenderFunc();
