// For unit tests of code written against HGE: while a fake is installed,
// hgeCreate(HGE_VERSION) returns it (and counts nothing: the fake keeps its own
// references). Installing nullptr gives the real engine back.
#pragma once

#include "engine/hge.h"

void hgeInstallForTesting(HGE* fake);
