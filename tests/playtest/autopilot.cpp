// The autopilot's play. It does nothing yet: the world's own behaviours come
// first, and each teaches it what a player must do there.
#include "tests/playtest/autopilot.h"

void Autopilot::Frame(int) {}
