/*
 * Compares pictures of different sizes by averaging each over the same 80 x 60 grid, so cell i of
 * one always lines up with cell i of the other. LayoutDistance gets both grids from Cells, while
 * Brightest and SavePng read pixels directly. Pixels are packed with red in bits 16 to 23, then
 * green, then blue, and no state is kept between calls.
 */
#include "tests/hardening/window/layout_compare.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Cells of 10 x 10 logical pixels: a word of a caption changes a few.
constexpr int kCols = 80, kRows = 60;
// A cell differs when one of its channel averages moved this much.
constexpr double kCellDiffers = 32.0;

// Cell averages of the three channels, row by row.
std::vector<double> Cells(const Image& img, const Rect& r) {
  std::vector<double> cells(kCols * kRows * 3, 0.0);
  for (int cy = 0; cy < kRows; ++cy)
    for (int cx = 0; cx < kCols; ++cx) {
      // Multiplying before dividing makes neighbouring cells share an edge, so no pixel is skipped
      // or counted twice when the size is no multiple of the grid.
      const int x0 = r.x + r.w * cx / kCols, x1 = r.x + r.w * (cx + 1) / kCols;
      const int y0 = r.y + r.h * cy / kRows, y1 = r.y + r.h * (cy + 1) / kRows;
      double sum[3] = {0, 0, 0};
      int n = 0;
      for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x, ++n) {
          uint32_t p = img.argb[size_t(y) * size_t(img.width) + size_t(x)];
          sum[0] += (p >> 16) & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += p & 0xFF;
        }
      // A cell with no pixels inside the picture counts as black, which also avoids dividing by
      // zero.
      for (int c = 0; c < 3; ++c) cells[size_t((cy * kCols + cx) * 3 + c)] = n ? sum[c] / n : 0.0;
    }
  return cells;
}

}  // namespace

Rect LetterboxedScreen(int window_w, int window_h) {
  // For 1920 x 1080 the scale is min(2.4, 1.8) = 1.8, giving 1440 x 1080 at x = 240, y = 0.
  const double scale = std::min(window_w / 800.0, window_h / 600.0);
  Rect r;
  r.w = int(std::floor(800 * scale + 0.5));
  r.h = int(std::floor(600 * scale + 0.5));
  r.x = (window_w - r.w) / 2;
  r.y = (window_h - r.h) / 2;
  return r;
}

double LayoutDistance(const Image& a, const Rect& ra, const Image& b, const Rect& rb) {
  const std::vector<double> ca = Cells(a, ra), cb = Cells(b, rb);
  int differ = 0;
  for (size_t i = 0; i < ca.size(); i += 3) {
    double d = 0;
    // The largest channel shift decides, so a change of hue at equal brightness still counts.
    for (size_t c = 0; c < 3; ++c) d = std::max(d, std::fabs(ca[i + c] - cb[i + c]));
    if (d >= kCellDiffers) ++differ;
  }
  // Of 4800 cells, 120 differing give 2.5.
  return 100.0 * differ / (kCols * kRows);
}

int Brightest(const Image& img, const Rect& r) {
  int best = 0;
  // Clipped to the picture; an empty overlap returns 0.
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, img.height); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, img.width); ++x) {
      uint32_t p = img.argb[size_t(y) * size_t(img.width) + size_t(x)];
      best = std::max({best, int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)});
    }
  return best;
}

bool SavePng(const std::string& path, const Image& img) {
  std::vector<uint8_t> rgba(img.argb.size() * 4);
  for (size_t i = 0; i < img.argb.size(); ++i) {
    uint32_t p = img.argb[i];
    rgba[i * 4] = uint8_t(p >> 16);
    rgba[i * 4 + 1] = uint8_t(p >> 8);
    rgba[i * 4 + 2] = uint8_t(p);
    // Written opaque, whatever the source's top byte holds.
    rgba[i * 4 + 3] = 255;
  }
  return stbi_write_png(path.c_str(), img.width, img.height, 4, rgba.data(), img.width * 4) != 0;
}
