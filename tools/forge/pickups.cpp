// Pickups: the five bonuses, the pearl shells, the treasure chests and the
// exit flag.
#include "figure_kit.h"
#include "figures.h"
#include "forge.h"

#include <string>

namespace forge::fig {
namespace {

using namespace kit;
using pal::Hex;
using pal::Rgb;

// Outline width for the main contours of these figures. Smaller parts pass thinner widths of their
// own, and the chest and flag set theirs locally, so changing this value does not reach every line
// in the pictures.
constexpr double kInkW = 2.0;

// A soft halo so a pickup stands out from the water.
void Halo(cairo_t* cr, double r) { Glow(cr, {0, 0}, r, pal::kLight, 0.38); }

// A four-pointed star of tip radius r. Each side is a Bezier whose two control points coincide at
// 0.12 r from both axes, which pulls the side far inward: its midpoint lies at (0 + 6 * 0.12 r +
// r) / 8 = 0.215 r on each axis, about 1.1 for r = 5.
void Sparkle(cairo_t* cr, P c, double r, double alpha = 0.95) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -r);
  cairo_curve_to(cr, r * 0.12, -r * 0.12, r * 0.12, -r * 0.12, r, 0);
  cairo_curve_to(cr, r * 0.12, r * 0.12, r * 0.12, r * 0.12, 0, r);
  cairo_curve_to(cr, -r * 0.12, r * 0.12, -r * 0.12, r * 0.12, -r, 0);
  cairo_curve_to(cr, -r * 0.12, -r * 0.12, -r * 0.12, -r * 0.12, 0, -r);
  pal::Set(cr, pal::kWhite, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- bonuses

} // namespace

// Like the other bonus figures, this draws about the origin, which Bonus moves to the middle of a
// 64 x 64 cell. Coordinates should therefore stay within about 32 units either way, with y growing
// downward.
void DrawStar(cairo_t* cr) {
  Halo(cr, 31);
  const Rgb red = Hex(0xF0565A), deep = Hex(0xB8303E);
  Poly pts;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + kPi * i / 5.0;
    // Even points are arm tips, odd ones the notches between them. Starting at -kPi / 2 puts tip 0
    // straight up at (0, -25). The 1.5 added to y evens out the margins, since a five-pointed star
    // reaches 26.5 above its centre but only about 21.4 below.
    const double r = (i % 2) ? 11.5 : 26.5;
    pts.push_back({r * std::cos(a), r * std::sin(a) + 1.5});
  }
  // Plump arms: smooth the star through its points.
  Poly star = SmoothClosed(pts, 8);
  Path(cr, star);
  FillWith(cr, Vertical(-26, 28, Lighter(red, 0.3), red, deep));
  // A cairo clip can only be narrowed, so this save and the restore below are what lift it again
  // once the bumps and the gloss are on.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Bumps along each arm.
  for (int i = 0; i < 5; ++i) {
    // Whole fifths of a turn hit the same angles as the even points above, so the bumps follow the
    // arm tips and miss the notches.
    const double a = -kPi / 2 + kTau * i / 5.0;
    for (int k = 1; k <= 3; ++k) {
      // The three bumps shrink outward with the arm: distances 10.7, 15.9 and 21.1 with radii 1.6,
      // 1.3 and 1.0.
      const double r = 5.5 + k * 5.2;
      // The clip kept the star as the current path. Without dropping it here, the first fill would
      // flood the whole star with the bump colour.
      cairo_new_path(cr);
      cairo_arc(cr, r * std::cos(a), r * std::sin(a) + 1.5, 1.9 - k * 0.3, 0, kTau);
      pal::Set(cr, Hex(0xFFD0C8), 0.9);
      cairo_fill(cr);
    }
  }
  Gloss(cr, {-7, -9}, 11, 6, 0.55);
  cairo_restore(cr);
  Ink(cr, kInkW);
  // A white heart at the centre: it gives life.
  cairo_new_path(cr);
  // The heart starts at its lower point, climbs the left lobe to the notch at (0, -3) and comes
  // back down the right lobe as a mirror image. Change both curves together to keep it symmetric.
  cairo_move_to(cr, 0, 7.5);
  cairo_curve_to(cr, -9, 1, -7, -7, 0, -3);
  cairo_curve_to(cr, 7, -7, 9, 1, 0, 7.5);
  cairo_close_path(cr);
  pal::Set(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  Sparkle(cr, {17, -17}, 5);
}

namespace {

// Draws one flipper lying along +x in its own frame, with the heel as the pivot. A negative angle
// lifts the blade: with heel (-18, 14) and -0.95 rad, the tip at x = 37 lands near (3.5, -16).
void OneFlipper(cairo_t* cr, P heel, double angle, Rgb col) {
  cairo_save(cr);
  cairo_translate(cr, heel.x, heel.y);
  cairo_rotate(cr, angle);
  // Blade: long, widening, with a split-free rounded tip.
  Poly blade = SmoothClosed({{-5, -3}, {6, -6}, {20, -10}, {34, -11}, {37, 0}, {34, 11}, {20, 10}, {6, 6}, {-5, 3}}, 6);
  Path(cr, blade);
  FillWith(cr, Vertical(-11, 11, Lighter(col, 0.4), col, Darker(col, 0.3)));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Clears the blade outline left by the clip, so that the stroke below draws just the two ribs.
  cairo_new_path(cr);
  for (double y : {-5.0, 5.0}) {
    // The ribs spread with the blade, from 2.5 off the axis near the foot to 7.5 off it at the
    // tip.
    cairo_move_to(cr, 8, y * 0.5);
    cairo_line_to(cr, 34, y * 1.5);
  }
  pal::Set(cr, Darker(col, 0.35), 0.6);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  Gloss(cr, {18, -5}, 10, 2.5, 0.5);
  cairo_restore(cr);
  Ink(cr, kInkW);
  // Foot pocket.
  Path(cr, SmoothClosed({{-9, -5}, {3, -6.5}, {10, -4}, {10, 4}, {3, 6.5}, {-9, 5}, {-11, 0}}, 5));
  // The pocket spans x from about -11 to 10 and is painted after the blade, so it covers the
  // blade's narrow end and the start of the ribs.
  FillWith(cr, Vertical(-6, 6, Hex(0x4A5A80), Hex(0x2A3458), Hex(0x141A30)));
  Ink(cr, kInkW);
  cairo_restore(cr);
}

} // namespace

void DrawFlippers(cairo_t* cr) {
  Halo(cr, 31);
  const Rgb lime = Hex(0x9BD93A);
  // The darker flipper goes first and lies behind. The second has a flatter angle and a heel
  // further right and down, so the pair opens like a fan.
  OneFlipper(cr, {-18, 14}, -0.95, Darker(lime, 0.12));
  OneFlipper(cr, {-12, 19}, -0.55, lime);
  Sparkle(cr, {18, -18}, 5);
}

namespace {

// A cut stone seen from above: an outer polygon (the girdle), a smaller inner one (the table) and
// a ring of facets between them. It needs at least three sides. The tilt is the angle of corner 0,
// so -kPi / 2 points a corner up, and kPi / 8 with eight sides gives a flat top.
void Gem(cairo_t* cr, P c, double r, Rgb col, int sides, double tilt) {
  Poly outer, inner;
  for (int i = 0; i < sides; ++i) {
    const double a = tilt + kTau * i / sides;
    outer.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    // The table has 0.52 of the radius and is shifted up and to the left, which makes the lower
    // right facets look deeper. For r = 16 that is a radius of 8.32 moved by (-1.92, -2.4). Both
    // polygons share their angles, so index i matches in each.
    inner.push_back({c.x - r * 0.12 + r * 0.52 * std::cos(a), c.y - r * 0.15 + r * 0.52 * std::sin(a)});
  }
  Path(cr, outer);
  FillWith(cr, Vertical(c.y - r, c.y + r, Lighter(col, 0.45), col, Darker(col, 0.4)));
  Ink(cr, kInkW);
  // Facets: spokes from the table to the girdle, lit on the upper left.
  for (int i = 0; i < sides; ++i) {
    // The wrap closes the ring: with six sides, the last facet joins corner 5 to corner 0.
    const int j = (i + 1) % sides;
    Poly facet = {inner[i], outer[i], outer[j], inner[j]};
    Path(cr, facet);
    // The facet's middle angle is compared with the upper left direction, -3/4 pi. A facet facing
    // it gets light 1 and white at alpha 0.3, the opposite one gets light 0 and ink at alpha 0.3,
    // and a facet at right angles gets 0.5 and no tint at all.
    const double light = 0.5 + 0.5 * std::cos(tilt + kTau * (i + 0.5) / sides + kPi * 0.75);
    pal::Set(cr, light > 0.5 ? pal::kWhite : pal::kInk, 0.3 * std::fabs(light - 0.5) * 2);
    cairo_fill_preserve(cr);
    Ink(cr, 0.8, 0.45);
  }
  // The table comes last, so its fill and outline cover the inner ends of the facet edges.
  Path(cr, inner);
  FillWith(cr, Vertical(c.y - r * 0.6, c.y + r * 0.4, Lighter(col, 0.7), Lighter(col, 0.3), col));
  Ink(cr, 0.9, 0.6);
}

} // namespace

void DrawGems(cairo_t* cr) {
  Halo(cr, 31);
  Gem(cr, {-11, 8}, 13, Hex(0x3FBF6A), 6, 0.0);   // emerald
  Gem(cr, {12, 10}, 12, Hex(0x3B7BE8), 5, -kPi / 2);  // sapphire
  // The largest stone is painted after the other two and overlaps both, which makes the three read
  // as one pile.
  Gem(cr, {0, -8}, 16, Hex(0xE8344A), 8, kPi / 8); // ruby, on top
  Sparkle(cr, {-8, -18}, 5.5);
  Sparkle(cr, {18, -4}, 3.5, 0.85);
}

// Painted from back to front: crown and buttons, case, face, ticks, hands, bubbles, glint. Each
// layer hides the rough ends of the one before, so the order matters.
void DrawClock(cairo_t* cr) {
  Halo(cr, 31);
  const P c = {0, 3};
  // Crown and side buttons.
  cairo_rectangle(cr, -4, -27, 8, 6);
  FillWith(cr, Vertical(-27, -21, Hex(0xE8EEF2), Hex(0xA8B4BC), Hex(0x6A7880)));
  Ink(cr, kInkW);
  // The stem spans y -22 to -18 and bridges the gap between the crown, which ends at -21, and the
  // top of the case at 3 - 23 = -20. The case then covers its lower half.
  cairo_rectangle(cr, -2, -22, 4, 4);
  pal::Set(cr, Hex(0x8A969E));
  cairo_fill_preserve(cr);
  Ink(cr, 1.4);
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // Turning about the clock's centre, not the cell's, keeps both buttons at the same distance
    // from the case. They reach from 22 to 27 units out, so the case of radius 23 hides their
    // feet.
    cairo_rotate(cr, s * 0.7);
    cairo_rectangle(cr, -3, -27, 6, 5);
    FillWith(cr, Vertical(-27, -22, Hex(0xE8EEF2), Hex(0xA8B4BC), Hex(0x6A7880)));
    Ink(cr, 1.6);
    cairo_restore(cr);
  }
  // Case and face: the water-blue face ties it to the air gauge.
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, 23, 0, kTau);
  FillWith(cr, Vertical(c.y - 23, c.y + 23, Hex(0xF4F7F8), Hex(0xB8C4CC), Hex(0x707E88)));
  Ink(cr, kInkW);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, 18.5, 0, kTau);
  // The bright inner circle is set off to the upper left, so the face looks domed. The outer
  // circle, 19, is a little wider than the face, 18.5, so the gradient covers it to the edge.
  cairo_pattern_t* g = cairo_pattern_create_radial(c.x - 5, c.y - 6, 2, c.x, c.y, 19);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.92, 0.98, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, pal::kAir.r * 0.8, pal::kAir.g * 0.85, pal::kAir.b);
  FillWith(cr, g);
  Ink(cr, 1.6);
  for (int i = 0; i < 12; ++i) {
    const double a = kTau * i / 12;
    // Every third tick, at the quarter hours, starts further in and is 4 units long; the others
    // are 2. All twelve are collected in one path and stroked together below.
    const double r0 = (i % 3 == 0) ? 13 : 15;
    cairo_move_to(cr, c.x + r0 * std::cos(a), c.y + r0 * std::sin(a));
    cairo_line_to(cr, c.x + 17 * std::cos(a), c.y + 17 * std::sin(a));
  }
  pal::Set(cr, pal::kInk, 0.85);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Hands and a little bubble rising in the face.
  cairo_move_to(cr, c.x, c.y);
  // Both hands start at the centre and share one stroke. The short one is about 11.4 long, the
  // long one about 14, and the red hub drawn next covers the point where they meet.
  cairo_line_to(cr, c.x + 9, c.y - 7);
  cairo_move_to(cr, c.x, c.y);
  cairo_line_to(cr, c.x - 1, c.y - 14);
  Ink(cr, 2.2);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, 2.2, 0, kTau);
  pal::Set(cr, Hex(0xE5484D));
  cairo_fill_preserve(cr);
  Ink(cr, 1.0);
  for (const auto& b : {std::pair<P, double>{{-8, 7}, 3.2}, {{-5, 0}, 2.0}}) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x + b.first.x, c.y + b.first.y, b.second, 0, kTau);
    pal::Set(cr, pal::kWhite, 0.55);
    cairo_fill_preserve(cr);
    pal::Set(cr, pal::kWhite, 0.95);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  // Glass glint.
  cairo_new_path(cr);
  // With y pointing down, cairo's angles run clockwise on screen, so 1.1 to 1.45 pi is an arc from
  // just above nine o'clock to just before twelve, on the lit side.
  cairo_arc(cr, c.x, c.y, 15, kPi * 1.1, kPi * 1.45);
  pal::Set(cr, pal::kWhite, 0.8);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

namespace {

// Draws the tank upright about its own origin, from y -30 to about 26, and lets the transform
// place it. The rotation is in radians; a negative one leans the valve to the left.
void TankAt(cairo_t* cr, P c, double angle, double scale) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  const Rgb tank = pal::kGold;
  // Valve on top.
  cairo_rectangle(cr, -3.5, -30, 7, 7);
  FillWith(cr, Vertical(-30, -23, Hex(0xE8EEF2), Hex(0xA8B4BC), Hex(0x6A7880)));
  Ink(cr, kInkW);
  cairo_rectangle(cr, -8, -29, 16, 3.5);
  FillWith(cr, Vertical(-29, -25.5, Hex(0xE8EEF2), Hex(0xA8B4BC), Hex(0x6A7880)));
  Ink(cr, 1.6);
  // Cylinder.
  Poly body = SmoothClosed({{-11, -16}, {-6, -23.5}, {6, -23.5}, {11, -16}, {11.5, 22}, {8, 26}, {-8, 26}, {-11.5, 22}}, 6);
  Path(cr, body);
  // A gradient straight across makes the flat shape look round, with the highlight at 30 percent
  // of the width. Blue is cut hardest toward the edges, which keeps the shadows warm.
  cairo_pattern_t* g = cairo_pattern_create_linear(-12, 0, 12, 0);
  cairo_pattern_add_color_stop_rgb(g, 0.0, tank.r * 0.72, tank.g * 0.62, tank.b * 0.4);
  // The cap matters for red here: 0.96 * 1.1 is about 1.06 and is held to 1, while green and blue
  // stay below it. A different tank colour could bring the other two caps into play.
  cairo_pattern_add_color_stop_rgb(g, 0.3, std::min(1.0, tank.r * 1.1), std::min(1.0, tank.g * 1.1), std::min(1.0, tank.b * 1.3));
  cairo_pattern_add_color_stop_rgb(g, 1.0, tank.r * 0.75, tank.g * 0.55, tank.b * 0.3);
  FillWith(cr, g);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  // Two bands.
  for (double y : {-10.0, 14.0}) {
    // The bands are 26 wide against a body of about 23, and the clip trims them to the tank's
    // sides.
    cairo_rectangle(cr, -13, y, 26, 4);
    pal::Set(cr, Hex(0x2A3458), 0.85);
    cairo_fill(cr);
  }
  Gloss(cr, {-4, -2}, 2.5, 18, 0.7);
  cairo_restore(cr);
  Ink(cr, kInkW);
  cairo_restore(cr);
}

} // namespace

void DrawAqualung(cairo_t* cr) {
  Halo(cr, 31);
  TankAt(cr, {-3, 2}, -0.25, 0.95);
  // Hose to a mouthpiece.
  cairo_new_path(cr);
  // The hose is one curve stroked twice, first wide in the outline style and then narrower in
  // grey, which leaves (4.6 - 2.4) / 2 = 1.1 units of edge on each side. The two copies of the
  // curve must stay identical.
  cairo_move_to(cr, 2, -24);
  cairo_curve_to(cr, 18, -30, 26, -8, 16, 8);
  Ink(cr, 4.6);
  cairo_move_to(cr, 2, -24);
  cairo_curve_to(cr, 18, -30, 26, -8, 16, 8);
  pal::Set(cr, Hex(0x3A4450));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The mouthpiece, centred at (15, 11) with radius 5, covers the hose's end at (16, 8), so the
  // cut end never shows.
  cairo_arc(cr, 15, 11, 5, 0, kTau);
  FillWith(cr, Vertical(6, 16, Hex(0x6A7884), Hex(0x3A4450), Hex(0x1E242C)));
  Ink(cr, 1.8);
  cairo_new_path(cr);
  cairo_arc(cr, 15, 11, 2, 0, kTau);
  pal::Set(cr, Hex(0x101418));
  cairo_fill(cr);
  // Bubbles from it.
  for (const auto& b : {std::pair<P, double>{{22, 2}, 2.6}, {{25, -6}, 1.8}, {{21, -12}, 1.3}}) {
    cairo_new_path(cr);
    cairo_arc(cr, b.first.x, b.first.y, b.second, 0, kTau);
    pal::Set(cr, pal::kWhite, 0.45);
    cairo_fill_preserve(cr);
    pal::Set(cr, pal::kWhite, 0.95);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
}

namespace {

// ---------------------------------------------------------------- shells

const Rgb kShell = Hex(0xF3A58C);
const Rgb kShellDeep = Hex(0xC8655A);

// A pearl of any tint, shared by the shells and the chests. White fades to the tint at 55 percent
// and to a darkened tint at the edge.
void Pearl(cairo_t* cr, P c, double r, Rgb tint) {
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, kTau);
  // The small inner circle sits about 0.53 r from the centre with radius 0.1 r, so it stays inside
  // the outer one. If it crossed the rim, cairo's radial gradient would no longer cover the whole
  // disc.
  cairo_pattern_t* g = cairo_pattern_create_radial(c.x - r * 0.35, c.y - r * 0.4, r * 0.1, c.x, c.y, r);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.55, tint.r, tint.g, tint.b);
  const Rgb d = Darker(tint, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1.0, d.r, d.g, d.b);
  FillWith(cr, g);
  Ink(cr, 1.5);
  cairo_new_path(cr);
  cairo_arc(cr, c.x - r * 0.35, c.y - r * 0.4, r * 0.28, 0, kTau);
  pal::Set(cr, pal::kWhite);
  cairo_fill(cr);
}

// A fan of ridges between the rim and the hinge: the scallop's own pattern.
void Ridges(cairo_t* cr, P hinge, double r, double a0, double a1, int n, Rgb col, double alpha) {
  // The loop skips both end angles, so n intervals give n - 1 ridges: 8 for the n = 9 used by the
  // shell. The ridges start 4 units from the hinge point so that they don't run together in a blot
  // there.
  cairo_new_path(cr);
  for (int i = 1; i < n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    cairo_move_to(cr, hinge.x + 4 * std::cos(a), hinge.y + 4 * std::sin(a));
    cairo_line_to(cr, hinge.x + r * std::cos(a), hinge.y + r * std::sin(a));
  }
  pal::Set(cr, col, alpha);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Returns the outline from the left end over the top to the right end, then back along the bottom.
// Keep this order, or the outline crosses itself. There must be at least one lobe, because the
// point count divides t.
Poly FanShape(P hinge, double rx, double ry, int lobes) {
  // A scalloped half-disc above the hinge line.
  Poly out;
  const int n = lobes * 8;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double a = kPi + kPi * t; // left, over the top, right
    // The absolute sine gives one swelling of up to 5 percent per lobe, with a sharp dip between
    // neighbours. It is zero at t = 0 and 1, so the ends lie exactly rx to each side of the hinge.
    // Eight steps per lobe keep the curves round: 7 lobes make 57 points.
    const double bump = 1.0 + 0.05 * std::fabs(std::sin(kPi * lobes * t));
    out.push_back({hinge.x + rx * bump * std::cos(a), hinge.y + ry * bump * std::sin(a)});
  }
  out.push_back({hinge.x + rx * 0.35, hinge.y + 2});
  out.push_back({hinge.x - rx * 0.35, hinge.y + 2});
  return out;
}

// Drawn about the hot spot (32, 40) of a 64 x 64 cell.
} // namespace

// Draws the shell at one stage of opening, from 0 shut to 1 open; values outside are clamped. With
// no pearls or a negative count the mouth stays empty, and three or more show three. The layers go
// from back to front: lid, mouth, pearls, lower valve.
void DrawShell(cairo_t* cr, double open, int pearls) {
  open = Clamp(open, 0.0, 1.0);
  const double s = Smoothstep(open);
  const double rim_y = 4.0; // the seam, relative to the hot spot
  const double ink = kInkW;

  // Upper valve: lies as a dome when shut, stands up behind as it opens.
  const P hinge = {0, rim_y};
  // One value, s, drives every moving part, so the parts can't drift out of step. From s = 0 to s
  // = 1 the lid grows from 15 to 29 high and narrows from 27 to 25 on each side.
  const double up_ry = 15 + 14 * s;
  const double up_rx = 27 - 2 * s;
  Poly lid = FanShape(hinge, up_rx, up_ry, 7);
  Path(cr, lid);
  FillWith(cr, Vertical(rim_y - up_ry, rim_y, Lighter(kShell, 0.35), kShell, kShellDeep));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // The outer ridges fade out with 1 - s while the inside and its own ridges fade in with s, so
  // the lid seems to turn over although it is only redrawn taller.
  Ridges(cr, {0, rim_y + 3}, up_ry + 6, kPi * 1.06, kPi * 1.94, 9, kShellDeep, 0.6 * (1.0 - s));
  // Its inside shows once it stands up.
  if (s > 0.01) {
    Path(cr, FanShape({0, rim_y}, up_rx - 3.5, up_ry - 3.5, 7));
    cairo_pattern_t* g = cairo_pattern_create_radial(0, rim_y - up_ry * 0.5, 1, 0, rim_y, up_ry);
    // The opacity at both stops is s itself, so the pale inside blends over the outer colour and
    // does not pop in at the second frame.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, s);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.93, 0.75, 0.84, s);
    FillWith(cr, g);
    cairo_new_path(cr);
    Ridges(cr, {0, rim_y + 3}, up_ry, kPi * 1.1, kPi * 1.9, 9, Hex(0xE6B8CC), 0.5 * s);
  }
  Gloss(cr, {-8, rim_y - up_ry * 0.6}, 8, 4, 0.55);
  cairo_restore(cr);
  Ink(cr, ink);

  // The open mouth: pink flesh and the pearls.
  if (s > 0.01) {
    cairo_save(cr);
    const double h = 7.5 * s;
    Poly mouth = Ellipse({0, rim_y}, 23, h + 0.01, 40);
    Path(cr, mouth);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, rim_y, 1, 0, rim_y, 23);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.78, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.82, 0.45, 0.55);
    FillWith(cr, g);
    Ink(cr, 1.4, 0.8);
    cairo_restore(cr);
    const double pr = 6.0;
    // The pearls rise as the shell opens, their base height going from 3 at s = 0 to -1.5 at s =
    // 1. Each arrangement adds its own small offset to this.
    const double py = rim_y - 1.0 - 4.5 * s;
    const Rgb white = Hex(0xF4F1EA), pink = Hex(0xF6D6E0), gold = Hex(0xF3DC9A);
    if (pearls == 1) {
      Pearl(cr, {0, py}, pr + 0.8, white);
    } else if (pearls == 2) {
      Pearl(cr, {-7, py + 0.5}, pr, white);
      Pearl(cr, {7, py + 0.5}, pr, pink);
    } else if (pearls >= 3) {
      Pearl(cr, {-11, py + 1}, pr - 0.4, white);
      Pearl(cr, {11, py + 1}, pr - 0.4, pink);
      // The middle pearl is drawn last and slightly larger, so it overlaps the two beside it and
      // seems nearest.
      Pearl(cr, {0, py - 1}, pr + 0.4, gold);
    }
  }

  // Lower valve: a ridged bowl in front.
  Poly bowl = SmoothClosed({{-28, rim_y - 0.5}, {-20, rim_y + 2.5 - 1.5 * s}, {0, rim_y + 3.5 - 1.5 * s}, {20, rim_y + 2.5 - 1.5 * s},
                            {28, rim_y - 0.5}, {25, rim_y + 8}, {15, rim_y + 14}, {0, rim_y + 16}, {-15, rim_y + 14},
                            {-25, rim_y + 8}},
                           6);
  // The bowl is painted after the mouth and the pearls, so it hides the mouth's lower half and any
  // part of a pearl below its rim.
  Path(cr, bowl);
  FillWith(cr, Vertical(rim_y, rim_y + 16, Lighter(kShell, 0.25), kShell, kShellDeep));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Angles between 0 and pi point downward here, so this fan opens toward the bottom. Its centre
  // is 6 above the seam and its radius 26 reaches past the bowl, where the clip cuts it off.
  Ridges(cr, {0, rim_y - 6}, 26, kPi * 0.12, kPi * 0.88, 9, kShellDeep, 0.6);
  Gloss(cr, {-9, rim_y + 6}, 7, 2.5, 0.5);
  cairo_restore(cr);
  Ink(cr, ink);
}

namespace {

// ---------------------------------------------------------------- chests

struct ChestLook {
  Rgb wood, band;
  bool round_lid;
  int treasure; // bit set: 1 coins, 2 gems, 4 pearls, 8 crown, 16 goblet, 32 necklace
  // In units before the 1.2 scale. DrawChest picks 78 to 90, so the widest box takes 108 pixels of
  // its 128-pixel cell.
  double width;
  bool weed;
  // In radians, about the middle of the lid's base.
  double lid_tilt;
};

// A coin lying at a slant: squash is its height divided by its width. It must not be zero, since
// cairo refuses a matrix that can't be inverted.
void Coin(cairo_t* cr, P c, double r, double squash) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, 1.0, squash);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, 0, kTau);
  // Cairo keeps the path when the transform is restored, so the outline stays squashed while fill
  // and stroke work in even units. Stroking before the restore would make the line thinner at top
  // and bottom than at the sides. The inner ring below uses the same order.
  cairo_restore(cr);
  FillWith(cr, Vertical(c.y - r, c.y + r, Hex(0xFFE98A), pal::kGold, pal::kGoldDeep));
  Ink(cr, 1.3);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, 1.0, squash);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r * 0.6, 0, kTau);
  cairo_restore(cr);
  pal::Set(cr, pal::kGoldDeep, 0.7);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

} // namespace

// The variant fixes wood, bands, lid and contents by arithmetic, and random draws add the small
// differences. It must not be negative, because the remainders are used as array indexes. Variant
// 3, for example, gets grey driftwood, the second band colour, a round lid, coins with a goblet,
// weed, and spilled coins.
void DrawChest(cairo_t* cr, int variant) {
  // The seed holds the variant, so each chest has its own random sequence. Every draw below takes
  // the next value from it: adding, removing or moving one changes everything drawn at random
  // after it in that chest.
  forge::Rng rng("Bonus/Chests.dds#" + std::to_string(variant));
  // Oak, dark wood, light wood, driftwood grey, red lacquer, blue paint.
  static const Rgb woods[] = {Hex(0x9A5B32), Hex(0x6E4229), Hex(0xB5834C), Hex(0x7D7468), Hex(0xA8383A), Hex(0x2F5C8C)};
  static const Rgb bands[] = {pal::kGold, Hex(0x8C9AA4), Hex(0xD08A4E)};
  ChestLook L;
  // 5 and 6 share no factor, so six chests in a row use all six woods, in the order 0, 5, 4, 3, 2,
  // 1. The bands change every second chest and every third lid is flat, so the looks repeat at
  // different intervals.
  L.wood = woods[(variant * 5) % 6];
  L.band = bands[(variant / 2) % 3];
  L.round_lid = (variant % 3) != 2;
  static const int sets[16] = {1 | 2, 1 | 8, 1 | 4, 1 | 16, 2 | 32, 1 | 2 | 4, 1 | 32, 1 | 2 | 8,
                               4 | 16, 1 | 2 | 16, 1 | 4 | 32, 2 | 8, 1 | 2 | 4 | 8, 1 | 16 | 32, 2 | 4, 1 | 2 | 32};
  L.treasure = sets[variant & 15];
  L.width = 84 + rng.Uniform(-6, 6);
  // Among variants 0 to 15 this picks 1, 3, 6, 10 and 11.
  L.weed = (variant % 5) == 1 || (variant % 7) == 3;
  L.lid_tilt = rng.Uniform(-0.06, 0.06);
  const double ink = 2.2;
  // All measures below are in these enlarged units. The scale is still in force on return, so a
  // caller that draws more afterwards has to save and restore around the call.
  cairo_scale(cr, 1.2, 1.2);
  const double hw = L.width / 2;
  const double top = 4, bottom = 40; // box, relative to the centre
  const double lid_h = L.round_lid ? 36 : 30;

  // Soft glow of the treasure.
  Glow(cr, {0, 0}, 52, pal::kLight, 0.3);

  // Open lid, leaning back, its inside facing us.
  cairo_save(cr);
  cairo_translate(cr, 0, top - 2);
  // The origin now lies at the middle of the lid's base, so the tilt swings the top sideways and
  // hardly moves the base away from the box.
  cairo_rotate(cr, L.lid_tilt);
  Poly lid;
  if (L.round_lid) {
    lid = {{-hw + 2, 0}, {-hw + 1, -lid_h * 0.6}, {-hw * 0.6, -lid_h * 0.95}, {0, -lid_h}, {hw * 0.6, -lid_h * 0.95},
           {hw - 1, -lid_h * 0.6}, {hw - 2, 0}};
    lid = SmoothOpen(lid, 6);
  } else {
    lid = {{-hw + 3, 0}, {-hw + 6, -lid_h}, {hw - 6, -lid_h}, {hw - 3, 0}};
  }
  Path(cr, lid);
  FillWith(cr, Vertical(-lid_h, 0, Lighter(L.wood, 0.15), Darker(L.wood, 0.25), Darker(L.wood, 0.5)));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int i = 1; i < 4; ++i) {
    const double x = -hw + L.width * i / 4.0;
    cairo_move_to(cr, x, 0);
    // The plank lines end at 0.92 of their x at the top, leaning toward the middle as if the lid
    // went back. For a width of 84 they start at -21, 0 and 21.
    cairo_line_to(cr, x * 0.92, -lid_h);
  }
  pal::Set(cr, Darker(L.wood, 0.6), 0.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  Ink(cr, ink);
  // Metal trim round the lid's rim.
  cairo_new_path(cr);
  for (size_t i = 0; i < lid.size(); ++i) {
    // Each outline point moves 7 percent toward a point inside the lid, so the trim runs just
    // within the edge. The line is left open, which keeps the base without trim.
    const P p = Lerp(lid[i], {0, -lid_h * 0.4}, 0.07);
    if (i == 0) cairo_move_to(cr, p.x, p.y);
    else cairo_line_to(cr, p.x, p.y);
  }
  pal::Set(cr, L.band);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  cairo_restore(cr);

  // Treasure heaped in the box.
  auto heap_y = [&](double x) { return top - 10 - 10 * (1.0 - (x / hw) * (x / hw)); };
  {
    Poly heap;
    for (int i = 0; i <= 20; ++i) {
      const double x = -hw + 4 + (L.width - 8) * i / 20.0;
      // The surface is a parabola, -16 in the middle and -6 at the walls, roughened by up to 1.5.
      // Everything laid on the gold later takes its height from the same function without the
      // roughness.
      heap.push_back({x, heap_y(x) + rng.Uniform(-1.5, 1.5)});
    }
    // The heap's base lies 4 below the box's upper edge, where the front of the box later covers
    // it.
    heap.push_back({hw - 4, top + 4});
    heap.push_back({-hw + 4, top + 4});
    Path(cr, heap);
    FillWith(cr, Vertical(top - 20, top + 4, pal::kGold, pal::kGoldDeep, Darker(pal::kGoldDeep, 0.3)));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The heap is made of coins, back rows first.
    for (int row = 0; row < 4; ++row) {
      for (int k = 0; k < 9; ++k) {
        // Odd rows are shifted by half a coin, like bricks. Each row sits 4.5 lower and is painted
        // over the one before, so lower coins look nearer. The clip cuts coins that stick out of
        // the heap.
        const double x = -hw + 6 + (L.width - 12) * (k + 0.5 * (row % 2)) / 9.0 + rng.Uniform(-2, 2);
        const double y = heap_y(x) + 2.5 + row * 4.5 + rng.Uniform(-1, 1);
        Coin(cr, {x, y}, rng.Uniform(4.0, 5.2), rng.Uniform(0.45, 0.7));
      }
    }
    cairo_restore(cr);
    Ink(cr, ink * 0.8);
  }
  if (L.treasure & 16) { // a goblet standing in the gold
    // Goblet and crown stand on the heap before the loose coins, gems and pearls are scattered, so
    // those can lie across their feet. At 0.45 of the half width, with hw = 42, the goblet stands
    // at x 18.9 and y about -16.
    const P g = {hw * 0.45, heap_y(hw * 0.45) - 2};
    Poly cup = {{g.x - 8, g.y - 20}, {g.x + 8, g.y - 20}, {g.x + 5, g.y - 9}, {g.x + 1.5, g.y - 6}, {g.x + 1.5, g.y},
                {g.x + 6, g.y + 2}, {g.x - 6, g.y + 2}, {g.x - 1.5, g.y}, {g.x - 1.5, g.y - 6}, {g.x - 5, g.y - 9}};
    Path(cr, cup);
    FillWith(cr, Vertical(g.y - 20, g.y + 2, Hex(0xE8EEF2), Hex(0xB8C4CC), Hex(0x6A7880)));
    Ink(cr, 1.8);
    cairo_new_path(cr);
    cairo_arc(cr, g.x, g.y - 14, 2.3, 0, kTau);
    pal::Set(cr, Hex(0xE8344A));
    cairo_fill_preserve(cr);
    Ink(cr, 1.0);
  }
  if (L.treasure & 8) { // a crown
    const P c = {-hw * 0.35, heap_y(-hw * 0.35) - 4};
    Poly crown = {{c.x - 12, c.y + 4}, {c.x - 13, c.y - 9}, {c.x - 6, c.y - 3}, {c.x, c.y - 12},
                  {c.x + 6, c.y - 3}, {c.x + 13, c.y - 9}, {c.x + 12, c.y + 4}};
    Path(cr, crown);
    FillWith(cr, Vertical(c.y - 12, c.y + 4, Hex(0xFFF0A0), pal::kGold, pal::kGoldDeep));
    Ink(cr, 1.8);
    for (double dx : {-6.0, 0.0, 6.0}) {
      cairo_new_path(cr);
      cairo_arc(cr, c.x + dx, c.y + 0.5, 1.8, 0, kTau);
      pal::Set(cr, dx == 0 ? Hex(0x3B7BE8) : Hex(0xE8344A));
      cairo_fill(cr);
    }
  }
  // Coins on the heap.
  const int coins = (L.treasure & 1) ? 7 : 3;
  // Coins are scattered even when the coin bit is missing, only fewer, because the heap under them
  // is gold in every chest.
  for (int i = 0; i < coins; ++i) {
    const double x = rng.Uniform(-hw + 10, hw - 10);
    Coin(cr, {x, heap_y(x) + rng.Uniform(-1, 5)}, rng.Uniform(4.2, 5.6), rng.Uniform(0.55, 1.0));
  }
  if (L.treasure & 2) {
    const Rgb gems[] = {Hex(0xE8344A), Hex(0x3FBF6A), Hex(0x3B7BE8), Hex(0xB05AE0)};
    for (int i = 0; i < 3; ++i) {
      const double x = rng.Uniform(-hw + 12, hw - 12);
      // The upper bound 3 is the last index of the gem colours and has to follow the array's
      // length.
      Gem(cr, {x, heap_y(x) + rng.Uniform(0, 3)}, rng.Uniform(5.5, 7.5), gems[rng.Int(0, 3)], 6, rng.Uniform(0, 1));
    }
  }
  if (L.treasure & 4) {
    for (int i = 0; i < 3; ++i) {
      const double x = rng.Uniform(-hw + 12, hw - 12);
      Pearl(cr, {x, heap_y(x) + rng.Uniform(1, 4)}, 3.6, Hex(0xF4F1EA));
    }
  }
  if (L.treasure & 32) { // a pearl necklace draped over the front
    Poly string;
    for (int i = 0; i <= 14; ++i) {
      const double t = i / 14.0;
      const double x = -hw * 0.7 + hw * 1.2 * t;
      string.push_back({x, top + 2 + 9 * std::sin(kPi * t)});
    }
    for (const P& p : string) Pearl(cr, p, 2.1, Hex(0xF6E6EC));
  }

  // The box.
  Poly box = {{-hw, top}, {hw, top}, {hw - 3, bottom}, {-hw + 3, bottom}};
  // The box front comes after the treasure and covers whatever hangs below the upper edge, which
  // is what makes the heap look contained.
  Path(cr, box);
  FillWith(cr, Vertical(top, bottom, Lighter(L.wood, 0.25), L.wood, Darker(L.wood, 0.35)));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int i = 1; i < 3; ++i) {
    const double y = top + (bottom - top) * i / 3.0;
    cairo_move_to(cr, -hw, y);
    cairo_line_to(cr, hw, y);
  }
  pal::Set(cr, Darker(L.wood, 0.55), 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Metal bands and corners.
  for (double x : {-hw + 9, hw - 9}) {
    cairo_rectangle(cr, x - 4, top, 8, bottom - top);
    FillWith(cr, Vertical(top, bottom, Lighter(L.band, 0.4), L.band, Darker(L.band, 0.35)));
    Ink(cr, 1.3);
  }
  // The strip has the box's full upper width while the sides lean in by 3 units toward the bottom;
  // the clip trims its lower corners.
  cairo_rectangle(cr, -hw, top, L.width, 5);
  FillWith(cr, Vertical(top, top + 5, Lighter(L.band, 0.4), L.band, Darker(L.band, 0.35)));
  Ink(cr, 1.3);
  Gloss(cr, {-hw * 0.4, top + 10}, hw * 0.5, 3, 0.35);
  cairo_restore(cr);
  Ink(cr, ink);
  // Lock plate.
  Poly lock = SmoothClosed({{-6, top + 3}, {6, top + 3}, {7, top + 12}, {0, top + 17}, {-7, top + 12}}, 4);
  Path(cr, lock);
  FillWith(cr, Vertical(top + 3, top + 17, Lighter(L.band, 0.4), L.band, Darker(L.band, 0.4)));
  Ink(cr, 1.6);
  cairo_new_path(cr);
  cairo_arc(cr, 0, top + 9, 1.8, 0, kTau);
  cairo_move_to(cr, 0, top + 9);
  cairo_line_to(cr, 0, top + 13);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Coins spilled on the sand in front.
  if (variant % 4 == 3 || variant == 8) {
    for (int i = 0; i < 6; ++i) {
      // The range ends at 0.2 of the half width, so the spill gathers at the left and leaves the
      // right front clear.
      const double x = rng.Uniform(-hw - 4, hw * 0.2);
      Coin(cr, {x, bottom + rng.Uniform(-1, 3)}, rng.Uniform(3.6, 4.6), rng.Uniform(0.4, 0.6));
    }
  }
  // Sea life on it.
  if (L.weed) {
    const double x0 = rng.Uniform(-hw + 6, -hw + 18);
    Poly weed;
    // The weed grows from the bottom edge in seven points, 6 units apart, so its tip reaches 36
    // above, level with the box's upper edge. It sways by at most 3 units.
    for (int i = 0; i <= 6; ++i) weed.push_back({x0 + 3 * std::sin(i * 1.1), bottom - i * 6.0});
    Path(cr, Ribbon(SmoothOpen(weed, 3), [](double u) { return 2.6 * (1.0 - u) + 0.6; }));
    FillShaded(cr, pal::kSeaGrass, bottom - 36, bottom);
    Ink(cr, 1.4);
  }
  for (int i = 0; i < 3; ++i) { // barnacles
    const P b = {rng.Uniform(-hw + 6, hw - 6), rng.Uniform(bottom - 8, bottom - 2)};
    cairo_new_path(cr);
    // From pi to two pi is the upper half of the circle; closing the path adds the flat base.
    cairo_arc(cr, b.x, b.y, rng.Uniform(1.8, 2.8), kPi, kTau);
    cairo_close_path(cr);
    pal::Set(cr, Hex(0xE6E0D0));
    cairo_fill_preserve(cr);
    Ink(cr, 1.0);
  }
  // Sparkles.
  Sparkle(cr, {rng.Uniform(-hw + 10, -4), heap_y(-10) - 8}, 5.5);
  // Each sparkle's height is taken at a fixed x, 10 units from the middle, and not at its random
  // one. The heap is symmetric, so the left one always floats 4 units higher than this one.
  Sparkle(cr, {rng.Uniform(6, hw - 10), heap_y(10) - 4}, 4, 0.85);
}

namespace {

// ---------------------------------------------------------------- flag

const P kPole = {-16, 0}; // pole x, relative to the hot spot (50, 60)

// The cloth as a mesh: u from the pole outward, v top to bottom.
struct Cloth {
  double spread;  // 1 stretched out .. 0 hanging
  // Negative values mirror the cloth to the other side of the pole, as happens halfway through the
  // turn.
  double face;    // x scale of the turn (edge-on 0 .. 1 flat)
  double wave;    // phase 0..1 of the travelling wave
  double amp;     // wave size
};

// Maps a place on the flat cloth to the picture. Outline, stripe and shading all go through it, so
// they bend together. The wave is multiplied by u, so the edge at the pole stays still.
P ClothPoint(const Cloth& c, double u, double v) {
  const double L = 58, H = 38;
  const double top = -50;
  const double limp = 1.0 - c.spread;
  // Wave travels outward; bigger toward the free edge.
  const double w = c.amp * u * std::sin(kTau * (u * 1.1 - c.wave) + v * 0.6);
  // A limp cloth hangs from its hoist: the free end drops down by the pole.
  const double x = L * u * (0.3 + 0.7 * c.spread);
  // A limp cloth sinks in proportion to u: with spread 0 the free edge hangs 58 * 0.85 = 49.3
  // lower and reaches only 17.4 outward before the turn is applied.
  const double y = H * v + limp * L * u * 0.85 + w;
  // When the cloth turns edge-on its width shrinks, and part of the wave is shown as a sideways
  // sway instead. Flat on, with face 1, that term vanishes.
  return {kPole.x + x * c.face + 0.35 * w * (1.0 - c.face), top + 4 + y};
}

// Base, pole and cloth are painted in that order, so the cloth hides the pole where the two
// overlap. The origin is the hot spot of a 100 x 120 cell.
void DrawFlag(cairo_t* cr, const Cloth& c) {
  const double ink = 2.0;
  // Base: a mound of sand and a weight, the pole planted in it.
  Poly mound = SmoothClosed({{-42, 55}, {-30, 46}, {-16, 43}, {-2, 46}, {10, 55}}, 6);
  Path(cr, mound);
  FillWith(cr, Vertical(43, 55, pal::kSandLight, pal::kSand, pal::kSandDark));
  Ink(cr, ink);
  Poly stone = SmoothClosed({{-27, 51}, {-24, 43}, {-16, 40}, {-8, 43}, {-5, 51}}, 5);
  Path(cr, stone);
  FillWith(cr, Vertical(40, 51, pal::kRockLight, pal::kRock, pal::kRockDark));
  Ink(cr, ink);
  // Pole.
  cairo_rectangle(cr, kPole.x - 2.2, -52, 4.4, 98);
  cairo_pattern_t* g = cairo_pattern_create_linear(kPole.x - 2.2, 0, kPole.x + 2.2, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.6, 0.64);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 0.95, 0.97, 0.98);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.45, 0.5);
  FillWith(cr, g);
  Ink(cr, ink);
  cairo_new_path(cr);
  cairo_arc(cr, kPole.x, -53, 3.6, 0, kTau);
  FillWith(cr, Vertical(-57, -49, Hex(0xFFF0A0), pal::kGold, pal::kGoldDeep));
  Ink(cr, ink);

  // Cloth outline through the mesh.
  const int n = 16;
  // Adds n points along a straight line in cloth coordinates and leaves out the end, because the
  // next edge begins there. Calls must follow each other corner to corner round the shape; four of
  // them give 64 points without duplicates.
  auto edge = [&](Poly& out, double u0, double v0, double u1, double v1) {
    for (int i = 0; i < n; ++i) {
      const double t = double(i) / n;
      out.push_back(ClothPoint(c, u0 + (u1 - u0) * t, v0 + (v1 - v0) * t));
    }
  };
  Poly cloth;
  edge(cloth, 0, 0, 1, 0);
  edge(cloth, 1, 0, 1, 1);
  edge(cloth, 1, 1, 0, 1);
  edge(cloth, 0, 1, 0, 0);
  Path(cr, cloth);
  pal::Set(cr, Hex(0xE8343C));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // The diver-down stripe: white, corner to corner.
  Poly stripe;
  // The stripe's width, as a share of each side. Its six corners run from (0, 0) along the
  // diagonal to (1, 1), cutting 0.16 off the sides that meet at those two corners.
  const double d = 0.16;
  edge(stripe, 0, 0, d, 0);
  edge(stripe, d, 0, 1, 1 - d);
  edge(stripe, 1, 1 - d, 1, 1);
  edge(stripe, 1, 1, 1 - d, 1);
  edge(stripe, 1 - d, 1, 0, d);
  edge(stripe, 0, d, 0, 0);
  Path(cr, stripe);
  pal::Set(cr, Hex(0xFBFAF4));
  cairo_fill(cr);
  // Light and shade across the folds.
  for (int i = 0; i < 24; ++i) {
    const double u0 = double(i) / 24, u1 = double(i + 1) / 24;
    Poly band;
    edge(band, u0, 0, u1, 0);
    edge(band, u1, 0, u1, 1);
    edge(band, u1, 1, u0, 1);
    edge(band, u0, 1, u0, 0);
    // This is the cosine of the wave's own phase at the strip's middle: (u0 + u1) * 0.55 equals
    // 1.1 times the middle u used in ClothPoint. Change both together, or the light slides off the
    // folds. The slight slant with v is left out.
    const double slope = std::cos(kTau * ((u0 + u1) * 0.55 - c.wave));
    Path(cr, band);
    // The strength follows the wave size, so a cloth without waves has no folds shaded. At amp 5
    // the white reaches at most 0.22 * 5 / 4 = 0.275.
    if (slope > 0) pal::Set(cr, pal::kWhite, 0.22 * slope * c.amp / 4.0);
    else pal::Set(cr, pal::kInk, -0.3 * slope * c.amp / 4.0);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The stripe and the shading strips have replaced the path, so the outline is set again and
  // drawn over them.
  Path(cr, cloth);
  Ink(cr, ink);
}


// The waving flag, frame i of 16; frame 0 is also where the turn ends.
Cloth WaveCloth(int i) { return {1.0, 1.0, i / 16.0, 5.0}; }

// Pose i of 0 to 9. Pose 0 hangs still, with spread and amp both 0; pose 9 has spread 1, face 1,
// phase 0 and amp 5, exactly WaveCloth(0), so the two animations join without a jump.
Cloth TurnCloth(int i) {
  // From hanging limp it whirls once round the pole, catching the current,
  // and spreads out into the first frame of the wave.
  const double t = i / 9.0;
  // The whirl is finished at three quarters of the time, so poses 7 to 9 face forward and only go
  // on spreading.
  const double spin = Smoothstep(Clamp(t / 0.75, 0.0, 1.0));
  const double face = std::cos(kTau * spin);
  // Two overlapping stages: the first brings 0.6 by t = 0.7, the second adds 0.4 from t = 0.55 on.
  // Their weights must add up to 1, or the last pose no longer meets the wave.
  const double spread = 0.6 * Smoothstep(Clamp(t / 0.7, 0.0, 1.0)) + 0.4 * Smoothstep(Clamp((t - 0.55) / 0.45, 0.0, 1.0));
  // Keeps the cloth from collapsing into a line when it is edge-on. The sign is kept, so it still
  // passes from one side of the pole to the other.
  const double f = std::fabs(face) < 0.12 ? (face < 0 ? -0.12 : 0.12) : face;
  return {spread, f, 0.0, 5.0 * spread};
}

void Bonus(const char* path, void (*draw)(cairo_t*)) {
  forge::Picture(path, forge::Pack::Dynamics, 64, 64, [=](cairo_t* cr, int, int) {
    cairo_translate(cr, 32, 32);
    draw(cr);
  });
}

void ShellSheet(const char* path, int pearls) {
  // Five frames of 64 x 64, two across in a picture 128 wide, need three rows, hence the height of
  // 192.
  const kit::Sheet s{5, 64, 64, 128};
  forge::Picture(path, forge::Pack::Dynamics, 128, 192, [=](cairo_t* cr, int, int) {
    kit::DrawFrames(cr, s, [&](cairo_t* c, int i) {
      cairo_translate(c, 32, 40);
      // Dividing by 4 makes frame 0 fully shut and frame 4 fully open; it has to stay one less
      // than the frame count.
      DrawShell(c, i / 4.0, pearls);
    });
  });
}

} // namespace
} // namespace forge::fig

FORGE_FAMILY(pickups) {
  using namespace forge;
  using namespace forge::fig;
  Bonus("Bonus/star.dds", DrawStar);
  Bonus("Bonus/lasta.dds", DrawFlippers);
  Bonus("Bonus/gems.dds", DrawGems);
  Bonus("Bonus/clock.dds", DrawClock);
  Bonus("Bonus/aqualung.dds", DrawAqualung);
  ShellSheet("Bonus/shell_zhem1.dds", 1);
  ShellSheet("Bonus/shell_zhem2.dds", 2);
  ShellSheet("Bonus/shell_zhem3.dds", 3);
  ShellSheet("Bonus/shell_no_zhem.dds", 0);
  Picture("Bonus/Chests.dds", Pack::Dynamics, 512, 512, [](cairo_t* cr, int, int) {
    const kit::Sheet s{16, 128, 128, 512};
    kit::DrawFrames(cr, s, [](cairo_t* c, int i) {
      cairo_translate(c, 64, 64);
      DrawChest(c, i);
    });
  });
  Picture("FlagRotate.dds", Pack::Dynamics, 512, 240, [](cairo_t* cr, int, int) {
    // Ten frames of 100 x 120 fit five across in 512, so two rows fill the height of 240.
    // TurnCloth divides by 9 to end on the last frame, so a new count needs a new divisor there.
    const kit::Sheet s{10, 100, 120, 512};
    kit::DrawFrames(cr, s, [](cairo_t* c, int i) {
      cairo_translate(c, 50, 60);
      DrawFlag(c, TurnCloth(i));
    });
  });
  Picture("FlagAnim.dds", Pack::Dynamics, 512, 480, [](cairo_t* cr, int, int) {
    // Sixteen frames, five across, take four rows. The count equals the divisor in WaveCloth, so
    // the phase after the last frame would be a full cycle and the loop closes on frame 0.
    const kit::Sheet s{16, 100, 120, 512, 100, 0};
    kit::DrawFrames(cr, s, [](cairo_t* c, int i) {
      cairo_translate(c, 50, 60);
      DrawFlag(c, WaveCloth(i));
    });
  });
}
