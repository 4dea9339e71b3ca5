// Reader of the `.fnt` font description: the BMFont text format with one
// page. Pure: no engine calls, only the standard library.
//
// Lines are `tag key=value ...`; values may be quoted ("a b"). Read tags:
// common (lineHeight, base, scaleW, scaleH, pages = 1), page (id = 0, file),
// chars (count), char (id 0-255, x, y, width, height, xoffset, yoffset,
// xadvance, page = 0) and kerning (first, second, amount). Unknown tags and
// keys are skipped. Refused with an error text: a missing common or page line, no char line at all,
// a value that should be a number and is not, a char outside the page or with
// an id outside 0-255, a char count that does not match the char lines (a cut
// file), a page file name that leaves the font's folder, NUL bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FontGlyph {
  bool present = false;
  int x = 0, y = 0;           // cell on the page, pixels
  int width = 0, height = 0;  // cell size
  int xoffset = 0, yoffset = 0;  // cell's offset from the pen (top of the line)
  int xadvance = 0;           // pen advance after the glyph
};

struct FontKerning {
  int first = 0;
  int second = 0;
  int amount = 0;  // added to the pen advance between the two
};

struct FontDesc {
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0;  // page size in pixels
  int scaleH = 0;
  std::string pageFile;  // page picture, relative to the .fnt file's folder
  FontGlyph glyphs[256];
  std::vector<FontKerning> kernings;
};

bool ParseFnt(const char* data, size_t size, FontDesc* out, std::string* error);
