// Drawing helpers shared by the decoration, idol and puzzle families: smooth
// outlines, shaded rock, kelp ribbons, coral lumps and a grain pass. Everything
// is drawn in the one palette and the one outlined hand of palette.h.
#pragma once

#include "tools/forge/forge.h"
#include "tools/forge/palette.h"

#include <cairo.h>

#include <functional>
#include <vector>

namespace forge::decor {

using pal::Rgb;

struct Pt {
  double x, y;
};
using Poly = std::vector<Pt>;
// An outer contour followed by holes; filled with the even-odd rule.
using Shape = std::vector<Poly>;

constexpr double kPi = 3.14159265358979323846;

inline Pt Lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
inline Rgb Darker(Rgb c, double t) { return pal::Mix(c, pal::kInk, t); }
inline Rgb Lighter(Rgb c, double t) { return pal::Mix(c, pal::kLight, t); }
// Colours seen through water: pushed toward the deep water tone.
inline Rgb Watery(Rgb c, double t) { return pal::Mix(c, pal::kWaterDeep, t); }

// Closed and open curves through the points (Catmull-Rom as Beziers).
void SmoothClosed(cairo_t* cr, const Poly& p);
// `connect` continues the current path with a line instead of starting anew.
void SmoothOpen(cairo_t* cr, const Poly& p, bool connect = false);
void ShapePath(cairo_t* cr, const Shape& s);

// A lumpy closed outline around (cx, cy) with radii rx, ry; `rough` 0..0.4;
// points below `floorY` are pressed flat onto it (rocks resting on sand).
Poly Blob(Rng& rng, double cx, double cy, double rx, double ry, int n, double rough,
          double floorY = 1e9);
// Bounding box of a polygon.
void Bounds(const Poly& p, double* x0, double* y0, double* x1, double* y1);
// Scales and moves every contour so the first one spans (x0, y0)-(x1, y1).
void FitShape(Shape* s, double x0, double y0, double x1, double y1);
// A column from a spine: half widths sampled top to bottom with jagged sides.
Poly Column(Rng& rng, double cx, double top, double bottom, std::function<double(double)> halfw,
            double jag, double lean);

struct RockLook {
  Rgb light, mid, dark;
  double moss = 0.0;    // 0..1: green cap on the upper faces
  double strata = 0.5;  // 0..1: banding
  double cracks = 0.5;  // 0..1
};
RockLook RockColours(Rng& rng, int variant);

// Fills, shades and outlines a rock shape.
void ShadeRock(cairo_t* cr, const Shape& s, const RockLook& look, Rng& rng);

// Points on the contour whose outward normal points up (for moss, corals).
std::vector<Pt> TopPoints(const Poly& p, double minUp, double spacing);

// Small life on rocks.
void Tuft(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb c);
void CoralLump(cairo_t* cr, Rng& rng, double x, double y, double r, Rgb c);
// A small branching coral growing up from (x, y).
void CoralSprig(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb c);
void SeaStar(cairo_t* cr, Rng& rng, double x, double y, double r, double angle, Rgb c);
void Barnacle(cairo_t* cr, double x, double y, double r);
void Shell(cairo_t* cr, double x, double y, double r, double angle, Rgb c);

// A tapered ribbon along a spine (kelp blades, grass, branches): width(t) is
// the full width at t in 0..1 from the foot to the tip.
Poly RibbonOutline(const Poly& spine, const std::function<double(double)>& width);
void Ribbon(cairo_t* cr, const Poly& spine, const std::function<double(double)>& width, Rgb light,
            Rgb dark, double outline = pal::kOutline, bool midrib = false);
// A smooth open spine from the foot (x, y) growing along `angle` (radians,
// -pi/2 straight up) with a gentle random curl.
Poly Spine(Rng& rng, double x, double y, double length, double angle, double curl, int n = 12);

// Draws `draw` on an unbounded recording, then replays it scaled (at most
// `maxScale`) and centred so its ink sits inside the picture with its bottom
// `bottom` pixels above the lower edge: plants keep their foot on the edge
// whatever their random growth did.
void FitDraw(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& draw, double margin = 3,
             double bottom = 0, double maxScale = 1.1);

// Fine light mottling on every drawn pixel, so flat fills read as material.
void Grain(cairo_t* cr, Rng& rng, double strength, double cell = 5.0);

// Strokes the current path in ink and clears it.
void Outline(cairo_t* cr, double w = pal::kOutline);
// Linear gradient from (x0, y0) in c0 to (x1, y1) in c1, set as the source.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c0, Rgb c1,
               double a0 = 1.0, double a1 = 1.0);
void SetRadial(cairo_t* cr, double cx, double cy, double r, Rgb c0, Rgb c1, double a0 = 1.0,
               double a1 = 1.0);

}  // namespace forge::decor
