// The scenery: the ten level backgrounds, the menu, chapter, level-select and
// trophy rooms, the sea-floor strip, the splash pictures, the logo and the
// icon. Backgrounds stay soft and hazy so the outlined figures in front of
// them read clearly; the HUD covers their top 100 px and the sea-floor strip
// their bottom from y 539.
#include "tools/forge/sea_art.h"

#include "tools/forge/forge.h"
#include "tools/forge/painting.h"
#include "tools/forge/palette.h"
#include "tools/forge/text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace forge::sea {

using namespace forge::paint;

// ---------------------------------------------------------------------------
// Water and light.

void PaintWater(cairo_t* cr, const Water& w, int height, double sunX) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height);
  // Nine stops sample the water curve from surface to bottom, in eighths of the height. Cairo
  // blends linearly between them, so any bend between two stops is flattened.
  for (int i = 0; i <= 8; ++i) {
    Rgb c = w.At(height * i / 8.0, height);
    cairo_pattern_add_color_stop_rgb(p, i / 8.0, c.r, c.g, c.b);
  }
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // Brighter water under the sun.
  cairo_pattern_t* g = cairo_pattern_create_radial(sunX, -60, 20, sunX, -60, height * 0.95);
  Rgb l = Lighter(w.top, 0.5);
  // Both stops share one colour and only the alpha falls, so the glow fades without shifting hue.
  // Its centre is 60 px above the top edge: at height 600 the radius is 570, and the glow ends 510
  // px down.
  cairo_pattern_add_color_stop_rgba(g, 0, l.r, l.g, l.b, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, l.r, l.g, l.b, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Light shafts fanning down from a sun above the top edge.
void SunRays(cairo_t* cr, Rng& rng, double sunX, int count, double alpha, double reach, int w) {
  cairo_save(cr);
  // Additive blending means a shaft can only brighten the water, and crossing shafts sum. The save
  // and restore keep this operator from reaching whatever is drawn next.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int i = 0; i < count; ++i) {
    double x0 = sunX + rng.Uniform(-w * 0.35, w * 0.35);
    // The lean grows with the distance from the sun, which makes the shafts fan out. A shaft
    // starting 100 px to the right drifts 60 to 130 px further right, give or take the last 60 px
    // of jitter.
    double spread = (x0 - sunX) * rng.Uniform(0.6, 1.3) + rng.Uniform(-60, 60);
    double w0 = rng.Uniform(18, 60), w1 = w0 * rng.Uniform(2.0, 3.4);
    double a = alpha * rng.Uniform(0.45, 1.0);
    double len = reach * rng.Uniform(0.7, 1.05);
    // Three nested copies at widths 1.0, 0.7 and 0.4 soften the edge. Each carries 0.45 of the
    // alpha, so the core where all three overlap gets up to 1.35 times `a`.
    for (int k = 0; k < 3; ++k) {
      double s = 1.0 - k * 0.3;
      LightShaft(cr, x0, -10, x0 + spread, len, w0 * s, w1 * s, pal::kLight, a * 0.45);
    }
  }
  cairo_restore(cr);
}

// Drifting specks of marine snow and a few bubbles.
void MarineSnow(cairo_t* cr, Rng& rng, int n, double y0, double y1, int w, double alpha) {
  cairo_save(cr);
  for (int i = 0; i < n; ++i) {
    double x = rng.Uniform(0, w), y = rng.Uniform(y0, y1), r = rng.Uniform(0.6, 1.8);
    cairo_arc(cr, x, y, r, 0, kTau);
    cairo_set_source_rgba(cr, 0.9, 1, 1, alpha * rng.Uniform(0.3, 1));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Climbs from y0, the lower end, to y1, so y0 must be the larger number; otherwise nothing is
// drawn. Each step is at least 14 px, which guarantees that the loop ends.
void BubbleColumn(cairo_t* cr, Rng& rng, double x, double y0, double y1, double alpha) {
  double y = y0;
  while (y > y1) {
    double r = rng.Uniform(1.5, 5.5);
    // The sway depends on y alone and repeats about every 126 px, so successive bubbles follow one
    // wavy line, with up to 3 px of scatter.
    Bubble(cr, x + 6 * std::sin(y * 0.05) + rng.Uniform(-3, 3), y, r, alpha);
    y -= rng.Uniform(14, 40);
  }
}

// ---------------------------------------------------------------------------
// Silhouettes. Everything behind the play area is drawn in the water's own
// colours, darker and clearer the nearer it is.

// A craggy outline as a closed polygon round a centre line from (x, base) up
// to height h, with half width hw(u) (u = 0 foot .. 1 top); the top is closed
// with a rounded cap.
void Crag(cairo_t* cr, uint32_t seed, double x, double base, double h,
          const std::function<double(double)>& hw, double lean, double jag) {
  const int n = 48;
  // The lean is quadratic: the foot stays at x and the top moves by lean * h. A lean of 0.12 on a
  // height of 340 shifts the top by about 41 px.
  auto centre = [&](double u) { return x + lean * u * u * h; };
  cairo_new_path(cr);
  for (int i = 0; i <= n; ++i) {
    double u = double(i) / n;
    double off = (Fbm(seed, u * 12, 0.5, 3) - 0.5) * jag;
    cairo_line_to(cr, centre(u) - hw(u) + off, base - u * h);
  }
  // The cap takes its radius from the half width at the top, so it meets both sides. The loop
  // skips both ends of the half circle, since the side outlines already supply those points.
  double capR = hw(1.0);
  for (int i = 1; i < 10; ++i) {
    double a = kPi + kPi * i / 10;
    cairo_line_to(cr, centre(1) + std::cos(a) * capR, base - h + std::sin(a) * capR * 0.8);
  }
  // The right side runs from top to foot, carrying on from the cap; counting upward here would
  // make the outline cross itself. Its different seed keeps the crag from being symmetrical.
  for (int i = n; i >= 0; --i) {
    double u = double(i) / n;
    double off = (Fbm(seed + 3, u * 12, 1.5, 3) - 0.5) * jag;
    cairo_line_to(cr, centre(u) + hw(u) + off, base - u * h);
  }
  cairo_close_path(cr);
}

// Rock seen through water: its own texture, pulled toward the water colour by
// `haze`, with a light rim on top.
void HazyRock(cairo_t* cr, const std::function<void(cairo_t*)>& path, uint32_t seed, Rgb rock, Rgb water,
              double haze, double y0, double y1, double scale) {
  // Haze weakens three things together: the texture's contrast, its colour and the rim. At haze
  // 0.8 the contrast factor drops from 0.55 to 0.11 and the rim strength from 0.35 to about 0.15.
  ColourFn tex = RockColour(seed, rock, scale, 0.55 * (1 - haze), y0, y1);
  TexturedShape(cr, path,
                [&](double x, double y) { return pal::Mix(tex(x, y), water, haze); },
                pal::Mix(pal::kLight, water, 0.3 + haze * 0.5), 0.35 * (1 - haze * 0.7), 2.5);
}

// A rock pinnacle.
void Spire(cairo_t* cr, uint32_t seed, double x, double base, double w, double h, double lean, Rgb rock,
           Rgb water, double haze) {
  HazyRock(
      cr,
      [&](cairo_t* c) {
        // Broad at the foot, drawn up into a blunt point, with a few ledges.
        double phase = (seed % 100) * 0.1;
        // The seed also sets the phase of the ledges, so spires with different seeds usually
        // differ in profile as well as in roughness.
        Crag(c, seed, x, base, h,
             [w, phase](double u) {
               // The two sines add up to at most 0.10, so the ledges change the half width by no
               // more than a tenth and can never pinch the spire shut.
               double ledge = 0.06 * std::sin(u * 19 + phase) + 0.04 * std::sin(u * 41 + phase * 2);
               // This is a half width: 0.63 w at the foot and 0.07 w at the top, before the
               // ledges. A spire with w 100 is therefore about 126 px wide at the foot and 14 px
               // at the tip.
               return w * ((0.56 * std::pow(1 - u, 0.85) + 0.07) * (1 + ledge));
             },
             lean, w * 0.22);
      },
      seed, rock, water, haze, base - h, base);
}

// A natural arch: two legs and a bridge, the opening cut out.
void Arch(cairo_t* cr, uint32_t seed, double cx, double base, double w, double h, Rgb rock, Rgb water,
          double haze) {
  auto path = [&](cairo_t* c) {
    // The outer outline runs from left to right over the top, and the opening from right to left.
    // Before noise, w 320 and h 240 give an outer half width of 160, an opening half width of
    // about 86 and an opening 144 high.
    const int n = 60;
    cairo_new_path(c);
    for (int i = 0; i <= n; ++i) {
      double a = kPi * i / n;
      double r = 1 + (Fbm(seed, i * 0.25, 0.2, 3) - 0.5) * 0.2;
      cairo_line_to(c, cx - std::cos(a) * w * 0.5 * r, base - std::sin(a) * h * r);
    }
    cairo_line_to(c, cx + w * 0.5, base + 4);
    cairo_line_to(c, cx - w * 0.5, base + 4);
    cairo_close_path(c);
    // Starts a separate contour, so no line joins the outer outline to the opening.
    cairo_new_sub_path(c);
    for (int i = 0; i <= n; ++i) {
      double a = kPi * i / n;
      double r = 1 + (Fbm(seed + 7, i * 0.25, 0.9, 3) - 0.5) * 0.14;
      cairo_line_to(c, cx + std::cos(a) * w * 0.27 * r, base + 6 - std::sin(a) * h * 0.6 * r);
    }
    cairo_close_path(c);
  };
  cairo_save(cr);
  // Even-odd filling leaves the area enclosed by both contours empty. The rule belongs to the
  // context state, so it is set before the fill and undone by the restore.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  HazyRock(cr, path, seed, rock, water, haze, base - h, base);
  cairo_restore(cr);
}

// A boulder resting on the floor.
void Boulder(cairo_t* cr, uint32_t seed, double x, double base, double rx, double ry, Rgb rock, Rgb water,
             double haze) {
  auto path = [&](cairo_t* c) {
    const int n = 36;
    cairo_new_path(c);
    for (int i = 0; i < n; ++i) {
      double a = kTau * i / n;
      // The noise is sampled round a circle, so its value after a full turn matches the start and
      // the closing edge has no step.
      double r = 1 + (Noise(seed, std::cos(a) * 1.5 + 3, std::sin(a) * 1.5 + 3) - 0.5) * 0.35;
      double px = x + std::cos(a) * rx * r, py = base - ry * 0.55 + std::sin(a) * ry * r;
      // Clamping flattens the underside so that the boulder appears to rest. With ry 30 and no
      // noise the outline would reach 13.5 px below base; it is cut at 3.
      cairo_line_to(c, px, std::min(py, base + 3));
    }
    cairo_close_path(c);
  };
  HazyRock(cr, path, seed, rock, water, haze, base - ry * 1.5, base, 18);
}

// Fills whatever path the caller has left on the context, and the fill consumes it. The rim value
// only lightens the top stop: 0.04 gives a lightening of 0.092.
void FillLayer(cairo_t* cr, const Layer& l, double y0, double y1) {
  cairo_pattern_t* p = VerticalStops(y0, y1, {Lighter(l.colour, 0.08 + l.rim * 0.3), l.colour,
                                              Darker(l.colour, 0.2)});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A giant kelp: a swaying stipe with long blades, each from a small float.
void Kelp(cairo_t* cr, Rng& rng, double x, double base, double h, Rgb c, double alpha, double width) {
  cairo_save(cr);
  double phase = rng.Uniform(0, kTau), amp = rng.Uniform(10, 26), bend = rng.Uniform(-0.12, 0.12);
  // Both offsets are zero at u = 0, so the foot stays at x however the stipe sways. The stipe,
  // blades and floats all use this one curve, which keeps them attached.
  auto at = [&](double u) { return x + amp * std::sin(u * 3.0 + phase) * u + bend * h * u * u; };
  Rgb dark = Darker(c, 0.2), light = Lighter(c, 0.12);
  cairo_set_source_rgba(cr, dark.r, dark.g, dark.b, alpha);
  cairo_move_to(cr, at(0), base);
  for (int i = 1; i <= 30; ++i) cairo_line_to(cr, at(i / 30.0), base - h * i / 30.0);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // One blade per 15 px of height: a kelp 200 high gets 13, and one under 15 px gets a bare stipe.
  int blades = int(h / 15);
  for (int i = 1; i <= blades; ++i) {
    // Places the blades between foot and tip without touching either end. With 13 blades u runs
    // from about 0.06 to 0.98, so the last sits just under the tip.
    double u = (i - 0.2) / blades;
    double bx = at(u), by = base - h * u;
    double side = (i % 2) ? 1 : -1;
    double len = rng.Uniform(26, 46) * (1.15 - 0.45 * u);
    double wid = len * rng.Uniform(0.16, 0.24);
    double tilt = side * rng.Uniform(0.5, 1.0); // radians away from straight up
    // Up is negative y, so a tilt of 0 would point straight up. The pair is a unit vector, so
    // blade lengths and widths stay in pixels.
    double dx = std::sin(tilt), dy = -std::cos(tilt);
    double nx = -dy, ny = dx; // across the blade
    double ex = bx + dx * len, ey = by + dy * len;
    // The middle control point is pushed 4 px outward and 3 px up, which bows the blade instead of
    // leaving it a straight leaf.
    double mx = bx + dx * len * 0.5 + side * 4, my = by + dy * len * 0.5 - 3;
    cairo_move_to(cr, bx, by);
    // The first curve goes out to the tip and the second returns to the float, closing the shape
    // for the fill.
    cairo_curve_to(cr, mx + nx * wid, my + ny * wid, ex + nx * wid * 0.3, ey + ny * wid * 0.3, ex, ey);
    cairo_curve_to(cr, ex - nx * wid * 0.3, ey - ny * wid * 0.3, mx - nx * wid, my - ny * wid, bx, by);
    Rgb b = pal::Mix(c, light, rng.Uniform(0, 1));
    cairo_set_source_rgba(cr, b.r, b.g, b.b, alpha);
    cairo_fill(cr);
    cairo_arc(cr, bx, by, width * 0.9, 0, kTau);
    cairo_set_source_rgba(cr, light.r, light.g, light.b, alpha);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A branching coral: thick round-tipped branches (staghorn) or, with many
// thin levels, a sea fan.
void CoralTree(cairo_t* cr, Rng& rng, double x, double y, double len, double angle, double width,
               int depth, Rgb c, double alpha, double spread) {
  // Draws one segment, then recurses from its end with two or three shorter, thinner children.
  // Depth 3 ends in 8 to 27 tips and depth 6 in 64 to 729, so the cost climbs steeply with depth.
  double x1 = x + std::cos(angle) * len, y1 = y + std::sin(angle) * len;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x1, y1);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Depth 0 ends the recursion with a lighter round tip, a little wider than the line it caps. A
  // negative depth would never reach this test.
  if (depth == 0) {
    Rgb t = Lighter(c, 0.3);
    cairo_arc(cr, x1, y1, width * 0.55, 0, kTau);
    cairo_set_source_rgba(cr, t.r, t.g, t.b, alpha);
    cairo_fill(cr);
    return;
  }
  int kids = rng.Int(2, 3);
  for (int k = 0; k < kids; ++k) {
    // Centres the children on the parent's direction: two get offsets of -0.5 and 0.5, three get
    // -1, 0 and 1, each times the spread and some jitter.
    double a = angle + (k - (kids - 1) / 2.0) * spread * rng.Uniform(0.7, 1.2);
    a = -kPi / 2 + (a + kPi / 2) * 0.92; // branches keep reaching upward
    CoralTree(cr, rng, x1, y1, len * rng.Uniform(0.68, 0.85), a, width * 0.74, depth - 1, c, alpha, spread);
  }
}

// Uses the same recursion as the staghorn, with more levels and a narrower spread. At size 100 the
// trunk is 28 long and 6 wide, and six reductions by 0.74 leave tips about 1 px wide.
void SeaFan(cairo_t* cr, Rng& rng, double x, double base, double size, Rgb c, double alpha) {
  CoralTree(cr, rng, x, base, size * 0.28, -kPi / 2, size * 0.06, 6, c, alpha, 0.42);
}

// A school of tiny distant fish.
void School(cairo_t* cr, Rng& rng, double cx, double cy, int n, Rgb c, double alpha, int dir) {
  cairo_save(cr);
  for (int i = 0; i < n; ++i) {
    // The last term slants the whole school: a fish 70 px right of centre sits 10.5 px lower than
    // its random offset alone would put it.
    double x = cx + rng.Uniform(-70, 70), y = cy + rng.Uniform(-22, 22) + 0.15 * (x - cx);
    double s = rng.Uniform(2.5, 4.5);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // `dir` must be 1 or -1, since a zero scale is an invalid matrix that puts the context in an
    // error state. The fish is modelled with its tail on the right, so 1 swims left and -1 swims
    // right.
    cairo_scale(cr, dir, 1);
    cairo_move_to(cr, -s * 1.6, 0);
    cairo_curve_to(cr, -s, -s, s, -s * 0.8, s * 1.3, 0);
    cairo_line_to(cr, s * 2.1, -s * 0.7);
    cairo_line_to(cr, s * 2.1, s * 0.7);
    cairo_line_to(cr, s * 1.3, 0);
    cairo_curve_to(cr, s, s * 0.8, -s, s, -s * 1.6, 0);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// A wreck's silhouette resting on the floor, tilted.
void WreckSilhouette(cairo_t* cr, double x, double base, double len, double tilt, const Layer& l) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  cairo_rotate(cr, tilt);
  // Heights are multiples of this hull unit, and negative y is up from the resting point.
  double h = len * 0.22;
  cairo_move_to(cr, -len * 0.5, -h * 0.9);
  cairo_line_to(cr, len * 0.38, -h * 0.9);
  cairo_curve_to(cr, len * 0.5, -h * 0.9, len * 0.55, -h * 1.2, len * 0.56, -h * 1.3);
  cairo_curve_to(cr, len * 0.45, -h * 0.2, len * 0.3, 0, len * 0.1, h * 0.1);
  cairo_line_to(cr, -len * 0.42, h * 0.1);
  cairo_curve_to(cr, -len * 0.5, -h * 0.2, -len * 0.52, -h * 0.6, -len * 0.5, -h * 0.9);
  cairo_close_path(cr);
  // Cabin and a broken mast.
  cairo_rectangle(cr, -len * 0.3, -h * 1.45, len * 0.22, h * 0.6);
  // Hull, cabin, mast and yard are subpaths of one path, all wound the same way. Under the default
  // winding rule their overlaps stay filled, and a single fill leaves no inner seams.
  cairo_move_to(cr, len * 0.05, -h * 0.9);
  cairo_line_to(cr, len * 0.09, -h * 3.6);
  cairo_line_to(cr, len * 0.12, -h * 3.3);
  cairo_line_to(cr, len * 0.1, -h * 0.9);
  cairo_close_path(cr);
  cairo_move_to(cr, len * 0.09 - len * 0.12, -h * 2.9);
  cairo_line_to(cr, len * 0.09 + len * 0.1, -h * 3.05);
  cairo_line_to(cr, len * 0.09 + len * 0.1, -h * 2.95);
  cairo_line_to(cr, len * 0.09 - len * 0.12, -h * 2.8);
  cairo_close_path(cr);
  // Cairo transforms points as they are added and does not save the path with the state. The
  // tilted outline therefore survives this restore, while the gradient that follows runs upright.
  cairo_restore(cr);
  // The mast top is 3.6 hull units up, or 0.792 of the length, so a gradient starting at 0.8 of
  // the length covers the wreck from mast to keel at small tilts.
  FillLayer(cr, l, base - len * 0.8, base);
}

// ---------------------------------------------------------------------------
// The sea floor of a background, from its horizon down.

double FloorTop(const FloorLook& f, uint32_t seed, double x) {
  // Gives the y of the sand surface at x; larger is lower. PaintFloor draws this curve and
  // SeaScene seats objects on it, so both must pass the same seed and look or things will float or
  // sink.
  return f.horizon - f.dunes * (Fbm(seed, x / 170.0, 0.3, 3) - 0.5) * 2 -
         f.dunes * 0.4 * std::sin(x / 90.0 + seed % 7);
}

void PaintFloor(cairo_t* cr, const FloorLook& f, const Water& water, uint32_t seed, int w, int h) {
  cairo_save(cr);
  // The outline runs 2 px past the canvas on the left, right and bottom, so no antialiased edge
  // shows at the border.
  cairo_move_to(cr, -2, h + 2);
  for (int x = -2; x <= w + 2; x += 2) cairo_line_to(cr, x, FloorTop(f, seed, x));
  cairo_line_to(cr, w + 2, h + 2);
  cairo_close_path(cr);
  Rgb far = pal::Mix(f.sand, water.At(f.horizon, h), f.haze);
  // The near sand takes only 0.35 of the haze used at the horizon, which makes the foreground
  // clearer than the distance.
  Rgb nearC = pal::Mix(f.sand, water.At(h, h), f.haze * 0.35);
  cairo_pattern_t* p = VerticalStops(f.horizon - f.dunes, h, {Lighter(far, 0.1), far, nearC});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Ripple lines across the sand, closer together toward the horizon.
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 16; ++i) {
    double t = i / 15.0;
    // Squaring t bunches the lines at the horizon. With the horizon at 480 and h 600, the first
    // gap is about 0.5 px and the last about 15.5 px.
    double y = f.horizon + 8 + (h - f.horizon) * t * t;
    cairo_move_to(cr, -2, y);
    for (int x = -2; x <= w + 2; x += 4)
      cairo_line_to(cr, x, y + 3 * std::sin(x / (18 + 30 * t) + i) +
                               5 * (Fbm(seed + 11, x / 120.0, i, 2) - 0.5));
    Rgb c = Darker(pal::Mix(far, nearC, t), 0.25);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.25 + 0.2 * t);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Pixel pass: caustic light on the floor and the lower water, film grain and a
// soft vignette.
void Finish(cairo_t* cr, uint32_t seed, const FloorLook& f, double caustics, double grain,
            double vignette) {
  // The size comes from the target, not from a parameter, so the context must draw to an image
  // surface.
  cairo_surface_t* s = cairo_get_target(cr);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  Rng rng("grain");
  EachPixel(cr, [&](int x, int y, double& r, double& g, double& b, double&) {
    double add = 0;
    if (caustics > 0) {
      // Caustics fade in around the horizon: fy is 0 at 30 px above it and 1 at 30 px below.
      // Higher pixels skip the noise work through the test on k.
      double fy = (y - f.horizon + 30) / 60.0;
      double k = Smooth(fy);
      if (k > 0) {
        double n = Noise(seed, x / 26.0, y / 13.0) + 0.5 * Noise(seed + 1, x / 13.0 + 3, y / 6.5);
        // `web` peaks at 1 where n is 0.75 and falls off on both sides. The tenth power thins that
        // into bright threads: 0.9 becomes about 0.35 and 0.5 about 0.001.
        double web = 1 - std::abs(n / 1.5 - 0.5) * 2;
        add += caustics * k * 0.6 * std::pow(Clamp01(web), 10);
      }
    }
    double nx = (x - w / 2.0) / (w / 2.0), ny = (y - h / 2.0) / (h / 2.0);
    // The squared radius is 0 in the middle, 1 at the middle of each side and 2 in the corners.
    // The argument of Smooth passes 1 at 1.75, just short of the corners.
    double v = 1 - vignette * Smooth((nx * nx + ny * ny - 0.35) / 1.4);
    // Grain is added after the vignette factor, so dark corners keep the same grain strength as
    // the centre.
    double gr = (Noise(seed + 99, x * 0.9, y * 0.9) - 0.5) * grain;
    r = (r + add * 0.9) * v + gr;
    g = (g + add) * v + gr;
    b = (b + add * 0.95) * v + gr;
  });
}

// ---------------------------------------------------------------------------
// The ten level backgrounds.

LevelLook Look(int n) {
  // Common values come first and each case overrides what it needs. Anything set in neither place,
  // such as floor.horizon in cases 4, 6 and 8, keeps LevelLook's own initial state.
  LevelLook l;
  l.sunX = 400;
  l.rays = 7;
  l.rayAlpha = 0.1;
  l.rock = pal::kRock;
  l.plant = pal::kKelpDark;
  l.kelp = 6;
  l.spires = 2;
  l.arch = false;
  l.wreck = false;
  l.corals = 3;
  l.domes = 3;
  l.schools = 1;
  l.caustics = 0.16;
  // Level 10 has no case of its own: it lands in the default, as would any number outside 1 to 9.
  switch (n) {
  case 1: // sunlit shallows
    l.water = {pal::Hex(0x53C4C8), pal::Hex(0x1F8FA6), pal::Hex(0x0E4F72)};
    l.sunX = 300; l.rays = 9; l.rayAlpha = 0.14; l.caustics = 0.28;
    l.floor.horizon = 470; l.floor.sand = pal::kSandLight; l.floor.haze = 0.42;
    l.corals = 5; l.domes = 4; l.kelp = 3;
    break;
  case 2: // kelp forest
    l.water = {pal::Hex(0x4BAE9C), pal::Hex(0x1D7368), pal::Hex(0x0B3B45)};
    l.sunX = 520; l.rays = 8; l.rayAlpha = 0.12;
    l.floor.horizon = 480; l.floor.sand = pal::Mix(pal::kSand, pal::kKelp, 0.2);
    l.plant = pal::Hex(0x1F5230); l.kelp = 16; l.spires = 1; l.corals = 1; l.domes = 2;
    break;
  case 3: // deep blue with an arch
    l.water = {pal::Hex(0x2E8FC0), pal::Hex(0x165C8E), pal::Hex(0x0A2A52)};
    l.sunX = 420; l.rays = 6; l.rayAlpha = 0.09;
    l.floor.horizon = 465; l.floor.dunes = 18;
    l.arch = true; l.spires = 3; l.kelp = 4; l.schools = 2;
    break;
  case 4: // twilight reef
    l.water = {pal::Hex(0x5A7FC0), pal::Hex(0x34478A), pal::Hex(0x17183F)};
    l.sunX = 600; l.rays = 5; l.rayAlpha = 0.08; l.caustics = 0.1;
    l.floor.sand = pal::Mix(pal::kSand, pal::kPurple, 0.25);
    l.rock = pal::Mix(pal::kRock, pal::kPurple, 0.35); l.plant = pal::Hex(0x6A3F7A);
    l.corals = 6; l.domes = 4; l.kelp = 3;
    l.glow = pal::kCoral; l.glowAlpha = 0.25;
    break;
  case 5: // green lagoon
    l.water = {pal::Hex(0x8BC48A), pal::Hex(0x3F8A6A), pal::Hex(0x1A4A44)};
    l.sunX = 250; l.rays = 10; l.rayAlpha = 0.1;
    l.floor.horizon = 485; l.floor.sand = pal::Mix(pal::kSandLight, pal::kSeaGrass, 0.2);
    l.plant = pal::Hex(0x2F6B33); l.kelp = 9; l.spires = 2; l.domes = 5; l.corals = 2;
    break;
  case 6: // evening: warm light from the surface
    l.water = {pal::Hex(0xE0A873), pal::Hex(0x3F8B98), pal::Hex(0x123C5C)};
    // Must follow the assignment above, which replaces the whole Water, midAt included.
    l.water.midAt = 0.38;
    l.sunX = 640; l.rays = 8; l.rayAlpha = 0.13;
    l.floor.sand = pal::Mix(pal::kSand, pal::kCoral, 0.12);
    l.spires = 3; l.kelp = 5; l.corals = 3;
    break;
  case 7: // the open blue, a wreck far off
    l.water = {pal::Hex(0x3AA7C9), pal::Hex(0x1A6E9A), pal::Hex(0x0C355E)};
    l.sunX = 380; l.rays = 7; l.rayAlpha = 0.1;
    l.floor.horizon = 490; l.floor.dunes = 10;
    l.wreck = true; l.spires = 1; l.kelp = 2; l.corals = 2; l.schools = 3;
    break;
  case 8: // volcanic
    l.water = {pal::Hex(0x3E7C8E), pal::Hex(0x1D4658), pal::Hex(0x0E1D2C)};
    l.sunX = 200; l.rays = 4; l.rayAlpha = 0.07; l.caustics = 0.08;
    l.floor.sand = pal::Mix(pal::kRockDark, pal::kSandDark, 0.5); l.floor.haze = 0.35;
    l.rock = pal::kRockDark; l.plant = pal::Hex(0x3A2A2A); l.spires = 5; l.kelp = 1; l.corals = 1;
    l.domes = 1; l.glow = pal::kCombo; l.glowAlpha = 0.55;
    break;
  case 9: // sandy plain
    l.water = {pal::Hex(0x6CCFD0), pal::Hex(0x2A96AE), pal::Hex(0x125476)};
    l.sunX = 460; l.rays = 10; l.rayAlpha = 0.12; l.caustics = 0.3;
    l.floor.horizon = 500; l.floor.dunes = 22; l.floor.sand = pal::kSandLight;
    l.spires = 1; l.kelp = 4; l.corals = 2; l.domes = 2; l.schools = 2; l.wreck = true;
    break;
  default: // coral garden
    l.water = {pal::Hex(0x4FB8D0), pal::Hex(0x23799F), pal::Hex(0x133F6A)};
    l.sunX = 350; l.rays = 8; l.rayAlpha = 0.12;
    l.floor.horizon = 475; l.plant = pal::kCoralDeep;
    // SeaScene alternates coral kinds starting with staghorn, so nine corals become five staghorns
    // and four sea fans.
    l.corals = 9; l.domes = 6; l.kelp = 2; l.spires = 2;
    l.glow = pal::kCoral; l.glowAlpha = 0.12;
    break;
  }
  return l;
}

// Paints a sea scene; `extra` runs after the floor features, before the
// drifting specks and the finishing pass.
void SeaScene(cairo_t* cr, int w, int h, const LevelLook& L, const std::string& name,
              const std::function<void()>& extra) {
  // One generator, seeded by the name, places nearly everything, so a name always repeats its
  // picture. Adding, removing or reordering a draw, or changing a count, moves everything placed
  // after it.
  Rng rng(name);
  uint32_t seed = Seed(name);
  const double fy = L.floor.horizon;
  auto water = [&](double y) { return L.water.At(y, h); };
  // Paints the whole surface, so it has to come first; from here on the scene is layered from far
  // to near.
  PaintWater(cr, L.water, h, L.sunX);
  SunRays(cr, rng, L.sunX, L.rays, L.rayAlpha, h * 0.85, w);

  // Far ridges, hazy, just above the floor.
  for (int r = 0; r < 2; ++r) {
    double haze = r == 0 ? 0.8 : 0.66;
    // The first ridge is the farther one: higher, taller and hazier. The second is drawn over its
    // lower part.
    double top = fy - (r == 0 ? 95 : 55), amp = r == 0 ? 90 : 55;
    uint32_t rs = seed + 1 + r;
    HazyRock(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, -2, h + 2);
          // The ridge sits at `top` where the noise is 0.3. With amp 90, a noise value of 0.5
          // lifts it by 18 px.
          for (int x = -2; x <= w + 2; x += 3) cairo_line_to(c, x, top - amp * (Fbm(rs, x / 230.0, r, 4) - 0.3));
          cairo_line_to(c, w + 2, h + 2);
          cairo_close_path(c);
        },
        rs, L.rock, water(top), haze, top - amp, fy, 60);
  }
  MarineSnow(cr, rng, 50, 100, fy, w, 0.25);
  for (int i = 0; i < L.schools; ++i)
    School(cr, rng, rng.Uniform(120, 680), rng.Uniform(170, 330), rng.Int(10, 18), Darker(water(250), 0.3),
           0.3, rng.Int(0, 1) ? 1 : -1);
  // Far kelp behind the middle distance.
  for (int i = 0; i < L.kelp / 2; ++i)
    Kelp(cr, rng, rng.Uniform(0, w), fy - 10, rng.Uniform(160, 280), pal::Mix(L.plant, water(fy - 150), 0.7),
         0.9, 3);

  // Middle distance: wreck, arch, pinnacles, kelp.
  if (L.wreck)
    WreckSilhouette(cr, rng.Uniform(480, 620), fy - 12, rng.Uniform(220, 300), rng.Uniform(-0.12, 0.08),
                    {pal::Mix(L.rock, water(fy - 40), 0.62), 0.04});
  if (L.arch) Arch(cr, seed + 5, rng.Uniform(330, 470), fy + 5, 320, 240, L.rock, water(fy - 100), 0.5);
  for (int i = 0; i < L.spires; ++i) {
    // Spires alternate between the left and right margins, leaving the middle open. Three spires
    // put two on the left and one on the right. The fixed ranges assume a canvas 800 wide.
    bool left = i % 2 == 0;
    double x = left ? rng.Uniform(-10, 170) : rng.Uniform(620, 810);
    double sh = rng.Uniform(190, 340);
    Spire(cr, seed + 20 + i, x, fy + 12, rng.Uniform(100, 170), sh, rng.Uniform(-0.12, 0.12), L.rock,
          water(fy - sh / 2), 0.45);
  }
  // Takes up where the far kelp loop stopped, so the two loops together draw exactly L.kelp
  // plants. A count of 3 gives one far and two near; a count of 1 gives only a near one.
  for (int i = L.kelp / 2; i < L.kelp; ++i)
    Kelp(cr, rng, rng.Uniform(0, w), fy + 8, rng.Uniform(200, 380), pal::Mix(L.plant, water(fy - 150), 0.42),
         0.95, 4);

  // Painted after the middle distance so that the sand covers the feet of the arch, spires and
  // near kelp, which are set slightly below the horizon.
  PaintFloor(cr, L.floor, L.water, seed, w, h);

  // On the floor: boulders, coral domes, staghorn corals and sea fans.
  Rgb plantNear = pal::Mix(L.plant, water(fy), 0.25);
  for (int i = 0; i < 3; ++i) {
    double x = rng.Uniform(30, 770);
    // The extra 16 px sets the boulder on the sand a little in front of the crest, not on the
    // skyline.
    Boulder(cr, seed + 40 + i, x, FloorTop(L.floor, seed, x) + 16, rng.Uniform(26, 60), rng.Uniform(16, 34),
            L.rock, water(fy), 0.3);
  }
  for (int i = 0; i < L.domes; ++i) {
    double x = rng.Uniform(20, 780);
    Rgb c = pal::Mix(plantNear, L.rock, 0.35);
    double rx = rng.Uniform(22, 48), ry = rng.Uniform(14, 28), base = FloorTop(L.floor, seed, x) + 14;
    uint32_t ds = seed + 60 + i;
    TexturedShape(
        cr,
        [&](cairo_t* c2) {
          cairo_save(c2);
          cairo_translate(c2, x, base);
          cairo_scale(c2, rx, ry);
          // Cairo sweeps from kPi forward to a full turn here, which is the upper half of the
          // circle; closing it gives the dome a flat base. The scale makes it rx wide to each side
          // and ry high.
          cairo_arc(c2, 0, 0, 1, kPi, 0);
          cairo_close_path(c2);
          cairo_restore(c2);
        },
        [&](double px, double py) {
          // Brain coral: a maze of ridges.
          double m = std::abs(std::sin(Fbm(ds, px / 9.0, py / 9.0, 3) * 18));
          // Ridges add up to 0.3 and the shading takes away up to 0.3 toward the base, so k runs
          // from 0.8 to 1.1 at the crown and from 0.5 to 0.8 at the foot.
          double k = 0.8 + 0.3 * m - 0.3 * Clamp01((py - (base - ry)) / ry);
          return Rgb{c.r * k, c.g * k, c.b * k};
        },
        Lighter(c, 0.4), 0.5, 2);
  }
  for (int i = 0; i < L.corals; ++i) {
    double x = rng.Uniform(20, 780);
    // A coral makes an unpredictable number of draws as it branches. Its own generator keeps those
    // out of the scene's sequence, so reshaping one coral moves nothing else.
    Rng branch(name + "coral" + std::to_string(i));
    double base = FloorTop(L.floor, seed, x) + 10;
    if (i % 2 == 0)
      CoralTree(cr, branch, x, base, rng.Uniform(20, 30), -kPi / 2 + rng.Uniform(-0.2, 0.2), rng.Uniform(7, 10),
                3, pal::Mix(plantNear, water(fy), 0.1), 0.95);
    else
      SeaFan(cr, branch, x, base, rng.Uniform(70, 110), pal::Mix(plantNear, pal::kPurple, 0.3), 0.85);
  }
  if (L.glowAlpha > 0)
    for (int i = 0; i < 4; ++i) {
      double x = rng.Uniform(60, 740);
      Glow(cr, x, FloorTop(L.floor, seed, x) + 6, rng.Uniform(30, 70), L.glow, L.glowAlpha);
    }
  // An empty std::function throws when called, hence the test.
  if (extra) extra();
  for (int i = 0; i < 3; ++i) BubbleColumn(cr, rng, rng.Uniform(40, 760), fy, 120, 0.45);
  // A second, stronger layer of specks in front of the scenery; the first, fainter one lies behind
  // the middle distance.
  MarineSnow(cr, rng, 60, 100, 540, w, 0.35);
  // Has to be last: it rewrites finished pixels, so anything drawn later would miss the caustics,
  // vignette and grain.
  Finish(cr, seed, L.floor, L.caustics, 0.025, 0.35);
}

// The number picks the look and also forms the name that seeds the scene, so two levels sharing a
// look would still be laid out differently.
void LevelBackground(cairo_t* cr, int w, int h, int n) {
  SeaScene(cr, w, h, Look(n), "FONs/fon" + std::to_string(n) + ".jpg");
}

// ---------------------------------------------------------------------------
// The sea-floor strip: 800 x 64, repeating left to right with no seam (every
// feature wraps round the edges), drawn at y 539 over every background.

void GroundStrip(cairo_t* cr, int w, int h) {
  const uint32_t seed = Seed("FONs/Ground1.dds");
  // The noise periods below are integer divisions of this width by 80, 32 and 2. All must be exact
  // for the edges to match, so the width has to be a multiple of 160; 800 gives 10, 25 and 400.
  const int period = w;
  auto top = [&](double x) {
    // The noise repeats after `period` pixels and the sine makes seven whole cycles in that span,
    // so top(0) equals top(w).
    return 12 + 6 * (PeriodicFbm(seed, x / 80.0, 0.5, period / 80, 3) - 0.5) * 2 +
           2.5 * std::sin(x / period * kTau * 7);
  };
  Rgb sand = pal::Mix(pal::kSand, pal::kWaterMid, 0.18);
  cairo_move_to(cr, 0, h);
  for (int x = 0; x <= w; ++x) cairo_line_to(cr, x, top(x));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_pattern_t* p = VerticalStops(6, h, {Lighter(sand, 0.25), sand, Darker(sand, 0.3)});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Soft ink edge along the top, so the strip reads as the nearest ground.
  cairo_move_to(cr, 0, top(0));
  for (int x = 0; x <= w; ++x) cairo_line_to(cr, x, top(x));
  pal::Set(cr, Darker(sand, 0.55), 0.7);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Features placed at x and repeated one period to either side.
  Rng rng("FONs/Ground1.dds");
  auto wrapped = [&](double x, const std::function<void(double)>& f) {
    // A tuft at x 3 is also drawn at 803, which supplies the blades that spill over the right
    // edge. The callback runs three times and must draw the same thing each time, so it may not
    // use the shared generator.
    for (double dx : {-double(period), 0.0, double(period)}) f(x + dx);
  };
  // Sea grass tufts standing on the edge.
  for (int i = 0; i < 14; ++i) {
    double x = rng.Uniform(0, w);
    int blades = rng.Int(3, 6);
    double hgt = rng.Uniform(10, 22);
    uint32_t tuftSeed = rng.Next();
    wrapped(x, [&](double X) {
      // Rebuilding the generator from the stored seed gives all three copies identical blades.
      // Drawing from `rng` here would make the two edges disagree.
      Rng t("tuft" + std::to_string(tuftSeed));
      for (int b = 0; b < blades; ++b) {
        double bx = X + t.Uniform(-6, 6), by = top(X) + 3, len = hgt * t.Uniform(0.6, 1.1);
        double lean = t.Uniform(-0.5, 0.5);
        cairo_move_to(cr, bx - 1.8, by);
        cairo_curve_to(cr, bx - 1, by - len * 0.5, bx + lean * len * 0.5, by - len * 0.8, bx + lean * len, by - len);
        cairo_curve_to(cr, bx + lean * len * 0.3 + 1, by - len * 0.7, bx + 1, by - len * 0.4, bx + 1.8, by);
        cairo_close_path(cr);
        Rgb g = pal::Mix(pal::kSeaGrass, pal::kKelp, t.Uniform(0, 1));
        pal::Set(cr, g);
        cairo_fill_preserve(cr);
        pal::Set(cr, pal::kInk, 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
      }
    });
  }
  // Pebbles and shells in the sand.
  for (int i = 0; i < 46; ++i) {
    // Position, size, colour and kind are all drawn before `wrapped` runs, so the three copies
    // match.
    double x = rng.Uniform(0, w), y = rng.Uniform(20, h - 4);
    double rx = rng.Uniform(2, 6.5), ry = rx * rng.Uniform(0.55, 0.8);
    Rgb c = pal::Mix(pal::Mix(pal::kRockLight, pal::kSandDark, rng.Uniform(0, 1)), pal::kWaterMid, 0.15);
    bool shell = rng.Int(0, 6) == 0;
    wrapped(x, [&](double X) {
      cairo_save(cr);
      cairo_translate(cr, X, y);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, 0, kTau);
      // Restoring before the stroke keeps the ellipse but drops the scale, so the ink line is
      // equally thick all round.
      cairo_restore(cr);
      if (shell) {
        pal::Set(cr, pal::Mix(pal::kPearl, pal::kCoral, 0.35));
      } else {
        cairo_pattern_t* g = VerticalStops(y - ry, y + ry, {Lighter(c, 0.3), c, Darker(c, 0.3)});
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, X, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, kTau);
        cairo_restore(cr);
        // A pebble already has its gradient, so a fully transparent source makes the shared fill
        // below leave it unchanged. A shell gets its flat colour from that fill.
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
      }
      cairo_fill_preserve(cr);
      pal::Set(cr, pal::kInk, 0.55);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
    });
  }
  // Grain: periodic noise, so the seam stays invisible.
  EachPixel(cr, [&](int x, int y, double& r, double& g, double& b, double& a) {
    // Leaves the area above the sand and grass fully transparent, so the background shows through
    // there.
    if (a <= 0) return;
    double n = (PeriodicNoise(seed + 3, x / 2.0, y / 2.0, period / 2) - 0.5) * 0.07 +
               (PeriodicFbm(seed + 4, x / 32.0, y / 12.0, period / 32, 2) - 0.5) * 0.12;
    r += n;
    g += n;
    b += n * 0.8;
  });
}

// ---------------------------------------------------------------------------
// The main menu: the brightest scene, a wreck resting on the right, an arch
// and corals on the left; the menu panel covers the middle.

// Planked wood: stripes along the hull, knots and grain, lit from above.
ColourFn Planks(uint32_t seed, Rgb base, double angle, double y0, double y1) {
  double ca = std::cos(angle), sa = std::sin(angle);
  return [=](double x, double y) {
    // Turns canvas coordinates into the wood's own axes, so the stripes follow a tilted hull.
    double v = -x * sa + y * ca; // across the planks
    double along = x * ca + y * sa;
    double plank = std::floor(v / 11);
    // Planks are 11 px wide. At v = 22 the fraction is 0 and seam is 1; in the middle of a plank
    // it is 0. The twelfth power used below confines the darkening to a narrow line.
    double seam = std::abs(v / 11 - plank - 0.5) * 2; // 1 at the seams
    double grain = Noise(seed + uint32_t(plank) * 13, along / 30, v / 3);
    double k = 0.8 + 0.25 * grain + 0.1 * Noise(seed, plank, 0.3) - 0.45 * std::pow(seam, 12);
    k *= 1.05 - 0.4 * Clamp01((y - y0) / (y1 - y0));
    return Rgb{base.r * k, base.g * k, base.b * k};
  };
}

// Everything is modelled around (690, 470) and rotated there. A negative tilt raises the right
// end, about 9 degrees here. Hull, fittings, mast and sail repeat that origin, so moving the wreck
// means changing it in each block.
void MenuWreck(cairo_t* cr, const Water& water, int h) {
  const double tilt = -0.16;
  const Rgb wood = pal::Mix(pal::Hex(0x6B4A2E), water.At(420, h), 0.45);
  auto hull = [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, 690, 470);
    cairo_rotate(c, tilt);
    cairo_move_to(c, -190, -70);
    cairo_line_to(c, 170, -86);
    cairo_curve_to(c, 200, -88, 230, -110, 240, -128);
    cairo_curve_to(c, 220, -40, 180, 20, 120, 40);
    cairo_line_to(c, -150, 44);
    cairo_curve_to(c, -190, 20, -200, -30, -190, -70);
    cairo_close_path(c);
    cairo_restore(c);
  };
  sea::HazyRock(cr, hull, 5, wood, water.At(420, h), 0.0, 330, 520);
  // Re-plank the hull: the texture above is only the undertone.
  TexturedShape(cr, hull, Planks(77, wood, tilt, 330, 520), pal::Mix(pal::kLight, water.At(300, h), 0.4), 0.4, 3);
  // Portholes, a rail and a broken mast.
  cairo_save(cr);
  cairo_translate(cr, 690, 470);
  cairo_rotate(cr, tilt);
  for (int i = 0; i < 4; ++i) {
    double x = -120 + i * 70, y = -30;
    cairo_arc(cr, x, y, 11, 0, kTau);
    pal::Set(cr, pal::Mix(pal::kGoldDeep, water.At(400, h), 0.4));
    cairo_set_line_width(cr, 5);
    // The stroke covers radii 8.5 to 13.5 and the dark fill then hides its inner part up to 11,
    // leaving a brass ring 2.5 px wide.
    cairo_stroke_preserve(cr);
    pal::Set(cr, pal::Mix(pal::kInk, water.At(400, h), 0.3));
    cairo_fill(cr);
  }
  pal::Set(cr, pal::Mix(wood, pal::kInk, 0.3));
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, -185, -90);
  cairo_line_to(cr, 165, -106);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    double x = -180 + i * 30;
    // The hull's top edge climbs 16 px over 360, or about 1.3 px per 30 px step. The 1.4 keeps
    // each post's foot near that edge and its head near the rail.
    cairo_move_to(cr, x, -72 - i * 1.4);
    cairo_line_to(cr, x, -92 - i * 1.4);
  }
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  auto mast = [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, 690, 470);
    // The mast turns 0.22 further than the hull, a net 0.06 radians, so it leans slightly right
    // while the hull tips the other way.
    cairo_rotate(c, tilt + 0.22);
    cairo_move_to(c, -12, -80);
    cairo_line_to(c, -6, -330);
    cairo_line_to(c, 2, -310);
    cairo_line_to(c, 8, -345);
    cairo_line_to(c, 12, -80);
    cairo_close_path(c);
    cairo_rectangle(c, -70, -280, 150, 9);
    cairo_restore(c);
  };
  // At an angle of kPi / 2 the across-plank axis becomes horizontal, so the grain runs up the
  // mast.
  TexturedShape(cr, mast, Planks(91, pal::Mix(wood, water.At(250, h), 0.25), kPi / 2, 120, 470),
                pal::Mix(pal::kLight, water.At(250, h), 0.4), 0.3, 2);
  // Torn sail hanging from the yard.
  cairo_save(cr);
  cairo_translate(cr, 690, 470);
  cairo_rotate(cr, tilt + 0.22);
  // The sail uses the mast's transform, and its upper corners at y -272 lie within the yard, which
  // spans -280 to -271.
  cairo_move_to(cr, -62, -272);
  cairo_curve_to(cr, -50, -220, -70, -200, -40, -160);
  cairo_line_to(cr, -20, -190);
  cairo_line_to(cr, 0, -150);
  cairo_curve_to(cr, 30, -190, 50, -230, 70, -272);
  cairo_close_path(cr);
  Rgb sail = pal::Mix(pal::kPearl, water.At(250, h), 0.55);
  cairo_set_source_rgba(cr, sail.r, sail.g, sail.b, 0.75);
  cairo_fill(cr);
  cairo_restore(cr);
  // Weed trailing from the rail.
  Rng rng("menu wreck weed");
  for (int i = 0; i < 5; ++i) {
    double x = rng.Uniform(520, 780);
    Kelp(cr, rng, x, 470 - (x - 690) * std::tan(tilt) - 60, rng.Uniform(40, 90),
         pal::Mix(pal::kKelp, water.At(400, h), 0.35), 0.9, 2);
  }
}

// Starts from level 1 and replaces selected fields; the rest, such as its sand, haze and caustics,
// carry over, so editing that level also alters the menu.
void MenuBackground(cairo_t* cr, int w, int h) {
  LevelLook L = Look(1);
  L.water = {pal::Hex(0x5CCFD2), pal::Hex(0x1F95AE), pal::Hex(0x0D4A74)};
  L.sunX = 380;
  L.rays = 11;
  L.rayAlpha = 0.15;
  L.spires = 1;
  L.kelp = 6;
  L.corals = 7;
  L.domes = 4;
  L.schools = 2;
  L.arch = false;
  L.wreck = false;
  L.floor.horizon = 478;
  // The wreck comes in through the callback, on top of the floor features and under the last
  // specks and finishing pass. Capturing by reference works because SeaScene calls it before
  // returning.
  SeaScene(cr, w, h, L, "FONs/FonMenu2.jpg", [&] { MenuWreck(cr, L.water, h); });
}

} // namespace forge::sea

FORGE_FAMILY(scenery) {
  using forge::Pack;
  using namespace forge::sea;
  // Each picture's drawing function keeps its own copy of n, since the loop variable is gone once
  // registration ends.
  for (int n = 1; n <= 10; ++n)
    forge::Picture("FONs/fon" + std::to_string(n) + ".jpg", Pack::Another, 800, 600,
                   [n](cairo_t* cr, int w, int h) { LevelBackground(cr, w, h, n); });
  // The width given here becomes the strip's repeat period, so it must satisfy the divisions
  // GroundStrip relies on.
  forge::Picture("FONs/Ground1.dds", Pack::Another, 800, 64, GroundStrip);
  forge::Picture("FONs/FonMenu2.jpg", Pack::Another, 800, 600, MenuBackground);
}
