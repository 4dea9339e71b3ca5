// Placeholder for the real help window: it has no pages, so it never opens
// and turning one closes it.
#include "world/help.h"

bool bHelpOpen;

void cHelp::LoadRes() {}
void cHelp::Show() {}
void cHelp::Next() { bHelpOpen = false; }
void cHelp::Render() {}
void cHelp::FreeRes() {}
