// Painting helpers of the scenery and interface families: noise, gradients,
// the brass-and-glass plates of the interface, pearls, bubbles, light rays and
// outlined lettering. Everything in the palette of palette.h.
#pragma once

#include "tools/forge/forge.h"
#include "tools/forge/palette.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace forge::paint {

using pal::Rgb;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2 * kPi;

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double Smooth(double t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}
inline Rgb Lighter(Rgb c, double t) { return pal::Mix(c, pal::kLight, t); }
inline Rgb Darker(Rgb c, double t) { return pal::Mix(c, pal::kInk, t); }

// Smooth value noise in 0..1 from an integer seed; Periodic repeats every
// `period` units in x (for strips that tile left to right).
double Noise(uint32_t seed, double x, double y);
double Fbm(uint32_t seed, double x, double y, int octaves);
double PeriodicNoise(uint32_t seed, double x, double y, int period);
double PeriodicFbm(uint32_t seed, double x, double y, int period, int octaves);
uint32_t Seed(const std::string& text);

// Runs f on every pixel of the target surface as straight (un-premultiplied)
// RGBA in 0..1, for texture passes after the vector drawing.
using PixelFn = std::function<void(int x, int y, double& r, double& g, double& b, double& a)>;
void EachPixel(cairo_t* cr, const PixelFn& f);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A vertical gradient with evenly spaced stops.
cairo_pattern_t* VerticalStops(double y0, double y1, std::initializer_list<Rgb> stops, double alpha = 1);
// A soft round glow: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// The interface's plate: brass rim, dark sea-glass face, a soft highlight. The
// current path is the plate's outline; it is consumed.
struct PlateLook {
  double rim = 6;          // brass rim width
  double faceAlpha = 0.92; // the glass face's opacity
  Rgb faceTop = pal::Hex(0x1D5C78);
  Rgb faceBottom = pal::Hex(0x0A2742);
};
void Plate(cairo_t* cr, const PlateLook& look = {});
// A brass stroke along the current path (kept), lit from above.
void BrassStroke(cairo_t* cr, double width, double y0, double y1);
// Brass rivet / stud.
void Rivet(cairo_t* cr, double x, double y, double r);

// A pearl, a bubble (drawn solid, for pictures, not additive), an open scallop
// with a pearl.
void Pearl(cairo_t* cr, double cx, double cy, double r);
void Bubble(cairo_t* cr, double cx, double cy, double r, double alpha = 1);
void ShellWithPearl(cairo_t* cr, double cx, double cy, double size);

// Lettering with a thick ink outline and a gradient fill, centred on cx.
struct Lettering {
  const char* font;
  double size;
  Rgb top = pal::kGold;
  Rgb bottom = pal::kGoldDeep;
  double outline = 4;
  double shadow = 3; // drop shadow offset
};
void Letters(cairo_t* cr, const Lettering& l, const std::string& s, double cx, double baseline);

// A soft light shaft from the top edge: apex (x, y0), widening downward to
// `width` at y1, fading with depth.
void LightShaft(cairo_t* cr, double x, double y0, double x1, double y1, double width0,
                double width1, Rgb c, double alpha);

} // namespace forge::paint

namespace forge::paint {

// Fills a shape with a per-pixel colour (for rock and coral textures): `path`
// adds the outline to the current path; `colour` gives straight RGB for a
// pixel. With rimWidth > 0 the shape's upper edge gets a band of `rim` at
// `rimAlpha`, as if lit from above.
using ColourFn = std::function<Rgb(double x, double y)>;
void TexturedShape(cairo_t* cr, const std::function<void(cairo_t*)>& path, const ColourFn& colour,
                   Rgb rim = pal::kLight, double rimAlpha = 0, double rimWidth = 0);

// Rock: bumpy, lit from above, tone varying with fBm noise.
ColourFn RockColour(uint32_t seed, Rgb base, double scale, double contrast, double y0, double y1);

} // namespace forge::paint
