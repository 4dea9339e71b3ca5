// The menu rooms: the chapter room with its two door alcoves, the trophies
// room with its plinths and a bright tablet for the captions, and the
// level-select maps of the two chapters, seen from above, with a trail
// through the fourteen shell places and a quiet panel for the texts.
#include "tools/forge/forge.h"
#include "tools/forge/painting.h"
#include "tools/forge/palette.h"
#include "tools/forge/sea_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace forge;
using namespace forge::paint;
using pal::Rgb;

// ---------------------------------------------------------------------------
// Sunken stone architecture.

uint32_t Hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 13;
  return h;
}

// Ashlar masonry: rows of blocks with dark joints, each block its own tone,
// lit from above (bright top edge, shaded bottom), with a water-worn grain.
ColourFn Masonry(uint32_t seed, Rgb base, double rowH, double y0) {
  return [=](double x, double y) {
    double ry = (y - y0) / rowH;
    int row = int(std::floor(ry));
    double fy = ry - row;
    double bw = rowH * (1.8 + 0.8 * (Hash(seed, uint32_t(row + 1000)) % 100) / 100.0);
    double off = (Hash(seed + 1, uint32_t(row + 1000)) % 1000) / 1000.0 * bw;
    double bx = (x + off) / bw;
    int col = int(std::floor(bx));
    double fx = bx - col;
    uint32_t id = Hash(seed + 2, uint32_t(row * 977 + col + 100000));
    double tone = 0.85 + 0.3 * (id % 1000) / 1000.0;
    double joint = std::min({fx * bw, (1 - fx) * bw, fy * rowH, (1 - fy) * rowH});
    double k = tone * (0.85 + 0.3 * Fbm(seed + 3, x / 26, y / 26, 4));
    k *= 1.08 - 0.28 * fy;                           // lit from above
    if (fy * rowH < 3) k *= 1.18;                    // bright upper arris
    if (joint < 2.2) k *= 0.45 + 0.2 * joint / 2.2;  // joints
    return Rgb{base.r * k, base.g * k, base.b * k};
  };
}

void WaterTint(cairo_t* cr, int w, int h, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = VerticalStops(0, h, {top, bottom}, alpha);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A round arch of wedge stones (voussoirs) over an opening.
void ArchRing(cairo_t* cr, uint32_t seed, double cx, double springY, double r0, double r1, Rgb stone) {
  const int n = 11;
  for (int i = 0; i < n; ++i) {
    double a0 = kPi + kPi * i / n, a1 = kPi + kPi * (i + 1) / n;
    auto path = [&](cairo_t* c) {
      cairo_new_path(c);
      cairo_arc(c, cx, springY, r1, a0 + 0.012, a1 - 0.012);
      cairo_arc_negative(c, cx, springY, r0, a1 - 0.012, a0 + 0.012);
      cairo_close_path(c);
    };
    Rgb tone = pal::Mix(stone, i == n / 2 ? pal::kSandLight : stone, 0.35);
    TexturedShape(cr, path, RockColour(seed + uint32_t(i), tone, 14, 0.5, springY - r1, springY),
                  pal::kLight, 0.25, 2);
    path(cr);
    pal::Set(cr, pal::kInk, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// A round-topped opening: upright sides from `bottom` up to the springing
// line, a half circle over them.
void ArchPath(cairo_t* c, double cx, double halfW, double springY, double bottom) {
  cairo_new_path(c);
  cairo_move_to(c, cx - halfW, bottom);
  cairo_line_to(c, cx - halfW, springY);
  cairo_arc(c, cx, springY, halfW, kPi, 0);
  cairo_line_to(c, cx + halfW, bottom);
  cairo_close_path(c);
}

// An alcove: an arched recess, dark within, lit by its spirit's glow.
void Alcove(cairo_t* cr, uint32_t seed, double cx, double top, double bottom, double halfW, Rgb glow,
            Rgb stone) {
  double springY = top + halfW;
  auto opening = [&](cairo_t* c) { ArchPath(c, cx, halfW, springY, bottom); };
  opening(cr);
  cairo_pattern_t* p = VerticalStops(top, bottom, {pal::Hex(0x081A26), pal::Hex(0x0C2633), pal::Hex(0x102A30)});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_save(cr);
  opening(cr);
  cairo_clip(cr);
  // Back-wall masonry barely visible in the dark.
  TexturedShape(cr, opening, Masonry(seed + 50, pal::Mix(pal::kRock, pal::kInk, 0.55), 34, top),
                pal::kLight, 0, 0);
  Glow(cr, cx, (top + bottom) / 2 + 20, halfW * 1.5, glow, 0.55);
  Glow(cr, cx, bottom - 10, halfW * 0.9, glow, 0.5);
  // Shadow under the arch.
  cairo_pattern_t* s = VerticalStops(top, springY + 40, {pal::kInk, pal::kInk}, 0.0);
  cairo_pattern_add_color_stop_rgba(s, 0, pal::kInk.r, pal::kInk.g, pal::kInk.b, 0.6);
  cairo_pattern_add_color_stop_rgba(s, 1, pal::kInk.r, pal::kInk.g, pal::kInk.b, 0);
  cairo_set_source(cr, s);
  cairo_paint(cr);
  cairo_pattern_destroy(s);
  cairo_restore(cr);
  // Jambs and the arch ring.
  for (int side : {-1, 1}) {
    double x = cx + side * (halfW + 9);
    auto jamb = [&](cairo_t* c) { cairo_rectangle(c, x - 9, springY, 18, bottom - springY); };
    TexturedShape(cr, jamb, Masonry(seed + 60 + side, stone, 30, springY), pal::kLight, 0.2, 2);
  }
  ArchRing(cr, seed + 70, cx, springY, halfW, halfW + 20, stone);
  // The sill the idol stands on.
  auto sill = [&](cairo_t* c) { cairo_rectangle(c, cx - halfW - 22, bottom - 4, 2 * halfW + 44, 20); };
  TexturedShape(cr, sill, RockColour(seed + 80, pal::Mix(stone, pal::kSandLight, 0.3), 16, 0.4, bottom, bottom + 16),
                pal::kLight, 0.45, 3);
  sill(cr);
  pal::Set(cr, pal::kInk, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A fluted column from y0 to y1.
void Column(cairo_t* cr, uint32_t seed, double cx, double y0, double y1, double halfW, Rgb stone) {
  auto shaft = [&](cairo_t* c) { cairo_rectangle(c, cx - halfW, y0 + 22, 2 * halfW, y1 - y0 - 44); };
  TexturedShape(
      cr, shaft,
      [&](double x, double y) {
        double u = (x - (cx - halfW)) / (2 * halfW); // 0..1 across
        double round = 0.55 + 0.6 * std::sin(kPi * Clamp01(u)) - 0.15 * u; // lit from the left
        double flute = 0.88 + 0.12 * std::cos(u * kTau * 4);
        double n = 0.9 + 0.2 * Fbm(seed, x / 18, y / 30, 3);
        double k = round * flute * n;
        return Rgb{stone.r * k, stone.g * k, stone.b * k};
      },
      pal::kLight, 0, 0);
  for (double y : {y0, y1 - 22}) {
    auto block = [&](cairo_t* c) { RoundedRect(c, cx - halfW - 8, y, 2 * halfW + 16, 22, 3); };
    TexturedShape(cr, block, RockColour(seed + uint32_t(y), Lighter(stone, 0.1), 12, 0.4, y, y + 22),
                  pal::kLight, 0.4, 2);
    block(cr);
    pal::Set(cr, pal::kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// Light falling in from a hole in the ceiling, and caustic ripples on stone.
void RoomLight(cairo_t* cr, Rng& rng, double x, int w, int h, int shafts, double alpha) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int i = 0; i < shafts; ++i) {
    double x0 = x + rng.Uniform(-60, 60);
    LightShaft(cr, x0, -10, x0 + rng.Uniform(-120, 120), h * 0.9, rng.Uniform(30, 70), rng.Uniform(120, 220),
               pal::kLight, alpha * rng.Uniform(0.5, 1));
  }
  cairo_restore(cr);
  (void)w;
}

void Caustics(cairo_t* cr, uint32_t seed, double strength, double yFade0, double yFade1) {
  EachPixel(cr, [&](int x, int y, double& r, double& g, double& b, double&) {
    double n = Noise(seed, x / 30.0, y / 22.0) + 0.5 * Noise(seed + 1, x / 15.0 + 3, y / 11.0);
    double web = std::pow(Clamp01(1 - std::abs(n / 1.5 - 0.5) * 2), 12);
    double k = strength * web * (1 - Smooth((y - yFade0) / (yFade1 - yFade0)));
    r += k * 0.8;
    g += k;
    b += k * 0.95;
  });
}

void Vignette(cairo_t* cr, double amount) {
  cairo_surface_t* s = cairo_get_target(cr);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  EachPixel(cr, [&](int x, int y, double& r, double& g, double& b, double&) {
    double nx = (x - w / 2.0) / (w / 2.0), ny = (y - h / 2.0) / (h / 2.0);
    double v = 1 - amount * Smooth((nx * nx + ny * ny - 0.3) / 1.5);
    double gr = (Noise(77, x * 0.9, y * 0.9) - 0.5) * 0.025;
    r = r * v + gr;
    g = g * v + gr;
    b = b * v + gr;
  });
}

// A stone floor seen at a slant: tile rows narrowing toward the wall, sand
// drifted over them.
void StoneFloor(cairo_t* cr, uint32_t seed, double y0, int w, int h, Rgb stone) {
  auto path = [&](cairo_t* c) { cairo_rectangle(c, 0, y0, w, h - y0); };
  TexturedShape(
      cr, path,
      [&](double x, double y) {
        double t = (y - y0) / (h - y0);     // 0 at the wall .. 1 at the front
        double rowH = 14 + 50 * t;          // rows grow toward the viewer
        double v = std::log1p(t * 6) / std::log1p(6.0) * 9; // row coordinate
        int row = int(std::floor(v));
        double fy = v - row;
        double persp = 0.55 + 0.45 * t;
        double u = (x - w / 2.0) / persp / 70 + (row % 2) * 0.5;
        double fx = u - std::floor(u);
        double k = 0.82 + 0.25 * Fbm(seed, x / 24, y / (8 + 20 * t), 3);
        k *= 0.7 + 0.35 * t;
        if (fy < 0.06 || std::min(fx, 1 - fx) * 70 * persp < 1.6) k *= 0.55;
        double sand = Smooth((Fbm(seed + 5, x / 90, y / 40, 3) - 0.45) * 4);
        Rgb c = pal::Mix(Rgb{stone.r * k, stone.g * k, stone.b * k},
                         pal::Mix(pal::kSand, pal::kWaterMid, 0.35), sand * 0.8);
        (void)rowH;
        return c;
      },
      pal::kLight, 0, 0);
}

// ---------------------------------------------------------------------------
// The chapter room: the fire idol's alcove at x 250, the earth idol's at
// x 550 (the doors are drawn over them, 220 and 120 wide, 256 high, centred
// at y 252); the title goes on the frieze at the top, the caption on the
// floor at y 400.

const Rgb kStone = pal::Mix(pal::Hex(0x8A9A92), pal::kWaterMid, 0.35);

void ChapterRoom(cairo_t* cr, int w, int h) {
  const uint32_t seed = Seed("FONs/room.jpg");
  Rng rng("FONs/room.jpg");
  auto wall = [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); };
  TexturedShape(cr, wall, Masonry(seed, kStone, 46, 4), pal::kLight, 0, 0);
  WaterTint(cr, w, h, pal::Hex(0x2A8A9A), pal::Hex(0x082A45), 0.55);
  // Frieze for the title.
  auto frieze = [&](cairo_t* c) { cairo_rectangle(c, 0, 28, w, 82); };
  TexturedShape(cr, frieze, RockColour(seed + 1, pal::Mix(kStone, pal::kInk, 0.35), 20, 0.35, 28, 110),
                pal::kLight, 0.3, 3);
  cairo_save(cr);
  cairo_set_line_width(cr, 3);
  for (double y : {36.0, 102.0}) {
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, y + 3 * std::sin(x * 0.09));
    pal::Set(cr, pal::Mix(pal::kGold, kStone, 0.45), 0.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  StoneFloor(cr, seed + 2, 408, w, h, kStone);
  // Shadow where wall meets floor.
  cairo_pattern_t* s = VerticalStops(400, 440, {pal::kInk, pal::kInk});
  cairo_pattern_add_color_stop_rgba(s, 0, pal::kInk.r, pal::kInk.g, pal::kInk.b, 0.6);
  cairo_pattern_add_color_stop_rgba(s, 1, pal::kInk.r, pal::kInk.g, pal::kInk.b, 0);
  cairo_set_source(cr, s);
  cairo_rectangle(cr, 0, 405, w, 40);
  cairo_fill(cr);
  cairo_pattern_destroy(s);

  Column(cr, seed + 3, 40, 110, 412, 26, kStone);
  Column(cr, seed + 4, 400, 110, 412, 30, kStone);
  Column(cr, seed + 5, 760, 110, 412, 26, kStone);
  Alcove(cr, seed + 10, 250, 112, 388, 124, pal::kCombo, kStone);
  Alcove(cr, seed + 20, 550, 112, 388, 76, pal::kSeaGrass, kStone);
  RoomLight(cr, rng, 400, w, h, 5, 0.09);
  // Weed and shells at the foot of the wall.
  for (int i = 0; i < 9; ++i)
    sea::Kelp(cr, rng, rng.Uniform(0, w), 430, rng.Uniform(30, 70), pal::Mix(pal::kKelp, pal::kWaterDeep, 0.3),
              0.9, 2);
  for (int i = 0; i < 7; ++i) {
    double x = rng.Uniform(30, 770), y = rng.Uniform(470, 590);
    if (x < 220 && y > 500) continue; // under the menu button
    ShellWithPearl(cr, x, y, rng.Uniform(14, 22));
  }
  Caustics(cr, seed + 9, 0.06, 100, 620);
  Vignette(cr, 0.5);
}

// ---------------------------------------------------------------------------
// The trophies room: the fire statue stands at (700, 285) or (750, 285), 204
// high, so on a plinth whose top is y 387; the earth statue at (660, 115) on
// a ledge at y 217 in a tall niche; the black captions at (400, 210) on a pale
// tablet in a patch of light.

void TrophiesRoom(cairo_t* cr, int w, int h) {
  const uint32_t seed = Seed("FONs/room_trofeev2.jpg");
  Rng rng("FONs/room_trofeev2.jpg");
  auto wall = [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); };
  Rgb stone = pal::Mix(pal::Hex(0x9A8E7A), pal::kWaterMid, 0.35);
  TexturedShape(cr, wall, Masonry(seed, stone, 40, 0), pal::kLight, 0, 0);
  WaterTint(cr, w, h, pal::Hex(0x3A98A6), pal::Hex(0x0A2C45), 0.5);
  // Two arched openings into the dark behind, on the left.
  for (double cx : {110.0, 330.0}) {
    auto opening = [&](cairo_t* c) { ArchPath(c, cx, 70, 180, 420); };
    opening(cr);
    cairo_pattern_t* p = VerticalStops(110, 420, {pal::Hex(0x0A2E45), pal::Hex(0x0B2536)});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    opening(cr);
    cairo_clip(cr);
    sea::MarineSnow(cr, rng, 25, 110, 420, w, 0.4);
    for (int k = 0; k < 3; ++k)
      sea::Kelp(cr, rng, cx + rng.Uniform(-50, 50), 425, rng.Uniform(80, 200),
                pal::Mix(pal::kKelp, pal::kWaterDeep, 0.55), 0.9, 2.5);
    cairo_restore(cr);
    ArchRing(cr, seed + uint32_t(cx), cx, 180, 70, 88, stone);
  }
  StoneFloor(cr, seed + 2, 420, w, h, stone);
  // The light and the tablet for the captions.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  LightShaft(cr, 400, -10, 400, 330, 120, 300, pal::kLight, 0.16);
  LightShaft(cr, 400, -10, 400, 300, 70, 200, pal::kLight, 0.12);
  cairo_restore(cr);
  Glow(cr, 400, 222, 190, pal::kLight, 0.4);
  auto tablet = [&](cairo_t* c) { RoundedRect(c, 272, 186, 256, 64, 10); };
  TexturedShape(cr, tablet, RockColour(seed + 5, pal::Hex(0xF1E6C8), 30, 0.12, 186, 250), pal::kWhite, 0.5, 3);
  tablet(cr);
  BrassStroke(cr, 4, 186, 250);
  cairo_new_path(cr);
  for (double x : {284.0, 516.0}) Rivet(cr, x, 218, 3);

  // The earth statue's niche and ledge (statue x 612-708, bottom y 217).
  auto niche = [&](cairo_t* c) { ArchPath(c, 660, 60, 60, 219); };
  niche(cr);
  cairo_pattern_t* np = VerticalStops(0, 219, {pal::Hex(0x0B2A3A), pal::Hex(0x123847)});
  cairo_set_source(cr, np);
  cairo_fill(cr);
  cairo_pattern_destroy(np);
  Glow(cr, 660, 150, 80, pal::kSeaGrass, 0.35);
  ArchRing(cr, seed + 40, 660, 60, 60, 76, stone);
  auto ledge = [&](cairo_t* c) { cairo_rectangle(c, 588, 216, 144, 16); };
  TexturedShape(cr, ledge, RockColour(seed + 41, Lighter(stone, 0.15), 12, 0.4, 216, 232), pal::kLight, 0.5, 3);
  ledge(cr);
  pal::Set(cr, pal::kInk, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The fire statue's plinth (statue bottom y 387, at x 700 or 750).
  Glow(cr, 720, 300, 120, pal::kCombo, 0.25);
  auto plinthTop = [&](cairo_t* c) { cairo_rectangle(c, 596, 384, 210, 22); };
  auto plinthBody = [&](cairo_t* c) { cairo_rectangle(c, 612, 404, 194, 70); };
  TexturedShape(cr, plinthBody, Masonry(seed + 50, Lighter(stone, 0.05), 35, 404), pal::kLight, 0.3, 2);
  TexturedShape(cr, plinthTop, RockColour(seed + 51, Lighter(stone, 0.2), 14, 0.4, 384, 406), pal::kLight, 0.55, 3);
  plinthTop(cr);
  plinthBody(cr);
  pal::Set(cr, pal::kInk, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Treasure glinting on the floor between the openings.
  for (int i = 0; i < 26; ++i) {
    double x = rng.Uniform(230, 560), y = rng.Uniform(440, 520);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, rng.Uniform(4, 7), 0, kTau);
    cairo_restore(cr);
    cairo_pattern_t* g = VerticalStops(y - 4, y + 4, {Lighter(pal::kGold, 0.5), pal::kGoldDeep});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    pal::Set(cr, pal::kInk, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 4; ++i) Pearl(cr, rng.Uniform(250, 540), rng.Uniform(445, 515), rng.Uniform(4, 6));
  Caustics(cr, seed + 9, 0.05, 100, 620);
  Vignette(cr, 0.45);
}

// ---------------------------------------------------------------------------
// Level-select maps: the sea floor from above. The fourteen shells sit at
// fixed places along a winding trail; the hover texts go on the panel at
// x 480-770, y 158-470.

struct MapLook {
  Rgb sandA, sandB;   // sand tones
  Rgb rock;           // boulders
  Rgb plantA, plantB; // weed and coral patches
  Rgb trail;          // the trail's sand
  Rgb glow;           // vents (fire) or nothing
  double glowAlpha;
  Rgb panel;          // the text panel's glass
};

const double kShells[14][2] = {{30, 472},  {104, 426}, {40, 379},  {104, 353}, {168, 307},
                               {232, 256}, {310, 290}, {369, 216}, {400, 152}, {464, 119},
                               {541, 95},  {605, 46},  {670, 83},  {740, 37}};

struct Pt {
  double x, y;
};

// A smooth curve through the points (Catmull-Rom), sampled.
std::vector<Pt> Trail() {
  std::vector<Pt> ctrl;
  ctrl.push_back({-30, 520});
  for (const auto& s : kShells) ctrl.push_back({s[0], s[1]});
  ctrl.push_back({830, 10});
  std::vector<Pt> out;
  for (size_t i = 1; i + 2 < ctrl.size(); ++i) {
    Pt p0 = ctrl[i - 1], p1 = ctrl[i], p2 = ctrl[i + 1], p3 = ctrl[i + 2];
    for (int k = 0; k < 16; ++k) {
      double t = k / 16.0, t2 = t * t, t3 = t2 * t;
      auto cm = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
      };
      out.push_back({cm(p0.x, p1.x, p2.x, p3.x), cm(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(ctrl[ctrl.size() - 2]);
  return out;
}

void TrailPath(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_new_path(cr);
  for (size_t i = 0; i < pts.size(); ++i)
    (i == 0 ? cairo_move_to : cairo_line_to)(cr, pts[i].x, pts[i].y);
}

// A top-down rock: a lumpy outline, lit from the upper left, with a cast
// shadow to the lower right.
void TopRock(cairo_t* cr, uint32_t seed, double x, double y, double r, Rgb c) {
  auto path = [&](cairo_t* cc, double dx, double dy) {
    cairo_new_path(cc);
    for (int i = 0; i < 28; ++i) {
      double a = kTau * i / 28;
      double rr = r * (1 + (Noise(seed, std::cos(a) * 1.6 + 5, std::sin(a) * 1.6 + 5) - 0.5) * 0.45);
      cairo_line_to(cc, x + dx + std::cos(a) * rr, y + dy + std::sin(a) * rr * 0.85);
    }
    cairo_close_path(cc);
  };
  path(cr, r * 0.25, r * 0.3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  TexturedShape(
      cr, [&](cairo_t* cc) { path(cc, 0, 0); },
      [&](double px, double py) {
        double lx = (px - x) / r, ly = (py - y) / r;
        double lit = Clamp01(0.85 - 0.5 * (lx + ly) * 0.6 - 0.25 * (lx * lx + ly * ly));
        double n = 0.85 + 0.3 * Fbm(seed + 1, px / 9, py / 9, 3);
        double k = (0.55 + 0.65 * lit) * n;
        return Rgb{c.r * k, c.g * k, c.b * k};
      },
      pal::kLight, 0, 0);
  path(cr, 0, 0);
  pal::Set(cr, pal::kInk, 0.55);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A patch of weed or coral seen from above: a cluster of small round fronds.
void Patch(cairo_t* cr, Rng& rng, double x, double y, double r, Rgb a, Rgb b) {
  int n = int(r * 0.9);
  for (int i = 0; i < n; ++i) {
    double ang = rng.Uniform(0, kTau), d = r * std::sqrt(rng.Uniform(0, 1));
    double px = x + std::cos(ang) * d, py = y + std::sin(ang) * d * 0.85, pr = rng.Uniform(2.5, 6);
    Rgb c = pal::Mix(a, b, rng.Uniform(0, 1));
    cairo_arc(cr, px + 1.5, py + 2, pr, 0, kTau);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    cairo_arc(cr, px, py, pr, 0, kTau);
    cairo_pattern_t* g = cairo_pattern_create_radial(px - pr * 0.3, py - pr * 0.3, 0, px, py, pr);
    Rgb l = Lighter(c, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

double DistanceToTrail(const std::vector<Pt>& trail, double x, double y) {
  double best = 1e9;
  for (const Pt& p : trail) best = std::min(best, std::hypot(p.x - x, p.y - y));
  return best;
}

bool InTextPanel(double x, double y, double margin) {
  return x > 466 - margin && x < 784 + margin && y > 146 - margin && y < 480 + margin;
}

void LevelMap(cairo_t* cr, int w, int h, const MapLook& L, const std::string& name) {
  const uint32_t seed = Seed(name);
  Rng rng(name);
  const std::vector<Pt> trail = Trail();
  // Sand, mottled and rippled.
  EachPixel(cr, [&](int x, int y, double& r, double& g, double& b, double& a) {
    double n = Fbm(seed, x / 140.0, y / 140.0, 4);
    double ripple = 0.5 + 0.5 * std::sin((x * 0.6 + y) / 7.0 + 6 * Fbm(seed + 1, x / 90.0, y / 90.0, 3));
    double fine = Noise(seed + 2, x / 2.0, y / 2.0);
    Rgb c = pal::Mix(L.sandA, L.sandB, Smooth((n - 0.35) * 3));
    double k = 0.92 + 0.08 * ripple + 0.06 * (fine - 0.5);
    r = c.r * k;
    g = c.g * k;
    b = c.b * k;
    a = 1;
  });
  // Trail: a broad band of pale sand with darker edges and stepping stones.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  TrailPath(cr, trail);
  pal::Set(cr, Darker(L.sandB, 0.35), 0.55);
  cairo_set_line_width(cr, 40);
  cairo_stroke_preserve(cr);
  pal::Set(cr, L.trail, 0.95);
  cairo_set_line_width(cr, 30);
  cairo_stroke_preserve(cr);
  pal::Set(cr, Lighter(L.trail, 0.3), 0.5);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Pebbles along the trail's edges.
  for (size_t i = 0; i < trail.size(); i += 3) {
    size_t j = std::min(trail.size() - 1, i + 1);
    double dx = trail[j].x - trail[i].x, dy = trail[j].y - trail[i].y, d = std::hypot(dx, dy);
    if (d <= 0) continue;
    for (int side : {-1, 1}) {
      double px = trail[i].x - dy / d * 21 * side, py = trail[i].y + dx / d * 21 * side;
      cairo_arc(cr, px, py, rng.Uniform(1.5, 3.2), 0, kTau);
      pal::Set(cr, pal::Mix(L.rock, pal::kSandLight, rng.Uniform(0.2, 0.6)));
      cairo_fill(cr);
    }
  }
  // Scenery off the trail and away from the text panel: rocks and patches.
  for (int i = 0, placed = 0; i < 400 && placed < 70; ++i) {
    double x = rng.Uniform(-20, w + 20), y = rng.Uniform(-20, h + 20);
    double r = rng.Uniform(8, 34);
    if (DistanceToTrail(trail, x, y) < r + 30 || InTextPanel(x, y, r)) continue;
    if (x < 230 && y > 490) continue; // under the menu button
    if (x > 570 && y > 490) continue; // under the chapter button
    ++placed;
    if (rng.Int(0, 2) == 0)
      TopRock(cr, seed + uint32_t(i), x, y, r, L.rock);
    else
      Patch(cr, rng, x, y, r, L.plantA, L.plantB);
  }
  if (L.glowAlpha > 0)
    for (int i = 0, placed = 0; i < 100 && placed < 6; ++i) {
      double x = rng.Uniform(0, w), y = rng.Uniform(0, h);
      if (DistanceToTrail(trail, x, y) < 50 || InTextPanel(x, y, 30)) continue;
      ++placed;
      Glow(cr, x, y, rng.Uniform(30, 50), L.glow, L.glowAlpha);
      TopRock(cr, seed + 900 + uint32_t(i), x, y, 9, Darker(L.rock, 0.3));
      Glow(cr, x, y, 10, pal::kGold, L.glowAlpha);
    }
  // A flat stone pad under each shell.
  for (const auto& s : kShells) {
    double x = s[0], y = s[1] + 8;
    cairo_save(cr);
    cairo_translate(cr, x + 3, y + 4);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, 31, 0, kTau);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    auto pad = [&](cairo_t* c) {
      cairo_save(c);
      cairo_translate(c, x, y);
      cairo_scale(c, 1, 0.62);
      cairo_arc(c, 0, 0, 30, 0, kTau);
      cairo_restore(c);
    };
    TexturedShape(cr, pad, RockColour(seed + uint32_t(x), Lighter(L.rock, 0.25), 8, 0.35, y - 19, y + 19),
                  pal::kLight, 0.45, 3);
    pad(cr);
    pal::Set(cr, pal::kInk, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Light from above, dappled.
  EachPixel(cr, [&](int x, int y, double& r, double& g, double& b, double&) {
    double n = Noise(seed + 7, x / 40.0, y / 40.0) + 0.5 * Noise(seed + 8, x / 20.0, y / 20.0);
    double web = std::pow(Clamp01(1 - std::abs(n / 1.5 - 0.5) * 2), 12) * 0.07;
    double nx = (x - w / 2.0) / (w / 2.0), ny = (y - h / 2.0) / (h / 2.0);
    double v = 1 - 0.35 * Smooth((nx * nx + ny * ny - 0.4) / 1.4);
    r = (r + web) * v;
    g = (g + web) * v;
    b = (b + web * 0.9) * v;
  });

  // The text panel.
  RoundedRect(cr, 466, 146, 318, 334, 22);
  PlateLook look;
  look.rim = 5;
  look.faceAlpha = 0.82;
  look.faceTop = L.panel;
  look.faceBottom = Darker(L.panel, 0.5);
  Plate(cr, look);
}

MapLook FireMap() {
  return {pal::Hex(0xD9A46B), pal::Hex(0xB8754A), pal::Hex(0x5A3A34), pal::kCoral,
          pal::kCoralDeep, pal::Hex(0xF2D3A0), pal::kCombo, 0.55, pal::Hex(0x5A2A24)};
}
MapLook EarthMap() {
  return {pal::Hex(0xB9A56E), pal::Hex(0x8A7A4A), pal::Hex(0x5E6650), pal::kSeaGrass,
          pal::kKelpDark, pal::Hex(0xE6DAB0), pal::kSeaGrass, 0.0, pal::Hex(0x2E4A2A)};
}
MapLook DeepMap() {
  return {pal::Hex(0x8FB5C0), pal::Hex(0x5F8796), pal::Hex(0x465A66), pal::kPurple,
          pal::kPanelEdge, pal::Hex(0xD4E6E6), pal::kAir, 0.35, pal::Hex(0x173A5C)};
}

} // namespace

FORGE_FAMILY(rooms) {
  forge::Picture("FONs/room.jpg", Pack::Another, 800, 600, ChapterRoom);
  forge::Picture("FONs/room_trofeev2.jpg", Pack::Another, 800, 600, TrophiesRoom);
  forge::Picture("FONs/fon_sea.jpg", Pack::Another, 800, 600,
                 [](cairo_t* cr, int w, int h) { LevelMap(cr, w, h, FireMap(), "FONs/fon_sea.jpg"); });
  forge::Picture("FONs/fon_sea2.jpg", Pack::Another, 800, 600,
                 [](cairo_t* cr, int w, int h) { LevelMap(cr, w, h, EarthMap(), "FONs/fon_sea2.jpg"); });
  forge::Picture("FONs/fon_sea4.jpg", Pack::Another, 800, 600,
                 [](cairo_t* cr, int w, int h) { LevelMap(cr, w, h, DeepMap(), "FONs/fon_sea4.jpg"); });
}
