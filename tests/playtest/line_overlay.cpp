#include "tests/playtest/line_overlay.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/image.h"
#include "frame/level.h"
#include "world/col_lin.h"
#include "world/diver.h"
#include "world/obj_manager.h"
#include "world/pool.h"

namespace {

constexpr uint32_t kLineColour = 0xFFFF00FF;   // magenta: nothing in the sea is
constexpr uint32_t kDiverColour = 0xFFFFFF00;  // the diver's body, 30 across

void Plot(Image* img, int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= img->width || y >= img->height) return;
  img->argb[static_cast<size_t>(y) * img->width + x] = colour;
}

// Two pixels wide, so a line stays visible over any rock.
void Line(Image* img, float x0, float y0, float x1, float y1, uint32_t colour) {
  const float len = std::hypot(x1 - x0, y1 - y0);
  const int steps = static_cast<int>(len) + 1;
  if (steps > 20000) return;  // far outside the picture: nothing of it shows
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
    const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
    Plot(img, x, y, colour);
    Plot(img, x + 1, y, colour);
    Plot(img, x, y + 1, colour);
  }
}

void Save(const std::string& path, const Image& img) {
  std::vector<uint8_t> rgba(img.argb.size() * 4);
  for (size_t i = 0; i < img.argb.size(); ++i) {
    const uint32_t p = img.argb[i];
    rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(p);
    rgba[i * 4 + 3] = 0xFF;
  }
  if (!stbi_write_png(path.c_str(), img.width, img.height, 4, rgba.data(), img.width * 4))
    std::fprintf(stderr, "playtest: can't write %s\n", path.c_str());
}

}  // namespace

void LineOverlay::Paint(const std::string& path) {
  // The frame the shot was just written from, still on the back end.
  Image img;
  if (!headless::LastFrame(&img)) {
    std::fprintf(stderr, "playtest: --show-lines has no frame for %s\n", path.c_str());
    return;
  }
  const float sx = vScroll.x, sy = vScroll.y;
  if (pColLins)
    pColLins->ForEach([&](cColLin& line) {
      Line(&img, line.vStart.x + sx, line.vStart.y + sy, line.vEnd.x + sx, line.vEnd.y + sy, kLineColour);
    });
  if (bManActive) {
    const float cx = vManPos.x + sx, cy = vManPos.y + sy;
    for (int a = 0; a < 96; ++a) {
      const float t = a * 6.2831853f / 96;
      Plot(&img, static_cast<int>(cx + 15 * std::cos(t)), static_cast<int>(cy + 15 * std::sin(t)), kDiverColour);
    }
  }
  Save(path, img);
  // Where the picture lies in the world, for stitching shots side by side.
  std::printf("shot %s scroll=%.1f,%.1f\n", path.c_str(), sx, sy);
}
