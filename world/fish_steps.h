// What the creature kinds share inside cFish::Update: the zone test, the
// facing, the hurt rule and the turning animation, and each kind's own
// behaviour (fish.cpp holds the tropic and gold fishes, fish_attacks.cpp the
// kinds that hurt the diver). Private to the creature files.
#pragma once

#include "world/diver.h"
#include "world/fish.h"

namespace fish {

// Slot n (1..8) of a creature.
inline hgeAnimation* Slot(cFish& f, int n) { return f.pAnims[n - 1]; }

// A creature faces right when its heading points right; 0 counts as left.
inline bool FacesRight(const cFish& f) { return f.vDir.x > 0.0f; }

// Normalises `v`; a zero vector stays zero (never NaN).
hgeVector Unit(hgeVector v);

// One hit on the diver, if it is not blinking: the damage of `section`'s
// "MinusLive", four seconds of protection, the sounds. The caller has
// checked its own conditions; false when the diver was protected.
bool Hit(const char* section, bool bite);

// The swim/turn animation step of the tropic fishes, the urchin and the gold
// fish; `lastTurnFrame` is the frame that ends the turn (-1: the turn
// animation's own last frame).
void TurnStep(cFish& f, int lastTurnFrame);

// The shared sleep bubbles from "Data/Z.psi", unless they exist; a file that
// cannot be read leaves them null (a later octopus tries again).
void MakeSleepBubbles();

// Step 4 (behaviour) of each attacking kind; step 5 where it has one.
void AkulaBehaviour(cFish& f);
void AkulaAnimation(cFish& f);
void MeduzaBehaviour(cFish& f);
void MeduzaAnimation(cFish& f);
void MurenaBehaviour(cFish& f);
void EzhBehaviour(cFish& f);
void OctopusBehaviour(cFish& f);

}  // namespace fish
