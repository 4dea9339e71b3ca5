// The diver: plain (mask and snorkel), with an aqualung tank, and with big
// flippers. Frames 0-18 of every sheet are one strong kick with an arm pull;
// frames 19-28 of the two long sheets are a gliding half kick. So frame k shows
// the same phase in all three sheets and each sheet loops.
#include "figure_kit.h"
#include "figures.h"
#include "forge.h"

namespace forge::fig {
namespace {

using namespace kit;
using pal::Hex;
using pal::Rgb;

const Rgb kSuit = Hex(0xF0562E);     // the wetsuit: strong orange-red
const Rgb kSuitDark = Hex(0xB23A22);
const Rgb kPanel = Hex(0x233A6E);    // side panels, gloves, boots
const Rgb kSkin = Hex(0xF2C29A);
const Rgb kMask = Hex(0xF8D23A);
const Rgb kGlass = Hex(0x9FE3F0);
const Rgb kTank = Hex(0xF5C542);
const Rgb kFinPlain = Hex(0x2B3F78);
const Rgb kFinBig = Hex(0x9BD93A);

struct Limb {
  P a, b, c; // root, joint, end
};

Limb Chain(P root, double a1, double l1, double a2, double l2) {
  const P j = root + P{std::cos(a1), std::sin(a1)} * l1;
  const P e = j + P{std::cos(a2), std::sin(a2)} * l2;
  return {root, j, e};
}

// Two-bone reach: the elbow bends to the upper side of the line to the hand.
Limb Reach(P root, P target, double l1, double l2) {
  P d = target - root;
  double dist = std::hypot(d.x, d.y);
  const double maxd = (l1 + l2) * 0.999;
  if (dist > maxd) {
    d = d * (maxd / dist);
    dist = maxd;
  }
  dist = std::max(dist, 1e-6);
  const double a = std::atan2(d.y, d.x);
  const double c = Clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0, 1.0);
  const double a1 = a + std::acos(c) * (d.x < 0 ? 1.0 : -1.0);
  const P j = root + P{std::cos(a1), std::sin(a1)} * l1;
  return {root, j, root + d};
}

void Segment(cairo_t* cr, P a, P b, double w0, double w1, Rgb col, double ink) {
  Poly line = {a, Lerp(a, b, 0.5), b};
  Path(cr, Ribbon(line, [&](double u) { return w0 + (w1 - w0) * u; }));
  FillShaded(cr, col, std::min(a.y, b.y) - w0, std::max(a.y, b.y) + w0);
  Ink(cr, ink);
}

// A flipper from the ankle along angle a; length len, width at the tip.
void Flipper(cairo_t* cr, P ankle, double a, double len, double tip, Rgb col, double ink, double flex) {
  // The blade bends with the water: its tip trails by flex radians.
  Poly spine;
  for (int i = 0; i <= 6; ++i) {
    const double u = i / 6.0;
    const double aa = a + flex * u * u;
    const P prev = spine.empty() ? ankle : spine.back();
    spine.push_back(i == 0 ? ankle : prev + P{std::cos(aa), std::sin(aa)} * (len / 6.0));
  }
  Poly blade = Ribbon(spine, [&](double u) { return 2.2 + (tip - 2.2) * std::pow(u, 0.8); });
  Path(cr, blade);
  FillWith(cr, Vertical(ankle.y - tip - 4, ankle.y + tip + 4, Lighter(col, 0.35), col, Darker(col, 0.3)));
  // A centre rib.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, spine[0].x, spine[0].y);
  for (const P& p : spine) cairo_line_to(cr, p.x, p.y);
  pal::Set(cr, Darker(col, 0.35), 0.55);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  Path(cr, blade);
  Ink(cr, ink);
}

struct DiverPose {
  double legs[2];  // thigh angles (near, far), radians from the body line
  double knees[2]; // knee bends
  double flex[2];  // flipper trail
  P hand[2];
};

DiverPose PoseAt(double stroke, double kick) {
  DiverPose d{};
  const double ph = kTau * stroke;
  for (int i = 0; i < 2; ++i) {
    const double p = ph + (i ? kPi : 0.0);
    d.legs[i] = 0.1 * kick * std::sin(p);
    // Knees bend toward the back (up) on the up-stroke.
    d.knees[i] = -(0.03 + 0.24 * kick * std::max(0.0, std::sin(p + 2.2)));
    d.flex[i] = -0.32 * kick * std::cos(p);
  }
  // The hands follow a loop in profile: reach forward, pull down and back to
  // the hips, recover close under the chest. In the glide they stay forward.
  static const Poly kHandLoop = SmoothClosed({{-58, 7.5}, {-45, 10.5}, {-23, 10}, {-9, 7.5}, {-24, 7}, {-43, 7.5}}, 16);
  const double u = kick < 0.75 ? 0.0 : stroke;
  const size_t n = kHandLoop.size();
  const double f = u * n;
  const size_t i0 = size_t(f) % n, i1 = (i0 + 1) % n;
  P hand = Lerp(kHandLoop[i0], kHandLoop[i1], f - std::floor(f));
  if (kick < 0.75) hand = hand + P{0.8 * std::sin(ph), 0.6 * std::sin(ph + 1.0)};
  d.hand[0] = hand;
  d.hand[1] = hand + P{2.5, -1.2};
  return d;
}

} // namespace

void DrawDiver(cairo_t* cr, int gear, double stroke, double kick) {
  const DiverPose d = PoseAt(stroke, kick);
  const double ink = 1.6;
  const P hip = {9, 0.5};
  const P shoulder = {-28, 2.0};
  const double thigh = 14.5, shin = 13.5;
  const bool big = gear == 2;
  const double bob = 0.5 * std::sin(kTau * stroke) * kick;

  cairo_save(cr);
  cairo_translate(cr, 0, bob + 1.5); // the tank and snorkel ride above: centre the bulk
  auto leg = [&](int i, Rgb suit, Rgb boot, Rgb fin) {
    const double a1 = d.legs[i], a2 = d.legs[i] + d.knees[i];
    const Limb l = Chain(hip + P{0, i ? -1.0 : 0.0}, a1, thigh, a2, shin);
    Flipper(cr, l.c, a2 + 0.05, big ? 19 : 13, big ? 7.2 : 4.8, fin, ink, d.flex[i] * (big ? 1.25 : 1.0));
    Segment(cr, l.b, l.c, 4.4, 3.3, suit, ink);
    Segment(cr, l.a, l.b, 6.2, 4.6, suit, ink);
    // Boot over the ankle.
    cairo_new_path(cr);
    cairo_arc(cr, l.c.x, l.c.y, 3.4, 0, kTau);
    pal::Set(cr, boot);
    cairo_fill_preserve(cr);
    Ink(cr, ink * 0.8);
  };
  auto arm = [&](int i, Rgb suit) {
    const Limb l = Reach(shoulder + P{i ? 1.5 : 0.0, i ? -1.2 : 0.0}, d.hand[i], 12.5, 12.5);
    Segment(cr, l.b, l.c, 3.3, 2.8, suit, ink);
    Segment(cr, l.a, l.b, 4.2, 3.4, suit, ink);
    cairo_new_path(cr);
    cairo_arc(cr, l.c.x, l.c.y, 3.0, 0, kTau);
    FillShaded(cr, kPanel, l.c.y - 3, l.c.y + 3);
    Ink(cr, ink * 0.8);
  };

  // Far limbs, in shade.
  const Rgb far_suit = Darker(kSuit, 0.3);
  leg(1, far_suit, Darker(kPanel, 0.3), Darker(big ? kFinBig : kFinPlain, 0.3));
  arm(1, far_suit);

  // Torso.
  Poly torso = SmoothClosed({{-36, -4.5}, {-27, -7.5}, {-10, -7.2}, {5, -6}, {13, -3.5}, {14.5, 2.5}, {6, 6.3},
                             {-10, 7.2}, {-26, 7.4}, {-35, 4.2}},
                            8);
  torso = Scale(torso, {0, 0.3}, 1.0, 1.3);
  Path(cr, torso);
  FillWith(cr, Vertical(-9.5, 9.5, Lighter(kSuit, 0.3), kSuit, kSuitDark));
  cairo_save(cr);
  cairo_clip(cr);
  // A navy side stripe along the suit.
  Path(cr, Scale(SmoothClosed({{-34, 0.5}, {-10, 1.5}, {14, 0.2}, {14, 2.8}, {-10, 4}, {-34, 3}}, 6), {0, 0.3}, 1.0, 1.3));
  pal::Set(cr, kPanel);
  cairo_fill(cr);
  // Weight belt with a buckle.
  cairo_rectangle(cr, -5, -12, 5, 24);
  pal::Set(cr, Hex(0x1B2440));
  cairo_fill(cr);
  cairo_rectangle(cr, -4.5, 5.5, 4, 4);
  pal::Set(cr, Hex(0xC8D0D6));
  cairo_fill(cr);
  Gloss(cr, {-14, -5.5}, 14, 2.2, 0.5);
  cairo_restore(cr);
  Path(cr, torso);
  Ink(cr, ink);

  // Tank on the back.
  if (gear == 1) {
    Poly tank = Ribbon({{-27, -10}, {-12, -10.8}, {3, -10}}, [](double) { return 4.4; });
    Path(cr, tank);
    FillWith(cr, Vertical(-15.5, -5.5, Lighter(kTank, 0.5), kTank, Darker(kTank, 0.35)));
    Ink(cr, ink);
    cairo_rectangle(cr, -31.5, -11.5, 3.5, 3.5);
    pal::Set(cr, Hex(0x9AA6AE));
    cairo_fill_preserve(cr);
    Ink(cr, ink * 0.7);
    // Strap over the tank.
    cairo_move_to(cr, -14, -15);
    cairo_line_to(cr, -13, -6);
    pal::Set(cr, kPanel);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }

  // Head: a hood in the suit's colour, the face, the mask.
  const P head = {-41, -1.2};
  // The head reads bigger than life: mask and face must show at sprite size.
  cairo_save(cr);
  cairo_translate(cr, head.x - 1.5, head.y);
  cairo_scale(cr, 1.28, 1.28);
  cairo_translate(cr, -head.x, -head.y);
  cairo_new_path(cr);
  cairo_arc(cr, head.x, head.y, 7.4, 0, kTau);
  FillShaded(cr, kPanel, head.y - 7, head.y + 7);
  Ink(cr, ink);
  Path(cr, SmoothClosed({{-47.5, -1}, {-46.5, 3.5}, {-43, 5.2}, {-40, 3}, {-42, -0.5}}, 5));
  FillShaded(cr, kSkin, -2, 6);
  Ink(cr, ink * 0.7);

  if (gear == 1) {
    // Regulator hose from the valve round to the mouth.
    cairo_new_path(cr);
    cairo_move_to(cr, -29, -8.5);
    cairo_curve_to(cr, -34, -12, -36, 4, -44.5, 3.2);
    Ink(cr, 3.4);
    cairo_move_to(cr, -29, -8.5);
    cairo_curve_to(cr, -34, -12, -36, 4, -44.5, 3.2);
    pal::Set(cr, Hex(0x39424C));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -45.5, 3.2, 1.9, 0, kTau);
    pal::Set(cr, Hex(0x39424C));
    cairo_fill_preserve(cr);
    Ink(cr, ink * 0.7);
  } else {
    // Snorkel: mouthpiece, then a tube up the side of the head.
    Poly tube = Ribbon(SmoothOpen({{-45.5, 3.2}, {-42, 3.8}, {-37.5, -1}, {-36.3, -5.5}, {-37, -8.5}}, 4),
                       [](double) { return 1.3; });
    Path(cr, tube);
    pal::Set(cr, Hex(0x2C3440));
    cairo_fill_preserve(cr);
    Ink(cr, ink * 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, -37.1, -8.7, 1.8, 0, kTau);
    pal::Set(cr, kMask);
    cairo_fill_preserve(cr);
    Ink(cr, ink * 0.7);
  }

  // Mask: frame, glass with a glint, strap.
  cairo_move_to(cr, -43, -3.5);
  cairo_line_to(cr, -34.8, -2.5);
  Ink(cr, 2.0);
  Path(cr, SmoothClosed({{-48.5, -5.4}, {-42.5, -6.2}, {-41.5, -1.8}, {-43.5, 0.6}, {-48.8, 0.2}}, 5));
  pal::Set(cr, kMask);
  cairo_fill_preserve(cr);
  Ink(cr, ink);
  Path(cr, SmoothClosed({{-47.6, -4.3}, {-43.6, -4.9}, {-42.9, -2}, {-44.2, -0.5}, {-47.8, -0.7}}, 5));
  FillWith(cr, Vertical(-5, 0, Lighter(kGlass, 0.5), kGlass, Hex(0x4AA7C2)));
  cairo_new_path(cr);
  cairo_move_to(cr, -47, -3.6);
  cairo_line_to(cr, -45.6, -3.9);
  pal::Set(cr, pal::kWhite, 0.95);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  // An eye behind the glass.
  cairo_new_path(cr);
  cairo_arc(cr, -45.2, -2.4, 0.9, 0, kTau);
  pal::Set(cr, pal::kInk);
  cairo_fill(cr);

  cairo_restore(cr);

  // Near limbs.
  leg(0, kSuit, kPanel, big ? kFinBig : kFinPlain);
  arm(0, kSuit);
  cairo_restore(cr);
}

namespace {

struct DiverSheet {
  const char* path;
  int gear, frames, fh;
  double hotY; // the hot spot is at (64, hotY)
};
constexpr DiverSheet kSheets[] = {
    {"Enemies/ManAnim.dds", 0, 29, 34, 17},
    {"Enemies/ManAnimAkva.dds", 1, 29, 34, 17},
    {"Enemies/ManAnimLasta.dds", 2, 19, 43, 21},
};
constexpr int kKickFrames = 19;

void FramePose(int i, double* stroke, double* kick) {
  if (i < kKickFrames) {
    *stroke = double(i) / kKickFrames;
    *kick = 1.0;
  } else {
    *stroke = double(i - kKickFrames) / 10.0;
    *kick = 0.45;
  }
}

// One figure scale for the three sheets, so a mode change does not resize him.
double DiverScale() {
  double s = 1.2;
  for (const DiverSheet& d : kSheets) {
    const int gear = d.gear;
    s = std::min(s, FitScale(128, d.fh, {64, d.hotY}, d.frames, [&](cairo_t* cr, int i) {
                   double st, k;
                   FramePose(i, &st, &k);
                   DrawDiver(cr, gear, st, k);
                 }, 1.2, 1.2));
  }
  return s;
}

} // namespace
} // namespace forge::fig

FORGE_FAMILY(diver) {
  using namespace forge::fig;
  for (const DiverSheet& d : kSheets) {
    const forge::kit::Sheet sheet{d.frames, 128, d.fh, 512};
    const int gear = d.gear;
    const double hy = d.hotY;
    forge::Picture(d.path, forge::Pack::Dynamics, sheet.width, forge::kit::SheetHeight(sheet), [=](cairo_t* cr, int, int) {
      static const double s = DiverScale(); // shared by the three sheets
      forge::kit::DrawFrames(cr, sheet, [&](cairo_t* c, int i) {
        double st, k;
        FramePose(i, &st, &k);
        cairo_translate(c, 64, hy);
        cairo_scale(c, s, s);
        DrawDiver(c, gear, st, k);
      });
    });
  }
}
