// The game program's start-up, loop and shut-down, shared by `diver` (window
// back end) and `playtest` (headless back end). The caller installs a back end first.
#pragma once

int GameMain();
