// The contact sheet: every picture scaled into a grid cell over a
// checkerboard (so alpha shows), its name and size under it, grouped by pack.
#pragma once

#include "tools/forge/forge.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace forge {

constexpr int kThumbW = 216;
constexpr int kThumbH = 162;

struct Thumb {
  Pack pack = Pack::Loose;
  std::string path;
  int width = 0; // the picture's own size
  int height = 0;
  cairo_surface_t* surface = nullptr; // at most kThumbW x kThumbH; owned by the caller
};

// Scales a finished picture into a thumbnail surface (caller destroys it).
// `opaque` lays it over black first, as a JPG stores it.
cairo_surface_t* MakeThumb(cairo_surface_t* picture, bool opaque);

// One PNG a page, each page at most about 8000 pixels tall.
std::vector<std::vector<uint8_t>> RenderContactSheet(const std::vector<Thumb>& thumbs);

} // namespace forge
