// Placeholder for the end-of-level statistics: a win pauses the world and
// clears the screen; nothing is revealed or saved yet.
#include "menus/menu.h"

#include "frame/gui_manager.h"
#include "frame/level.h"

void cMenu::ShowStatistics(int) {
  bPause = true;
  bStatActive = true;
  cGuiManager::Clear();
}

void cMenu::UpdateStatistics() {}
