// The figures of the game world, drawn about their hot spot (the origin) at
// their in-game size. The families draw their sheets with them; the help
// pictures reuse them as portraits.
#pragma once

#include <cairo.h>

namespace forge::fig {

// Swimming creatures: phase 0..1 through one swim cycle; turn 0 faces the
// sheet's own way, 1 the other way (turn sheets run from 0 to 1).
struct Pose {
  double phase = 0.0;
  double turn = 0.0;
};

// Tropic fishes 1-7 and the gold fish (kind 8). Fish 3 faces right, the
// others left.
constexpr int kGoldFish = 8;
void DrawFish(cairo_t* cr, int kind, const Pose& pose);

// Shark facing left, hot spot (128, 52) of a 256 x 105 frame at the origin.
// jaw 0 closed .. 1 wide open; lunge pushes the head forward in px.
void DrawShark(cairo_t* cr, double phase, double jaw, double lunge);

// Jellyfish: pulse phase 0..1; origin at the hot spot (32, 64 of 64 x 100).
void DrawJellyfish(cairo_t* cr, double phase);

// Moray eel reaching right from a crevice at the left: out 0 (head just out)
// .. 1 (full reach); mouth 0..1; sway phase. Origin at the hot spot (30, 20).
void DrawMoray(cairo_t* cr, double out, double mouth, double sway);

// Spiny puffer ("urchin"), facing left: puff 0 flat .. 1 a full ball; phase
// of its fin beat; turn as in Pose. Origin at the frame centre.
void DrawUrchin(cairo_t* cr, double puff, double phase, double turn);

// Octopus reaching left; origin at the hot spot (82, 32 of 164 x 64).
// phase: idle sway; reach 0..1: the lashing arms; sleep 0 awake .. 1 asleep.
void DrawOctopus(cairo_t* cr, double phase, double reach, double sleep);

// Diver swimming left, upright, origin at the hot spot. gear: 0 plain
// (snorkel), 1 aqualung, 2 big flippers. stroke 0..1 through his kick.
void DrawDiver(cairo_t* cr, int gear, double stroke, double kick_scale);

// Pickups, 64 x 64 about the centre.
void DrawStar(cairo_t* cr);
void DrawFlippers(cairo_t* cr);
void DrawGems(cairo_t* cr);
void DrawClock(cairo_t* cr);
void DrawAqualung(cairo_t* cr);
// Pearl shell about its hot spot (32, 40): open 0 shut .. 1 open; pearls 0-3.
void DrawShell(cairo_t* cr, double open, int pearls);
// One open treasure chest in a 128 x 128 cell about its centre; variant 0-15.
void DrawChest(cairo_t* cr, int variant);

} // namespace forge::fig
