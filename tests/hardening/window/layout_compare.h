// Loose picture comparison for the window test: the same layout, not the same
// pixels. Both pictures are reduced to a coarse grid of cell averages (a
// strong blur that forgets scaling, filtering and particles' exact places);
// their distance is the share of cells that differ clearly.
#pragma once

#include <string>

#include "engine/image.h"

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where SDL draws an 800 x 600 logical screen letterboxed into a window of
// this size: the largest scale that fits, centred.
Rect LetterboxedScreen(int window_w, int window_h);

// The percentage of cells whose averages differ clearly between `a` inside
// `ra` and `b` inside `rb`.
double LayoutDistance(const Image& a, const Rect& ra, const Image& b, const Rect& rb);

// The brightest channel value inside `r`.
int Brightest(const Image& img, const Rect& r);

bool SavePng(const std::string& path, const Image& img);
