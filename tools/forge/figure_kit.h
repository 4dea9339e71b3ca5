// Drawing kit for the living figures (diver, creatures, pickups): smooth
// outlines from a few control points, warps that bend a body or turn it in
// depth, the house outline and shading, eyes, and animation sheets.
#pragma once

#include "palette.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <vector>

namespace forge::kit {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

struct P {
  double x, y;
};
using Poly = std::vector<P>;
using Warp = std::function<P(P)>;

inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, double s) { return {a.x * s, a.y * s}; }
inline P Lerp(P a, P b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
inline P Rot(P p, double a) { return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)}; }
inline P RotAbout(P p, P c, double a) { return c + Rot(p - c, a); }
inline double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double Smoothstep(double t) {
  t = Clamp(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Catmull-Rom curves through the control points, sampled finely enough that
// the polygon reads as a curve at sprite sizes.
Poly SmoothClosed(const Poly& ctrl, int per_segment = 8);
Poly SmoothOpen(const Poly& ctrl, int per_segment = 8);
Poly Ellipse(P c, double rx, double ry, int n = 40);
Poly Apply(const Poly& poly, const Warp& warp);
Poly Translate(const Poly& poly, P d);
Poly Scale(const Poly& poly, P origin, double sx, double sy);
Poly Rotate(const Poly& poly, P origin, double angle);

// A tapered band around a centre line: half width hw(u) at u = 0..1 along it,
// with rounded ends. Good for tails, tentacles, limbs and hoses.
Poly Ribbon(const Poly& centre, const std::function<double(double)>& hw);

// Starts a new path along the polygon.
void Path(cairo_t* cr, const Poly& poly, bool closed = true);

// Shading: a vertical three-stop gradient (lit top, base, shaded bottom).
cairo_pattern_t* Vertical(double y0, double y1, pal::Rgb top, pal::Rgb mid, pal::Rgb bottom, double alpha = 1.0);
pal::Rgb Lighter(pal::Rgb c, double t);
pal::Rgb Darker(pal::Rgb c, double t);
// Fills the current path with the pattern (taking ownership of it), keeps the path.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern);
// Fills the current path with a lit-from-above gradient over y0..y1, keeps the path.
void FillShaded(cairo_t* cr, pal::Rgb base, double y0, double y1, double alpha = 1.0);
// The house outline: ink, round joins; clears the path.
void Ink(cairo_t* cr, double width = pal::kOutline, double alpha = 1.0);
// A soft white gloss blob (clipped by the caller if needed).
void Gloss(cairo_t* cr, P c, double rx, double ry, double alpha = 0.55);
// A soft round glow of light, for things that should catch the eye.
void Glow(cairo_t* cr, P c, double r, pal::Rgb colour, double alpha);

// An outlined eye: white, iris, pupil, highlight. look is the pupil's offset
// as a fraction of the free room; lid 0 open .. 1 shut (a closed eye is an
// arc). angry tilts a brow line over it (positive: frowning toward -x).
struct EyeStyle {
  pal::Rgb iris = pal::Hex(0x2B4A6F);
  double iris_ratio = 0.62;  // iris radius / eye radius
  double pupil_ratio = 0.55; // pupil radius / iris radius
  double ink = 1.4;
  double angry = 0.0;
  bool white = true;
  pal::Rgb lid_colour = pal::Hex(0x7A5A8A); // skin over a half-shut eye
};
void Eye(cairo_t* cr, P c, double r, P look, double lid, const EyeStyle& style = {});

// Translucent fin: colour fading toward its outer edge, thin rays, soft ink.
void Fin(cairo_t* cr, const Poly& outline, P base, pal::Rgb colour, double alpha = 0.85, double ink = 1.4);

// Animation sheets: frame i at start + i * frame width, wrapping to x 0 one
// frame height lower when it would pass the sheet's right edge.
struct Sheet {
  int frames;
  int fw, fh;
  int width;
  int sx = 0, sy = 0;
};
P CellOrigin(const Sheet& s, int frame);
int SheetHeight(const Sheet& s);
// Draws every frame in its own cell, clipped to it, with the cell's top-left
// corner as the origin.
void DrawFrames(cairo_t* cr, const Sheet& s, const std::function<void(cairo_t*, int)>& frame);

// The largest scale (up to max_scale) at which every one of count drawings,
// made about the origin, fits a fw x fh cell whose hot spot is at hot, with a
// clear margin of transparent pixels all round.
double FitScale(int fw, int fh, P hot, int count, const std::function<void(cairo_t*, int)>& draw,
                double margin = 1.5, double max_scale = 1.0);

// The box (x0, y0, x1, y1) that a drawing made about the origin covers,
// measured on a probe surface of w x h pixels centred on the origin.
struct Box {
  double x0, y0, x1, y1;
};
Box Extents(int w, int h, const std::function<void(cairo_t*)>& draw);
// Draws so that what draw covers is centred in a w x h picture and fills it
// up to a margin (never beyond max_scale).
void Portrait(cairo_t* cr, int w, int h, double margin, double max_scale, const std::function<void(cairo_t*)>& draw);

} // namespace forge::kit
