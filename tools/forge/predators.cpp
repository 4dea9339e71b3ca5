// The creatures that hurt the diver: shark, jellyfish, moray eel, spiny
// puffer ("urchin") and octopus.
#include "figure_kit.h"
#include "figures.h"
#include "forge.h"

#include <string>

namespace forge::fig {
namespace {

using namespace kit;
using pal::Hex;
using pal::Rgb;

// ---------------------------------------------------------------- shark

const Rgb kSharkBack = Hex(0x5F7F99);
const Rgb kSharkBelly = Hex(0xEEF1EC);
// Shared by both warps: the upper head turns about this point to lift the snout and the lower jaw
// turns about it to drop. It is given in the undeformed coordinates of the shark's outlines, so it
// must pass through w before use as a pivot on the finished figure.
const P kJawHinge = {-74, 9};

} // namespace

// The shark is modelled facing left, snout near x = -117 and tail tip at 115, with y running down.
// Parts are painted back to front, so the order of the blocks is what hides fin roots behind the
// body. Phase counts whole swim cycles and reaches the pose through sines, so 0 and 1 match. Jaw
// is clamped to 0..1; lunge is a plain distance in drawing units and is not.
void DrawShark(cairo_t* cr, double phase, double jaw, double lunge) {
  const double ph = kTau * phase;
  const double ink = 2.2;
  const double tail_a = 0.2 * std::sin(ph);
  // The flex lags the tail angle by 0.9 radians, so the two do not reach their extremes together.
  const double bend = 4.0 * std::sin(ph - 0.9);
  const double open = Clamp(jaw, 0.0, 1.0);
  // Negative because the jaw points left from its hinge: turning it this way takes its tip toward
  // +y. The moray faces right and uses a positive angle for the same movement.
  const double jaw_a = -0.7 * open;  // lower jaw swings down
  const double head_a = 0.12 * open;  // snout lifts
  // Body warp: the rear flexes, the head is pushed forward by the lunge and
  // lifts when the jaw opens.
  Warp w = [&](P p) {
    // q carries the warped point while p keeps the original. The head test below reads p, so which
    // points count as head does not depend on how far the body has already moved.
    P q = p;
    q.y = q.y * 1.22 + 1.0; // a stocky cartoon build
    if (q.x > -30) {
      // The flex grows with the square of the distance behind x = -30, which joins the stiff front
      // without a kink. At x = 70, u is 1 and the full bend applies; at the tail root, x = 76, u
      // squared is about 1.12.
      const double u = (q.x + 30) / 100.0;
      q.y += bend * u * u;
    }
    if (p.x < kJawHinge.x + 6 && p.y < kJawHinge.y + 0.5) {
      // The lift starts at x = -68 and reaches full strength at -82, so the skin stretches over 14
      // units instead of tearing at the hinge. The y limit leaves out points below the lip line.
      // The pivot repeats the 1.22 stretch and 1.0 shift because q has already been through them.
      const double k = Smoothstep((kJawHinge.x + 6 - p.x) / 14.0);
      q = Lerp(q, RotAbout(q, {kJawHinge.x, kJawHinge.y * 1.22 + 1.0}, head_a), k);
    }
    // The push fades in from x = 0 to full at x = -60, so the rear stays put while the head moves
    // left. With a lunge of 5 a point at x = -30 moves 2.5.
    if (q.x < 0) q.x -= lunge * Smoothstep(-q.x / 60.0);
    q.y += 0.8 * std::sin(ph + 0.4);
    return q;
  };
  // The jaw first takes whatever the body does at that point, then adds its own swing about the
  // moved hinge. That keeps it attached during bob, lift and lunge.
  Warp jaw_w = [&](P p) {
    return RotAbout(w(p), w(kJawHinge), jaw_a);
  };
  const P ped = {76, -1};
  // The tail turns as a stiff piece instead of being warped. Its extra angle roughly follows the
  // slope of the flexed body at the root, and bend * 1.1 plus the same bob term keep it on the
  // body's end; change w's flex or bob and these must follow.
  Warp tail_w = [&](P p) {
    P q = RotAbout(p, ped, tail_a + std::atan(2.0 * bend / 106.0));
    // Narrows the tail to 80 percent at the extremes of its swing, which reads as the fin turning
    // away from the viewer.
    q.x = ped.x + (q.x - ped.x) * (1.0 - 0.2 * std::fabs(std::sin(ph)));
    q.y += bend * 1.1 + 0.8 * std::sin(ph + 0.4);
    return q;
  };

  // Far pectoral, behind.
  Fin(cr, Apply(SmoothClosed({{-50, 12}, {-40, 22}, {-30, 32}, {-33, 22}, {-36, 12}}, 6), w), w({-44, 14}),
      Darker(kSharkBack, 0.3), 0.95, ink * 0.8);
  // Tail: a crescent.
  Poly tail = SmoothClosed({{70, -5}, {88, -19}, {103, -31}, {115, -37}, {111, -24}, {104, -6}, {100, 2},
                            {110, 22}, {115, 34}, {98, 24}, {82, 11}, {70, 6}},
                           6);
  Fin(cr, Apply(tail, tail_w), tail_w(ped), kSharkBack, 1.0, ink);
  // Dorsal fins.
  Fin(cr, Apply(SmoothClosed({{-40, -19}, {-26, -31}, {-13, -40.5}, {-10, -31}, {-2, -18}}, 6), w), w({-20, -20}),
      kSharkBack, 1.0, ink);
  Fin(cr, Apply(SmoothClosed({{50, -7}, {58, -15}, {63, -17}, {64, -6}}, 5), w), w({57, -7}), kSharkBack, 1.0, ink * 0.8);
  // Small fins underneath.
  Fin(cr, Apply(SmoothClosed({{30, 11}, {40, 20}, {44, 21}, {44, 9}}, 5), w), w({38, 11}), kSharkBack, 1.0, ink * 0.8);
  Fin(cr, Apply(SmoothClosed({{56, 6}, {62, 13}, {66, 13}, {66, 4}}, 5), w), w({62, 6}), kSharkBack, 1.0, ink * 0.8);

  // Mouth interior, seen when the jaw drops.
  if (open > 0.02) {
    // The outline runs from the snout back to the hinge along the upper lip, then from the hinge
    // to the chin along the lower one. The second half uses jaw_w, so the hole widens with the jaw
    // angle, and the opposite directions keep the polygon from crossing itself.
    Poly inside;
    for (const P& p : SmoothOpen({{-110, 3.5}, {-96, 6.5}, {-82, 8.5}, {-72, 9}}, 5)) inside.push_back(w(p));
    for (const P& p : SmoothOpen({{-72, 9.5}, {-84, 10}, {-100, 9}, {-109, 7}}, 5)) inside.push_back(jaw_w(p));
    Path(cr, inside);
    FillWith(cr, Vertical(-5, 40, Hex(0x8A2430), Hex(0x5A121C), Hex(0x300810)));
    Ink(cr, ink);
  }

  // Lower jaw (drawn under the body when shut, so the lip line shows).
  Poly jaw_poly = SmoothClosed({{-108, 7.5}, {-96, 9.5}, {-80, 10.5}, {-66, 11}, {-64, 19}, {-80, 19.5}, {-98, 15.5}, {-107, 11}}, 5);
  Poly jp = Apply(jaw_poly, jaw_w);
  Path(cr, jp);
  FillWith(cr, Vertical(8, 22, Lighter(kSharkBelly, 0.2), kSharkBelly, Hex(0xB8C4C4)));
  Ink(cr, ink);

  // Body.
  Poly body = SmoothClosed({{-117, -1}, {-112, -9}, {-100, -15}, {-76, -20}, {-48, -23}, {-20, -22}, {10, -17},
                            {40, -10}, {62, -5}, {78, -2.5}, {78, 3}, {62, 6}, {40, 12}, {12, 19}, {-18, 22},
                            {-44, 20}, {-62, 17}, {-66, 11}, {-80, 9}, {-96, 6.5}, {-110, 3.5}},
                           8);
  Poly bp = Apply(body, w);
  Path(cr, bp);
  FillWith(cr, Vertical(-24, 22, Lighter(kSharkBack, 0.25), kSharkBack, Darker(kSharkBack, 0.2)));
  // The clip confines belly, gloss and gills to the body. cairo_clip also consumes the path, which
  // is why the body is laid down again after the restore; inking it there lets the full line width
  // show instead of just the inner half.
  cairo_save(cr);
  cairo_clip(cr);
  // White belly under a wavy countershading line.
  Poly belly = SmoothClosed({{-118, 1}, {-100, 1}, {-80, 3}, {-58, 5}, {-30, 4}, {0, 5}, {30, 3}, {60, 1}, {80, 1},
                             {80, 30}, {-118, 30}},
                            6);
  Path(cr, Apply(belly, w));
  FillWith(cr, Vertical(0, 24, kSharkBelly, kSharkBelly, Hex(0xC4CFCF)));
  Ink(cr, 1.0, 0.25);
  Gloss(cr, w({-40, -15}), 46, 4.5, 0.4);
  // Gill slits.
  for (int i = 0; i < 4; ++i) {
    // Slits sit at x = -64, -58.5, -53 and -47.5. Their points go through w one by one so they
    // follow the body, and the middle point serves as both control points to give each a bow. All
    // four gather in one path for a single stroke.
    const double x = -64 + i * 5.5;
    const P a = w({x, -6}), b = w({x - 2.5, 2}), c = w({x, 10});
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, b.x, b.y, b.x, b.y, c.x, c.y);
  }
  pal::Set(cr, Darker(kSharkBack, 0.5), 0.8);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  Path(cr, bp);
  Ink(cr, ink);

  // Teeth along both jaws.
  auto teeth = [&](const Warp& ww, double y, double dir, double x0, double x1, int n) {
    // Teeth sit at the centres of n equal slots: from -108 to -80 with n = 7 the slots are 4 wide
    // and the first tooth is at -106. They shrink from 3.2 toward the back. A dir of 1 points them
    // down and -1 up, and the warp passed in decides which jaw they ride on.
    for (int i = 0; i < n; ++i) {
      const double x = x0 + (x1 - x0) * (i + 0.5) / n;
      const double s = 3.2 - 1.2 * double(i) / n;
      const P a = ww({x - s * 0.55, y}), b = ww({x + s * 0.55, y}), c = ww({x, y + dir * s * 1.2});
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, c.x, c.y);
      cairo_line_to(cr, b.x, b.y);
      cairo_close_path(cr);
    }
    pal::Set(cr, pal::kWhite);
    cairo_fill_preserve(cr);
    Ink(cr, 0.9, 0.9);
  };
  // Uses the same threshold as the mouth interior above, so the two rows of teeth and the dark
  // hole behind them appear together.
  if (open > 0.02) {
    teeth(w, 4.5, 1.0, -108, -80, 7);
    teeth(jaw_w, 9.5, -1.0, -106, -82, 6);
  } else {
    // Shut: a grin with a few teeth peeking out.
    const P a = w({-109, 4}), b = w({-92, 8.5}), c = w({-76, 8});
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, b.x, b.y, b.x, b.y, c.x, c.y);
    Ink(cr, ink * 0.8);
    teeth(w, 5.6, 1.0, -104, -84, 5);
  }

  // Near pectoral.
  Fin(cr, Apply(SmoothClosed({{-58, 10}, {-46, 22}, {-30, 38}, {-36, 22}, {-40, 10}}, 6), w), w({-50, 12}),
      kSharkBack, 1.0, ink);

  // Eye with a mean brow.
  EyeStyle es;
  es.iris = Hex(0x1A1A22);
  es.iris_ratio = 0.7;
  es.ink = 1.6;
  es.angry = 0.8;
  Eye(cr, w({-90, -7}), 5.2, {-0.5, 0.1}, 0.15, es);
}

namespace {

// ---------------------------------------------------------------- jellyfish

} // namespace

// The origin lies below the bell, among the tentacles. Tentacles and oral arms go down first
// because the bell is painted partly transparent over their roots. Phase counts whole pulses, and
// its uses sit inside sines and cosines, so the sheet loops.
void DrawJellyfish(cairo_t* cr, double phase) {
  const double ph = kTau * phase;
  // The bell contracts sharply, then relaxes.
  const double c = 0.5 - 0.5 * std::cos(ph);
  // c runs from 0 at phase 0 to 1 at phase 0.5 and back. Fully contracted, the bell is 0.78 as
  // wide and 1.12 times as tall, so it seems to squeeze instead of shrink. Rim, face and tentacle
  // roots use sx too and stay lined up.
  const double sx = 1.0 - 0.22 * c, sy = 1.0 + 0.12 * c;
  const double bell_bottom = -31 + 2.0 * c;
  const P top = {0, bell_bottom - 26.0 * sy};
  const Rgb pink = Hex(0xE58ADB), violet = Hex(0x9A5CE0);
  const double ink = 1.7;

  // Trailing tentacles: thin, long, waving.
  for (int i = 0; i < 5; ++i) {
    const double x0 = (-17 + i * 8.5) * sx;
    Poly line;
    for (int k = 0; k <= 10; ++k) {
      const double u = k / 10.0;
      const double y = bell_bottom + u * (62 - 6 * c);
      // The sideways wave is multiplied by u, so the root stays fixed to the rim and the tip moves
      // most. Subtracting u * 5 sends the wave downward as the phase grows, i * 1.3 keeps
      // neighbours out of step, and the last term fans the outer tips 4 units outward.
      const double x = x0 + 3.5 * u * std::sin(ph * 1.0 - u * 5.0 + i * 1.3) + u * 2.0 * (i - 2);
      line.push_back({x, y});
    }
    cairo_new_path(cr);
    Poly s = SmoothOpen(line, 3);
    cairo_move_to(cr, s[0].x, s[0].y);
    for (const P& p : s) cairo_line_to(cr, p.x, p.y);
    pal::Set(cr, pal::kInk, 0.45);
    cairo_set_line_width(cr, 2.6);
    // The path is kept and stroked again with a lighter line of half the width, leaving a dark
    // edge of about 0.65 on either side.
    cairo_stroke_preserve(cr);
    pal::Set(cr, Lighter(pink, 0.4), 0.85);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  }
  // Frilly oral arms in the middle.
  for (int i = 0; i < 3; ++i) {
    const double x0 = (-7 + i * 7.0) * sx;
    Poly centre;
    for (int k = 0; k <= 8; ++k) {
      const double u = k / 8.0;
      centre.push_back({x0 + 3.0 * u * std::sin(ph - u * 4.0 + i * 2.0) + (i - 1) * 3 * u, bell_bottom - 2 + u * (40 - 4 * c)});
    }
    // The strip tapers from 3.2 to 0.8 while a sine varies it by up to 25 percent. Adding ph makes
    // the frills travel along the arm, and a full turn of ph still closes the loop.
    Poly arm = Ribbon(SmoothOpen(centre, 3), [&](double u) { return (3.2 - 2.4 * u) * (1.0 + 0.25 * std::sin(u * 18 + ph)); });
    Path(cr, arm);
    FillWith(cr, Vertical(bell_bottom, 12, Lighter(pink, 0.25), pink, violet, 0.85));
    Ink(cr, 1.1, 0.75);
  }
  // Bell.
  Poly bell;
  const int n = 40;
  for (int k = 0; k <= n; ++k) {
    // Sine is negative between pi and two pi, and y runs down, so these angles trace the upper
    // half of the ellipse.
    const double a = kPi + kPi * k / n; // left rim, over the top, right rim
    bell.push_back({27 * sx * std::cos(a), bell_bottom + 26 * sy * std::sin(a)});
  }
  // Scalloped rim, right to left.
  for (int k = 0; k <= 8; ++k) {
    const double x = 27 * sx * (1.0 - 2.0 * k / 8.0);
    // Odd steps dip 2.5 below the rim, giving four points. Steps 0 and 8 stay level because they
    // coincide with the two ends of the dome.
    bell.push_back({x, bell_bottom + ((k % 2) ? 2.5 : 0.0)});
  }
  Path(cr, bell);
  // The inner circle sits up and to the left of the outer one, which puts the pale highlight off
  // centre. Alpha stays below 1 at the stops so the tentacle roots show through.
  cairo_pattern_t* g = cairo_pattern_create_radial(-6, top.y + 12, 2, 0, top.y + 20, 34);
  const Rgb in = Lighter(pink, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 0.0, in.r, in.g, in.b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.6, pink.r, pink.g, pink.b, 0.85);
  cairo_pattern_add_color_stop_rgba(g, 1.0, violet.r, violet.g, violet.b, 0.8);
  FillWith(cr, g);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Inner glow and four pale gonad rings.
  for (int i = 0; i < 4; ++i) {
    const double x = (-12 + i * 8) * sx;
    cairo_new_path(cr);
    // The squash applies while the arc is added to the path and is undone before the stroke. The
    // rings become flat ellipses while their line keeps an even width.
    cairo_save(cr);
    cairo_translate(cr, x, bell_bottom - 8);
    cairo_scale(cr, 1.0, 0.7);
    cairo_arc(cr, 0, 0, 3.2, 0, kTau);
    cairo_restore(cr);
    pal::Set(cr, pal::kWhite, 0.4);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  Gloss(cr, {-9 * sx, top.y + 9}, 8 * sx, 5, 0.8);
  cairo_restore(cr);
  Path(cr, bell);
  Ink(cr, ink);
  // A friendly face.
  EyeStyle es;
  es.iris = Hex(0x5A2A80);
  es.ink = 1.3;
  Eye(cr, {-7 * sx, bell_bottom - 11}, 3.6, {0, 0.2}, 0.0, es);
  Eye(cr, {7 * sx, bell_bottom - 11}, 3.6, {0, 0.2}, 0.0, es);
  cairo_new_path(cr);
  // With y running down, angles between 0.2 pi and 0.8 pi are the bottom of the circle, so this
  // arc is a smile.
  cairo_arc(cr, 0, bell_bottom - 7, 2.2, 0.2 * kPi, 0.8 * kPi);
  Ink(cr, 1.2);
}

namespace {

// ---------------------------------------------------------------- moray

const Rgb kMoray = Hex(0x5E9440);
const Rgb kMorayDark = Hex(0x36592A);
const Rgb kMorayBelly = Hex(0xC2D27A);

} // namespace

// The eel faces right and comes out of a hole at the left of its cell. out sets how far, mouth
// opens the jaw and sway is the body wave in whole cycles. The push at the top and the pop at the
// end must stay paired, because the edge erasing near the end works on the group's own pixels.
void DrawMoray(cairo_t* cr, double out, double mouth, double sway) {
  // Drawn as a group so the fade at the crevice only touches the eel.
  cairo_push_group(cr);
  const double ph = kTau * sway;
  const double ink = 2.0;
  const double head_len = 26;
  // The snout moves from x = 20 to 130, and the head keeps its 26 units, so extra reach comes from
  // a longer body. The sheets place the origin 30 into a cell 170 wide, which leaves 10 units
  // ahead of the snout at full reach.
  const double tip_x = 20 + Clamp(out, 0.0, 1.0) * 110;
  const double neck_x = tip_x - head_len;
  const double amp = 4.5 * (1.0 - 0.65 * out);
  auto centre_y = [&](double x) {
    // Calm near the crevice, waving toward the head.
    const double u = Clamp((x + 34) / std::max(1.0, neck_x + 34), 0.0, 1.0);
    // The sine term is scaled by u, so the centre line stays at y = 5 by the hole and the full
    // wave appears at the neck, which is also raised by 3. Subtracting ph moves the crests toward
    // the head as sway grows.
    return 5.0 + amp * u * std::sin(x * 0.09 - ph) - 3.0 * u * u;
  };
  Poly spine;
  for (int i = 0; i <= 28; ++i) {
    const double x = -36 + (neck_x + 36) * i / 28.0;
    spine.push_back({x, centre_y(x)});
  }
  // The head carries on straight from the neck.
  const P e0 = spine[spine.size() - 2], e1 = spine.back();
  // Taken from the last two spine points so the head continues the body's direction. head_pt then
  // maps head coordinates to the figure: x = -26 lands on the last spine point and x = 0 on the
  // snout tip.
  const double ha = std::atan2(e1.y - e0.y, e1.x - e0.x);
  // Head coordinates: +x forward, snout tip at 0.
  auto head_pt = [&](P p) { return e1 + Rot({p.x + head_len, p.y}, ha); };
  Poly full = spine;
  // Starts at 1 because step 0 would repeat the last spine point, and a zero-length segment has no
  // direction to build a strip from.
  for (int i = 1; i <= 8; ++i) full.push_back(head_pt({-head_len + head_len * i / 8.0, 0}));
  double total = 0;
  for (size_t i = 1; i < full.size(); ++i) total += std::hypot(full[i].x - full[i - 1].x, full[i].y - full[i - 1].y);
  // Half width: a long body, a broad head, a blunt snout.
  auto hw = [&](double u) {
    // Measured back from the snout in real units, so the head keeps its size while the body
    // lengthens. Half width is 8 along the body, peaks at 9.2 some 22 units from the tip, and
    // falls from 9 at 14 units to 3 at the tip.
    const double d = (1.0 - u) * total; // distance from the snout
    if (d > 30) return 8.0;
    if (d > 14) return 8.0 + 1.2 * std::sin(kPi * (30 - d) / 16.0);
    return 3.0 + 6.0 * std::sqrt(d / 14.0);
  };

  // Dorsal crest along the back, then the body with the head.
  Poly crest = Translate(Ribbon(spine, [](double u) { return 9.2 - 1.2 * u; }), {0, -2.6});
  // The crest is wider than the body and shifted up, so once the body is painted over it just a
  // ridge along the back remains.
  Path(cr, crest);
  FillWith(cr, Vertical(-12, 8, Lighter(kMoray, 0.15), kMorayDark, kMorayDark, 0.9));
  Ink(cr, ink * 0.7, 0.8);
  Poly body = Ribbon(full, hw);
  Path(cr, body);
  FillWith(cr, Vertical(-8, 16, Lighter(kMoray, 0.3), kMoray, Darker(kMoray, 0.3)));
  cairo_save(cr);
  cairo_clip(cr);
  {
    // Belly stripe and mottling that travel with the body.
    cairo_new_path(cr);
    cairo_move_to(cr, spine[0].x, spine[0].y + 5.5);
    for (const P& p : spine) cairo_line_to(cr, p.x, p.y + 5.5);
    pal::Set(cr, kMorayBelly, 0.7);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 22; ++i) {
    // Spots are tied to the neck, so they slide out with the eel and more of them appear as it
    // extends. With the neck at 104 the loop draws 19 before passing -40; at the resting reach,
    // neck at 2.8, it draws 6. The row steps through -3.2, 0 and 3.2.
    const double x = neck_x - 2 - i * 7.5; // counted back from the head
    if (x < -40) break;
    const double y = centre_y(x) + ((i % 3) - 1) * 3.2;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 1.8 + (i % 2) * 0.7, 0, kTau);
    pal::Set(cr, kMorayDark, 0.75);
    cairo_fill(cr);
  }
  Gloss(cr, {neck_x * 0.5 - 12, centre_y(neck_x * 0.5 - 12) - 4}, 30, 1.6, 0.35);
  Gloss(cr, head_pt({-12, -5}), 8, 2.2, 0.45);
  cairo_restore(cr);
  Path(cr, body);
  Ink(cr, ink);

  // Mouth: the lower jaw swings down about its hinge.
  const double jaw = Clamp(mouth, 0.0, 1.0) * 0.6;
  // Given in head coordinates. The jaw is turned about it before head_pt is applied, so the
  // opening angle is relative to the head whichever way the neck points.
  const P hinge = {-19, 3.5};
  const Poly jaw_shape = {{-1.5, 1.0}, {-10, 2.4}, {-19, 3.5}, {-21, 6.5}, {-17, 8.2}, {-9, 6.4}, {-2.5, 3.6}};
  if (jaw > 0.02) {
    // The upper lip is walked from front to back, then the same three points return in reverse,
    // turned with the jaw. The hinge maps to itself, so the wedge closes there.
    Poly inside;
    for (const P& p : {P{-1.5, 1.0}, P{-10, 2.4}, P{-19, 3.5}}) inside.push_back(head_pt(p));
    for (const P& p : {P{-19, 3.5}, P{-10, 2.4}, P{-1.5, 1.0}}) inside.push_back(head_pt(RotAbout(p, hinge, jaw)));
    Path(cr, inside);
    pal::Set(cr, Hex(0x5A1420));
    cairo_fill_preserve(cr);
    Ink(cr, ink * 0.7);
  }
  Poly lower = Apply(SmoothClosed(Rotate(jaw_shape, hinge, jaw), 4), [&](P p) { return head_pt(p); });
  Path(cr, lower);
  FillWith(cr, Vertical(e1.y - 2, e1.y + 12, kMorayBelly, Darker(kMorayBelly, 0.15), Darker(kMorayBelly, 0.35)));
  Ink(cr, ink * 0.9);
  // Fangs hanging from the upper jaw, and a few below.
  auto fang = [&](P at, double len, bool up) {
    // Just adds a triangle to the current path; the white fill and the ink further down handle all
    // the fangs at once.
    const P a = head_pt(at + P{-1.0, 0}), b = head_pt(at + P{1.0, 0}), c = head_pt(at + P{0, up ? -len : len});
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_close_path(cr);
  };
  if (jaw > 0.05) {
    for (int i = 0; i < 4; ++i) fang({-3.0 - i * 4.2, 1.2 + i * 0.3}, 3.4 - i * 0.4, false);
    // The root is turned with the jaw, but the tip is still offset straight up in head
    // coordinates, so lower fangs do not lean as the mouth opens.
    for (int i = 0; i < 3; ++i) fang(RotAbout({-4.0 - i * 5.0, 1.8 + i * 0.3}, hinge, jaw), 2.6, true);
  } else {
    for (int i = 0; i < 3; ++i) fang({-3.5 - i * 4.5, 1.6 + i * 0.3}, 2.6, false);
  }
  pal::Set(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  Ink(cr, 0.8, 0.9);
  // Nostril tube and a mean yellow eye.
  cairo_new_path(cr);
  const P n0 = head_pt({-3.5, -2.5}), n1 = head_pt({-2.5, -6});
  cairo_move_to(cr, n0.x, n0.y);
  cairo_line_to(cr, n1.x, n1.y);
  Ink(cr, 2.0);
  EyeStyle es;
  es.iris = Hex(0xE8C53A);
  es.iris_ratio = 0.85;
  es.pupil_ratio = 0.35;
  es.ink = 1.5;
  es.angry = -0.9;
  Eye(cr, head_pt({-12, -4}), 3.6, {0.4, 0.1}, 0.0, es);

  // The crevice: the body fades into darkness at the left, and to nothing at
  // the very edge so the frame does not bleed into its neighbour.
  cairo_save(cr);
  Path(cr, crest);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(-30, 0, -10, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 0.03, 0.06, 0.09, 0.92);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0.03, 0.06, 0.09, 0.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference to a source pattern, so the local one can be dropped here.
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_rectangle(cr, -31, -30, 5, 70);
  // This operator removes what is already drawn in proportion to the source's alpha; its colour
  // does not matter. Inside the group that clears just the eel, while without the group it would
  // also cut into whatever lay beneath. The first unit, x = -30 to -29, is erased completely, then
  // the eel returns by -26.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_pattern_t* edge = cairo_pattern_create_linear(-30, 0, -26, 0);
  cairo_pattern_add_color_stop_rgba(edge, 0.0, 0, 0, 0, 1.0);
  cairo_pattern_add_color_stop_rgba(edge, 0.25, 0, 0, 0, 1.0);
  cairo_pattern_add_color_stop_rgba(edge, 1.0, 0, 0, 0, 0.0);
  cairo_set_source(cr, edge);
  cairo_fill(cr);
  cairo_pattern_destroy(edge);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

namespace {

// ---------------------------------------------------------------- spiny puffer

const Rgb kPuffer = Hex(0xE9C877);
const Rgb kPufferSpot = Hex(0x8C6B3F);

} // namespace

// The fish is modelled facing left and unturned; W then squeezes or mirrors it and adds the bob.
// puff goes from 0, flat, to 1, a ball, with some room above for overshoot. turn goes from 0,
// facing left, to 1, facing right.
void DrawUrchin(cairo_t* cr, double puff, double phase, double turn) {
  const double ph = kTau * phase;
  const double c = std::cos(kPi * turn);
  // Cosine at turn 0.5 is not exactly zero in floating point, so near-zero values are settled by
  // turn itself, and 0.5 counts as already facing right.
  const double side = std::fabs(c) < 1e-9 ? (turn < 0.5 ? 1.0 : -1.0) : (c > 0 ? 1.0 : -1.0);
  // Width goes from 1 down to 0.42, changes sign at the middle of the turn and grows back to -1.
  // The 0.42 floor stands for the fish seen head on; a plain cosine would flatten it to a line.
  const double sx = side * (0.42 + 0.58 * std::fabs(c));
  const double ink = 2.0;
  puff = Clamp(puff, 0.0, 1.15);
  // Both radii come to 35.5 at puff = 1, which makes the outline a circle; at 0 they are 31 and
  // 21.
  const double rx = 31 + 4.5 * puff, ry = 21 + 14.5 * puff;
  const double bob = 1.0 * std::sin(ph);
  auto W = [&](P p) { return P{p.x * sx, p.y + bob}; };
  auto outline_at = [&](double a) {
    // A blunt snout on the left when flat; a ball when puffed.
    const double snout = (1.0 - puff) * 3.0 * std::pow(std::max(0.0, -std::cos(a)), 3);
    return P{(rx + snout) * std::cos(a), ry * std::sin(a)};
  };

  // Tail fan, shrinking into the ball as it puffs.
  {
    const double wag = 0.35 * std::sin(ph);
    const double tl = 13 * (1.0 - 0.45 * puff);
    const P base = {rx - 3, 0};
    Poly tail = SmoothClosed({{0, -2.5}, {tl * 0.8, -7}, {tl, -2}, {tl, 2}, {tl * 0.8, 7}, {0, 2.5}}, 6);
    tail = Translate(Rotate(tail, {0, 0}, wag), base);
    Fin(cr, Apply(tail, W), W(base), Hex(0xF2D890), 0.9, ink * 0.8);
  }
  // Dorsal and anal fins on the rear of the back and belly (about 65 degrees
  // from the tail, above and below).
  {
    const double f = 0.25 * std::sin(ph * 2.0);
    // Radians in the ellipse's own parameter, negative for the back since y runs down. When flat
    // this gives about (10, -20) and (10, 20), so the fins move with the outline as it swells.
    const double at = 1.24;
    const P d0 = outline_at(-at), a0 = outline_at(at);
    Poly dorsal = SmoothClosed({{-3, 1}, {1, -6}, {6, -8}, {6, -2}, {3, 1}}, 5);
    Poly anal = SmoothClosed({{-3, -1}, {1, 6}, {6, 8}, {6, 2}, {3, -1}}, 5);
    Fin(cr, Apply(Translate(Rotate(dorsal, {0, 0}, f), d0), W), W(d0), Hex(0xF2D890), 0.9, ink * 0.7);
    Fin(cr, Apply(Translate(Rotate(anal, {0, 0}, -f), a0), W), W(a0), Hex(0xF2D890), 0.9, ink * 0.7);
  }

  // Body.
  Poly body;
  for (int i = 0; i < 60; ++i) body.push_back(outline_at(kTau * i / 60));
  Poly bw = Apply(body, W);
  Path(cr, bw);
  FillWith(cr, Vertical(-ry + bob, ry + bob, Lighter(kPuffer, 0.35), kPuffer, Darker(kPuffer, 0.25)));
  cairo_save(cr);
  cairo_clip(cr);
  // Pale belly.
  Path(cr, Apply(Ellipse({-2, ry * 0.62}, rx * 0.85, ry * 0.5), W));
  pal::Set(cr, Hex(0xFBF3DC), 0.9);
  cairo_fill(cr);
  // Spots on the back.
  const P spots[] = {{-6, -0.55}, {4, -0.7}, {13, -0.45}, {-1, -0.2}, {9, -0.1}, {18, -0.15}, {-12, -0.35}};
  for (const P& sp : spots) {
    // Spot x is written for a half width of 25 and y as a fraction of the half height, so the
    // pattern spreads with the skin. The spot at {13, -0.45} sits at about (16, -9) when flat and
    // (18, -16) when puffed, before W.
    const P q = W({sp.x * rx / 25.0, sp.y * ry});
    cairo_new_path(cr);
    cairo_arc(cr, q.x, q.y, 2.4 + puff * 1.2, 0, kTau);
    pal::Set(cr, kPufferSpot, 0.75);
    cairo_fill(cr);
  }
  Gloss(cr, W({-4, -ry * 0.55}), rx * 0.45 * std::fabs(sx), ry * 0.22, 0.6);
  cairo_restore(cr);
  Path(cr, bw);
  Ink(cr, ink);

  // Spines: laid back along the skin when flat, standing out when puffed.
  const int n = 26;
  for (int i = 0; i < n; ++i) {
    // The half step keeps spines off the exact nose and tail points. While puff is below 0.5 the
    // six nearest the nose are skipped, leaving 20 of 26.
    const double a = kTau * (i + 0.5) / n;
    if (std::cos(a) < -0.8 && puff < 0.5) continue; // none over the face when flat
    const P b = outline_at(a);
    // Scaling sine by rx / ry gives the direction square to the ellipse, which differs from the
    // line through the centre unless the body is round.
    const P radial = {std::cos(a), std::sin(a) * rx / ry};
    const double rl = std::max(1e-6, std::hypot(radial.x, radial.y));
    const P nrm = radial * (1.0 / rl);
    const P back = {1.0, 0.0};
    const double up = Smoothstep(puff);
    // Flat spines point three parts toward the tail and one part outward, and swing to fully
    // outward as up reaches 1. Blending shortens the vector, so it is brought back to unit length
    // before len is applied.
    P dir = Lerp(Lerp(back, nrm, 0.25), nrm, up);
    const double dl = std::max(1e-6, std::hypot(dir.x, dir.y));
    dir = dir * (1.0 / dl);
    const double len = 4.5 + 4.0 * up;
    // The root sits 1.5 units under the outline when flat and 0.5 when puffed, so no gap shows
    // between spine and skin.
    const P base = b - nrm * (1.5 - up);
    const P tip = base + dir * len;
    // This side is a vector across the spine and hides the outer side, which holds the facing
    // direction, until the loop body ends.
    const P side = P{-dir.y, dir.x} * 1.5;
    Poly spike = {W(base + side), W(tip), W(base - side)};
    Path(cr, spike);
    pal::Set(cr, Hex(0xF6EBCB));
    cairo_fill_preserve(cr);
    Ink(cr, 1.1);
  }

  // Pectoral fin, fluttering.
  {
    const double f = 0.5 * std::sin(ph * 2.0 + 0.5);
    const P base = {-rx * 0.2, ry * 0.15};
    Poly fin = SmoothClosed({{0, -2}, {6, -5}, {10, -2}, {9, 3}, {4, 3}, {0, 2}}, 5);
    fin = Translate(Rotate(fin, {0, 0}, f), base);
    Fin(cr, Apply(fin, W), W(base), Hex(0xF6E2A0), 0.85, ink * 0.5);
  }

  // Face: big eyes and a small mouth, rounder with surprise when puffed.
  const double er = 6.0 + 1.5 * puff;
  const P eye = W({-rx * 0.55 + 2, -ry * 0.28});
  cairo_save(cr);
  cairo_translate(cr, eye.x, eye.y);
  // Narrows the eye with the turn but never below 0.6, while the body goes down to 0.42. The scale
  // is positive, so it does not mirror the eye; the gaze is flipped through side instead.
  cairo_scale(cr, std::max(0.6, std::fabs(sx)), 1.0);
  EyeStyle es;
  es.iris = Hex(0x2E6B4A);
  es.ink = 1.5;
  Eye(cr, {0, 0}, er, {-0.5 * side, -0.05 * (1 - puff)}, 0.0, es);
  cairo_restore(cr);
  if (std::fabs(sx) < 0.7) {
    // Seen from the front: the far eye shows too.
    const double d = 13.0 * (0.7 - std::fabs(sx)) / 0.28;
    Eye(cr, {eye.x + side * d, eye.y}, er * 0.85, {0, 0}, 0.0, es);
  }
  const P m = W({-rx - (1.0 - puff) * 2.2, ry * 0.22});
  cairo_new_path(cr);
  if (puff > 0.5) {
    cairo_arc(cr, m.x + 2 * sx, m.y, 2.4, 0, kTau);
    pal::Set(cr, Hex(0x6A2A20));
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
  } else {
    cairo_move_to(cr, m.x, m.y);
    // sx carries the facing sign, so the line runs from the snout inward whichever way the fish
    // looks.
    cairo_line_to(cr, m.x + 5 * sx, m.y + 1.0);
    Ink(cr, 1.4);
  }
}

namespace {

// ---------------------------------------------------------------- octopus

const Rgb kOcto = Hex(0xD0566E);

// Angles follow y running down: near 0 points right and near pi points left. A negative curl
// therefore lifts the tip of a right-hand arm and a positive one lifts a left-hand tip.
struct Arm {
  P base;
  double angle;  // start direction
  double length;
  double curl;   // curvature toward the tip (radians over the length)
  double wave;   // phase offset of the idle wave
  // Marks the arms that lash out and are drawn slightly thicker. It does not set the drawing
  // order, which comes from the position in the array.
  bool front;
};

} // namespace

// reach drives the strike and sleep the doze, both clamped to 0..1; phase is the idle cycle. Sleep
// also dulls the skin, lowers the mantle, tightens the arms and deepens the breathing.
void DrawOctopus(cairo_t* cr, double phase, double reach, double sleep) {
  const double ph = kTau * phase;
  const double ink = 2.0;
  reach = Clamp(reach, 0.0, 1.0);
  sleep = Clamp(sleep, 0.0, 1.0);
  const Rgb skin = pal::Mix(kOcto, Hex(0x8A5A8A), 0.35 * sleep);
  const Rgb sucker = Hex(0xF8CCD8);
  const double breathe = std::sin(ph);
  const P mantle_c = {33 - 4 * reach, -7 + 3.0 * sleep + 0.6 * breathe * (0.5 + sleep)};

  // Order matters: the first three are painted darker before the mantle and the other five after
  // it. The two loops below use these indexes directly, so adding or moving an arm means adjusting
  // them.
  const Arm arms[] = {
      // behind: spread right and left, tips curling up
      {{36, 8}, 0.05, 44, -3.4, 0.9, false},
      {{30, 10}, 0.35, 36, -3.8, 2.1, false},
      {{20, 10}, 2.85, 44, 3.0, 1.5, false},
      // in front
      {{26, 11}, 0.65, 38, -4.4, 3.3, false},
      {{12, 8}, 2.95, 60, 2.6, 0.3, true},
      {{18, 10}, 2.7, 50, 2.9, 2.6, true},
      {{40, 9}, 0.25, 32, -4.2, 4.0, false},
      {{28, 12}, 1.9, 26, 4.4, 5.1, false},
  };

  auto arm_line = [&](const Arm& a, bool lash) {
    Poly line;
    P p = a.base + P{-4 * reach, 0};
    double ang = a.angle;
    double len = a.length * (1.0 - 0.18 * sleep);
    double curl = a.curl * (1.0 + 0.5 * sleep);
    if (lash) {
      // The lashing arms straighten out toward the left edge.
      const double k = Smoothstep(reach);
      // Blends the length toward the distance from the arm's root to x = -79. A root at x = 8 gets
      // 87, so a nearly straight arm ends about 3 units inside the left edge of a cell whose half
      // width is 82.
      len = len + (79.0 + p.x - len) * k;
      curl = curl * (1.0 - k) + 0.5 * k;
      ang = ang + (kPi + 0.05 - ang) * k;
    }
    const int steps = 18;
    line.push_back(p);
    for (int i = 1; i <= steps; ++i) {
      const double u = double(i) / steps;
      // A small change of heading per step, not a sideways offset. It falls to 40 percent at full
      // reach and 30 percent in full sleep, so a striking arm looks taut and a sleeping one nearly
      // still.
      const double w = (lash ? (1.0 - 0.6 * reach) : 1.0) * (1.0 - 0.7 * sleep) * 0.035 * std::sin(ph - u * 4.0 + a.wave);
      // Headings add up along the arm. The 2 * u weight bends the tip more than the root while the
      // steps still total about the full curl: 19/18 of it over 18 steps.
      ang += curl * 2.0 * u / steps + w;
      // Steps have equal length, so bending an arm never stretches it.
      p = p + P{std::cos(ang), std::sin(ang)} * (len / steps);
      line.push_back(p);
    }
    return line;
  };
  auto draw_arm = [&](const Arm& a, Rgb col) {
    const Poly line = arm_line(a, a.front);
    const double w0 = a.front ? 5.2 : 4.6;
    Poly rib = Ribbon(line, [&](double u) { return w0 * (1.0 - u) + 0.9; });
    Path(cr, rib);
    FillWith(cr, Vertical(-10, 32, Lighter(col, 0.25), col, Darker(col, 0.3)));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Suckers along the underside.
    for (size_t i = 2; i + 2 < line.size(); i += 2) {
      const P d = line[i + 1] - line[i - 1];
      const double l = std::max(1e-6, std::hypot(d.x, d.y));
      P nrm = {-d.y / l, d.x / l};
      // Flips the normal to point down the page, so the suckers stay underneath whether the arm
      // runs left or right.
      if (nrm.y < 0) nrm = nrm * -1.0;
      const double u = double(i) / line.size();
      const double r = 1.5 * (1.0 - u) + 0.5;
      const P c = line[i] + nrm * (w0 * (1.0 - u) * 0.6);
      cairo_new_path(cr);
      cairo_arc(cr, c.x, c.y, r, 0, kTau);
      pal::Set(cr, sucker, 0.9);
      cairo_fill(cr);
    }
    cairo_restore(cr);
    Ink(cr, ink * 0.9);
  };

  const Rgb far = Darker(skin, 0.25);
  for (int i = 0; i < 3; ++i) draw_arm(arms[i], far);

  // Mantle: a soft dome leaning back.
  const double mr = 1.0 + 0.025 * breathe * (0.5 + sleep);
  Poly mantle = SmoothClosed({{-16, 6}, {-17, -4}, {-12, -13}, {-2, -16}, {10, -14}, {17, -6}, {16, 5}, {8, 13}, {-6, 14}}, 8);
  mantle = Scale(mantle, {0, 0}, mr, mr * (1.0 - 0.08 * sleep));
  mantle = Translate(mantle, mantle_c);
  Path(cr, mantle);
  FillWith(cr, Vertical(mantle_c.y - 16, mantle_c.y + 14, Lighter(skin, 0.35), skin, Darker(skin, 0.2)));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  for (const P sp : {P{4, -9}, P{11, -4}, P{-4, -11}, P{8, 4}, P{14, -10}}) {
    cairo_new_path(cr);
    cairo_arc(cr, mantle_c.x + sp.x, mantle_c.y + sp.y, 1.6, 0, kTau);
    pal::Set(cr, Darker(skin, 0.3), 0.55);
    cairo_fill(cr);
  }
  Gloss(cr, mantle_c + P{-3, -9}, 8, 4, 0.55);
  cairo_restore(cr);
  Ink(cr, ink);

  for (int i = 3; i < 8; ++i) draw_arm(arms[i], skin);

  // Eyes at the front of the head; lids fall as it dozes off.
  EyeStyle es;
  es.iris = Hex(0xF2B33A);
  es.iris_ratio = 0.66;
  es.pupil_ratio = 0.5;
  es.ink = 1.5;
  es.lid_colour = Lighter(skin, 0.1);
  es.angry = reach > 0.2 ? 0.7 : 0.0;
  // The factor 1.1 brings the argument to 1 at a sleep of about 0.91, so the lids are down
  // slightly before the pose is complete.
  const double lid = Smoothstep(sleep * 1.1);
  Eye(cr, mantle_c + P{-12.5, 5}, 4.7, {-0.6, 0.2}, lid, es);
  Eye(cr, mantle_c + P{-0.5, 6}, 4.7, {-0.6, 0.2}, lid, es);
  // Mouth: a little "o" when awake, a calm line asleep.
  const P m = mantle_c + P{-8, 13};
  cairo_new_path(cr);
  if (sleep > 0.6) {
    cairo_move_to(cr, m.x - 2, m.y);
    cairo_line_to(cr, m.x + 2, m.y);
  } else {
    cairo_arc(cr, m.x, m.y, 1.6 + 0.8 * reach, 0, kTau);
  }
  Ink(cr, 1.4);
}

namespace {

// One entry per frame of the bite sheet, as in the lunge table below; changing that sheet's frame
// count means resizing both. The jaw is widest in frame 2, the lunge peaks in frame 3, and both
// end at 0.
constexpr double kBiteJaw[7] = {0.35, 0.8, 1.0, 0.95, 0.25, 0.05, 0.0};
constexpr double kBiteLunge[7] = {1, 3, 5, 5.5, 4, 2, 0};

// The moray's strike: out fast, a moment at full reach, back into the hole.
double LungeOut(double t) {
  // A quarter sine starts fast and slows to a stop at 1, reached at t = 0.3. The curve starts and
  // ends at 0.08, the middle of the idle sheet's range, so the strike joins the idle pose.
  if (t < 0.3) return 0.08 + 0.92 * std::sin(0.5 * kit::kPi * t / 0.3);
  if (t < 0.45) return 1.0;
  return 0.08 + 0.92 * (1.0 - kit::Smoothstep((t - 0.45) / 0.55));
}

// Octopus strike: the arms whip out, hold, and curl back.
double OctoReach(double t) {
  if (t < 0.35) return kit::Smoothstep(t / 0.35);
  if (t < 0.5) return 1.0;
  return 1.0 - kit::Smoothstep((t - 0.5) / 0.5);
}

// Builds one sheet of equal cells and calls draw with the origin moved to (hx, hy) inside each.
// The outer lambda copies what it needs, so it does not lean on this call's locals; since it is
// not mutable, draw must be callable as const.
template <typename F>
void SheetOf(const char* path, int frames, int fw, int fh, int width, double hx, double hy, F draw) {
  const kit::Sheet s{frames, fw, fh, width};
  forge::Picture(path, forge::Pack::Dynamics, s.width, kit::SheetHeight(s), [=](cairo_t* cr, int, int) {
    kit::DrawFrames(cr, s, [&](cairo_t* c, int i) {
      cairo_translate(c, hx, hy);
      draw(c, i);
    });
  });
}

} // namespace
} // namespace forge::fig

// Looping sheets divide the frame index by the frame count, so the last frame stops one step short
// of repeating the first. One-way sheets divide by the count minus one to land on their final
// pose. The idle moray uses i / 9.0 over 9 frames, its strike i / 23.0 over 24.
FORGE_FAMILY(predators) {
  using namespace forge;
  using namespace forge::fig;
  {
    const kit::Sheet s{16, 256, 105, 1024};
    Picture("Enemies/Akula.dds", Pack::Dynamics, s.width, kit::SheetHeight(s), [=](cairo_t* cr, int, int) {
      kit::DrawFrames(cr, s, [&](cairo_t* c, int i) {
        cairo_translate(c, 128, 52);
        DrawShark(c, double(i) / s.frames, 0.0, 0.0);
      });
    });
  }
  {
    const kit::Sheet s{7, 256, 105, 1024};
    Picture("Enemies/AkulaBite.dds", Pack::Dynamics, s.width, kit::SheetHeight(s), [=](cairo_t* cr, int, int) {
      kit::DrawFrames(cr, s, [&](cairo_t* c, int i) {
        cairo_translate(c, 128, 52);
        // Phase stays 0, and the last table entries are 0, so the bite ends on the exact pose of
        // the first swimming frame.
        DrawShark(c, 0.0, kBiteJaw[i], kBiteLunge[i]);
      });
    });
  }
  SheetOf("Enemies/MurenaIdle.dds", 9, 170, 50, 512, 30, 20, [](cairo_t* c, int i) {
    const double t = i / 9.0;
    DrawMoray(c, 0.08 + 0.03 * std::sin(kit::kTau * t), 0.3 + 0.3 * std::sin(kit::kTau * t), t);
  });
  SheetOf("Enemies/MurenaAnim.dds", 24, 170, 50, 512, 30, 20, [](cairo_t* c, int i) {
    const double t = i / 23.0;
    const double out = LungeOut(t);
    // Opens with the reach and is fully open once out passes about 0.66. The first and last frames
    // are pinned to 0.3, the mouth value of the first idle frame.
    const double mouth = i == 0 || i == 23 ? 0.3 : kit::Clamp(0.3 + 1.2 * (out - 0.08), 0.0, 1.0);
    DrawMoray(c, out, mouth, 0.15 * std::sin(kit::kPi * t));
  });
  SheetOf("Enemies/EzhAnim.dds", 12, 96, 96, 512, 48, 48, [](cairo_t* c, int i) { DrawUrchin(c, 0.0, i / 12.0, 0.0); });
  SheetOf("Enemies/EzhTurn.dds", 12, 96, 96, 512, 48, 48, [](cairo_t* c, int i) { DrawUrchin(c, 0.0, 0.0, i / 11.0); });
  SheetOf("Enemies/EzhBlow.dds", 10, 96, 96, 512, 48, 48, [](cairo_t* c, int i) {
    // Inflates with a little overshoot, settling on the puffed pose.
    const double t = i / 9.0;
    // The sine term vanishes at both ends, so the sheet starts at 0 and finishes at 1. The
    // overshoot is slight: frame 8 gives about 1.002.
    DrawUrchin(c, kit::Smoothstep(t) + 0.12 * std::sin(kit::kPi * t) * t, t, 0.0);
  });
  SheetOf("Enemies/EzhBlowed.dds", 12, 96, 96, 512, 48, 48, [](cairo_t* c, int i) {
    // Runs two whole phase cycles over the sheet, so the fins move faster and the loop still
    // closes. Its first frame matches the last one of the inflating sheet.
    DrawUrchin(c, 1.0 + 0.03 * std::sin(kit::kTau * i / 12.0), 2.0 * i / 12.0, 0.0);
  });
  SheetOf("Enemies/octopus_idle.dds", 12, 164, 64, 512, 82, 32, [](cairo_t* c, int i) { DrawOctopus(c, i / 12.0, 0.0, 0.0); });
  SheetOf("Enemies/octopus_attack.dds", 16, 164, 64, 512, 82, 32, [](cairo_t* c, int i) {
    // Reach and phase are both 0 at either end, the first idle pose, so the attack can follow idle
    // and return to it.
    DrawOctopus(c, 0.15 * std::sin(kit::kPi * i / 15.0), OctoReach(i / 15.0), 0.0);
  });
  // Starts on the first idle pose and ends on the first frame of the sleeping loop below, which
  // holds sleep at 1.
  SheetOf("Enemies/octopus_sleep.dds", 10, 164, 64, 512, 82, 32, [](cairo_t* c, int i) { DrawOctopus(c, 0.0, 0.0, i / 9.0); });
  SheetOf("Enemies/octopus_sleeping.dds", 5, 164, 64, 512, 82, 32, [](cairo_t* c, int i) { DrawOctopus(c, i / 5.0, 0.0, 1.0); });
  {
    const kit::Sheet s{11, 64, 100, 512};
    Picture("Enemies/Meduza.dds", Pack::Dynamics, s.width, kit::SheetHeight(s), [=](cairo_t* cr, int, int) {
      kit::DrawFrames(cr, s, [&](cairo_t* c, int i) {
        cairo_translate(c, 32, 64);
        DrawJellyfish(c, double(i) / s.frames);
      });
    });
  }
}
