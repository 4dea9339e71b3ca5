// The game's side of the harness: its state as key=value lines, and where a
// live GUI button sits.
#pragma once

#include <cstdio>
#include <string>

// A dump value on one line: a line break becomes "\n", a carriage return goes.
std::string OneLine(const std::string& s);

// Writes one key=value line for each piece of game state that exists.
void WriteGameStateDump(std::FILE* out);

// The centre of the newest live (not marked) button with this id; false when
// there is none.
bool FindLiveButtonCentre(int id, float* x, float* y);
