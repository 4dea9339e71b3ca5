// Decoration kinds 22-26: ship wrecks. Old timber gone grey-green under water,
// broken planks over dark holds, rusty iron and a little brass, weed and
// barnacles, each settled into a sand heap along its bottom edge.
#include "tools/forge/decor_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace forge {
namespace {

using namespace decor;

// The wreck colours are mixed from the shared palette, so a palette change reaches them as well.
// Timber and cloth also pass through Watery, while the hold, iron and brass are plain mixes.
const Rgb kWoodLight = Watery(pal::Mix(pal::kSand, pal::kSandDark, 0.55), 0.18);
const Rgb kWood = Watery(pal::Mix(pal::kSandDark, pal::kRockDark, 0.25), 0.2);
const Rgb kWoodDark = Watery(pal::Mix(pal::kSandDark, pal::kInk, 0.55), 0.15);
const Rgb kHold = pal::Mix(pal::kWaterAbyss, pal::kInk, 0.4);
const Rgb kIron = pal::Mix(pal::kCoralDeep, pal::kRockDark, 0.55);
const Rgb kBrass = pal::Mix(pal::kGoldDeep, pal::kRock, 0.25);
const Rgb kCloth = Watery(pal::Mix(pal::kPearl, pal::kSand, 0.35), 0.25);

// A local frame: x along the ship, y down, rotated and placed in the picture.
struct Frame {
  // The angle is in radians. The scale defaults to 1, which FitFrame uses to measure a shape
  // before it knows the final size.
  double ox, oy, ang, sx = 1, sy = 1;
  // Scales first, then rotates, then moves; the order matters because ox and oy are in picture
  // pixels. With no rotation, a scale of 0.5 and an origin of (100, 200), the local point (40,
  // -20) lands on (120, 190).
  Pt operator()(double x, double y) const {
    const double c = std::cos(ang), s = std::sin(ang);
    x *= sx;
    y *= sy;
    return {ox + x * c - y * s, oy + x * s + y * c};
  }
  Poly Map(const Poly& p) const {
    Poly o;
    for (const Pt& q : p) o.push_back((*this)(q.x, q.y));
    return o;
  }
};

// Appends to the current path without clearing it, so callers begin a new path first. The polygon
// needs at least one point, since p[0] is read unchecked.
void PolyPath(cairo_t* cr, const Poly& p) {
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

// Planked timber inside the current path: tone bands along the planks,
// seams, nail heads, weed stains; then the outline. `along` is the plank
// direction in radians, `curve` bends the seams.
void Planks(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double along,
            double spacing, double curve, Rgb light, Rgb mid, Rgb dark) {
  // Works on the path the caller has already traced; the box x0..y1 only places the gradient and
  // sets how far the planks reach. Spacing must be above zero, or the band loop would not advance.
  cairo_save(cr);
  SetLinear(cr, x0, y0, x0 + (x1 - x0) * 0.3, y1, light, dark);
  cairo_fill_preserve(cr);
  // The clip holds the planks inside the shape but uses up the path. Callers therefore trace the
  // same shape again before they outline it.
  cairo_clip(cr);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Half the box's diagonal plus one plank, so that the straight bands span the box at whatever
  // angle they run.
  const double R = std::hypot(x1 - x0, y1 - y0) / 2 + spacing;
  const double c = std::cos(along), s = std::sin(along);
  // Turns plank coordinates, u along and v across, into picture points. The bend grows with the
  // square of u and is the same for both edges of a plank, so its width across stays constant.
  // With curve 0.5 and spacing 13, the shift at u = R is 0.5 * 13 * 3 = 19.5.
  auto at = [&](double u, double v) {
    v += curve * (u * u) / (R * R) * spacing * 3;
    return Pt{cx + u * c - v * s, cy + u * s + v * c};
  };
  // Planks: each band a slightly different tone.
  for (double v = -R; v < R; v += spacing) {
    // Each band is a closed strip: 21 points out along its upper edge and 21 back along its lower
    // one. The lower edge falls on the next band's upper edge, so the bends match.
    cairo_new_path(cr);
    for (int k = 0; k <= 20; ++k) {
      Pt p = at(-R + 2 * R * k / 20, v);
      if (k == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
    }
    for (int k = 20; k >= 0; --k) {
      Pt p = at(-R + 2 * R * k / 20, v + spacing);
      cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    const double t = rng.Uniform(0, 1);
    // Draws below 0.5 give the light tone, those up to 0.8 the middle one and the rest the dark
    // one. The low alpha lets the gradient underneath show through.
    pal::Set(cr, t < 0.5 ? light : t < 0.8 ? mid : dark, rng.Uniform(0.1f, 0.3f));
    cairo_fill(cr);
    // Butt joints across the plank.
    for (double u = -R + rng.Uniform(0, 60); u < R; u += rng.Uniform(50, 120)) {
      Pt a = at(u, v), b = at(u, v + spacing);
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
      pal::Set(cr, pal::kInk, 0.45);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      for (int n = 0; n < 2; ++n) {
        Pt q = at(u + 4, v + spacing * (0.3 + 0.4 * n));
        cairo_arc(cr, q.x, q.y, 1.2, 0, 2 * kPi);
        pal::Set(cr, kIron, 0.8);
        cairo_fill(cr);
      }
    }
    // Seam with a light lip.
    cairo_new_path(cr);
    for (int k = 0; k <= 20; ++k) {
      Pt p = at(-R + 2 * R * k / 20, v);
      if (k == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
    }
    pal::Set(cr, pal::kInk, 0.55);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (int k = 0; k <= 20; ++k) {
      Pt p = at(-R + 2 * R * k / 20, v + 1.6);
      if (k == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
    }
    pal::Set(cr, light, 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  // Weed stains and grain streaks.
  for (int i = 0; i < int((x1 - x0) * (y1 - y0) / 3000) + 3; ++i) {
    const double bx = rng.Uniform(x0, x1), by = rng.Uniform(y0, y1);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, along);
    cairo_scale(cr, rng.Uniform(8, 30), rng.Uniform(2, 6));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    pal::Set(cr, rng.Int(0, 2) ? kWoodDark : pal::kKelp, rng.Uniform(0.1f, 0.25f));
    cairo_fill(cr);
  }
  // Light from above.
  SetLinear(cr, 0, y0, 0, y0 + (y1 - y0) * 0.5, pal::kFoam, pal::kFoam, 0.15, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A dark hole in the planking with ribs behind it and splintered edges.
void BrokenHole(cairo_t* cr, Rng& rng, const Poly& hole, double along, double ribGap) {
  cairo_save(cr);
  cairo_new_path(cr);
  PolyPath(cr, hole);
  double x0, y0, x1, y1;
  Bounds(hole, &x0, &y0, &x1, &y1);
  // The gradient's centre sits a fifth of the height below the middle, so the deepest tone lies
  // low in the hole.
  SetRadial(cr, (x0 + x1) / 2, (y0 + y1) / 2 + (y1 - y0) * 0.2, std::max(x1 - x0, y1 - y0) * 0.7,
            kHold, pal::Mix(kHold, kWoodDark, 0.5));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Ribs inside: curved beams across the planks, lit on one side.
  const double c = std::cos(along), s = std::sin(along);
  const double R = std::hypot(x1 - x0, y1 - y0);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Ribs cross the planks at right angles, from one side of the clipped hole to the other, and bow
  // by way of control points 8 pixels along the planks. ribGap must be above zero for the loop to
  // end.
  for (double u = -R; u < R; u += ribGap) {
    cairo_new_path(cr);
    const Pt a{cx + u * c + R * s, cy + u * s - R * c}, b{cx + u * c - R * s, cy + u * s + R * c};
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x + c * 8, a.y + s * 8, b.x + c * 8, b.y + s * 8, b.x, b.y);
    // One path is stroked three times, narrower each time: ink edge, dark timber, then a pale
    // streak along the middle. A gap of 15 gives widths of 6.3, 4.8 and 1.5.
    pal::Set(cr, pal::kInk);
    cairo_set_line_width(cr, ribGap * 0.42);
    cairo_stroke_preserve(cr);
    pal::Set(cr, Watery(kWoodDark, 0.3));
    cairo_set_line_width(cr, ribGap * 0.32);
    cairo_stroke_preserve(cr);
    pal::Set(cr, Watery(kWood, 0.4), 0.7);
    cairo_set_line_width(cr, ribGap * 0.1);
    cairo_stroke(cr);
  }
  // Depth: the hold darkens toward its back.
  SetRadial(cr, cx, cy, R * 0.6, kHold, kHold, 0.6, 0.0);
  cairo_paint(cr);
  cairo_restore(cr);
  // Splinters round the rim.
  cairo_new_path(cr);
  // The clip used up the first path, so the hole is traced again for its rim. By now the clip is
  // lifted, which lets the outline and the splinters reach over the planking.
  PolyPath(cr, hole);
  Outline(cr, 2.5);
  cairo_new_path(cr);
  // Takes every other point. In an outline made by Jagged the even points are the outer tips, so
  // the splinters start there and not in the notches.
  for (size_t i = 0; i < hole.size(); i += 2) {
    const Pt p = hole[i];
    const double a = rng.Uniform(0, 2 * kPi), len = rng.Uniform(4, 10);
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, p.x + std::cos(a) * len, p.y + std::sin(a) * len);
  }
  pal::Set(cr, kWoodLight, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A jagged hole outline around (cx, cy).
Poly Jagged(Rng& rng, double cx, double cy, double rx, double ry, int n) {
  // Odd points are pulled in to 0.72. After the random factor they reach at most 0.792 of the
  // radius, while even points reach at least 0.8, so the notches never swap places with the tips.
  // An odd n puts two tips side by side where the outline closes.
  Poly p;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const double r = (i % 2 ? 0.72 : 1.0) * rng.Uniform(0.8f, 1.1f);
    p.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
  }
  return p;
}

// Strokes the current path round-capped, `width` wide in c over an ink
// outline; keeps the path.
void InkedLine(cairo_t* cr, double width, Rgb c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The ink stroke is wider by two outline widths, so one outline width stays visible on either
  // side of the colour. As the path is kept, the caller has to clear it before drawing something
  // else.
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, width + 2 * pal::kOutline);
  cairo_stroke_preserve(cr);
  pal::Set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
}

// A wooden beam from a to b: outlined, lit along its top.
void Beam(cairo_t* cr, Pt a, Pt b, double width, Rgb c = kWood) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  InkedLine(cr, width, c);
  // Top light: a thin line shifted against the light.
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-6, std::hypot(dx, dy));
  const double nx = dy / len, ny = -dx / len;
  // Picks whichever normal points up the picture. For a beam from (0, 0) to (10, 0) the normal is
  // (0, -1) and side is 1, so the highlight moves up by a quarter of the width.
  const double side = ny < 0 ? 1 : -1;
  cairo_new_path(cr);
  cairo_move_to(cr, a.x + nx * side * width * 0.25, a.y + ny * side * width * 0.25);
  cairo_line_to(cr, b.x + nx * side * width * 0.25, b.y + ny * side * width * 0.25);
  pal::Set(cr, kWoodLight, 0.6);
  cairo_set_line_width(cr, width * 0.25);
  cairo_stroke(cr);
  cairo_new_path(cr);
}

// A sagging rope between two points.
void Rope(cairo_t* cr, Pt a, Pt b, double sag, double width = 2.0) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  // Both control points sit at the full sag, but a cubic reaches only three quarters of that at
  // its middle: a sag of 40 hangs 30 below the midpoint of the ends.
  const Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2 + sag};
  cairo_curve_to(cr, (a.x + m.x) / 2, m.y, (b.x + m.x) / 2, m.y, b.x, b.y);
  pal::Set(cr, pal::kInk, 0.9);
  cairo_set_line_width(cr, width + 1.6);
  cairo_stroke_preserve(cr);
  pal::Set(cr, pal::Mix(kCloth, kWood, 0.5));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Corals and anemones settled on old timber.
void Encrust(cairo_t* cr, Rng& rng, const std::vector<Pt>& spots, double s) {
  static const Rgb kColours[] = {pal::kCoral, pal::kPurple, pal::kGold, pal::kCoralDeep};
  for (size_t i = 0; i < spots.size(); ++i) {
    // Sprigs and lumps alternate by position in the list, so reordering the spots changes what
    // grows where.
    const Pt p = spots[i];
    const Rgb c = kColours[rng.Int(0, 3)];
    if (i % 2 == 0) CoralSprig(cr, rng, p.x, p.y, 22 * s * rng.Uniform(0.8f, 1.2f), c);
    else CoralLump(cr, rng, p.x, p.y, 7 * s * rng.Uniform(0.8f, 1.3f), c);
  }
}

// A round port: brass rim, dark glass with a glint.
void Porthole(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  SetRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, pal::kGold, kBrass);
  cairo_fill_preserve(cr);
  Outline(cr, 1.8);
  cairo_new_path(cr);
  // The glass takes 0.62 of the radius and leaves the rest as the brass ring. Both gradients are
  // centred up and to the left, on the same side as the glint.
  cairo_arc(cr, x, y, r * 0.62, 0, 2 * kPi);
  SetRadial(cr, x - r * 0.2, y - r * 0.2, r * 0.8, pal::kWaterMid, kHold);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  cairo_new_path(cr);
  cairo_arc(cr, x - r * 0.22, y - r * 0.22, r * 0.16, 0, 2 * kPi);
  pal::Set(cr, pal::kFoam, 0.8);
  cairo_fill(cr);
}

// A heap of sand along the bottom edge hides where the wreck sinks in.
void SandHeap(cairo_t* cr, Rng& rng, double x0, double x1, double floor, double height) {
  Poly p;
  const int n = 18;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double hump = std::sin(t * kPi);
    // The exponent 0.6 makes the heap rise steeply at its ends and stay broad in the middle. With
    // a height of 86 the crest comes out between about 73 and 93 above the floor, so it can
    // slightly exceed the height asked for.
    const double y = floor - height * (0.15 + 0.85 * std::pow(hump, 0.6)) * rng.Uniform(0.85f, 1.08f);
    // The end points are pinned at a tenth of the height, without the random factor, so the heap
    // tapers down evenly at both sides.
    p.push_back({x0 + (x1 - x0) * t, i == 0 || i == n ? floor - height * 0.1 : y});
  }
  auto path = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, floor);
    SmoothOpen(cr, p, true);
    cairo_line_to(cr, x1, floor);
    cairo_close_path(cr);
  };
  path();
  SetLinear(cr, 0, floor - height, 0, floor, pal::kSandLight, pal::kSand);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Ripples and pebbles.
  for (int i = 0; i < int((x1 - x0) / 9); ++i) {
    const double px = rng.Uniform(x0, x1), py = rng.Uniform(floor - height * 0.8f, floor);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, rng.Uniform(2, 5), rng.Uniform(1.2f, 2.5f));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    pal::Set(cr, rng.Int(0, 1) ? pal::kSandDark : pal::kLight, rng.Uniform(0.25f, 0.5f));
    cairo_fill(cr);
  }
  for (int i = 0; i < int((x1 - x0) / 40); ++i) {
    const double px = rng.Uniform(x0, x1), py = rng.Uniform(floor - height * 0.5f, floor - 4);
    cairo_new_path(cr);
    cairo_move_to(cr, px - 14, py);
    cairo_curve_to(cr, px - 5, py - 4, px + 5, py - 4, px + 14, py);
    pal::Set(cr, pal::kSandDark, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // Shade where the heap meets the wreck.
  SetLinear(cr, 0, floor - height, 0, floor - height * 0.4, pal::kSandDark, pal::kSandDark, 0.0, 0.0);
  cairo_restore(cr);
  // Only the upper contour is inked. The closed outline was used for the fill; stroking it as well
  // would draw a line along the bottom of the picture.
  cairo_new_path(cr);
  SmoothOpen(cr, p);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, pal::kOutline);
  cairo_stroke(cr);
}

// Weed hanging from or growing on the timber.
void Weeds(cairo_t* cr, Rng& rng, const std::vector<Pt>& feet, double size, bool hanging) {
  for (const Pt& f : feet) {
    const int blades = rng.Int(2, 4);
    for (int i = 0; i < blades; ++i) {
      // With y pointing down, +kPi / 2 hangs the blade and -kPi / 2 makes it grow upward. The
      // spread of 0.5 radians either way fans the blades out.
      const double a = (hanging ? kPi / 2 : -kPi / 2) + rng.Uniform(-0.5f, 0.5f);
      Poly sp = Spine(rng, f.x + rng.Uniform(-3, 3), f.y, size * rng.Uniform(0.6f, 1.3f), a, 1.5, 8);
      const double bw = size * 0.16;
      const Rgb c = rng.Int(0, 2) ? pal::kKelp : pal::kSeaGrass;
      // The width swells in the half nearer the root and returns to the same value at both ends.
      // For size 26, bw is 4.16, so the function gives about 3.5 at t = 0 and t = 1, and about 4.7
      // halfway.
      Ribbon(cr, sp, [bw](double t) { return bw * (0.6 + 0.6 * std::sin(t * kPi) * (1 - t)) + 1; },
             Lighter(c, 0.3), Darker(c, 0.2), 1.2);
    }
  }
}

// ---------------------------------------------------------------------------

Pt Cubic(Pt a, Pt b, Pt c, Pt d, double t) {
  // The usual Bernstein weights: t = 0 gives a, t = 1 gives d, and t = 0.5 weighs the four points
  // 1/8, 3/8, 3/8 and 1/8. The middle points pull the curve without lying on it.
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// A hull side in local coordinates: x 0 stern .. L bow, keel on y 0, deck
// near y -H. `cut` > 0 ends the hull in a ragged break at x = cut (the part
// behind it is gone).
struct Hull {
  double L, H, bowRise, sternRise;
  Pt deck[4];
  Pt stem[4];
  Pt stern[4];
  // The curves are set as fractions of L and H. bowRise and sternRise lift only the ends of the
  // deck: with H 105, bow 0.35 and stern 0.55, the deck ends at y -141.75 forward and -162.75 aft,
  // and dips to about -114 between. The painters place masts, ports and ropes by hand in these
  // units, so new proportions call for new positions there.
  Hull(double l, double h, double bow, double st) : L(l), H(h), bowRise(bow), sternRise(st) {
    deck[0] = {-0.03 * L, -H * (1 + sternRise)};
    deck[1] = {0.3 * L, -H * 0.95};
    deck[2] = {0.7 * L, -H * 0.98};
    deck[3] = {0.99 * L, -H * (1 + bowRise)};
    // The stem starts on the deck's last point, so the two curves join without a gap in the
    // outline.
    stem[0] = deck[3];
    stem[1] = {1.03 * L, -H * 0.45};
    stem[2] = {0.92 * L, 0};
    stem[3] = {0.74 * L, 0};
    stern[0] = {0.22 * L, 0};
    stern[1] = {0.08 * L, 0};
    stern[2] = {0.0, -H * 0.25};
    stern[3] = {0.0, -H * 0.6};
  }
  // t is the curve's own parameter, not a distance along the ship, so equal steps in t are not
  // equal steps in x.
  Pt Deck(double t) const { return Cubic(deck[0], deck[1], deck[2], deck[3], t); }
  // The outline as a dense polygon (for clipping, planks and fitting).
  Poly Outline(double cut = -1, Rng* rng = nullptr) const {
    // Goes along the deck to the bow, down the stem, then up the stern. The straight edge between
    // the last stem point and the first stern point is the keel, and the closing edge joins the
    // stern to the deck.
    Poly p;
    for (int i = 0; i <= 24; ++i) p.push_back(Deck(i / 24.0));
    for (int i = 1; i <= 12; ++i) p.push_back(Cubic(stem[0], stem[1], stem[2], stem[3], i / 12.0));
    for (int i = 0; i <= 12; ++i) p.push_back(Cubic(stern[0], stern[1], stern[2], stern[3], i / 12.0));
    if (cut <= 0) return p;
    // Keep what lies ahead of the cut and close it with a ragged edge.
    Poly kept;
    // The cut must lie behind the bow's furthest point, or nothing is kept and there is no front
    // point to read. It should also lie ahead of the stern curve, which ends at 0.22 * L, so that
    // the kept points form a single run.
    for (const Pt& q : p)
      if (q.x >= cut) kept.push_back(q);
    // kept runs deck (from the cut) .. stem .. keel back to the cut; add the break upward.
    const double yb = 0, yt = kept.front().y;
    for (int i = 1; i < 9; ++i) {
      const double t = i / 9.0;
      // Odd points lean forward by 0 to 24 and even ones fall between 16 behind and 8 ahead of the
      // cut, which makes the teeth. Without an rng the break is a straight line.
      const double jag = rng ? rng->Uniform(-12, 12) + (i % 2 ? 12 : -4) : 0;
      kept.push_back({cut + jag, yb + (yt - yb) * t});
    }
    return kept;
  }
};

// Places local geometry in the picture: turned by `ang` and scaled so the
// points fit inside (x0, y0)-(x1, y1).
Frame FitFrame(const Poly& local, double ang, double x0, double y0, double x1, double y1) {
  Frame f{0, 0, ang};
  // The first mapping uses scale 1 to measure the box after rotation, because the tilt changes its
  // width and height.
  Poly m = f.Map(local);
  double a0, b0, a1, b1;
  Bounds(m, &a0, &b0, &a1, &b1);
  // The smaller ratio is used for both axes, so the ship keeps its shape. A turned box of 200 x
  // 400 going into 100 x 300 gets min(0.5, 0.75) = 0.5 and becomes 100 x 200. The points must span
  // some width and some height, as both are divisors.
  const double sc = std::min((x1 - x0) / (a1 - a0), (y1 - y0) / (b1 - b0));
  f.sx = f.sy = sc;
  m = f.Map(local);
  Bounds(m, &a0, &b0, &a1, &b1);
  // Centres the shape across the box but rests it on the bottom edge. Spare height stays above,
  // and the keel stays where the sand heap will cover it.
  f.ox = x0 - a0 + ((x1 - x0) - (a1 - a0)) / 2;
  f.oy = y1 - b1;
  return f;
}

// Follows the deck curve between t0 and t1. drop is in hull units and moves with the tilt and
// scale, while width is in picture pixels, which is why callers multiply it by the scale.
void DrawRail(cairo_t* cr, const Frame& f, const Hull& hull, double t0, double t1, double drop,
              double width, Rgb c) {
  cairo_new_path(cr);
  for (int i = 0; i <= 20; ++i) {
    Pt d = hull.Deck(t0 + (t1 - t0) * i / 20.0);
    Pt p = f(d.x, d.y + drop);
    if (i == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
  }
  InkedLine(cr, width, c);
  cairo_new_path(cr);
}

void HullBody(cairo_t* cr, Rng& rng, const Frame& f, const Poly& local) {
  Poly m = f.Map(local);
  double x0, y0, x1, y1;
  Bounds(m, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  PolyPath(cr, m);
  // The planks run at the ship's own angle and their spacing grows with its scale, so the planking
  // keeps its proportion to the hull.
  Planks(cr, rng, x0, y0, x1, y1, f.ang, 13 * f.sx, 0.5, kWoodLight, kWood, kWoodDark);
  // Round the bilge: darker toward the keel.
  cairo_save(cr);
  cairo_new_path(cr);
  PolyPath(cr, m);
  cairo_clip(cr);
  // The shade spans the lowest 60 hull units, from clear to 0.45 ink at the keel. Its ends go
  // through the frame, so it tilts with the ship.
  const Pt top = f(0, -60), bot = f(0, 0);
  SetLinear(cr, top.x, top.y, bot.x, bot.y, pal::kInk, pal::kInk, 0.0, 0.45);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  PolyPath(cr, m);
  Outline(cr, 2.5);
  cairo_new_path(cr);
}

// Drawn in a local frame about its centre, so s scales the outlines together with the port. The
// lid, from -12 to -7, overlaps the top of the opening at -8 and leaves no gap.
void GunPort(cairo_t* cr, Pt c, double ang, double s) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, ang);
  cairo_scale(cr, s, s);
  cairo_new_path(cr);
  cairo_rectangle(cr, -10, -8, 20, 16);
  pal::Set(cr, kHold);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_new_path(cr);
  cairo_rectangle(cr, -12, -12, 24, 5);
  pal::Set(cr, kWoodDark);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  cairo_restore(cr);
  cairo_new_path(cr);
}

// Barnacles scattered over a patch of the hull (ship coordinates).
void HullBarnacles(cairo_t* cr, Rng& rng, const Frame& f, int n, float x0, float x1, float y0, float y1) {
  for (int i = 0; i < n; ++i) {
    const Pt b = f(rng.Uniform(x0, x1), rng.Uniform(y0, y1));
    Barnacle(cr, b.x, b.y, rng.Uniform(2.5f, 4.0f));
  }
}

// A torn sail hanging from a yard (a to b), drooping by `drop` pixels.
void Sail(cairo_t* cr, Rng& rng, Pt a, Pt b, double drop, double sway) {
  const int teeth = 7;
  Poly edge;
  for (int i = 0; i <= teeth; ++i) {
    const double u = double(i) / teeth;
    // The foot runs from b back to a. The outline goes a to b along the yard, then down and back
    // along the foot, so the opposite order would make it cross itself.
    Pt q = Lerp(b, a, u);
    q.x += sway * std::sin(u * kPi);
    // Odd points are raised by 0.18 of the drop to tear the edge. With a drop of 150, points 1 and
    // 2 hang about 102 and 142 below the yard before the jitter of up to 4.
    q.y += drop * (0.75 + 0.25 * std::sin(u * kPi)) + (i % 2 ? -drop * 0.18 : 0) + rng.Uniform(-4, 4);
    edge.push_back(q);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_curve_to(cr, b.x + sway * 0.5, b.y + drop * 0.3, edge[0].x, edge[0].y - drop * 0.3, edge[0].x, edge[0].y);
  for (size_t i = 1; i < edge.size(); ++i) cairo_line_to(cr, edge[i].x, edge[i].y);
  cairo_curve_to(cr, edge.back().x, edge.back().y - drop * 0.3, a.x + sway * 0.5, a.y + drop * 0.3, a.x, a.y);
  cairo_close_path(cr);
  SetLinear(cr, a.x, a.y, a.x, a.y + drop, kCloth, Watery(kCloth, 0.45), 0.97, 0.88);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_new_path(cr);
  for (int i = 1; i < 4; ++i) {
    // The creases start along a to b while the foot is stored from b to a, so the index counts
    // backward: i = 1, 2, 3 picks foot points 6, 4 and 2.
    const Pt p = Lerp(a, b, i / 4.0), q = edge[size_t(teeth - i * teeth / 4)];
    cairo_move_to(cr, p.x, p.y);
    cairo_curve_to(cr, p.x + sway * 0.3, p.y + drop * 0.4, q.x, q.y - drop * 0.3, q.x, q.y);
  }
  pal::Set(cr, Watery(kCloth, 0.6), 0.55);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // A few holes worn through.
  for (int i = 0; i < 2; ++i) {
    const Pt c = Lerp(Lerp(a, b, rng.Uniform(0.25f, 0.75f)), edge[teeth / 2], rng.Uniform(0.3f, 0.6f));
    cairo_new_path(cr);
    SmoothClosed(cr, Jagged(rng, c.x, c.y, drop * 0.07, drop * 0.05, 8));
    pal::Set(cr, kHold, 0.55);
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
  }
  cairo_new_path(cr);
}

void DrawShip1(cairo_t* cr, Rng& rng, int w, int h) {
  // A whole hull, listing, its broken mainmast still standing.
  const Hull hull(330, 105, 0.35, 0.55);
  Poly local = hull.Outline();
  const Pt mastTop{165, -360};
  // The mast top and yard height join the points to be fitted, so the scale leaves room for the
  // rigging. local stays the bare hull, since HullBody planks whatever outline it is given.
  Poly fit = local;
  fit.push_back(mastTop);
  fit.push_back({60, -330});
  fit.push_back({290, -330});
  // The keel rests 48 pixels above the bottom edge, while the sand heap drawn last rises about 86
  // from the floor, so the middle of the hull sits some 40 pixels deep in it.
  const Frame f = FitFrame(fit, -0.07, 6, 6, w - 6, h - 48);
  const double s = f.sx;
  // Mainmast and its yard, behind the hull.
  Beam(cr, f(172, -90), f(mastTop.x, mastTop.y), 15 * s);
  // Broken top.
  {
    const Pt t = f(mastTop.x, mastTop.y);
    cairo_new_path(cr);
    cairo_move_to(cr, t.x - 8 * s, t.y + 2);
    cairo_line_to(cr, t.x - 3 * s, t.y - 10 * s);
    cairo_line_to(cr, t.x + 1 * s, t.y - 2 * s);
    cairo_line_to(cr, t.x + 5 * s, t.y - 14 * s);
    cairo_line_to(cr, t.x + 8 * s, t.y + 2);
    cairo_close_path(cr);
    pal::Set(cr, kWoodLight);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
  const Pt yA = f(70, -300), yB = f(280, -312);
  Sail(cr, rng, yA, yB, 150 * s, 16 * s);
  Beam(cr, yA, yB, 8 * s);
  Rope(cr, f(mastTop.x, mastTop.y + 12), f(318, -120), 22 * s);
  Rope(cr, f(mastTop.x, mastTop.y + 20), f(4, -150), 26 * s);
  Rope(cr, yA, f(30, -150), 10 * s, 1.6);
  Rope(cr, yB, f(300, -125), 10 * s, 1.6);
  // Foremast stump and bowsprit.
  Beam(cr, f(268, -95), f(262, -170), 11 * s);
  Beam(cr, f(318, -135), f(345, -168), 8 * s);
  HullBody(cr, rng, f, local);
  DrawRail(cr, f, hull, 0.02, 0.98, 4, 5 * s, kWoodDark);
  DrawRail(cr, f, hull, 0.08, 0.95, 32, 3.5 * s, kWoodDark);
  for (int i = 0; i < 5; ++i) {
    // The third port would sit at x = 70 + 104 = 174, where the hole centred on 185 breaks the
    // planking, so it is left out.
    if (i == 2) continue;
    GunPort(cr, f(70 + 52 * i, -62), f.ang, s);
  }
  BrokenHole(cr, rng, Jagged(rng, f(185, -30).x, f(185, -30).y, 40 * s, 28 * s, 18), f.ang, 15 * s);
  Porthole(cr, f(28, -112).x, f(28, -112).y, 7 * s);
  Porthole(cr, f(50, -112).x, f(50, -112).y, 7 * s);
  // Stern lantern.
  const Pt lan = f(-6, -180);
  Beam(cr, f(0, -162), lan, 4 * s, kIron);
  cairo_new_path(cr);
  // The lantern is drawn in picture axes from a mapped point, so it stays upright while the hull
  // lists.
  cairo_rectangle(cr, lan.x - 7 * s, lan.y - 16 * s, 14 * s, 16 * s);
  SetLinear(cr, lan.x, lan.y - 16 * s, lan.x, lan.y, pal::kGold, kBrass);
  cairo_fill_preserve(cr);
  Outline(cr, 1.8);
  std::vector<Pt> feet;
  for (int i = 0; i < 7; ++i) {
    const Pt d = hull.Deck(0.08 + 0.13 * i);
    feet.push_back(f(d.x + rng.Uniform(-6, 6), d.y + 2));
  }
  Weeds(cr, rng, feet, 26 * s, false);
  HullBarnacles(cr, rng, f, 12, 40, 250, -40, -8);
  Encrust(cr, rng, {f(60, -6), f(120, -4), f(250, -8), f(300, -30)}, s);
  SandHeap(cr, rng, 2, w - 2, h - 2, 86);
}

void DrawShip2(cairo_t* cr, Rng& rng, int w, int h) {
  // The bow section, nose up, snapped off behind the foremast.
  const Hull hull(420, 120, 0.4, 0.0);
  const double cut = 200;
  // The ragged edge uses random numbers, so the outline is made once and shared by the fit and the
  // hull. A second call would give a different break.
  Poly local = hull.Outline(cut, &rng);
  Poly fit = local;
  fit.push_back({470, -185});  // bowsprit tip
  fit.push_back({255, -270});  // foremast top
  // A negative angle lifts the bow, because y points down. The bowsprit and foremast tips were
  // added first, so they stay inside the picture after the turn.
  const Frame f = FitFrame(fit, -0.55, 6, 6, w - 6, h - 30);
  const double s = f.sx;
  Beam(cr, f(405, -160), f(470, -185), 10 * s);
  Rope(cr, f(470, -185), f(418, -40), 18 * s);
  Beam(cr, f(262, -100), f(255, -270), 13 * s);
  {
    const Pt t = f(255, -270);
    cairo_new_path(cr);
    cairo_arc(cr, t.x, t.y, 7 * s, 0, 2 * kPi);
    pal::Set(cr, kWoodLight);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
  Rope(cr, f(255, -260), f(440, -150), 16 * s);
  Rope(cr, f(255, -240), f(215, -120), 12 * s);
  HullBody(cr, rng, f, local);
  // Ribs standing out of the break.
  for (int i = 0; i < 5; ++i) {
    const double y = -8 - i * 24;
    // The ribs start 6 units inside the hull and reach 22 to 40 behind the cut. They are drawn
    // after the planking so that their roots show on top of it.
    Beam(cr, f(cut + 6, y), f(cut - 22 - rng.Uniform(0, 18), y - 6), 7 * s, kWoodDark);
  }
  // The rail must begin ahead of the break: Deck(0.52) lies at about x 217, just past the cut at
  // 200. A smaller t0 would run the rail out into open water.
  DrawRail(cr, f, hull, 0.52, 0.98, 4, 5 * s, kWoodDark);
  // Hawse hole with the anchor hanging below on its chain.
  const Pt hh = f(372, -112);
  Porthole(cr, hh.x, hh.y, 9 * s);
  // The anchor hangs 150 hull units below the hawse hole, but its ring never goes lower than 112
  // pixels above the bottom edge, which leaves room for the shank and flukes.
  const Pt anc{hh.x + 40 * s, std::min(h - 112.0, hh.y + 150 * s)};
  for (int i = 0; i <= 14; ++i) {
    const double t = i / 14.0;
    const double x = hh.x + (anc.x - hh.x) * t + std::sin(t * kPi) * 14 * s;
    const double y = hh.y + (anc.y - hh.y) * t;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Wide and narrow ellipses alternate, so the links appear face on and edge on in turn. The
    // scale is undone before the outline is drawn, which keeps the line even in width.
    cairo_scale(cr, i % 2 ? 1.7 * s : 3.4 * s, 4.4 * s);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    pal::Set(cr, kIron);
    cairo_fill_preserve(cr);
    Outline(cr, 1.3);
  }
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Shank, stock and flukes form one path and are stroked together, ink first and iron second.
  // Stroking them one by one would leave ink lines across the joints.
  cairo_move_to(cr, anc.x, anc.y);
  cairo_line_to(cr, anc.x, anc.y + 50 * s);
  cairo_move_to(cr, anc.x - 15 * s, anc.y + 12 * s);
  cairo_line_to(cr, anc.x + 15 * s, anc.y + 12 * s);
  cairo_move_to(cr, anc.x - 24 * s, anc.y + 32 * s);
  cairo_curve_to(cr, anc.x - 22 * s, anc.y + 56 * s, anc.x + 22 * s, anc.y + 56 * s, anc.x + 24 * s, anc.y + 32 * s);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, 10 * s);
  cairo_stroke_preserve(cr);
  pal::Set(cr, kIron);
  cairo_set_line_width(cr, 6 * s);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, anc.x, anc.y - 2, 5 * s, 0, 2 * kPi);
  pal::Set(cr, kIron);
  cairo_fill_preserve(cr);
  Outline(cr, 1.8);
  for (int i = 0; i < 2; ++i) GunPort(cr, f(250 + 56 * i, -70), f.ang, s);
  BrokenHole(cr, rng, Jagged(rng, f(300, -28).x, f(300, -28).y, 26 * s, 20 * s, 14), f.ang, 13 * s);
  std::vector<Pt> feet;
  for (int i = 0; i < 5; ++i) {
    const Pt d = hull.Deck(0.55 + 0.09 * i);
    feet.push_back(f(d.x, d.y + 2));
  }
  Weeds(cr, rng, feet, 22 * s, false);
  HullBarnacles(cr, rng, f, 8, 220, 380, -40, -8);
  Encrust(cr, rng, {f(300, -4), f(350, -10), f(240, -6)}, s);
  SandHeap(cr, rng, 2, w * 0.8, h - 2, 96);
}

void DrawShip3(cairo_t* cr, Rng& rng, int w, int h) {
  // A long hull settled upright in the sand: deckhouse, two stumps, holes.
  const Hull hull(740, 130, 0.25, 0.3);
  Poly local = hull.Outline();
  Poly fit = local;
  fit.push_back({340, -235});
  const Frame f = FitFrame(fit, -0.02, 6, 6, w - 6, h - 22);
  const double s = f.sx;
  // Deckhouse behind the rail.
  {
    // The house stands lower than the deck line, so the hull drawn over it later hides its foot.
    // Its boards are turned a quarter circle from the ship's angle and have no bend.
    Poly house = f.Map({{90, -120}, {92, -190}, {215, -194}, {218, -122}});
    double x0, y0, x1, y1;
    Bounds(house, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    PolyPath(cr, house);
    Planks(cr, rng, x0, y0, x1, y1, f.ang + kPi / 2, 11, 0, kWoodLight, kWood, kWoodDark);
    cairo_new_path(cr);
    PolyPath(cr, house);
    Outline(cr, 2.5);
    Beam(cr, f(86, -192), f(222, -196), 6 * s, kWoodDark);
    for (int i = 0; i < 3; ++i) {
      const Pt wd = f(115 + 38 * i, -158);
      cairo_new_path(cr);
      cairo_rectangle(cr, wd.x - 9 * s, wd.y - 12 * s, 18 * s, 22 * s);
      SetLinear(cr, wd.x, wd.y - 12 * s, wd.x, wd.y + 10 * s, pal::kWaterMid, kHold);
      cairo_fill_preserve(cr);
      Outline(cr, 1.8);
    }
  }
  Beam(cr, f(340, -110), f(340, -235), 15 * s);
  Beam(cr, f(530, -110), f(534, -190), 13 * s);
  Rope(cr, f(340, -228), f(520, -125), 14 * s);
  Rope(cr, f(340, -220), f(230, -128), 12 * s);
  Rope(cr, f(534, -185), f(690, -150), 12 * s);
  HullBody(cr, rng, f, local);
  // Rail with broken stanchions.
  for (int i = 0; i < 30; ++i) {
    // A draw of 0 drops the stanchion. The height is drawn only for those that stay, so a change
    // here shifts the random numbers for everything painted after it.
    if (rng.Int(0, 3) == 0) continue;
    const Pt d = hull.Deck(0.03 + 0.94 * i / 29.0);
    Beam(cr, f(d.x, d.y), f(d.x, d.y - rng.Uniform(10, 20)), 3.5 * s, kWoodDark);
  }
  DrawRail(cr, f, hull, 0.02, 0.98, 5, 5 * s, kWoodDark);
  DrawRail(cr, f, hull, 0.05, 0.95, 30, 3 * s, kWoodDark);
  for (int i = 0; i < 8; ++i) {
    // The fifth porthole would fall at x = 90 + 312 = 402, right above the large hole centred on
    // 410.
    if (i == 4) continue;
    const Pt p = f(90 + 78 * i, -78);
    Porthole(cr, p.x, p.y, 8 * s);
  }
  const Pt hc = f(410, -40);
  BrokenHole(cr, rng, Jagged(rng, hc.x, hc.y, 62 * s, 34 * s, 22), f.ang, 17 * s);
  const Pt hc2 = f(160, -36);
  BrokenHole(cr, rng, Jagged(rng, hc2.x, hc2.y, 26 * s, 18 * s, 12), f.ang, 13 * s);
  std::vector<Pt> feet;
  for (int i = 0; i < 12; ++i) {
    const Pt d = hull.Deck(0.04 + 0.08 * i);
    feet.push_back(f(d.x + rng.Uniform(-8, 8), d.y + 2));
  }
  Weeds(cr, rng, feet, 24 * s, false);
  HullBarnacles(cr, rng, f, 18, 40, 660, -60, -30);
  Encrust(cr, rng, {f(80, -30), f(250, -28), f(520, -30), f(610, -34), f(700, -50)}, s);
  SandHeap(cr, rng, 2, w - 2, h - 2, 56);
}

void DrawShip4(cairo_t* cr, Rng& rng, int w, int h) {
  // A broken mainmast leaning out of the sand on a piece of its deck: two
  // yards with their sails hanging in rags, the crow's nest near the top and
  // the rigging still running down to the floor.
  const Pt base{110, h - 60.0}, top{w * 0.7, 26};
  const double len = std::hypot(top.x - base.x, top.y - base.y);
  const Pt d{(top.x - base.x) / len, (top.y - base.y) / len};
  const Pt n{-d.y, d.x};  // perpendicular, pointing down and right
  // t goes from the foot at 0 to the top at 1, and off is a distance in pixels to the side,
  // positive toward the lower right. At 763 x 445, along(0.5, 150) is about (419, 320) and
  // along(0.5, -150) about (225, 91).
  auto along = [&](double t, double off = 0) {
    return Pt{base.x + (top.x - base.x) * t + n.x * off, base.y + (top.y - base.y) * t + n.y * off};
  };
  // Rigging behind everything: stays from the top down to the floor.
  Rope(cr, along(0.97), {w - 24.0, h - 40.0}, 40);
  Rope(cr, along(0.9), {w - 120.0, h - 36.0}, 46);
  Rope(cr, along(0.8), {30, h - 70.0}, 60);
  // Sails hang from the yards, bellied by the current and torn at the foot.
  struct Yard {
    double t, half;
  };
  const Yard yards[2] = {{0.5, 150}, {0.78, 118}};
  for (const Yard& y : yards) {
    const Pt a = along(y.t, -y.half), b = along(y.t, y.half);
    // The leaning yard has one high end and one low end, so each gets its own drop. For the first
    // yard at 763 x 445, the high end gets 365 - 91 = 274; the low end has only about 45 left, is
    // raised to 60 and then cut to 0.75 of that, again 45.
    const double dropA = (h - 80) - a.y, dropB = std::max(60.0, (h - 80) - b.y) * 0.75;
    Poly foot;
    const int teeth = 9;
    for (int i = 0; i <= teeth; ++i) {
      const double u = double(i) / teeth;
      Pt q = Lerp(b, a, u);
      const double drop = dropB + (dropA - dropB) * u;
      q.y += drop * (0.62 + 0.12 * std::sin(u * kPi)) + (i % 2 ? -drop * 0.12 : drop * 0.04) + rng.Uniform(-5, 5);
      q.x += 28 * std::sin(u * kPi);
      foot.push_back(q);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_curve_to(cr, b.x + 20, b.y + dropB * 0.3, foot[0].x + 10, foot[0].y - dropB * 0.3, foot[0].x, foot[0].y);
    for (size_t i = 1; i < foot.size(); ++i) cairo_line_to(cr, foot[i].x, foot[i].y);
    cairo_curve_to(cr, foot.back().x - 10, foot.back().y - dropA * 0.3, a.x + 10, a.y + dropA * 0.3, a.x, a.y);
    cairo_close_path(cr);
    SetLinear(cr, a.x, a.y, a.x + 60, a.y + dropA, kCloth, Watery(kCloth, 0.45), 0.97, 0.9);
    cairo_fill_preserve(cr);
    Outline(cr, 2.2);
    // Cloth seams running down, and a reef band along the yard.
    cairo_new_path(cr);
    for (int i = 1; i < 6; ++i) {
      // Yard and foot are both walked from b to a here, so the index rises with i: rounding i *
      // 1.5 picks foot points 2, 3, 5, 6 and 8.
      const Pt p = Lerp(b, a, i / 6.0), q = foot[size_t(std::round(i * teeth / 6.0))];
      cairo_move_to(cr, p.x, p.y);
      cairo_curve_to(cr, p.x + 10, (p.y + q.y) / 2, q.x + 6, (p.y + q.y) / 2, q.x, q.y - 6);
    }
    pal::Set(cr, Watery(kCloth, 0.6), 0.55);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
      const double u = rng.Uniform(0.2f, 0.8f), v = rng.Uniform(0.3f, 0.6f);
      const Pt c = Lerp(Lerp(b, a, u), foot[size_t(u * teeth)], v);
      cairo_new_path(cr);
      SmoothClosed(cr, Jagged(rng, c.x, c.y, rng.Uniform(7, 14), rng.Uniform(6, 11), 9));
      pal::Set(cr, kHold, 0.55);
      cairo_fill_preserve(cr);
      Outline(cr, 1.3);
    }
  }
  // The broken deck at its foot, planks tilted in the sand.
  {
    Poly deck{{20, h - 96.0}, {250, h - 118.0}, {262, h - 84.0}, {232, h - 70.0}, {30, h - 56.0}};
    double x0, y0, x1, y1;
    Bounds(deck, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    PolyPath(cr, deck);
    Planks(cr, rng, x0, y0, x1, y1, -0.09, 11, 0, kWoodLight, kWood, kWoodDark);
    cairo_new_path(cr);
    PolyPath(cr, deck);
    Outline(cr, 2.5);
    for (int i = 0; i < 7; ++i) {
      if (i == 4) continue;
      const double x = 36 + i * 32;
      // The posts climb 3.1 pixels for each 32 across, matching the deck's upper edge, which rises
      // 22 over 230. The missing fifth post leaves a gap in the rail.
      const double y = h - 97.0 - i * 3.1;
      Beam(cr, {x, y}, {x + 2, y - rng.Uniform(18, 30)}, 5, kWoodDark);
    }
    Beam(cr, {34, h - 124.0}, {200, h - 140.0}, 5, kWoodDark);
  }
  // The mast: thick, banded, splintered at its broken top.
  {
    const Pt a0 = along(0, -17), a1 = along(1, -10), b1 = along(1, 10), b0 = along(0, 17);
    cairo_new_path(cr);
    cairo_move_to(cr, a0.x, a0.y);
    cairo_line_to(cr, a1.x, a1.y);
    // Splintered end.
    for (int i = 1; i < 6; ++i) {
      const Pt p = along(1, -10 + 20.0 * i / 6);
      // Five points cross the broken end and are pushed out along the mast by 14 and 2 in turn,
      // which gives three long splinters.
      cairo_line_to(cr, p.x + d.x * (i % 2 ? 14 : 2), p.y + d.y * (i % 2 ? 14 : 2));
    }
    cairo_line_to(cr, b1.x, b1.y);
    cairo_line_to(cr, b0.x, b0.y);
    cairo_close_path(cr);
    SetLinear(cr, a0.x, a0.y, b0.x, b0.y, kWoodLight, kWoodDark);
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
      const double off = -11 + i * 7;
      const Pt p = along(rng.Uniform(0.02f, 0.2f), off), q = along(rng.Uniform(0.6f, 0.95f), off * 0.7);
      cairo_move_to(cr, p.x, p.y);
      cairo_line_to(cr, q.x, q.y);
    }
    pal::Set(cr, kWoodDark, 0.5);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (int i = 1; i < 10; ++i) {
      // Half the mast's width at t, the same taper from 17 to 10 as its outline. The iron bands
      // reach 1 pixel past either side; a change to the mast's width has to be made here too.
      const double t = i / 10.0, hw = 17 - 7 * t;
      const Pt p = along(t, -hw - 1), q = along(t, hw + 1);
      cairo_new_path(cr);
      cairo_move_to(cr, p.x, p.y);
      cairo_line_to(cr, q.x, q.y);
      pal::Set(cr, pal::kInk);
      cairo_set_line_width(cr, 7);
      cairo_stroke_preserve(cr);
      pal::Set(cr, kIron);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    }
  }
  // The yards are painted after the mast so that they cross in front of it, while their sails,
  // painted earlier, stay behind it.
  for (const Yard& y : yards) {
    Beam(cr, along(y.t, -y.half), along(y.t, y.half), 10);
    for (int s = -1; s <= 1; s += 2) {
      const Pt e = along(y.t, s * y.half);
      cairo_new_path(cr);
      cairo_arc(cr, e.x, e.y, 5.5, 0, 2 * kPi);
      pal::Set(cr, kIron);
      cairo_fill_preserve(cr);
      Outline(cr, 1.5);
    }
  }
  // Crow's nest, upright on the leaning mast.
  {
    const Pt c = along(0.9);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // The quarter turn brings the local upward direction onto the line of the mast, so the nest
    // leans with it and can be drawn as a plain upright cup.
    cairo_rotate(cr, std::atan2(d.y, d.x) + kPi / 2);
    Poly cup{{-28, -14}, {28, -14}, {20, 16}, {-20, 16}};
    cairo_new_path(cr);
    PolyPath(cr, cup);
    Planks(cr, rng, -28, -14, 28, 16, 0, 7, 0, kWoodLight, kWood, kWoodDark);
    cairo_new_path(cr);
    PolyPath(cr, cup);
    Outline(cr, 2.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, -32, -20, 64, 8);
    pal::Set(cr, kWoodDark);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    cairo_restore(cr);
  }
  // Weed on the mast and the deck, barnacles along the foot.
  std::vector<Pt> feet;
  for (int i = 0; i < 6; ++i) feet.push_back(along(0.06 + 0.12 * i, -16));
  for (int i = 0; i < 4; ++i) feet.push_back({50 + i * 55.0, h - 100.0 - i * 5});
  Weeds(cr, rng, feet, 24, false);
  for (int i = 0; i < 8; ++i) {
    const Pt b = along(rng.Uniform(0.05f, 0.35f), rng.Uniform(-10, 10));
    Barnacle(cr, b.x, b.y, rng.Uniform(2.5f, 4.0f));
  }
  // Two heaps overlap between 0.4 and 0.5 of the width. The taller one buries the deck and the
  // foot of the mast, and the lower one carries the floor on to the right edge.
  SandHeap(cr, rng, 2, w * 0.5, h - 2, 80);
  SandHeap(cr, rng, w * 0.4, w - 2, h - 2, 46);
}

void DrawShip5(cairo_t* cr, Rng& rng, int w, int h) {
  // The stern castle of a galleon, upright, its lower hull deep in the sand.
  const double cx = w * 0.5;
  // The outline goes round in order and mirrors itself about cx. Its lower edge at y 250 ends up
  // beneath the sand heap, whose crest is at about 195 when the picture is 267 high.
  Poly tr{{cx - 175, 44}, {cx - 120, 20}, {cx, 8}, {cx + 120, 20}, {cx + 175, 44},
          {cx + 160, 150}, {cx + 130, 250}, {cx - 130, 250}, {cx - 160, 150}};
  double x0, y0, x1, y1;
  Bounds(tr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  SmoothClosed(cr, tr);
  // The negative bend lifts the plank ends, by 0.4 * 15 * 3 = 18 pixels at the far reach, the
  // opposite way to the hull sides.
  Planks(cr, rng, x0, y0, x1, y1, 0, 15, -0.4, kWoodLight, kWood, kWoodDark);
  cairo_new_path(cr);
  SmoothClosed(cr, tr);
  Outline(cr, 2.5);
  for (int k = 0; k < 2; ++k) {
    const double y = k == 0 ? 48 : 124;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 166 + k * 6, y);
    cairo_curve_to(cr, cx - 60, y - 12, cx + 60, y - 12, cx + 166 - k * 6, y);
    pal::Set(cr, pal::kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    pal::Set(cr, kBrass);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    pal::Set(cr, pal::kGold, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 5; ++i) {
    const double wx = cx - 116 + i * 58, wy = 64;
    cairo_new_path(cr);
    cairo_move_to(cr, wx - 18, wy + 46);
    cairo_line_to(cr, wx - 18, wy + 14);
    // With y down, the sweep from kPi to 2 * kPi passes over the top and forms the arch. It begins
    // where the left side ends, so the outline continues unbroken, and its crown is at wy - 4,
    // where the middle bar starts.
    cairo_arc(cr, wx, wy + 14, 18, kPi, 2 * kPi);
    cairo_line_to(cr, wx + 18, wy + 46);
    cairo_close_path(cr);
    SetLinear(cr, wx, wy, wx, wy + 46, pal::kWaterMid, kHold);
    cairo_fill_preserve(cr);
    Outline(cr, 2.2);
    cairo_new_path(cr);
    cairo_move_to(cr, wx, wy - 4);
    cairo_line_to(cr, wx, wy + 46);
    cairo_move_to(cr, wx - 18, wy + 24);
    cairo_line_to(cr, wx + 18, wy + 24);
    pal::Set(cr, kWoodDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (i == 1 || i == 3) {
      // Broken panes.
      cairo_new_path(cr);
      SmoothClosed(cr, Jagged(rng, wx + 7, wy + 32, 8, 9, 8));
      pal::Set(cr, pal::kInk, 0.8);
      cairo_fill(cr);
    } else {
      cairo_arc(cr, wx - 7, wy + 10, 3, 0, 2 * kPi);
      pal::Set(cr, pal::kFoam, 0.6);
      cairo_fill(cr);
    }
  }
  // Carved name board with a shell emblem.
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - 64, 136, 128, 26);
  SetLinear(cr, 0, 136, 0, 162, kWoodLight, kWoodDark);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  Shell(cr, cx, 149, 10, 0, pal::kGold);
  for (int sd = -1; sd <= 1; sd += 2) {
    const double lx = cx + sd * 156, ly = 34;
    Beam(cr, {lx, ly + 10}, {lx, ly - 4}, 4, kIron);
    cairo_new_path(cr);
    cairo_move_to(cr, lx - 9, ly - 4);
    cairo_line_to(cr, lx + 9, ly - 4);
    cairo_line_to(cr, lx + 6, ly - 28);
    cairo_line_to(cr, lx - 6, ly - 28);
    cairo_close_path(cr);
    SetLinear(cr, lx, ly - 28, lx, ly - 4, pal::kGold, kBrass);
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    cairo_new_path(cr);
    cairo_arc(cr, lx, ly - 30, 3, 0, 2 * kPi);
    pal::Set(cr, kIron);
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
  }
  Poly rud{{cx + 12, 168}, {cx + 36, 174}, {cx + 46, 250}, {cx + 10, 250}};
  cairo_new_path(cr);
  PolyPath(cr, rud);
  // A quarter turn makes the rudder's boards run up and down, apart from the level planking behind
  // it.
  Planks(cr, rng, cx + 10, 168, cx + 46, 250, kPi / 2, 9, 0, kWoodLight, kWood, kWoodDark);
  cairo_new_path(cr);
  PolyPath(cr, rud);
  Outline(cr, 2.5);
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx + 6, 182 + i * 28, 36, 6);
    pal::Set(cr, kIron);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
  }
  BrokenHole(cr, rng, Jagged(rng, cx - 84, 196, 34, 22, 14), 0, 14);
  std::vector<Pt> feet;
  for (int i = 0; i < 6; ++i) feet.push_back({cx - 150 + i * 60 + rng.Uniform(-8, 8), 126.0 + rng.Uniform(-2, 2)});
  // These feet lie close to the lower brass moulding at y 124, and this call sets hanging so that
  // the weed trails down from it.
  Weeds(cr, rng, feet, 22, true);
  for (int i = 0; i < 10; ++i) Barnacle(cr, rng.Uniform(cx - 130, cx + 130), rng.Uniform(175, 235), rng.Uniform(2.5f, 4.0f));
  Encrust(cr, rng, {{cx - 140, 190}, {cx + 90, 185}, {cx + 140, 175}, {cx - 40, 192}}, 1.0);
  SandHeap(cr, rng, 2, w - 2, h - 2, 70);
}

}  // namespace

FORGE_FAMILY(wrecks) {
  struct Item {
    const char* path;
    int w, h;
    void (*draw)(cairo_t*, Rng&, int, int);
  };
  // The sizes belong to the painters: several of them use fixed pixel positions that suit the
  // dimensions given here, so a new size means checking the drawing as well.
  static const Item kItems[] = {{"Stones/Ship1.dds", 394, 405, DrawShip1},
                                {"Stones/Ship2.dds", 390, 381, DrawShip2},
                                {"Stones/Ship3.dds", 800, 258, DrawShip3},
                                {"Stones/Ship4.dds", 763, 445, DrawShip4},
                                {"Stones/Ship5.dds", 455, 267, DrawShip5}};
  for (const Item& it : kItems) {
    // The lambda captures its own copies of the path and the painter, so it does not depend on the
    // loop variables if it runs after the loop has moved on.
    const std::string path = it.path;
    auto draw = it.draw;
    Picture(path, Pack::Statics, it.w, it.h, [path, draw](cairo_t* cr, int w, int h) {
      // Seeding with the path gives each wreck its own sequence, started afresh whenever the
      // picture is painted. The painter and Grain share this rng, so one more or one fewer draw in
      // a painter changes the random details that follow.
      Rng rng(path);
      // The painter must draw on rc, the context FitDraw hands to it, and not on cr. Grain goes
      // over the finished picture afterwards.
      FitDraw(cr, w, h, [&](cairo_t* rc) { draw(rc, rng, w, h); }, 2, 1, 1.1);
      Grain(cr, rng, 0.08, 3.0);
    });
  }
}

}  // namespace forge
