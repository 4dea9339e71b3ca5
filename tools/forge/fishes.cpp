// The seven tropic fishes and the gold fish: swim and turn sheets.
#include "figure_kit.h"
#include "figures.h"
#include "forge.h"

#include <string>

namespace forge::fig {
namespace {

using namespace kit;
using pal::Hex;
using pal::Rgb;

// A marking on the flank. DrawLook paints the list in order inside the body's clip, so a later
// band covers an earlier one and a shape may run past the outline without spilling out.
struct Band {
  Poly shape; // control points in body coordinates (smoothed, then warped)
  Rgb colour;
  double alpha = 1.0;
  // False keeps the points as straight-edged corners. The warp then moves just those corners, so a
  // long edge stays straight while the body flexes.
  bool smooth = true;
};

// One species: everything in body coordinates, facing left, hot spot at 0.
struct Look {
  Poly body;       // closed control points
  Poly tail;       // closed control points, about the peduncle
  // The first and last points must sit at the fin's root: DrawLook takes the middle of their x and
  // the first one's y as the base the fin's colour fades from.
  Poly dorsal;     // closed control points (empty: none)
  Poly anal;       // closed control points (empty: none)
  Poly pectoral;   // closed control points, relative to pectoral_base
  // Also the rear anchor for the flex, the gloss and the glint, which are placed as fractions of
  // the way from the eye to here.
  P peduncle;      // where the tail turns
  P pectoral_base;
  // Keep this left of peduncle.x. The distance between them divides the flex, and DrawLook raises
  // anything under 1 px to 1.
  double bend_from;  // x where the body starts to flex
  Rgb body_col, belly_col, fin_col, tail_col;
  double fin_alpha = 0.95;
  std::vector<Band> bands;
  P eye;
  double eye_r;
  EyeStyle eye_style;
  P mouth;
  // Also the yardstick for the tail's foreshortening: a swing of exactly this angle shortens the
  // tail by the full 18%.
  double tail_amp = 0.32; // radians
  double bend_amp = 2.0;  // px at the peduncle
  double ink = pal::kOutline;
  // Since 0 switches the arc off, a gill cannot be placed at exactly x = 0.
  double gill = 0.0;      // x of the gill arc (0: none)
  bool sparkle = false;   // the gold fish glints
};

// The state of one frame, worked out from a Pose by DrawFish. Look stays fixed for a species and
// Shape carries the motion.
struct Shape {
  double sx;    // x scale of the turn (1 own facing .. -1 mirrored)
  double bend;  // px at the peduncle
  double tail;  // radians
  double pect;  // pectoral flap 0..1
  // May reach 1 or more. The sine in the ripple repeats every whole unit, and the glint takes the
  // fraction itself.
  double ripple;// phase of the fin ripple
  double bob;
};

// Maps turn 0..1 to an x scale that runs from 1 down to 0.3, jumps to -0.3 at the halfway point
// and grows to -1. At turn 0.25 the cosine is 0.707, giving 0.3 + 0.7 * 0.707 = 0.795.
double TurnScale(double turn) {
  // Never edge-on: a fish seen head-on still has some width.
  const double c = std::cos(kPi * turn);
  const double m = 0.3;
  // cos(pi / 2) comes out as a tiny non-zero number in floating point, so near zero the side is
  // chosen from turn itself. Exactly 0.5 counts as already turned.
  const double side = (std::fabs(c) < 1e-9 ? (turn < 0.5 ? 1.0 : -1.0) : (c > 0 ? 1.0 : -1.0));
  return side * (m + (1.0 - m) * std::fabs(c));
}

// Paints back to front: tail and back fins, body fill, markings and light inside the body's clip,
// body outline, then pectoral, mouth and eye. All points are in body coordinates until body_w or
// tail_w places them, which keeps the parts attached to each other.
void DrawLook(cairo_t* cr, const Look& L, const Shape& s) {
  // The floor of 1 keeps the divisions below away from zero.
  const double span = std::max(1.0, L.peduncle.x - L.bend_from);
  auto bend_y = [&](double x) {
    // Squaring u gives no shift and no slope at bend_from, so the head stays still and the flex
    // starts without a kink. The shift is s.bend at the peduncle and stops growing at 1.6 spans,
    // where it is 2.56 times s.bend; the gramma's yellow band, reaching x = 40, hits that limit.
    const double u = Clamp((x - L.bend_from) / span, 0.0, 1.6);
    return s.bend * u * u;
  };
  // The flex is looked up from the unscaled x and the turn scale comes last, so a point keeps its
  // height however narrow the fish has become.
  Warp body_w = [&](P p) {
    P q = p;
    q.y += bend_y(p.x) + s.bob;
    q.x *= s.sx;
    return q;
  };
  // The tail turns about the peduncle with the body's slope there.
  const double slope = std::atan2(2.0 * s.bend / span, 1.0);
  // The slope is the derivative of bend * u * u at u = 1, so the tail leaves the body along its
  // curve. With a bend of 1.8 px over a span of 22.5 it is atan(0.16), about 0.16 radians, added
  // to the tail's own beat.
  Warp tail_w = [&](P p) {
    P q = RotAbout(p, L.peduncle, s.tail + slope);
    // A little foreshortening as it swings across.
    q.x = L.peduncle.x + (q.x - L.peduncle.x) * (1.0 - 0.18 * std::fabs(std::sin(s.tail / std::max(0.01, L.tail_amp) * kPi / 2)));
    // Every tail point gets the peduncle's shift, not that of its own x, so the tail swings as one
    // piece and stays joined to the body.
    q.y += bend_y(L.peduncle.x) + s.bob;
    q.x *= s.sx;
    return q;
  };
  // Sends a vertical wave round the fin's outline, applied to the smoothed points before any warp.
  // It has exactly two periods per lap, so the last point meets the first without a step.
  auto ripple = [&](const Poly& ctrl, double amp) {
    Poly sm = SmoothClosed(ctrl, 8);
    Poly out;
    const double n = double(sm.size());
    for (size_t i = 0; i < sm.size(); ++i) {
      P p = sm[i];
      p.y += amp * std::sin(kTau * (s.ripple + 2.0 * i / n));
      out.push_back(p);
    }
    return out;
  };
  const double ink = L.ink;

  // Fins behind the body.
  Poly tail = Apply(SmoothClosed(L.tail, 8), tail_w);
  Fin(cr, tail, tail_w(L.peduncle), L.tail_col, L.fin_alpha, ink * 0.8);
  if (!L.dorsal.empty()) {
    Poly d = Apply(ripple(L.dorsal, 0.6), body_w);
    // Y grows downward, so +3 sinks the base into the back. The anal fin below uses -3 for the
    // same reason.
    P base = body_w({(L.dorsal[0].x + L.dorsal.back().x) * 0.5, L.dorsal[0].y + 3});
    Fin(cr, d, base, L.fin_col, L.fin_alpha, ink * 0.8);
  }
  if (!L.anal.empty()) {
    Poly a = Apply(ripple(L.anal, 0.6), body_w);
    P base = body_w({(L.anal[0].x + L.anal.back().x) * 0.5, L.anal[0].y - 3});
    Fin(cr, a, base, L.fin_col, L.fin_alpha, ink * 0.8);
  }

  // Body.
  Poly body = Apply(SmoothClosed(L.body, 10), body_w);
  // Measured on the warped outline, so the shading moves with the bob and the flex.
  double y0 = 1e9, y1 = -1e9;
  for (const P& p : body) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  Path(cr, body);
  // FillWith keeps the path, and the clip below depends on that. cairo_clip then consumes it,
  // which is why the outline is built again before it is inked.
  FillWith(cr, Vertical(y0, y1, Lighter(L.body_col, 0.28), L.body_col, L.belly_col));
  cairo_save(cr);
  cairo_clip(cr);
  for (const Band& b : L.bands) {
    Poly shape = Apply(b.smooth ? SmoothClosed(b.shape, 8) : b.shape, body_w);
    Path(cr, shape);
    pal::Set(cr, b.colour, b.alpha);
    // Preserving the path lets Ink stroke the same shape; Ink then clears it for the next band.
    cairo_fill_preserve(cr);
    Ink(cr, ink * 0.45, 0.35 * b.alpha);
  }
  // Shade the lower back edge and light the top.
  {
    // This pattern is not handed to FillWith, so it must be destroyed here. cairo_set_source holds
    // its own reference, and cairo_paint covers just the clipped body.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1.0, pal::kInk.r, pal::kInk.g, pal::kInk.b, 0.35);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  const P gl = body_w({L.eye.x + (L.peduncle.x - L.eye.x) * 0.35, y0 * 0.55 + L.eye.y * 0.45});
  // Only the centre went through the warp, so the width needs the turn scale applied by hand,
  // without its sign.
  Gloss(cr, gl, (L.peduncle.x - L.eye.x) * 0.32 * std::fabs(s.sx), (y1 - y0) * 0.12, 0.5);
  if (L.gill != 0.0) {
    const P g0 = body_w({L.gill, L.eye.y - L.eye_r * 1.2}), g1 = body_w({L.gill + 1.5, L.eye.y + L.eye_r * 0.6}),
            g2 = body_w({L.gill - 0.5, L.eye.y + L.eye_r * 2.2});
    cairo_new_path(cr);
    cairo_move_to(cr, g0.x, g0.y);
    // Using g1 for both control points pulls the curve towards it without touching it, which gives
    // a shallow arc.
    cairo_curve_to(cr, g1.x, g1.y, g1.x, g1.y, g2.x, g2.y);
    Ink(cr, ink * 0.55, 0.55);
  }
  if (L.sparkle) {
    // A glint that slides along the flank through the cycle.
    const double u = std::fmod(s.ripple, 1.0);
    const P c = body_w({L.eye.x + (L.peduncle.x - L.eye.x) * (0.1 + 0.8 * u), L.eye.y - 1.0});
    // The strength is zero at both ends of the slide, which hides the jump from 90% of the way
    // back to 10% when the cycle wraps.
    Glow(cr, c, 5.0, pal::kLight, 0.8 * std::sin(kPi * u));
  }
  // Drop the clip before inking, or the outer half of the outline would be cut away.
  cairo_restore(cr);
  Path(cr, body);
  Ink(cr, ink);

  // Pectoral fin over the body, flapping about its base.
  {
    // Maps the flap 0..1 to -0.35..0.25 radians.
    const double a = -0.35 + 0.6 * s.pect;
    // Rotate while the fin is still about its own origin, then move it to its base; the other
    // order would swing it round the middle of the body.
    Poly pc = Translate(Rotate(SmoothClosed(L.pectoral, 6), {0, 0}, a), L.pectoral_base);
    pc = Apply(pc, body_w);
    Fin(cr, pc, body_w(L.pectoral_base), Lighter(L.fin_col, 0.2), 0.8, ink * 0.35);
  }

  // Mouth and eye.
  {
    const P m = body_w(L.mouth), m2 = body_w({L.mouth.x + 3.0, L.mouth.y + 0.8});
    cairo_new_path(cr);
    cairo_move_to(cr, m.x, m.y);
    cairo_line_to(cr, m2.x, m2.y);
    Ink(cr, ink * 0.6, 0.8);
  }
  const P e = body_w(L.eye);
  // The eye narrows less than the body, to 0.55 rather than 0.3, so it stays readable in the
  // middle of a turn.
  const double sxe = std::max(0.55, std::fabs(s.sx));
  cairo_save(cr);
  cairo_translate(cr, e.x, e.y);
  cairo_scale(cr, sxe, 1.0);
  // The pupil looks ahead, so its sign follows the facing. Dividing by sxe cancels the canvas
  // scale and keeps the shift on the sheet constant: at 0.55 the look is -0.736, which scales back
  // to -0.405.
  Eye(cr, {0, 0}, L.eye_r, {-0.45 * (s.sx >= 0 ? 1 : -1) / sxe * 0.9, -0.1}, 0.0, L.eye_style);
  cairo_restore(cr);
}

// ---- the species ----

Look ClownFish() { // fish 2, 64 x 32
  // As in the other species, the head is at negative x and the back at negative y. Fields left
  // unset keep the defaults in Look.
  Look L;
  L.body = {{-25, 1}, {-21, -6}, {-12, -10}, {0, -10.5}, {10, -7}, {16, -3}, {17, 2}, {12, 6.5}, {0, 9.5}, {-12, 9}, {-21, 6}};
  L.peduncle = {16.5, 0};
  // The root starts at x = 15, inside the body's end at 17. The body is painted over it, so no gap
  // opens when the tail swings.
  L.tail = {{15, -1}, {22, -9}, {28, -11}, {27.5, -3}, {26, 0}, {27.5, 4}, {28, 11}, {22, 9}, {15, 2}};
  L.dorsal = {{-8, -9}, {-4, -14}, {2, -14.5}, {6, -12.5}, {9, -13.5}, {13, -10}, {12, -5}, {0, -8}};
  L.anal = {{2, 8}, {6, 12.5}, {12, 11}, {14, 5}};
  L.pectoral = {{0, -0.8}, {3.5, -2.2}, {7, -2.4}, {8.5, 0}, {6.5, 2.2}, {3, 1.8}, {0, 0.8}};
  L.pectoral_base = {-9, 3};
  L.bend_from = -6;
  L.body_col = Hex(0xF47A1F);
  L.belly_col = Hex(0xD85A14);
  L.fin_col = Hex(0xFA8E2E);
  L.tail_col = Hex(0xFA8E2E);
  const Rgb white = Hex(0xFBFAF4);
  // The stripes reach y = 13 where the body ends near 10, leaving the clip to trim them to the
  // outline even while they flex.
  L.bands = {{{{-15, -12}, {-11, -12}, {-9, 0}, {-11, 12}, {-15, 12}, {-13, 0}}, white, 1.0, true},
             {{{-1, -13}, {4, -13}, {5, 0}, {4, 13}, {-1, 13}, {0, 0}}, white, 1.0, true},
             {{{12.5, -10}, {16, -10}, {17, 0}, {16, 10}, {12.5, 10}, {13.5, 0}}, white, 1.0, true}};
  L.eye = {-18, -2};
  L.eye_r = 3.9;
  L.eye_style.iris = Hex(0x5A3010);
  L.mouth = {-24.5, 2};
  L.tail_amp = 0.34;
  L.bend_amp = 1.8;
  return L;
}

Look BlueTang() { // fish 3 (drawn facing left, mirrored by the caller)
  Look L;
  L.body = {{-25, 0}, {-22, -6}, {-13, -11}, {0, -12}, {10, -9}, {16, -4}, {17.5, 0}, {16, 4}, {10, 9}, {0, 11.5}, {-13, 10}, {-22, 6}};
  L.peduncle = {17, 0};
  L.tail = {{16, -1.5}, {23, -9}, {29, -12.5}, {27, -4}, {26, 0}, {27, 4}, {29, 12.5}, {23, 9}, {16, 1.5}};
  L.dorsal = {{-12, -10.5}, {-4, -14.5}, {6, -14.5}, {13, -10}, {15, -5}, {4, -10}};
  L.anal = {{-4, 10}, {5, 14}, {13, 10}, {15, 5}, {6, 9}};
  L.pectoral = {{0, -0.8}, {3.5, -2.2}, {7, -2.4}, {8.5, 0}, {6.5, 2.2}, {3, 1.8}, {0, 0.8}};
  L.pectoral_base = {-11, 2};
  L.bend_from = -6;
  L.body_col = Hex(0x2F6FE0);
  L.belly_col = Hex(0x1E4DB0);
  L.fin_col = Hex(0x2358C8);
  // The second band uses the same yellow, carrying the tail's colour onto the end of the body.
  L.tail_col = Hex(0xF7D23A);
  const Rgb dark = Hex(0x15214A);
  // The dark "palette" sweep along the flank.
  L.bands = {{{{-12, -6}, {-4, -9.5}, {8, -9}, {15, -4}, {16, 0}, {9, -3}, {2, -3}, {4, 2}, {-2, 3}, {-8, 0}, {-14, -2}},
              dark, 0.95, true},
             {{{13, -4}, {18, -2}, {18, 2}, {13, 4}, {12, 0}}, Hex(0xF7D23A), 1.0, true}};
  L.eye = {-17, -2.5};
  L.eye_r = 4.0;
  L.eye_style.iris = Hex(0x1B1B40);
  L.mouth = {-24.5, 1.5};
  L.tail_amp = 0.3;
  return L;
}

Look RoyalGramma() { // fish 4: violet front, yellow back
  Look L;
  L.body = {{-26, 0}, {-22, -6}, {-12, -8.5}, {2, -8.5}, {13, -5.5}, {19, -2.5}, {19.5, 2.5}, {13, 5.5}, {2, 8.5}, {-12, 8.5}, {-22, 6}};
  L.peduncle = {19, 0};
  L.tail = {{18, -2}, {25, -8}, {30, -9}, {28.5, 0}, {30, 9}, {25, 8}, {18, 2}};
  L.dorsal = {{-12, -8}, {-8, -12}, {2, -12.5}, {12, -10}, {17, -4}, {6, -7}};
  L.anal = {{2, 8}, {8, 11.5}, {15, 9}, {18, 3}};
  L.pectoral = {{0, -0.8}, {3.5, -2.2}, {7, -2.4}, {8.5, 0}, {6.5, 2.2}, {3, 1.8}, {0, 0.8}};
  L.pectoral_base = {-11, 2};
  L.bend_from = -6;
  L.body_col = Hex(0x9A4FD8);
  L.belly_col = Hex(0x6A2FA8);
  L.fin_col = Hex(0xA860E0);
  L.tail_col = Hex(0xF6C93A);
  // The yellow half is left unsmoothed because only its front edge shows; its other corners lie
  // well outside the body. Its colour matches tail_col, so body and tail read as one.
  L.bands = {{{{0, -14}, {40, -14}, {40, 14}, {4, 14}, {-1, 5}, {3, 0}, {-2, -6}}, Hex(0xF6C93A), 1.0, false},
             {{{-23, -3}, {-14, -5}, {-13, -4}, {-22, -1.5}}, Hex(0x2A1050), 0.8, true}};
  L.eye = {-18, -1.5};
  L.eye_r = 3.8;
  L.eye_style.iris = Hex(0x3A2060);
  L.mouth = {-25.5, 1.5};
  L.tail_amp = 0.34;
  return L;
}

Look Neon() { // fish 7: a slim neon-striped cardinal
  Look L;
  L.body = {{-25, 0.5}, {-20, -5}, {-8, -7.5}, {6, -6.5}, {16, -3}, {20, -1.5}, {20, 2}, {16, 3.5}, {6, 6.5}, {-8, 7.5}, {-20, 5.5}};
  L.peduncle = {19.5, 0};
  L.tail = {{18.5, -1.5}, {25, -8}, {30, -9}, {27, -1}, {27, 1}, {30, 9}, {25, 8}, {18.5, 1.5}};
  L.dorsal = {{-4, -7}, {1, -11.5}, {6, -11}, {9, -5.5}};
  L.anal = {{4, 6}, {9, 10}, {13, 8.5}, {14, 3.5}};
  L.pectoral = {{0, -0.8}, {3.5, -2.2}, {7, -2.4}, {8.5, 0}, {6.5, 2.2}, {3, 1.8}, {0, 0.8}};
  L.pectoral_base = {-11, 2.5};
  L.bend_from = -8;
  L.body_col = Hex(0x3C6FB8);
  L.belly_col = Hex(0xE8E4F0);
  L.fin_col = Hex(0x9DB6E0);
  L.tail_col = Hex(0xA8C4EA);
  L.bands = {{{{-18, -2.5}, {0, -3.5}, {20, -1.8}, {20, 0.4}, {0, -0.8}, {-18, 0}}, Hex(0x5FF2FF), 1.0, true},
             {{{-6, 1.5}, {6, 1}, {20, 0.8}, {20, 6}, {6, 7}, {-6, 6}}, Hex(0xE03A4E), 0.95, true}};
  L.eye = {-17.5, -1};
  L.eye_r = 3.8;
  L.eye_style.iris = Hex(0x203050);
  L.mouth = {-24.5, 1.5};
  L.tail_amp = 0.36;
  // Less flex than the default, paired with the widest tail swing of these species.
  L.bend_amp = 1.6;
  return L;
}

Look Butterfly() { // fish 1, 64 x 64: a round yellow butterflyfish
  Look L;
  L.body = {{-25, 1}, {-19, -4}, {-12, -12}, {-2, -17}, {8, -15}, {15, -8}, {18, -2}, {18, 2}, {15, 8}, {8, 15}, {-2, 17}, {-12, 12}, {-19, 5}};
  L.peduncle = {18, 0};
  L.tail = {{17, -2}, {24, -9}, {29.5, -10}, {28, 0}, {29.5, 10}, {24, 9}, {17, 2}};
  L.dorsal = {{-10, -13}, {-2, -23}, {8, -24}, {15, -19}, {18, -9}, {8, -14}};
  L.anal = {{-4, 15}, {4, 22}, {12, 21}, {17, 14}, {16, 7}, {8, 14}};
  L.pectoral = {{0, -0.8}, {3.5, -2.2}, {7, -2.4}, {8.5, 0}, {6.5, 2.2}, {3, 1.8}, {0, 0.8}};
  L.pectoral_base = {-8, 5};
  // Everything ahead of x = -2, eye and eye band included, stays rigid; only the rear part flexes.
  L.bend_from = -2;
  L.body_col = Hex(0xF9D33C);
  L.belly_col = Hex(0xE8A625);
  L.fin_col = Hex(0xF7C533);
  L.tail_col = Hex(0xF7E07A);
  const Rgb dark = Hex(0x1E2430);
  // Order matters: the eye spot comes last, over the flank lines. Those lines are thin
  // four-cornered slivers, kept straight by turning smoothing off.
  L.bands = {
      {{{-17, -16}, {-12, -16}, {-10, 0}, {-12, 16}, {-17, 16}, {-15, 0}}, dark, 0.95, true},   // eye band
      {{{-8, -20}, {-6.5, -20}, {4, 20}, {2.5, 20}}, Hex(0xE88A20), 0.55, false},              // flank lines
      {{{-1, -20}, {0.5, -20}, {11, 20}, {9.5, 20}}, Hex(0xE88A20), 0.55, false},
      {{{6, -20}, {7.5, -20}, {18, 20}, {16.5, 20}}, Hex(0xE88A20), 0.55, false},
      {{{8, -9}, {12, -10}, {13.5, -6}, {10, -4.5}}, dark, 0.9, true},                          // eye spot
  };
  L.eye = {-15, -2};
  L.eye_r = 4.1;
  L.eye_style.iris = Hex(0x2A1E10);
  L.mouth = {-24.5, 1.5};
  L.tail_amp = 0.3;
  L.bend_amp = 1.4;
  return L;
}

// The banner reaches y = -53 in a frame whose half height is 55. Bob, ripple, flex and ink all
// draw on the little room left, so this fin governs the scale of the whole figure.
Look Idol() { // fish 6, 64 x 110: a Moorish idol with its long banner fin
  Look L;
  L.body = {{-26, 7}, {-20, 2}, {-14, -12}, {-4, -22}, {6, -21}, {14, -12}, {19, -3}, {19.5, 3}, {14, 13}, {4, 22}, {-6, 21}, {-15, 16}, {-22, 11}};
  L.peduncle = {19, 0};
  L.tail = {{18, -2}, {24, -8}, {29.5, -9}, {28, 0}, {29.5, 9}, {24, 8}, {18, 2}};
  // The banner: a long streamer sweeping back from the top of the back.
  L.dorsal = {{-8, -19}, {-6, -32}, {0, -44}, {9, -51}, {21, -53}, {29, -50}, {20, -48}, {10, -40}, {8, -30}, {12, -20}, {4, -20}};
  L.anal = {{-6, 20}, {2, 30}, {10, 34}, {18, 30}, {17, 12}, {8, 20}};
  L.pectoral = {{0, -0.8}, {3.5, -2.2}, {7, -2.4}, {8.5, 0}, {6.5, 2.2}, {3, 1.8}, {0, 0.8}};
  L.pectoral_base = {-6, 8};
  L.bend_from = 0;
  L.body_col = Hex(0xF6F0DA);
  L.belly_col = Hex(0xD9CFA8);
  L.fin_col = Hex(0xF5F1E2);
  L.tail_col = Hex(0x30302E);
  L.fin_alpha = 0.9;
  const Rgb black = Hex(0x1C1E24), yellow = Hex(0xF7CB32);
  L.bands = {
      {{{-16, -30}, {-6, -30}, {-3, 0}, {-6, 30}, {-16, 30}, {-13, 0}}, black, 1.0, true},
      {{{3, -30}, {7, -30}, {9, 0}, {7, 30}, {3, 30}, {5, 0}}, yellow, 1.0, true},
      {{{9, -30}, {15, -30}, {17, 0}, {15, 30}, {9, 30}, {11, 0}}, black, 1.0, true},
      {{{-27, 3}, {-22, 0}, {-18, 5}, {-22, 11}, {-27, 9}}, Hex(0xF29A3A), 1.0, true}, // orange snout saddle
  };
  L.eye = {-12, -5};
  L.eye_r = 4.4;
  L.eye_style.iris = Hex(0x2A1E10);
  L.mouth = {-25.5, 7};
  L.tail_amp = 0.26;
  L.bend_amp = 1.4;
  return L;
}

Look GoldFish() {
  Look L;
  L.body = {{-22, 1}, {-18, -5.5}, {-9, -9.5}, {2, -9.5}, {10, -6}, {14, -2.5}, {14.5, 2}, {10, 5.5}, {2, 9}, {-9, 9.5}, {-18, 6}};
  L.peduncle = {13.5, 0};
  // A flowing double veil.
  L.tail = {{12.5, -1.5}, {18, -6}, {24, -9.5}, {30, -9}, {27.5, -4.5}, {24.5, -0.5}, {27.5, 3.5}, {30.5, 8.5}, {24.5, 10}, {18, 6}, {12.5, 1.5}};
  L.dorsal = {{-8, -9}, {-4, -13}, {4, -13}, {10, -10}, {11, -5}, {2, -8.5}};
  L.anal = {{2, 8.5}, {7, 11.5}, {12, 9.5}, {12.5, 4}};
  L.pectoral = {{0, -0.8}, {3.5, -2.2}, {7, -2.4}, {8.5, 0}, {6.5, 2.2}, {3, 1.8}, {0, 0.8}};
  L.pectoral_base = {-8, 3};
  L.bend_from = -4;
  L.body_col = Hex(0xFFB524);
  L.belly_col = Hex(0xE57A12);
  L.fin_col = Hex(0xFFC94A);
  L.tail_col = Hex(0xFFD25E);
  L.fin_alpha = 0.8;
  L.bands = {{{{-20, 2}, {-12, 4}, {0, 6}, {12, 3}, {12, 10}, {0, 10}, {-18, 8}}, Hex(0xFFE38A), 0.55, true}};
  L.eye = {-14.5, -2};
  L.eye_r = 4.1;
  L.eye_style.iris = Hex(0x3A1A00);
  L.mouth = {-21.5, 1.5};
  L.tail_amp = 0.3;
  L.sparkle = true;
  // The arc is drawn inside the body's clip, from just above the eye to below it.
  L.gill = -9.5;
  return L;
}

// The seahorse (fish 5, 32 x 64): its own drawing, upright, snout left.
void DrawSeahorse(cairo_t* cr, const Pose& pose) {
  // Each motion below uses a whole multiple of ph, with or without an offset, so all of them
  // return to their start when the cycle wraps.
  const double ph = kTau * pose.phase;
  const double sx = TurnScale(pose.turn);
  const double bob = 1.2 * std::sin(ph);
  const double sway = 0.09 * std::sin(ph + 0.8);
  // Zero at turn 0 and 1 and largest halfway, so a turn begins and ends in the plain swimming
  // posture.
  const double turn_bend = std::sin(kPi * pose.turn);
  Warp w = [&](P p) {
    // Sway the tail about the trunk; bob the whole figure.
    const double u = Clamp((p.y + 2.0) / 30.0, 0.0, 1.0);
    // The angle grows with depth: none above y = -2, half at y = 13, full from y = 28. The head
    // therefore stays upright while the tail curls away progressively.
    P q = RotAbout(p, {1.0, -2.0}, sway * u + 0.12 * turn_bend * u);
    q.y += bob;
    q.x *= sx;
    return q;
  };
  const Rgb skin = Hex(0xF29C38), belly = Hex(0xF7C96A), dark = Hex(0xC0601E);
  const double ink = 1.6;

  // Dorsal fin on the back: a fast shimmer (three beats a cycle).
  {
    const double f = std::sin(3.0 * ph);
    // Only the three outer points shimmer. The two root points stay put, and the trunk is painted
    // over them later.
    Poly fin = {{5.5, -6}, {10 + 1.2 * f, -8}, {12.5 + 1.5 * f, -3}, {11.5 + 1.2 * f, 2.5}, {6.5, 3}};
    Fin(cr, Apply(SmoothClosed(fin, 6), w), w({6, -1.5}), Hex(0xFFD27A), 0.75, ink * 0.7);
  }
  // Tail: a curl that tightens and loosens.
  {
    // Changes how far the spiral winds, between 1.4 and 1.7 half turns.
    const double c = 0.15 * std::sin(ph + 1.3);
    Poly spine;
    // A spiral centred low and to the front.
    const P cc = {-3.0, 24.0};
    spine.push_back({3.5, 8});
    spine.push_back({3.0, 14});
    for (int i = 0; i <= 20; ++i) {
      const double u = i / 20.0;
      // With y downward, a growing angle runs from the right of the centre down, round to the
      // front and up again, while the radius shrinks from 6.5 to about 2.5.
      const double a = -0.1 + u * kPi * (1.55 + c);
      const double r = 6.5 * (1.0 - 0.62 * u);
      spine.push_back({cc.x + r * std::cos(a), cc.y + r * std::sin(a) * 0.95});
    }
    // The half width tapers from 4.5 at the trunk to 0.9 at the tip, so the tip never closes to
    // nothing.
    Poly tail = Apply(Ribbon(SmoothOpen(spine, 3), [](double u) { return 3.6 * (1.0 - u) + 0.9; }), w);
    Path(cr, tail);
    FillShaded(cr, skin, 8, 31);
    Ink(cr, ink);
  }
  // Head and trunk.
  Poly body = {{-13.5, -18.5}, {-8, -20.5}, {-4.5, -24.5}, {-1.5, -29.5}, {1.5, -28.5}, {2.5, -25},
               {5.5, -21}, {5.5, -16}, {8, -9}, {9, -1}, {7, 6}, {4.5, 11}, {0.5, 12},
               {-3, 9}, {-6.5, 2}, {-7.5, -5}, {-5, -12}, {-4, -15.5}, {-8, -16.5}, {-13.5, -16.8}};
  // Kept in a variable because the clip uses up the path and the outline needs it again.
  Poly b = Apply(SmoothClosed(body, 6), w);
  Path(cr, b);
  FillWith(cr, Vertical(-30, 12, Lighter(skin, 0.3), skin, dark));
  cairo_save(cr);
  cairo_clip(cr);
  // Pale belly and the rings of its armour.
  Path(cr, Apply(SmoothClosed({{-8.5, -6}, {-4.5, -13}, {-1, -6}, {-0.5, 4}, {-1, 13}, {-6, 6}}, 6), w));
  pal::Set(cr, belly, 0.9);
  cairo_fill(cr);
  // Seven slanted lines from y = -12 to 9.6, gathered into one path and stroked together. They
  // overrun the trunk on both sides and the clip trims them.
  for (int i = 0; i < 7; ++i) {
    const double y = -12 + i * 3.6;
    const P a = w({-9, y - 1}), c = w({10, y + 1.5});
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, c.x, c.y);
  }
  pal::Set(cr, dark, 0.55);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  Gloss(cr, w({2, -18}), 3.0 * std::fabs(sx), 2.2, 0.55);
  cairo_restore(cr);
  Path(cr, b);
  Ink(cr, ink);
  // Pectoral fin behind the head.
  {
    const double f = std::sin(2.0 * ph);
    // Points at x = 0 are the root and stay fixed; the others slide with f, so the fin stretches
    // and shortens.
    Poly fin = {{0, -1.5}, {3.5 + f, -2.5}, {4.8 + f, 0.5}, {3 + f, 2}, {0, 1.5}};
    Fin(cr, Apply(Translate(SmoothClosed(fin, 5), {3, -14}), w), w({3, -14}), Hex(0xFFD27A), 0.7, ink * 0.6);
  }
  // Eye.
  const P e = w({-3.2, -20.5});
  cairo_save(cr);
  cairo_translate(cr, e.x, e.y);
  cairo_scale(cr, std::max(0.6, std::fabs(sx)), 1.0);
  EyeStyle es;
  es.iris = Hex(0x3A2010);
  es.ink = 1.2;
  Eye(cr, {0, 0}, 3.0, {-0.4 * (sx >= 0 ? 1 : -1), -0.1}, 0.0, es);
  cairo_restore(cr);
}

} // namespace

// Turns a Pose into a species' Look and a frame's Shape. Any kind not listed, kGoldFish included,
// draws the gold fish.
void DrawFish(cairo_t* cr, int kind, const Pose& pose) {
  if (kind == 5) {
    DrawSeahorse(cr, pose);
    return;
  }
  Look L;
  switch (kind) {
    case 1: L = Butterfly(); break;
    case 2: L = ClownFish(); break;
    case 3: L = BlueTang(); break;
    case 4: L = RoyalGramma(); break;
    case 6: L = Idol(); break;
    case 7: L = Neon(); break;
    default: L = GoldFish(); break;
  }
  const double ph = kTau * pose.phase;
  Shape s;
  s.sx = TurnScale(pose.turn);
  // Through a turn the body flexes into a C and the tail beats once.
  const double tb = std::sin(kPi * pose.turn);
  // The turn's term is a full sine, zero at turn 0 and 1, so it leaves the end poses untouched.
  s.tail = L.tail_amp * (std::sin(ph) + 0.7 * std::sin(kTau * pose.turn));
  // The flex trails the tail by one radian. The turn's 2.5 px is the same for all species and
  // peaks halfway.
  s.bend = L.bend_amp * std::sin(ph - 1.0) + 2.5 * tb;
  s.pect = 0.5 + 0.5 * std::sin(ph + 1.6);
  // A turn of 1 adds a whole period, so the fins end it exactly as they began.
  s.ripple = pose.phase + pose.turn;
  s.bob = 0.6 * std::sin(ph + 0.5);
  cairo_save(cr);
  // Mirroring the canvas flips the finished fish, so the species data can face left like the rest.
  // Light and shade run vertically and are unaffected.
  if (kind == 3) cairo_scale(cr, -1, 1); // the one that faces right
  DrawLook(cr, L, s);
  cairo_restore(cr);
}

namespace {

struct FishSheets {
  int kind;
  const char* name;
  int fw, fh;
  // Frame counts. turn must be at least 2, because the pose step divides by turn - 1.
  int swim, turn;
};

constexpr FishSheets kFishes[] = {
    {1, "Fish1", 64, 64, 15, 13}, {2, "Fish2", 64, 32, 12, 14}, {3, "Fish3", 64, 32, 11, 13},
    {4, "Fish4", 64, 32, 12, 15}, {5, "Fish5", 32, 64, 15, 15}, {6, "Fish6", 64, 110, 11, 12},
    {7, "Fish7", 64, 32, 9, 9},   {kGoldFish, "GoldFish", 64, 32, 9, 12},
};

// Defines the two pictures of one fish. The outer lambdas capture by value, including a copy of f,
// so they do not depend on this call's locals.
void Register(const FishSheets& f) {
  // The sheet is 512 px wide, so 64 px frames go eight to a row: the 15 swim frames of Fish1 take
  // two rows.
  const kit::Sheet swim{f.swim, f.fw, f.fh, 512};
  const kit::Sheet turn{f.turn, f.fw, f.fh, 512};
  const std::string base = std::string("Enemies/") + f.name;
  const int kind = f.kind;
  const double cx = f.fw / 2.0, cy = f.fh / 2.0;
  // One index covers both sheets. Swimming divides by the frame count, so 15 frames end at 14/15
  // and the loop does not show phase 0 twice. Turning divides by one less, so its last frame
  // reaches exactly 1.
  auto pose = [=](int i) {
    // Swim frames first, then the turn frames.
    if (i < swim.frames) return Pose{double(i) / swim.frames, 0.0};
    return Pose{0.0, double(i - swim.frames) / (turn.frames - 1)};
  };
  // One scale for both sheets, so the turn ends exactly on the swim pose.
  auto scale = [=]() {
    // Measures every pose of both sheets. The limit of 1.1 lets a figure with room to spare grow
    // by a tenth at most.
    return kit::FitScale(f.fw, f.fh, {cx, cy}, swim.frames + turn.frames,
                         [&](cairo_t* c, int i) { DrawFish(c, kind, pose(i)); }, 1.5, 1.1);
  };
  // A sheet of the poses from `first` on.
  auto picture = [=](const char* suffix, const kit::Sheet& sheet, int first) {
    forge::Picture(base + suffix, Pack::Dynamics, sheet.width, kit::SheetHeight(sheet), [=](cairo_t* cr, int, int) {
      const double s = scale();
      kit::DrawFrames(cr, sheet, [&](cairo_t* c, int i) {
        // Move to the cell's centre before scaling, so the offset itself is not scaled and the hot
        // spot stays centred.
        cairo_translate(c, cx, cy);
        cairo_scale(c, s, s);
        DrawFish(c, kind, pose(first + i));
      });
    });
  };
  picture("Anim.dds", swim, 0);
  // Starting at swim.frames sends every index into the turning branch of pose.
  picture("Turn.dds", turn, swim.frames);
}

} // namespace
} // namespace forge::fig

FORGE_FAMILY(fishes) {
  for (const auto& f : forge::fig::kFishes) forge::fig::Register(f);
}
