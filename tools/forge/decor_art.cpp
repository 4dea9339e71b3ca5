/*
 * Builds undersea scenery as point lists and paints it with cairo. Blob, Column and Spine make
 * random outlines or centre lines, the Smooth functions turn them into curved paths, and
 * ShadeRock, Ribbon and the small ornaments fill and ink those paths. The current path, source,
 * fill rule and line style live in the shared cairo context, so the order of calls matters: a fill
 * that precedes an outline must preserve the path. Random values come in sequence from the
 * caller's Rng, so adding or dropping a draw changes everything drawn later. The y axis points
 * down; FitDraw scales a finished drawing into its frame and Grain works on the pixels.
 */
#include "tools/forge/decor_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace forge::decor {

// Passes through every point as a Catmull-Rom spline written as Bezier pieces: each control point
// lies a sixth of the chord between the two neighbours away. With a (0, 0), b (6, 0), c (12, 6)
// the first control point is (8, 1). It adds to the current path without clearing it, so several
// contours can be filled together.
void SmoothClosed(cairo_t* cr, const Poly& p) {
  const size_t n = p.size();
  if (n < 3) return;
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting keeps the unsigned index from wrapping at i = 0.
    const Pt& a = p[(i + n - 1) % n];
    const Pt& b = p[i];
    const Pt& c = p[(i + 1) % n];
    const Pt& d = p[(i + 2) % n];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
  cairo_close_path(cr);
}

namespace {

// The open curve through p on from its first point, which must be the current point.
void OpenCurves(cairo_t* cr, const Poly& p) {
  const size_t n = p.size();
  // At either end the missing neighbour is replaced by the end point itself. Writing i + 1 < n
  // rather than i < n - 1 also keeps an empty list from looping.
  for (size_t i = 0; i + 1 < n; ++i) {
    const Pt& a = p[i == 0 ? 0 : i - 1];
    const Pt& b = p[i];
    const Pt& c = p[i + 1];
    const Pt& d = p[i + 2 < n ? i + 2 : n - 1];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
}

}  // namespace

// With connect a straight line joins the curve to the path in progress; without it a separate
// subpath begins. Fewer than two points add nothing, not even the move.
void SmoothOpen(cairo_t* cr, const Poly& p, bool connect) {
  const size_t n = p.size();
  if (n < 2) return;
  if (connect) cairo_line_to(cr, p[0].x, p[0].y); else cairo_move_to(cr, p[0].x, p[0].y);
  OpenCurves(cr, p);
}

// Under the even-odd rule a contour inside another becomes a hole whichever way it runs. The rule
// stays set on the context afterwards, so callers that need winding must restore it.
void ShapePath(cairo_t* cr, const Shape& s) {
  for (const Poly& p : s) SmoothClosed(cr, p);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

// The radius is 1 plus four sine waves with 2 to 5 lobes and falling strength, plus a small jitter
// per point. One lobe is left out because it would mostly shift the blob sideways. The waves can
// add up to about 2.08 x rough, so rough should stay well under 0.48 to keep the radius positive.
Poly Blob(Rng& rng, double cx, double cy, double rx, double ry, int n, double rough,
          double floorY) {
  double ph[4], amp[4];
  for (int k = 0; k < 4; ++k) {
    ph[k] = rng.Uniform(0, 2 * kPi);
    amp[k] = rng.Uniform(0.3f, 1.0f) * rough / (k + 1);
  }
  Poly p;
  for (int i = 0; i < n; ++i) {
    double t = 2 * kPi * i / n;
    double r = 1.0;
    for (int k = 0; k < 4; ++k) r += amp[k] * std::sin((k + 2) * t + ph[k]);
    r *= 1.0 + rng.Uniform(-0.5f, 0.5f) * rough * 0.35;
    Pt q{cx + std::cos(t) * rx * r, cy + std::sin(t) * ry * r};
    // Flattens what hangs below the floor to 8 percent instead of cutting it: with the floor at
    // 100, a point at 150 ends at 104.
    if (q.y > floorY) q.y = floorY + (q.y - floorY) * 0.08;
    p.push_back(q);
  }
  return p;
}

// Covers the points only; the smoothed curve may bulge a little past them. An empty polygon leaves
// the minimum at 1e18 and the maximum at -1e18.
void Bounds(const Poly& p, double* x0, double* y0, double* x1, double* y1) {
  *x0 = *y0 = 1e18;
  *x1 = *y1 = -1e18;
  for (const Pt& q : p) {
    *x0 = std::min(*x0, q.x);
    *y0 = std::min(*y0, q.y);
    *x1 = std::max(*x1, q.x);
    *y1 = std::max(*y1, q.y);
  }
}

// Scales by the bounds of the first contour and applies the same mapping to the rest, so holes
// keep their place in the outline. Fitting 0..50 to 100..200 doubles x, and 25 goes to 150.
void FitShape(Shape* s, double x0, double y0, double x1, double y1) {
  if (s->empty()) return;
  double a0, b0, a1, b1;
  Bounds((*s)[0], &a0, &b0, &a1, &b1);
  // The small floor avoids a division by zero for a contour without width or height.
  const double sx = (x1 - x0) / std::max(1e-6, a1 - a0);
  const double sy = (y1 - y0) / std::max(1e-6, b1 - b0);
  for (Poly& p : *s)
    for (Pt& q : p) q = {x0 + (q.x - a0) * sx, y0 + (q.y - b0) * sy};
}

// Walks 15 rows from top to bottom, then joins the sides into one contour: up the left, over the
// crown, down the right, which is clockwise on screen. halfw receives 0 at the top and 1 at the
// bottom.
Poly Column(Rng& rng, double cx, double top, double bottom, std::function<double(double)> halfw,
            double jag, double lean) {
  const int n = 14;
  Poly left, right;
  double drift = 0;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;  // 0 top .. 1 bottom
    const double y = top + (bottom - top) * t;
    // The drift accumulates, so the axis wanders from row to row instead of jumping about a
    // straight line. The lean is full at the top and zero at the foot.
    drift += rng.Uniform(-1, 1) * jag * 0.3;
    const double c = cx + lean * (1 - t) + drift;
    const double w = halfw(t);
    left.push_back({c - w * (1 + rng.Uniform(-1, 1) * jag * 0.02), y});
    right.push_back({c + w * (1 + rng.Uniform(-1, 1) * jag * 0.02), y});
  }
  Poly p;
  for (int i = n; i >= 0; --i) p.push_back(left[i]);
  // A rounded crown between the two sides.
  const Pt l = left[0], r = right[0];
  // The crown rises above top by 12 and 10 percent of the upper width: 6 and 5 units for a width
  // of 50. A caller fitting a height must allow for that.
  p.push_back({(l.x * 2 + r.x) / 3, top - (r.x - l.x) * 0.12});
  p.push_back({(l.x + r.x * 2) / 3, top - (r.x - l.x) * 0.10});
  for (int i = 0; i <= n; ++i) p.push_back(right[i]);
  return p;
}

RockLook RockColours(Rng& rng, int variant) {
  RockLook k;
  Rgb tint, lit;
  // Variants repeat after four; a negative one with a remainder also lands in the default.
  switch (variant % 4) {
    case 0:  // slate
      tint = pal::kRock;
      lit = pal::Mix(pal::kRockLight, pal::kLight, 0.25);
      break;
    case 1:  // warm sandstone
      tint = pal::Mix(pal::kSandDark, pal::kRock, 0.4);
      lit = pal::Mix(pal::kSand, pal::kLight, 0.15);
      break;
    case 2:  // teal basalt
      tint = pal::Mix(pal::kRock, pal::kWaterMid, 0.45);
      lit = pal::Mix(pal::kRockLight, pal::kWaterTop, 0.35);
      break;
    default:  // violet granite
      tint = pal::Mix(pal::kRock, pal::kPurple, 0.3);
      lit = pal::Mix(pal::kRockLight, pal::kPurple, 0.2);
      break;
  }
  k.mid = tint;
  k.light = lit;
  // The dark tone derives from the chosen tint, so a new variant needs only tint and lit. The two
  // draws below happen for every variant, and moss keeps whatever RockLook starts with.
  k.dark = pal::Mix(tint, pal::kRockDark, 0.8);
  k.strata = rng.Uniform(0.3f, 0.8f);
  k.cracks = rng.Uniform(0.3f, 0.8f);
  return k;
}

// The stroke consumes the path, so fill first with cairo_fill_preserve. Ink colour, width, joins
// and caps stay set on the context.
void Outline(cairo_t* cr, double w) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c0, Rgb c1, double a0,
               double a1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, c0.r, c0.g, c0.b, a0);
  cairo_pattern_add_color_stop_rgba(g, 1, c1.r, c1.g, c1.b, a1);
  cairo_set_source(cr, g);
  // Drops only the local reference; the context holds its own as long as the pattern is its
  // source.
  cairo_pattern_destroy(g);
}

// Beyond r the outer colour simply continues, as cairo pads gradients by default, so r may be
// smaller than the shape.
void SetRadial(cairo_t* cr, double cx, double cy, double r, Rgb c0, Rgb c1, double a0, double a1) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c0.r, c0.g, c0.b, a0);
  cairo_pattern_add_color_stop_rgba(g, 1, c1.r, c1.g, c1.b, a1);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// The part of the (clipped) shape that the shape moved by (dx, dy) does not
// cover: a crescent along the faces that look against the move.
static void Crescent(cairo_t* cr, const Shape& s, double dx, double dy, double jitter, Rng& rng,
                     Rgb c, double a) {
  cairo_new_path(cr);
  // The huge rectangle turns the moved shape into a hole under the even-odd rule, so everything
  // outside the shape gets painted. Only the caller's clip limits this to a crescent; without one
  // the whole canvas would be covered.
  cairo_rectangle(cr, -10000, -10000, 20000, 20000);
  for (const Poly& p : s) {
    Poly q = p;
    for (Pt& v : q) {
      // Without jitter no random value is drawn, so those calls leave the sequence alone.
      const double j = jitter > 0 ? rng.Uniform(-1, 1) * jitter : 0;
      v = {v.x + dx, v.y + dy + j};
    }
    SmoothClosed(cr, q);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  pal::Set(cr, c, a);
  cairo_fill(cr);
}

// Paints in layers from the base gradient up to the sunlight, all clipped to the shape, and inks
// the contour last. Size and gradient come from the first contour; further ones act as holes.
void ShadeRock(cairo_t* cr, const Shape& s, const RockLook& look, Rng& rng) {
  if (s.empty()) return;
  double x0, y0, x1, y1;
  Bounds(s[0], &x0, &y0, &x1, &y1);
  const double w = x1 - x0, h = y1 - y0, size = std::min(w, h);
  const Rgb shadow = pal::Mix(look.dark, pal::kWaterDeep, 0.35);
  cairo_save(cr);
  cairo_new_path(cr);
  ShapePath(cr, s);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0 + w * 0.2, y0, x0 + w * 0.6, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, look.light.r, look.light.g, look.light.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, look.mid.r, look.mid.g, look.mid.b);
  cairo_pattern_add_color_stop_rgb(g, 1, shadow.r, shadow.g, shadow.b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  // The path has to survive this fill because the clip is made from it.
  cairo_fill_preserve(cr);
  cairo_clip(cr);

  // Strata: wavy bands along the rock.
  const int bands = int(3 + look.strata * 9);
  // The count grows with the strata value: 0.5 gives int(3 + 4.5) = 7 bands.
  for (int i = 0; i < bands; ++i) {
    const double by = y0 + h * rng.Uniform(0.1f, 1.0f);
    const double tilt = rng.Uniform(-0.25f, 0.25f) * h;
    const double amp = rng.Uniform(2, 8);
    const double ph = rng.Uniform(0, 6.28f);
    cairo_new_path(cr);
    for (int k = 0; k <= 24; ++k) {
      // Starts and ends 10 units outside the bounds so that the line ends fall beyond the clip.
      const double x = x0 - 10 + (w + 20) * k / 24.0;
      const double y = by + tilt * (k / 24.0 - 0.5) + amp * std::sin(k * 0.7 + ph);
      if (k == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    const bool dark = rng.Int(0, 2) != 0;
    pal::Set(cr, dark ? look.dark : look.light, 0.10 + 0.14 * look.strata);
    cairo_set_line_width(cr, rng.Uniform(2, 6) * std::max(1.0, size / 150));
    cairo_stroke(cr);
  }

  // Blotches: lichen and worn patches.
  const int blot = int(w * h / 2500) + 4;
  // One blotch for each 2500 square units plus four: a 200 x 100 rock gets 12.
  for (int i = 0; i < blot; ++i) {
    const double bx = rng.Uniform(x0, x1), by = rng.Uniform(y0, y1);
    const double r = rng.Uniform(3, 4 + size * 0.08f);
    cairo_new_path(cr);
    // The squash applies only while the arc is added. The path keeps its shape after the restore,
    // and the fill then runs with the normal matrix.
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_scale(cr, 1.0, rng.Uniform(0.5f, 0.9f));
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    const int kind = rng.Int(0, 5);
    Rgb c = kind < 2 ? look.dark : kind < 4 ? look.light : pal::Mix(look.mid, pal::kPurple, 0.5);
    pal::Set(cr, c, rng.Uniform(0.08f, 0.2f));
    cairo_fill(cr);
  }

  // Cracks, carved: a dark line with a light lip below it.
  const int cracks = int(look.cracks * (2 + w * h / 9000));
  // Cracks grow with the area: a value of 0.5 on a 200 x 90 rock gives 0.5 x (2 + 2) = 2.
  for (int i = 0; i < cracks; ++i) {
    double cx = rng.Uniform(x0 + w * 0.1f, x1 - w * 0.1f), cy = rng.Uniform(y0 + h * 0.15f, y1 - h * 0.1f);
    double a = rng.Uniform(0, 2 * kPi);
    Poly c{{cx, cy}};
    const int segs = rng.Int(3, 6);
    const double step = rng.Uniform(6, 10 + size * 0.06f);
    for (int k = 0; k < segs; ++k) {
      a += rng.Uniform(-0.8f, 0.8f);
      cx += std::cos(a) * step;
      cy += std::sin(a) * step;
      c.push_back({cx, cy});
    }
    // The light line goes first, 1.5 lower; the ink drawn over it leaves just the lip visible.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      cairo_move_to(cr, c[0].x, c[0].y + (pass == 0 ? 1.5 : 0));
      for (size_t k = 1; k < c.size(); ++k) cairo_line_to(cr, c[k].x, c[k].y + (pass == 0 ? 1.5 : 0));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      if (pass == 0) pal::Set(cr, look.light, 0.4); else pal::Set(cr, pal::kInk, 0.5);
      cairo_set_line_width(cr, pass == 0 ? 2.0 : 1.6);
      cairo_stroke(cr);
    }
  }

  // Lower right faces turn away from the light; upper left ones catch it.
  const double rim = std::max(1.5, size * 0.05);
  // Each side gets a wide band and then a narrower one over it, so the tone deepens towards the
  // edge. For a size of 100 the rim is 5 and the widest band comes from a move of (-12.5, -17.5).
  Crescent(cr, s, -rim * 2.5, -rim * 3.5, 0, rng, shadow, 0.35);
  Crescent(cr, s, -rim * 1.0, -rim * 1.4, 0, rng, pal::kInk, 0.3);
  Crescent(cr, s, rim * 1.2, rim * 1.8, 0, rng, look.light, 0.35);
  Crescent(cr, s, rim * 0.5, rim * 0.7, 0, rng, pal::kLight, 0.35);

  // Moss cap on the upper faces, with a ragged lower edge.
  if (look.moss > 0) {
    // Moving the shape straight down uncovers only its upper faces. Each layer is narrower than
    // the one under it, so the dark green remains as the lower fringe and the brightest sits on
    // top.
    const double mw = rim * 2.2 * look.moss + 2;
    Crescent(cr, s, 0, mw * 1.3, mw * 0.5, rng, pal::kKelpDark, 0.85);
    Crescent(cr, s, 0, mw * 0.9, mw * 0.4, rng, pal::kKelp, 0.95);
    Crescent(cr, s, 0, mw * 0.35, mw * 0.15, rng, pal::kSeaGrass, 0.9);
  }

  // Sunlight falling from the surface.
  SetLinear(cr, 0, y0, 0, y0 + h * 0.45, pal::kFoam, pal::kFoam, 0.18, 0.0);
  cairo_paint(cr);
  cairo_restore(cr);

  // The clip is gone by now, so the outer half of the ink line is drawn too. The path must be
  // built again because the clip used up the first one.
  cairo_new_path(cr);
  ShapePath(cr, s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, pal::kOutline * 1.25);
  cairo_stroke(cr);
  // Back to cairo's default rule, since ShapePath changed it after the restore.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Returns points spaced along the edges that face upward, for placing things on top of an outline.
// minUp is the least upward part of the unit outward normal: 1 accepts only level tops, 0 also
// vertical sides. It follows the straight edges, not the smoothed curve. spacing must be above
// zero, or the walk along an edge would not advance.
std::vector<Pt> TopPoints(const Poly& p, double minUp, double spacing) {
  std::vector<Pt> out;
  const size_t n = p.size();
  if (n < 3) return out;
  // Orientation decides which side of an edge is outside.
  double area = 0;
  for (size_t i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  const double sign = area > 0 ? 1 : -1;
  double carry = 0;
  for (size_t i = 0; i < n; ++i) {
    const Pt a = p[i], b = p[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len < 1e-6) continue;
    // Outward normal: for a clockwise (screen) contour (area > 0) it is (dy, -dx).
    const double ny = -dx / len * sign;
    if (-ny < minUp) {
      // An edge that faces elsewhere breaks the run, so the next upward edge begins with a point
      // at its start.
      carry = 0;
      continue;
    }
    for (double t = carry; t < len; t += spacing) out.push_back(Lerp(a, b, t / len));
    // Carries the unused distance across the corner: with spacing 10 an edge of 25 gets points at
    // 0, 10 and 20, and the next edge starts at 5.
    carry = std::fmod(carry + spacing - std::fmod(len, spacing), spacing);
  }
  return out;
}

void Tuft(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb c) {
  const int blades = rng.Int(3, 6);
  for (int i = 0; i < blades; ++i) {
    // -pi/2 is straight up with y pointing down; the blades fan out up to 0.9 radians to either
    // side.
    const double a = -kPi / 2 + rng.Uniform(-0.9f, 0.9f);
    const double len = size * rng.Uniform(0.6f, 1.2f);
    Poly sp = Spine(rng, x + rng.Uniform(-2, 2), y, len, a, 0.5, 6);
    const double bw = std::max(3.0, size * 0.28);
    Ribbon(cr, sp, [bw](double t) { return bw * (1 - t * 0.85); }, Lighter(c, 0.35), Darker(c, 0.15),
           1.0);
  }
}

void CoralLump(cairo_t* cr, Rng& rng, double x, double y, double r, Rgb c) {
  Poly p = Blob(rng, x, y, r, r * rng.Uniform(0.7f, 0.95f), 14, 0.22);
  cairo_new_path(cr);
  SmoothClosed(cr, p);
  SetRadial(cr, x - r * 0.35, y - r * 0.4, r * 1.4, Lighter(c, 0.35), Darker(c, 0.35));
  cairo_fill_preserve(cr);
  Outline(cr, std::max(1.2, std::min(pal::kOutline, r * 0.25)));
  cairo_new_path(cr);
  // Polyps.
  const int dots = int(r * r / 14) + 2;
  // The number follows the area: r = 14 gives 14 + 2 = 16 dots.
  for (int i = 0; i < dots; ++i) {
    // The square root spreads the dots evenly over the disc; a plain uniform distance would crowd
    // them at the centre.
    const double a = rng.Uniform(0, 2 * kPi), d = std::sqrt(rng.Uniform(0, 1)) * r * 0.75;
    const double px = x + std::cos(a) * d, py = y + std::sin(a) * d * 0.8;
    cairo_arc(cr, px, py, std::max(0.8, r * 0.09), 0, 2 * kPi);
    pal::Set(cr, Darker(c, 0.45), 0.6);
    cairo_fill(cr);
    cairo_arc(cr, px - 0.5, py - 0.6, std::max(0.5, r * 0.04), 0, 2 * kPi);
    pal::Set(cr, pal::kLight, 0.6);
    cairo_fill(cr);
  }
}

void CoralSprig(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb c) {
  struct Seg {
    Pt a, b;
    double w;
  };
  std::vector<Seg> segs;
  std::vector<Pt> tips;
  // Collects the branches before anything is drawn. A std::function is used because the lambda has
  // to call itself; depth 2 yields a stem, its branches and their twigs, and only the twigs end in
  // a tip.
  std::function<void(Pt, double, double, double, int)> grow = [&](Pt p, double a, double len, double w, int depth) {
    const Pt q{p.x + std::cos(a) * len, p.y + std::sin(a) * len};
    segs.push_back({p, q, w});
    if (depth == 0) {
      tips.push_back(q);
      return;
    }
    const int kids = rng.Int(2, 3);
    for (int k = 0; k < kids; ++k) {
      // Spreads the children evenly about the parent's direction: three get -0.6, 0 and 0.6
      // radians, two get -0.3 and 0.3. The next line bends each a quarter of the way back to
      // upright.
      const double na = a + (k - (kids - 1) / 2.0) * 0.6 + rng.Uniform(-0.2f, 0.2f);
      grow(q, na + (-kPi / 2 - na) * 0.25, len * rng.Uniform(0.6f, 0.8f), w * 0.75, depth - 1);
    }
  };
  grow({x, y}, -kPi / 2 + rng.Uniform(-0.3f, 0.3f), size * 0.4, std::max(2.5, size * 0.16), 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Whole passes over all segments, not segment by segment: otherwise the ink of a later branch
  // would cut across the colour of an earlier one at the joint.
  for (int pass = 0; pass < 3; ++pass)
    for (const Seg& s : segs) {
      cairo_new_path(cr);
      cairo_move_to(cr, s.a.x + (pass == 2 ? -s.w * 0.2 : 0), s.a.y);
      cairo_line_to(cr, s.b.x + (pass == 2 ? -s.w * 0.2 : 0), s.b.y);
      if (pass == 0) {
        pal::Set(cr, pal::kInk);
        cairo_set_line_width(cr, s.w + 2.4);
      } else if (pass == 1) {
        pal::Set(cr, c);
        cairo_set_line_width(cr, s.w);
      } else {
        pal::Set(cr, pal::kLight, 0.35);
        cairo_set_line_width(cr, s.w * 0.3);
      }
      cairo_stroke(cr);
    }
  for (const Pt& t : tips) {
    cairo_new_path(cr);
    cairo_arc(cr, t.x, t.y, std::max(1.2, size * 0.07), 0, 2 * kPi);
    pal::Set(cr, Lighter(c, 0.5));
    cairo_fill(cr);
  }
}

void SeaStar(cairo_t* cr, Rng& rng, double x, double y, double r, double angle, Rgb c) {
  cairo_new_path(cr);
  Poly p;
  for (int i = 0; i < 10; ++i) {
    const double a = angle + i * kPi / 5;
    // Even points are the arm tips, odd ones the notches at 0.42 r. The dots below use the angles
    // of the even points and so run along the arms.
    const double rr = (i % 2 == 0 ? r : r * 0.42) * (1 + rng.Uniform(-0.06f, 0.06f));
    p.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
  }
  SmoothClosed(cr, p);
  SetRadial(cr, x - r * 0.2, y - r * 0.3, r * 1.2, Lighter(c, 0.35), Darker(c, 0.2));
  cairo_fill_preserve(cr);
  Outline(cr, std::max(1.2, r * 0.12));
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = angle + i * 2 * kPi / 5;
    for (int k = 1; k <= 3; ++k) {
      cairo_arc(cr, x + std::cos(a) * r * 0.22 * k, y + std::sin(a) * r * 0.22 * k, r * 0.06, 0,
                2 * kPi);
      pal::Set(cr, pal::kLight, 0.75);
      cairo_fill(cr);
    }
  }
}

// y is the foot, not the middle: the body rises 1.2 r above it and the opening sits at 1.1 r.
void Barnacle(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - r, y);
  cairo_curve_to(cr, x - r, y - r * 0.9, x - r * 0.35, y - r * 1.2, x, y - r * 1.2);
  cairo_curve_to(cr, x + r * 0.35, y - r * 1.2, x + r, y - r * 0.9, x + r, y);
  cairo_close_path(cr);
  SetLinear(cr, x - r, y - r, x + r, y, pal::kPearl, pal::kRockLight);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y - r * 1.1);
  cairo_scale(cr, r * 0.45, r * 0.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  pal::Set(cr, pal::kInk, 0.8);
  cairo_fill(cr);
}

void Shell(cairo_t* cr, double x, double y, double r, double angle, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, r * 0.55);
  cairo_curve_to(cr, -r * 1.3, r * 0.1, -r * 0.9, -r, 0, -r);
  cairo_curve_to(cr, r * 0.9, -r, r * 1.3, r * 0.1, 0, r * 0.55);
  cairo_close_path(cr);
  // Set while the rotation is active, so the light side turns together with the shell.
  SetLinear(cr, 0, -r, 0, r, Lighter(c, 0.4), Darker(c, 0.15));
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  cairo_new_path(cr);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, 0, r * 0.5);
    // The ribs fan out from near the hinge, the outer ones shorter to follow the rounded rim: i =
    // 2 ends at (0.64 r, -0.61 r).
    cairo_line_to(cr, i * r * 0.32, -r * 0.85 + std::abs(i) * r * 0.12);
  }
  pal::Set(cr, Darker(c, 0.4), 0.6);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Returns 2n points, the left side from base to tip and then the right side from tip to base;
// Ribbon splits the list at n and depends on that order. width receives the share of the length
// covered, 0 to 1, and gives the full width, which is halved here.
Poly RibbonOutline(const Poly& spine, const std::function<double(double)>& width) {
  const size_t n = spine.size();
  Poly left, right;
  double total = 0;
  std::vector<double> acc(n, 0);
  for (size_t i = 1; i < n; ++i) {
    total += std::hypot(spine[i].x - spine[i - 1].x, spine[i].y - spine[i - 1].y);
    acc[i] = total;
  }
  for (size_t i = 0; i < n; ++i) {
    const Pt a = spine[i == 0 ? 0 : i - 1], b = spine[i + 1 < n ? i + 1 : n - 1];
    double dx = b.x - a.x, dy = b.y - a.y;
    // Coinciding neighbours would otherwise divide by zero; such a point gets no sideways offset.
    const double len = std::max(1e-6, std::hypot(dx, dy));
    dx /= len;
    dy /= len;
    const double hw = width(total > 0 ? acc[i] / total : 0) * 0.5;
    left.push_back({spine[i].x - dy * hw, spine[i].y + dx * hw});
    right.push_back({spine[i].x + dy * hw, spine[i].y - dx * hw});
  }
  Poly out = left;
  for (size_t i = n; i-- > 0;) out.push_back(right[i]);
  return out;
}

void Ribbon(cairo_t* cr, const Poly& spine, const std::function<double(double)>& width, Rgb light,
            Rgb dark, double outline, bool midrib) {
  if (spine.size() < 2) return;
  Poly o = RibbonOutline(spine, width);
  const size_t n = spine.size();
  // The open outline: left side up, round over the tip, right side down.
  Poly left(o.begin(), o.begin() + n), right(o.begin() + n, o.end());
  cairo_new_path(cr);
  SmoothOpen(cr, left);
  const Pt tipL = left.back(), tipR = right.front(), tip = spine.back();
  const Pt dir{tip.x - spine[n - 2].x, tip.y - spine[n - 2].y};
  // Both control points reach half the last spine step past the tip, which closes the end in a
  // rounded cap. The curve stops at tipR, exactly where OpenCurves expects the current point to
  // be.
  cairo_curve_to(cr, tipL.x + dir.x * 0.5, tipL.y + dir.y * 0.5, tipR.x + dir.x * 0.5,
                 tipR.y + dir.y * 0.5, tipR.x, tipR.y);
  OpenCurves(cr, right);
  cairo_close_path(cr);
  const Pt f = spine.front();
  const Pt l = left.front();
  // Runs across the base, from the left edge through the spine to its mirror point, and keeps that
  // direction for the whole ribbon even where it bends.
  SetLinear(cr, l.x, l.y, 2 * f.x - l.x, 2 * f.y - l.y, light, dark);
  cairo_fill_preserve(cr);
  if (outline > 0) Outline(cr, outline);
  // Clears the preserved path when no outline was stroked, so it does not mix with the midrib.
  cairo_new_path(cr);
  if (midrib) {
    SmoothOpen(cr, spine);
    pal::Set(cr, Darker(dark, 0.3), 0.55);
    cairo_set_line_width(cr, std::max(1.0, width(0.3) * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// The turning rate is itself a random walk, so the line bends gradually rather than zigzagging.
// The n - 1 equal steps add up to length, so n must be at least 2.
Poly Spine(Rng& rng, double x, double y, double length, double angle, double curl, int n) {
  Poly p{{x, y}};
  const double step = length / (n - 1);
  double a = angle, da = rng.Uniform(-1, 1) * curl / n;
  for (int i = 1; i < n; ++i) {
    da += rng.Uniform(-1, 1) * curl * 0.6 / n;
    a += da;
    x += std::cos(a) * step;
    y += std::sin(a) * step;
    p.push_back({x, y});
  }
  return p;
}

void FitDraw(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& draw, double margin,
             double bottom, double maxScale) {
  // An unbounded recording lets draw use any coordinates; its ink is measured first and then
  // replayed at the final scale. If nothing was drawn, cr stays untouched.
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rc = cairo_create(rec);
  draw(rc);
  cairo_destroy(rc);
  double x, y, iw, ih;
  cairo_recording_surface_ink_extents(rec, &x, &y, &iw, &ih);
  if (iw > 0 && ih > 0) {
    // Each axis fits on its own, but neither may squeeze the other below
    // three quarters, so shapes keep their look.
    double sx = std::min(maxScale, (w - 2 * margin) / iw);
    double sy = std::min(maxScale, (h - margin - bottom) / ih);
    // With room for 0.8 across and 2 down, sx stays 0.8 and sy drops to 0.8 / 0.75 = 1.07, so a
    // wide drawing is not stretched tall.
    sx = std::min(sx, sy / 0.75);
    sy = std::min(sy, sx / 0.75);
    cairo_save(cr);
    // Centres the ink horizontally and stands its lowest edge on h - bottom. The move precedes the
    // scale, so it is measured in target units.
    cairo_translate(cr, w / 2.0 - (x + iw / 2) * sx, h - bottom - (y + ih) * sy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(rec);
}

// Varies the brightness of pixels already drawn, ignoring clip and transform. It needs an image
// surface with 32-bit pixels and alpha in the top byte; other surfaces have no data and are left
// alone. The flush before and the mark after keep cairo in step with the direct writes.
void Grain(cairo_t* cr, Rng& rng, double strength, double cell) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  if (!data || w <= 0 || h <= 0) return;
  // Two octaves of value noise on coarse grids, bilinearly blended.
  auto grid = [&](double c, int* gw, int* gh) {
    *gw = int(w / c) + 2;
    *gh = int(h / c) + 2;
    // The two extra cells leave a right and lower neighbour for every sample: width 100 with cell
    // 8 gives 14 columns, and x = 99 reads columns 12 and 13.
    std::vector<float> g(size_t(*gw) * *gh);
    for (float& v : g) v = rng.Uniform(-1, 1);
    return g;
  };
  int gw1, gh1, gw2, gh2;
  const double c1 = cell, c2 = cell * 4;
  std::vector<float> g1 = grid(c1, &gw1, &gh1), g2 = grid(c2, &gw2, &gh2);
  auto sample = [](const std::vector<float>& g, int gw, double fx, double fy) {
    const int ix = int(fx), iy = int(fy);
    const double tx = fx - ix, ty = fy - iy;
    const double a = g[iy * gw + ix], b = g[iy * gw + ix + 1];
    const double c = g[(iy + 1) * gw + ix], d = g[(iy + 1) * gw + ix + 1];
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
  };
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 0) continue;
      // The weights add up to 1, so n stays within -1..1 and the factor within 1 - strength..1 +
      // strength.
      const double n = 0.6 * sample(g1, gw1, x / c1, y / c1) + 0.4 * sample(g2, gw2, x / c2, y / c2);
      const double f = 1.0 + n * strength;
      uint32_t out = a << 24;
      for (int sh = 0; sh <= 16; sh += 8) {
        double v = ((p >> sh) & 0xFF) * f;
        // Colours are premultiplied and may not exceed alpha: at alpha 128 a value of 120 times
        // 1.1 is held at 128.
        v = std::min<double>(a, std::max(0.0, v));
        out |= uint32_t(v + 0.5) << sh;
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace forge::decor
