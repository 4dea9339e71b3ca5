// Placeholder for the end-of-level statistics: nothing to reveal yet.
#include "menus/menu.h"

void cMenu::UpdateStatistics() {}
