// `playtest --show-lines`: the level's collision lines drawn over the shots,
// so a level's designer can see that they hug the rocks. The game never
// draws them; this only paints the pictures the harness already wrote.
#pragma once

#include <string>

namespace LineOverlay {

// Paints the live collision lines, and a circle of the diver's size at his
// place, with the scroll of this frame, over the frame just shot, and writes
// it again at `path`; prints that scroll ("shot PATH scroll=X,Y") for stitching.
void Paint(const std::string& path);

}  // namespace LineOverlay
