// The autopilot's picture of the rocks it has seen: a grid over the world in
// which a cell is rock where a wall's picture is opaque, and a route finder
// that keeps the diver's body clear of it. It knows only the pictures, as a
// player does, never the collision lines.
#pragma once

#include "engine/vector.h"

struct cStatic;

namespace RockMap {

// A new level: forgets every rock; the world runs from x `left` to `right`.
void Forget(float left, float right);

// Notes the opaque pixels of a wall as drawn (position, scale, turn, mirror).
void See(const cStatic& wall);

// The next point to swim to on the way from `from` to `goal` round the rocks
// seen so far: the farthest point of the route in a straight clear line.
// When no route reaches the goal, the route's end nearest to it.
hgeVector Route(const hgeVector& from, const hgeVector& goal);

// Whether the diver's centre may be at `p` as far as the rocks seen go.
bool Clear(const hgeVector& p);

}  // namespace RockMap
