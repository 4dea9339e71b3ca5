// Names and reads of the settings that the menus keep in the Ini: the player
// profiles, their progress and the levels' records.
#pragma once

#include <string>

// Longest player name kept, without its terminator.
const int kPlayerNameMax = 63;

// "Player" + slot, "Level" + level, "PerlLev" + level, for any int.
std::string PlayerSection(int slot);
std::string LevelSection(int level);
std::string PerlKey(int level);

// The name stored in profile `slot` (default the section's own name), cut to
// kPlayerNameMax characters; a stored empty name stays empty.
std::string StoredPlayerName(int slot);
// The active profile's first level not yet won ("LostLevel", default 1).
int StoredLostLevel();
// What the active profile collected in `level` ("PerlLev" + level, default 0).
int StoredPerls(int level);
