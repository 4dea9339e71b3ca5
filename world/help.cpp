// Placeholder for the real help window: it has no pages, so turning one
// closes it.
#include "world/help.h"

bool bHelpOpen;

void cHelp::Next() { bHelpOpen = false; }
