// `playtest --show-lines`: the level's collision lines drawn over the shots,
// so a level's designer can see that they hug the rocks. The game never
// draws them; this only paints the pictures the harness already wrote.
#pragma once

#include <string>

namespace LineOverlay {

// Paints the live collision lines, and a circle of the diver's size at his
// place, over the shot just written at `path`, with the scroll of this frame,
// and prints that scroll ("shot PATH scroll=X,Y") for stitching.
void Paint(const std::string& path);

}  // namespace LineOverlay
