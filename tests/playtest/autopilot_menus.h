// The autopilot's way through the screens around the levels: it watches the
// intro, makes itself a player in an empty profile slot (or goes on as the
// player it made before), opens the chapter and the level of the first
// level not yet won, reads the statistics and clicks "Next", restarts a lost
// level, and quits once every level is won. Playing the game from its menus,
// it also gives up and quits after the fifth loss of one level; started in a
// level, it plays on. With an input script the screens before the first
// level are the script's. It writes a line for each level it ends:
// "autopilot: level=3 result=won time=61.42 life=88.0 air=40.5 pearls=12
// quota=10 score=23000 turns=0".
#pragma once

namespace AutopilotMenus {

// The profile name it plays under.
extern const char kPlayerName[];

// Called at the start of each autopilot frame; true when a screen around
// the levels (or a key being typed) took the frame.
bool Frame(int frame);

// The screens before the first level are left to an input script.
void LeaveFirstScreensToScript();

}  // namespace AutopilotMenus
