// The shipped levels as the game reads them: each level script run in the
// game's own sandbox with creators that record what it places, the settings
// file, the tips, and the sizes of the pictures and the tip font from the
// staged packs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/font_format.h"
#include "engine/ini.h"
#include "tests/levels/reach.h"

struct Decoration {
  float x, y;
  int kind;
  float scale;
  int angle;
  bool flip;
};
struct Placed {
  float x, y;
  int kind;
};

struct LevelScript {
  std::vector<Decoration> walls, plants;
  std::vector<Segment> lines;
  std::vector<Placed> emitters, creatures, shells;
  std::vector<Placed> flags;  // every Flag call, in order
  std::vector<std::string> failures;  // the host's "Level script failed" lines
  std::string Summary() const;        // counts, for messages
  bool operator==(const LevelScript& o) const;
};

// Runs `source` as "Maps/MAP<level>.lua" in a fresh sandbox of the game's
// level-script host, then once more in the same state (a restart of the
// level); `again` (when given) gets the second run.
LevelScript RunLevelScript(int level, const std::string& source, LevelScript* again = nullptr);

// data/Maps/MAP<level>.lua; false when the level has no script.
bool ReadShippedScript(int level, std::string* source);
// The levels that have a script, in order (looked for once a run).
const std::vector<int>& ShippedLevels();

// data/Ini, read with the game's own settings reader.
IniFile& ShippedIni();
// data/String/HelpLevel.str; `error` is set when it does not parse.
std::map<std::string, std::string> ShippedTips(std::string* error);

// The size of decoration `kind` (0-58) as its picture in the staged
// "Data/Statics.mg" has it; false when the picture is missing or damaged.
bool DecorationSize(int kind, int* w, int* h);
// The bounds of the pixels that show (alpha 30 or more) in the w x h cell at
// (cellX, cellY) of `file` in the staged "Data/Tips.mg", relative to the
// cell's corner (x1, y1 past the last); false when the picture is missing.
bool VisibleBounds(const std::string& file, int cellX, int cellY, int w, int h, int* x0, int* y0, int* x1, int* y1);
// The tip font "Fonts/Font2.fnt" from the staged packs; false with `error`.
bool TipFont(FontDesc* out, std::string* error);
