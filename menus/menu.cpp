// Placeholder for the real menus: the main menu without its buttons.
#include "menus/menu.h"

#include <cstdio>

#include "frame/edit_box.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "world/obj_manager.h"

int nChapter = 1;
bool bNameEntry;

void cMenu::MainMenu() {
  Global::StartTemno();
  bStatActive = false;
  // The main menu ends a name entry.
  delete pEditBox;
  pEditBox = nullptr;
  bPause = false;
  bNameEntry = false;
  vScroll = hgeVector(0, 0);
  cGuiManager::Clear();
  nScreen = SCREEN_MAIN;
  nLevel = 0;
}

void cMenu::CreatePlayer() {
  if (pEditBox) std::snprintf(szPlayerName, sizeof szPlayerName, "%s", pEditBox->GetText());
  MainMenu();
}
