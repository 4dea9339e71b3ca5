// The built-in player of `playtest --autopilot`. It plays as a careful person
// would, through the input path the input scripts use (headless::MouseMove,
// KeyDown, KeyUp, Text in engine/headless/headless.h), and sees only what a
// player sees: what the last drawn frame showed, the HUD, the live buttons and
// texts (SeenButtons in tests/playtest/game_state_dump.h); never off-screen
// objects, timers or the random generator.
#pragma once

namespace Autopilot {

// Called once per frame (from 0), before that frame's input is delivered;
// the events it queues reach the game in this frame, before those of an
// input script.
void Frame(int frame);

}  // namespace Autopilot
