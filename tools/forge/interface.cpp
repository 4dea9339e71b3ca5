// The interface: HUD panel and gauges, menu panels, buttons, sliders, effect
// sprites, particle cells and the mouse pointer. One look for all of it:
// polished brass rims round dark sea glass, white lettering with ink.
#include "tools/forge/forge.h"
#include "tools/forge/painting.h"
#include "tools/forge/palette.h"
#include "tools/forge/text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace forge;
using namespace forge::paint;
using pal::Rgb;

// ---------------------------------------------------------------------------
// HUD. The panel shows the gauges empty; the gauge pictures are the same
// portholes full, and the game reveals them from the bottom up (air, life) or
// from the left (combo), so both must match pixel for pixel where they overlap.

constexpr double kGaugeY = 48;     // porthole centre
// Glass radius plus ring width gives 49, so a porthole centred at y 48 spans y -1 to 97. The panel
// and both gauges share these constants; changing one in a single painter would show a seam when
// the full gauge is laid over the empty one.
constexpr double kGlassR = 41;     // glass radius
constexpr double kRingW = 8;       // brass ring width
constexpr double kAirX = 62;       // air porthole centre, screen x
constexpr double kLifeX = 738;     // life porthole centre, screen x
// The life picture is 268 wide and covers screen x 532 to 800, which puts the porthole centre at
// 738 - 532 = 206 inside it.
constexpr double kLifeLeft = 532;  // the life picture's screen x
constexpr double kComboLeft = 144; // the combo picture's screen x
// The tube is 504 by 22 in screen coordinates. Seen from kComboLeft it runs from x 4 to 508, so it
// fits the 512 wide combo picture with 4 pixels to spare at either end.
constexpr double kTubeX0 = 148, kTubeX1 = 652, kTubeY0 = 41, kTubeY1 = 63;

// Appends a closed heart and leaves painting to the caller. The point sits at cy + 0.9 s and the
// notch at cy - 0.45 s; for s = 15 that is 13.5 below and 6.75 above the given centre.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.5, cy - s * 0.1, cx - s * 0.9, cy - s * 1.25, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.25, cx + s * 1.5, cy - s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

// The gauge's emblem: three rising bubbles for air, a heart for life.
void Emblem(cairo_t* cr, double cx, double cy, bool air, double alpha) {
  // The same shapes serve both states and alpha alone tells them apart: 1.0 on a full porthole,
  // 0.18 on dark glass. The faint emblem therefore lies exactly under the bright one as the gauge
  // is revealed.
  cairo_save(cr);
  if (air) {
    // Each row is x offset, y offset and radius from the porthole centre. Since y grows downward,
    // the first and largest bubble is the lowest and the smallest, at -15, is the highest.
    const double b[3][3] = {{-9, 8, 10}, {9, -3, 8}, {-4, -15, 6}};
    for (const auto& e : b) {
      cairo_arc(cr, cx + e[0], cy + e[1], e[2], 0, kTau);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.22 * alpha);
      cairo_fill_preserve(cr);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * alpha);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      // The stroke has cleared the path, so this arc starts afresh and is filled with the 0.9
      // white still set. For the radius 10 bubble the glint has radius 2.5 and sits 3.5 left of
      // and 3.5 above the bubble's centre.
      cairo_arc(cr, cx + e[0] - e[2] * 0.35, cy + e[1] - e[2] * 0.35, e[2] * 0.25, 0, kTau);
      cairo_fill(cr);
    }
  } else {
    HeartPath(cr, cx, cy + 2, 15);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85 * alpha);
    cairo_fill_preserve(cr);
    pal::Set(cr, pal::kInk, 0.5 * alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, cx - 7, cy - 6, 3.2, 0, kTau);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Cairo angles run clockwise on screen from the right, so 1.08 to 1.42 pi is a long arc at the
// upper left and 1.5 to 1.56 pi a short dash just past the top. Both lie 7 pixels inside the glass
// edge, at radius 34.
void GlassReflection(cairo_t* cr, double cx, double cy) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_line_width(cr, 4);
  cairo_arc(cr, cx, cy, kGlassR - 7, kPi * 1.08, kPi * 1.42);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_arc(cr, cx, cy, kGlassR - 7, kPi * 1.5, kPi * 1.56);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The path runs along the middle of the ring, radius 45, so a stroke 8 wide covers 41 to 49 and
// starts exactly where the glass ends.
void PortholeRing(cairo_t* cr, double cx, double cy) {
  cairo_save(cr);
  cairo_arc(cr, cx, cy, kGlassR + kRingW / 2, 0, kTau);
  BrassStroke(cr, kRingW, cy - kGlassR - kRingW, cy + kGlassR + kRingW);
  // Saving and restoring a cairo context does not cover the current path, so anything left of the
  // ring outline is dropped here before the rivets add their own shapes.
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    // The half step puts the rivets at 22.5, 67.5 degrees and so on, which keeps them off the
    // exact top, bottom and sides of the ring.
    double a = kTau * (i + 0.5) / 8;
    Rivet(cr, cx + std::cos(a) * (kGlassR + kRingW / 2), cy + std::sin(a) * (kGlassR + kRingW / 2), 1.8);
  }
  // Inner shadow where glass meets brass.
  cairo_arc(cr, cx, cy, kGlassR - 1, 0, kTau);
  // Two pixels wide at radius 40, this line darkens the glass from 39 to 41 and leaves the brass
  // untouched.
  pal::Set(cr, pal::kInk, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// One porthole, full (filled with air or life) or empty (dark glass).
void Porthole(cairo_t* cr, double cx, double cy, bool air, bool full) {
  // Paints from back to front: fill, emblem, reflection, ring. The reflection and ring are shared
  // by both states, so a full gauge and the empty panel porthole differ in the glass and emblem
  // alone.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, kGlassR, 0, kTau);
  if (full) {
    Rgb base = air ? pal::kAir : pal::kLife;
    // The inner circle is shifted 12 left and 16 up, a distance of 20 and so well within the
    // glass. That moves the bright spot towards the upper left, the side the reflection is on.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 12, cy - 16, 4, cx, cy, kGlassR);
    Rgb hi = Lighter(base, 0.55), lo = Darker(base, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // Small bubbles drifting in the fill.
    cairo_clip(cr);
    Rng rng(air ? "air gauge" : "life gauge");
    for (int i = 0; i < 9; ++i) {
      // The three draws are taken in order from one stream, so adding or reordering a draw changes
      // every later bubble. A centre can land at (30, 32), almost 44 from the middle and outside
      // the 41 radius; the clip cuts such bubbles at the glass edge.
      double bx = cx + rng.Uniform(-30, 30), by = cy + rng.Uniform(-30, 32), r = rng.Uniform(1.5, 3.5);
      cairo_arc(cr, bx, by, r, 0, kTau);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
      cairo_fill(cr);
    }
    Emblem(cr, cx, cy, air, 1.0);
  } else {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - 10, 4, cx, cy, kGlassR);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.10, 0.22, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.03, 0.08, 0.14);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Emblem(cr, cx, cy, air, 0.18);
  }
  // The ring lies outside the glass, at radius 41 to 49, and would vanish under the circular clip
  // set for the fill. Resetting removes the caller's clip as well, until the restore at the end
  // brings it back.
  cairo_reset_clip(cr);
  GlassReflection(cr, cx, cy);
  PortholeRing(cr, cx, cy);
  cairo_restore(cr);
}

// The corner radius shrinks with the inset and stays half the height, so the ends remain
// semicircles: inset 0 gives 504 by 22 with radius 11, inset 3 gives 498 by 16 with radius 8.
void TubePath(cairo_t* cr, double inset) {
  RoundedRect(cr, kTubeX0 + inset, kTubeY0 + inset, kTubeX1 - kTubeX0 - 2 * inset,
              kTubeY1 - kTubeY0 - 2 * inset, (kTubeY1 - kTubeY0) / 2 - inset);
}

// Notches every eighth of the way, so progress reads at a glance.
void TubeNotches(cairo_t* cr, double r, double g, double b, double a) {
  // The spacing is 504 / 8 = 63, so the seven marks fall at x 211, 274 and on to 589. They span y
  // 45 to 59, inside the liquid's 44 to 60, and the empty and full tubes both call this so the
  // marks coincide.
  for (int i = 1; i < 8; ++i) {
    double x = kTubeX0 + (kTubeX1 - kTubeX0) * i / 8.0;
    cairo_move_to(cr, x, kTubeY0 + 4);
    cairo_line_to(cr, x, kTubeY1 - 4);
  }
  cairo_set_source_rgba(cr, r, g, b, a);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The glass highlight along the tube's top.
void TubeHighlight(cairo_t* cr, double alpha) {
  // Leaves a round cap and a 2.5 line width on the context. Both callers draw the notches first,
  // which keeps those flat ended, and wrap this call in a save and restore.
  cairo_move_to(cr, kTubeX0 + 12, kTubeY0 + 6);
  cairo_line_to(cr, kTubeX1 - 12, kTubeY0 + 6);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The liquid is inset by 3. The empty tube's brass stroke, 4 wide and centred on the edge, reaches
// 2 pixels inward, so a pixel of dark glass stays visible between metal and liquid and this
// picture needs no rim of its own.
void ComboFill(cairo_t* cr) {
  cairo_save(cr);
  TubePath(cr, 3);
  cairo_pattern_t* p = cairo_pattern_create_linear(kTubeX0, 0, kTubeX1, 0);
  Rgb a = pal::kGold, b = pal::kCombo, c = pal::kCoralDeep;
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // The shading below is laid with cairo_paint, which covers the whole surface; this clip confines
  // it, the sparks and the notches to the tube.
  cairo_clip(cr);
  // Depth: darker below, a bright band above.
  cairo_pattern_t* v = cairo_pattern_create_linear(0, kTubeY0, 0, kTubeY1);
  // The vertical gradient goes over the gold to coral one: warm white fading out by 35 percent of
  // the height, then a dark red tint building to 0.35 at the bottom. The horizontal colours show
  // through, and the flat strip looks round.
  cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 0.9, 0.55);
  cairo_pattern_add_color_stop_rgba(v, 0.35, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.3, 0.05, 0, 0.35);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  // Sparks rising in the glowing liquid.
  Rng rng("combo gauge");
  for (int i = 0; i < 40; ++i) {
    // Position, size and brightness all come from the same stream, four draws per spark, so a
    // change to any draw moves the sparks that follow.
    double x = rng.Uniform(kTubeX0 + 8, kTubeX1 - 8), y = rng.Uniform(kTubeY0 + 6, kTubeY1 - 5);
    cairo_arc(cr, x, y, rng.Uniform(0.8, 2.0), 0, kTau);
    cairo_set_source_rgba(cr, 1, 1, 0.85, rng.Uniform(0.35, 0.8));
    cairo_fill(cr);
  }
  TubeNotches(cr, 0.45, 0.12, 0.02, 0.35);
  cairo_restore(cr);
  // The glass highlight, as on the empty tube.
  cairo_save(cr);
  TubeHighlight(cr, 0.45);
  cairo_restore(cr);
}

void ComboTubeEmpty(cairo_t* cr) {
  cairo_save(cr);
  TubePath(cr, 0);
  cairo_pattern_t* p = VerticalStops(kTubeY0, kTubeY1, {Rgb{0.02, 0.07, 0.12}, Rgb{0.08, 0.18, 0.25}});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  BrassStroke(cr, 4, kTubeY0, kTubeY1);
  cairo_new_path(cr);
  TubeNotches(cr, 0.4, 0.7, 0.8, 0.25);
  TubeHighlight(cr, 0.25);
  cairo_restore(cr);
}

// Takes two opposite corners rather than a width and height. The same y0 and y1 drive the glass
// and brass shading, so a plaque of another height keeps the full range of tones.
void Plaque(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_save(cr);
  RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, 9);
  cairo_pattern_t* p = VerticalStops(y0, y1, {Rgb{0.02, 0.06, 0.10}, Rgb{0.06, 0.16, 0.22}}, 0.95);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  BrassStroke(cr, 3, y0, y1);
  cairo_restore(cr);
}

void Panel(cairo_t* cr, int, int) {
  // Body: dark glass across the top, a brass trim along its lower edge that
  // dips in the middle round the combo tube.
  auto edge = [](cairo_t* c) {
    // This is the body's lower edge walked from left to right; the body outline below walks the
    // same points in reverse. Change both together, or the brass trim will part from the glass.
    // The ends at -10 and 810 lie outside the 800 wide picture, so no end of the trim shows.
    cairo_move_to(c, -10, 62);
    cairo_line_to(c, 110, 62);
    cairo_curve_to(c, 135, 62, 128, 72, 160, 72);
    cairo_line_to(c, 640, 72);
    cairo_curve_to(c, 672, 72, 665, 62, 690, 62);
    cairo_line_to(c, 810, 62);
  };
  cairo_save(cr);
  cairo_move_to(cr, -10, -10);
  cairo_line_to(cr, 810, -10);
  cairo_line_to(cr, 810, 62);
  cairo_line_to(cr, 690, 62);
  cairo_curve_to(cr, 665, 62, 672, 72, 640, 72);
  cairo_line_to(cr, 160, 72);
  cairo_curve_to(cr, 128, 72, 135, 62, 110, 62);
  cairo_line_to(cr, -10, 62);
  cairo_close_path(cr);
  cairo_pattern_t* p = VerticalStops(0, 72, {pal::Hex(0x1B5A74), pal::Hex(0x0F3A55), pal::Hex(0x082238)}, 0.93);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // Faint wave lines etched in the glass.
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 0.6, 0.9, 0.95, 0.07);
  cairo_set_line_width(cr, 2);
  for (int row = 0; row < 4; ++row) {
    // Rows start at y 10, 25, 40 and 55 and swing 3 pixels either way. The 1.7 phase step per row
    // keeps the crests from lining up in columns.
    double y = 10 + row * 15;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= 800; x += 10) cairo_line_to(cr, x, y + 3 * std::sin(x * 0.035 + row * 1.7));
    cairo_stroke(cr);
  }
  // The trim is centred on the body's edge, so half of its 5 pixel width falls outside the glass
  // and would be cut off if the body clip stayed in force.
  cairo_reset_clip(cr);
  edge(cr);
  BrassStroke(cr, 5, 58, 76);
  cairo_new_path(cr);
  for (double x : {200.0, 300.0, 400.0, 500.0, 600.0}) Rivet(cr, x, 72, 2.2);
  cairo_restore(cr);

  Plaque(cr, 244, 3, 396, 34);  // score, centred at x 320
  Plaque(cr, 412, 3, 538, 34);  // counter: icon at 442, numbers from 457
  ComboTubeEmpty(cr);
  // The portholes go on after the body and trim because they hang below them: their rings reach y
  // 97, while the glass ends at 62 near the sides.
  Porthole(cr, kAirX, kGaugeY, true, false);
  Porthole(cr, kLifeX, kGaugeY, false, false);
}

void AirGauge(cairo_t* cr, int, int) { Porthole(cr, kAirX, kGaugeY, true, true); }

// Shifting by the picture's screen position lets the porthole be drawn with the same screen
// coordinates as on the panel. The air picture starts at screen x 0 and needs no shift.
void LifeGauge(cairo_t* cr, int, int) {
  cairo_translate(cr, -kLifeLeft, 0);
  Porthole(cr, kLifeX, kGaugeY, false, true);
}

void ComboGauge(cairo_t* cr, int, int) {
  cairo_translate(cr, -kComboLeft, 0);
  ComboFill(cr);
}

// ---------------------------------------------------------------------------
// Menu plates.

void Separator(cairo_t* cr, double cx, double y, double half) {
  // The two brass lines stop 14 short of the centre, leaving a gap of 7 on either side of the
  // radius 7 pearl. The half length has to exceed 14, or the lines would run backwards through the
  // pearl.
  cairo_save(cr);
  cairo_move_to(cr, cx - half, y);
  cairo_line_to(cr, cx - 14, y);
  cairo_move_to(cr, cx + 14, y);
  cairo_line_to(cr, cx + half, y);
  BrassStroke(cr, 2.5, y - 2, y + 2);
  cairo_new_path(cr);
  Pearl(cr, cx, y, 7);
  cairo_restore(cr);
}

void CornerRivets(cairo_t* cr, double x0, double y0, double x1, double y1, double inset) {
  Rivet(cr, x0 + inset, y0 + inset, 3);
  Rivet(cr, x1 - inset, y0 + inset, 3);
  Rivet(cr, x0 + inset, y1 - inset, 3);
  Rivet(cr, x1 - inset, y1 - inset, 3);
}

void PauseTable(cairo_t* cr, int w, int h) {
  // Plate is given no geometry: the outline laid just before it is the shape it works on. The path
  // has to be set immediately before the call, here and for every other plate in these painters.
  RoundedRect(cr, 5, 5, w - 10, h - 10, 24);
  Plate(cr);
  // A band behind the heading "-=Pause=-" (drawn from screen y 264).
  cairo_save(cr);
  RoundedRect(cr, 18, 11, w - 36, 30, 12);
  cairo_set_source_rgba(cr, 0.02, 0.08, 0.14, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  CornerRivets(cr, 5, 5, w - 5, h - 5, 13);
  ShellWithPearl(cr, w / 2.0, h - 24, 26);
}

void MenuPanel(cairo_t* cr, int w, int h) {
  RoundedRect(cr, 5, 5, w - 10, h - 10, 30);
  Plate(cr);
  // The welcome line and "Change player" sit above the separator, the five
  // big buttons below it (screen y 360-552).
  Separator(cr, w / 2.0, 118, 120);
  CornerRivets(cr, 5, 5, w - 5, h - 5, 16);
}

void HelpFrame(cairo_t* cr, int w, int h) {
  // The frame departs from the default plate look with its own rim, opacity and face colours,
  // which are assigned before Plate reads them. The thin inner line follows the outer shape 16
  // pixels further in.
  PlateLook look;
  look.rim = 8;
  look.faceAlpha = 0.9;
  look.faceTop = pal::Hex(0x164E68);
  look.faceBottom = pal::Hex(0x081E33);
  RoundedRect(cr, 6, 6, w - 12, h - 12, 32);
  Plate(cr, look);
  cairo_save(cr);
  RoundedRect(cr, 22, 22, w - 44, h - 44, 20);
  pal::Set(cr, pal::kPanelEdge, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  CornerRivets(cr, 6, 6, w - 6, h - 6, 18);
  // A quiet line above "Press any key..." (screen y 530).
  Separator(cr, w / 2.0, 436, 250);
  ShellWithPearl(cr, 42, h - 40, 30);
  ShellWithPearl(cr, w - 42, h - 40, 30);
}

void Temno(cairo_t* cr, int, int) {
  // Plain opaque black: the dim and fade layers supply their own alpha.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
}

// ---------------------------------------------------------------------------
// Buttons.

// Inks the current path and fills it in gold, shaded over cy - s .. cy + s.
void GoldIcon(cairo_t* cr, double cy, double s) {
  // The 5 pixel ink stroke goes down first and the gold fill then covers its inner half, leaving a
  // 2.5 pixel outline. The fill consumes the path, so a caller such as DoorIcon can start its next
  // shape at once.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = VerticalStops(cy - s, cy + s, {Lighter(pal::kGold, 0.5), pal::kGold, pal::kGoldDeep});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// dir is 1 for right or -1 for left and mirrors the arrow through the x scale; 0 would make the
// matrix singular. With cx 44, cy 145, s 20 and dir -1 the point lands at (24, 145) and the tail
// at x 62.
void Arrow(cairo_t* cr, double cx, double cy, double s, int dir) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, dir, 1);
  cairo_move_to(cr, s, 0);
  cairo_line_to(cr, 0, -s * 0.9);
  cairo_line_to(cr, 0, -s * 0.42);
  cairo_line_to(cr, -s * 0.9, -s * 0.42);
  cairo_line_to(cr, -s * 0.9, s * 0.42);
  cairo_line_to(cr, 0, s * 0.42);
  cairo_line_to(cr, 0, s * 0.9);
  cairo_close_path(cr);
  // The path keeps its place when the matrix is restored, since cairo stores it already
  // transformed. GoldIcon must run after this: it shades around cy in the outer coordinates, and
  // under the translation cy would count twice.
  cairo_restore(cr);
  cairo_save(cr);
  GoldIcon(cr, cy, s);
  cairo_restore(cr);
}

void DoorIcon(cairo_t* cr, double cx, double cy, double s) {
  // A little arched doorway, as on the chapter screen.
  cairo_save(cr);
  cairo_move_to(cr, cx - s * 0.55, cy + s);
  cairo_line_to(cr, cx - s * 0.55, cy - s * 0.1);
  // From pi to 0 cairo raises the end angle to 2 pi, so the arc goes over the top and forms the
  // arch. For s = 20 the doorway is 22 wide, and the dark opening cut into it is 11.2 wide.
  cairo_arc(cr, cx, cy - s * 0.1, s * 0.55, kPi, 0);
  cairo_line_to(cr, cx + s * 0.55, cy + s);
  cairo_close_path(cr);
  GoldIcon(cr, cy, s);
  cairo_move_to(cr, cx - s * 0.28, cy + s);
  cairo_line_to(cr, cx - s * 0.28, cy);
  cairo_arc(cr, cx, cy, s * 0.28, kPi, 0);
  cairo_line_to(cr, cx + s * 0.28, cy + s);
  cairo_close_path(cr);
  pal::Set(cr, pal::Hex(0x3A1E0E));
  cairo_fill(cr);
  Glow(cr, cx, cy + s * 0.3, s * 0.35, pal::kCombo, 0.7);
  cairo_restore(cr);
}

// x and y are the corner of a 214 by 97 cell, not of the plate. The 194 by 68 plate leaves 10
// pixels left and right, 14 above and 15 below, which separates neighbours on the sheet.
void ButtonPlaque(cairo_t* cr, double x, double y) {
  PlateLook look;
  look.rim = 5;
  RoundedRect(cr, x + 10, y + 14, 194, 68, 30);
  Plate(cr, look);
}

void ButtonLabel(cairo_t* cr, const char* s, double cx, double baseline) {
  Lettering l{text::kComfortaaBold, 27};
  l.top = pal::kWhite;
  l.bottom = pal::kFoam;
  l.outline = 3;
  l.shadow = 2;
  Letters(cr, l, s, cx, baseline);
}

void Buttons(cairo_t* cr, int, int) {
  // (0, 0): to the chapter screen.
  ButtonPlaque(cr, 0, 0);
  // Positions are relative to the cell, with icons near y 46 to 48 and text baselines at 57. The
  // other cells add 214 or 97 to the same kind of offsets, so a cell must move as a whole: plaque,
  // icon and label.
  DoorIcon(cr, 44, 46, 20);
  ButtonLabel(cr, "Chapters", 128, 57);
  // (214, 0): unused; a plain plaque keeps the sheet tidy.
  ButtonPlaque(cr, 214, 0);
  // (0, 97): back to the main menu.
  ButtonPlaque(cr, 0, 97);
  Arrow(cr, 44, 97 + 48, 20, -1);
  ButtonLabel(cr, "Menu", 124, 97 + 57);
  // (214, 97): on to the next level.
  ButtonPlaque(cr, 214, 97);
  ButtonLabel(cr, "Next", 214 + 88, 97 + 57);
  Arrow(cr, 214 + 168, 97 + 48, 20, 1);
}

void GameMenuButton(cairo_t* cr, int w, int h) {
  PlateLook look;
  look.rim = 4;
  RoundedRect(cr, 6, 10, w - 12, h - 20, 18);
  Plate(cr, look);
  // Pause bars: this button pauses the level and opens its menu.
  for (double x : {w / 2.0 - 9, w / 2.0 + 3}) {
    // On the 80 by 64 picture the bars cover x 31 to 38 and 43 to 50, from y 21 to 43. Ink is
    // stroked before the fill, so half of its width stays visible as an outline.
    RoundedRect(cr, x, h / 2.0 - 11, 7, 22, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    pal::Set(cr, pal::kInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = VerticalStops(h / 2.0 - 11, h / 2.0 + 11, {pal::kWhite, pal::kFoam});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// ---------------------------------------------------------------------------
// Options widgets.

void SliderBar(cairo_t* cr, int w, int) {
  cairo_save(cr);
  RoundedRect(cr, 3, 11, w - 6, 10, 5);
  cairo_pattern_t* p = VerticalStops(11, 21, {Rgb{0.02, 0.06, 0.1}, Rgb{0.1, 0.22, 0.3}});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  BrassStroke(cr, 3, 9, 23);
  cairo_new_path(cr);
  for (int i = 0; i <= 4; ++i) {
    // Five ticks divide w - 10 into quarters: for w = 128 they stand at 5, 34.5, 64, 93.5 and 123.
    // Even ones are 5 pixels long and odd ones 3, which marks the ends and the middle.
    double x = 5 + (w - 10) * i / 4.0;
    cairo_move_to(cr, x, 25);
    cairo_line_to(cr, x, i % 2 ? 28 : 30);
  }
  pal::Set(cr, pal::kPanelEdge, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void SliderKnob(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  RoundedRect(cr, 3, 2, w - 6, h - 4, 8);
  cairo_pattern_t* p = VerticalStops(2, h - 2, {Lighter(pal::kGold, 0.5), pal::kGold, pal::kGoldDeep});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, pal::kOutline);
  cairo_stroke(cr);
  Pearl(cr, w / 2.0, h / 2.0, 6);
  cairo_restore(cr);
}

void CheckBox(cairo_t* cr, int w, int h, bool checked) {
  // The 32 pixel box is centred in the picture; at 43 by 37 its corner falls at (5.5, 2.5). Both
  // states draw the box through the same lines, so swapping the pictures changes nothing but the
  // tick.
  double x0 = w / 2.0 - 16, y0 = h / 2.0 - 16;
  RoundedRect(cr, x0, y0, 32, 32, 8);
  PlateLook look;
  look.rim = 4;
  Plate(cr, look);
  if (!checked) return;
  cairo_save(cr);
  cairo_move_to(cr, x0 + 7, y0 + 17);
  cairo_line_to(cr, x0 + 14, y0 + 25);
  cairo_line_to(cr, x0 + 28, y0 + 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, 9);
  // One path is stroked three times, each time narrower: 9 of ink, 5 of green, 1.5 of light green.
  // That leaves 2 pixels of ink on either side and a bright line in the middle; the path has to be
  // preserved until the last stroke.
  cairo_stroke_preserve(cr);
  pal::Set(cr, pal::kSeaGrass);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  pal::Set(cr, Lighter(pal::kSeaGrass, 0.6));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// Additive effect sprites: white shapes carried by alpha.

void White(cairo_t* cr, double a) { cairo_set_source_rgba(cr, 1, 1, 1, a); }

void BubbleFx(cairo_t* cr, int w, int) {
  // Width alone sets the centre and radius, so the picture has to be square. At 32 pixels the
  // radius is 14, and the rim is brightest at 0.9 of it, 12.6, before fading to nothing at the
  // edge.
  double c = w / 2.0, r = w / 2.0 - 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.06);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(p, 0.9, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, c, c, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  White(cr, 0.95);
  cairo_set_line_width(cr, 2.2);
  cairo_arc(cr, c, c, r * 0.6, kPi * 1.1, kPi * 1.45);
  cairo_stroke(cr);
  cairo_arc(cr, c + r * 0.3, c + r * 0.32, 1.3, 0, kTau);
  White(cr, 0.6);
  cairo_fill(cr);
}

void RaysFx(cairo_t* cr, int w, int h) {
  // The ray starts at the hot spot (4, 64) and runs to the right, widening
  // and fading; a bright core along its middle.
  double y = h / 2.0;
  // Spread is the half height at the right end: 16 gives a ray from y 48 to 80 on the 128 high
  // picture, narrowing to 3 pixels at the hot spot. The wedges overlap, so their alphas build up
  // to about 0.97 at the start of the core.
  auto wedge = [&](double spread, double alpha) {
    cairo_move_to(cr, 4, y - 1.5);
    cairo_curve_to(cr, 40, y - spread * 0.35, 90, y - spread * 0.8, w - 2, y - spread);
    cairo_line_to(cr, w - 2, y + spread);
    cairo_curve_to(cr, 90, y + spread * 0.8, 40, y + spread * 0.35, 4, y + 1.5);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(4, 0, w - 2, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  wedge(16, 0.35);
  wedge(8, 0.55);
  wedge(3, 0.9);
  cairo_arc(cr, 4, y, 4, 0, kTau);
  White(cr, 0.9);
  cairo_fill(cr);
}

void CircleFx(cairo_t* cr, int w, int) {
  double c = w / 2.0;
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.62, 1, 1, 1, 0.06);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0.86, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.92, 1, 1, 1, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  // Painting the whole surface works because a gradient extends its last stop outward by default,
  // and that stop has zero alpha, so the corners stay clear. The ring peaks at 0.86 of the half
  // width, about 27.5 pixels on a 64 pixel picture.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Flame frames: a teardrop of fire whose tongues flicker with time t (0..1
// per loop) and whose height grows with `grow` (0 embers .. 1 full).
void FlameFrame(cairo_t* cr, double ox, double oy, double t, double grow, uint32_t seed) {
  cairo_save(cr);
  cairo_rectangle(cr, ox, oy, 64, 128);
  cairo_clip(cr);
  const double baseY = oy + 122, cx = ox + 32;
  // Half width along the flame, u = 0 at the foot .. 1 at the tip: round
  // below, widest a quarter of the way up, drawn out into a tongue.
  auto profile = [](double u) { return std::sqrt(std::min(1.0, u * 4)) * std::pow(1 - u, 1.25); };
  auto layer = [&](double height, double width, Rgb c, double alpha, double wobble, double phase) {
    const int n = 32;
    auto side = [&](double u, double sgn, uint32_t sd) {
      double lick = 0.35 * (PeriodicNoise(sd, t * 6 + phase * 10, u * 5, 6) - 0.5); // ragged edge
      double hw = width * profile(u) * (1 + lick);
      // Sway grows with the square of u and its noise part with u, so both are 0 at the foot: the
      // flame stays rooted while its tip swings the most.
      double sway = wobble * u * u * std::sin(kTau * (t + phase) + u * 3.5) +
                    wobble * 0.5 * u * (PeriodicNoise(sd + 9, t * 6 + phase * 10, u * 2, 6) - 0.5);
      return cx + sgn * hw + sway;
    };
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
      double u = double(i) / n;
      double x = side(u, -1, seed), y = baseY - height * u;
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    // The outline went up the left side and now comes down the right. The right side uses seed +
    // 5, so the two edges are ragged independently instead of mirroring each other.
    for (int i = n; i >= 0; --i) {
      double u = double(i) / n;
      cairo_line_to(cr, side(u, 1, seed + 5), baseY - height * u);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, baseY, 0, baseY - height);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha * 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  double g = grow;
  Glow(cr, cx, baseY - 10, 26 + 8 * g, pal::kCombo, 0.35 + 0.25 * g);
  // At next to no height the layers would collapse into a line, so such a frame keeps just the
  // glow and the embers.
  if (g > 0.02) {
    double flick = 1 + 0.06 * std::sin(kTau * t * 2);
    // Layers go from wide, tall and red to narrow, short and pale, so the hottest colour ends up
    // on top. At full growth the tallest reaches 114 * 1.06, about 121 pixels, just inside the 122
    // between the foot and the top of the cell.
    layer(114 * g * flick, 30, pal::kCoralDeep, 0.85, 9, 0.0);
    layer(96 * g * flick, 24, pal::kCombo, 0.92, 7, 0.3);
    layer(70 * g, 17, pal::kGold, 0.95, 5, 0.55);
    layer(40 * g, 10, pal::kLight, 0.95, 3, 0.8);
  }
  // Embers at the foot.
  Rng rng("flame embers " + std::to_string(seed));
  for (int i = 0; i < 5; ++i) {
    // The stream depends on the seed and not on t, so frames with the same seed have their embers
    // in the same places and the foot of the flame does not jump about.
    double x = cx + rng.Uniform(-18, 18), y = baseY + rng.Uniform(-6, 4);
    cairo_arc(cr, x, y, rng.Uniform(2, 4), 0, kTau);
    pal::Set(cr, pal::Mix(pal::kCombo, pal::kGold, rng.Uniform(0, 1)), 0.9);
    cairo_fill(cr);
  }
  // Sparks above the flame.
  for (int i = 0; i < 4; ++i) {
    // The four sparks are a quarter of a loop apart. With t = 0.5 the last has life 1.25 modulo 1
    // = 0.25 and, at full growth, sits 60 pixels above the foot. Alpha reaches 0 as life nears 1,
    // which hides the jump back to the start.
    double life = std::fmod(t + i * 0.25, 1.0);
    double x = cx + 10 * std::sin(i * 2.1 + life * 5), y = baseY - (40 + 80 * life) * std::max(g, 0.3);
    cairo_arc(cr, x, y, 1.6 * (1 - life) + 0.5, 0, kTau);
    pal::Set(cr, pal::kGold, (1 - life) * g);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void Flames(cairo_t* cr, int w, int) {
  // Rising: 14 frames from (0, 0), growing from embers to a full flame; the
  // last frame matches the first steady frame.
  for (int i = 0; i < 14; ++i) {
    // The integer division must come before the multiplication to give whole rows. At w = 512 a
    // row holds 8 frames, so frame 13 lands at x 320, y 128.
    int x = (i * 64) % w, y = (i * 64) / w * 128;
    double grow = Smooth(i / 13.0);
    FlameFrame(cr, x, y, i / 6.0, grow, 1);
  }
  // Steady: 6 frames from (256, 256), one flicker loop.
  for (int i = 0; i < 6; ++i) {
    // Counting starts at cell 4 of the row at y 256. Four frames fill that row up to x 448; the
    // last two wrap round to x 0 and 64 at y 384.
    int k = 256 / 64 + i;
    int x = (k * 64) % w, y = 256 + (k * 64) / w * 128;
    // The clock runs on from the rising frames, which end at 13/6. These six cover 14/6 to 19/6,
    // and one more step would be exactly one loop after the first, so the run repeats without a
    // jump.
    FlameFrame(cr, x, y, (14 + i) / 6.0, 1.0, 1);
  }
}

// ---------------------------------------------------------------------------
// Particle cells, 32 x 32, white on transparent.

void SoftDot(cairo_t* cr, double cx, double cy, double r, double core) {
  // core is the fraction of the radius at which alpha has dropped to 0.6: 0.05 gives a pinpoint
  // with a wide halo, 0.5 a full disc. The gradient stays set as the source afterwards, so callers
  // choose a colour again before filling anything else.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, core, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Walks 2 * points corners from the top, alternating between r and r * inner. With 5 points, r 13
// and inner 0.45 the corners are 36 degrees apart at radii 13 and 5.85. It just builds the path;
// the caller paints it.
void Star(cairo_t* cr, double cx, double cy, double r, int points, double inner) {
  for (int i = 0; i < 2 * points; ++i) {
    double a = -kPi / 2 + kPi * i / points;
    double rr = i % 2 ? r * inner : r;
    if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

void Twinkle(cairo_t* cr, double cx, double cy, double r) {
  SoftDot(cr, cx, cy, r * 0.55, 0.3);
  Star(cr, cx, cy, r, 4, 0.18);
  White(cr, 0.95);
  cairo_fill(cr);
}

void Puff(cairo_t* cr, double cx, double cy, uint32_t seed) {
  // A soft cloud of a few overlapping round blobs.
  for (int i = 0; i < 6; ++i) {
    // The blobs sit 60 degrees apart, nudged in angle and distance by noise, so two seeds give two
    // different clouds. Overlapping alphas add up towards the middle, and the dot at the end fills
    // the centre.
    double a = kTau * i / 6 + Noise(seed, i, 0.5);
    double d = 5 + 2 * Noise(seed, i, 2.5);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + std::cos(a) * d, cy + std::sin(a) * d, 0,
                                                     cx + std::cos(a) * d, cy + std::sin(a) * d, 9);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  }
  SoftDot(cr, cx, cy, 12, 0.4);
}

void Particles(cairo_t* cr, int, int) {
  // Takes the cell's top left corner and hands the shape its centre. The clip matters because Puff
  // paints the whole surface, and without it faint edges would spill into the neighbouring
  // particles.
  auto cell = [&](int cx, int cy, const std::function<void(double, double)>& f) {
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, 32, 32);
    cairo_clip(cr);
    f(cx + 16.0, cy + 16.0);
    cairo_restore(cr);
  };
  // Row 0.
  cell(0, 0, [&](double x, double y) { SoftDot(cr, x, y, 14, 0.2); });
  cell(32, 0, [&](double x, double y) { Star(cr, x, y, 13, 5, 0.45); White(cr, 0.9); cairo_fill(cr); });
  cell(64, 0, [&](double x, double y) { // par5 / par6: pickup burst sparkle
    SoftDot(cr, x, y, 15, 0.25);
    Star(cr, x, y, 15, 4, 0.22);
    White(cr, 1);
    cairo_fill(cr);
  });
  cell(96, 0, [&](double x, double y) {
    cairo_arc(cr, x, y, 11, 0, kTau);
    White(cr, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  // Row 1.
  cell(0, 32, [&](double x, double y) { Puff(cr, x, y, 11); }); // par1: puff
  cell(32, 32, [&](double x, double y) {
    cairo_arc(cr, x, y, 12, 0, kTau);
    White(cr, 0.15);
    cairo_fill_preserve(cr);
    White(cr, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, x - 4, y - 4, 3, 0, kTau);
    White(cr, 0.9);
    cairo_fill(cr);
  });
  cell(64, 32, [&](double x, double y) { SoftDot(cr, x, y, 13, 0.5); }); // par2: puff core
  cell(96, 32, [&](double x, double y) { Twinkle(cr, x, y, 14); });      // sparkles
  // Row 2: spare shapes.
  cell(0, 64, [&](double x, double y) {
    cairo_move_to(cr, x, y - 12);
    cairo_curve_to(cr, x + 10, y + 2, x + 8, y + 12, x, y + 12);
    cairo_curve_to(cr, x - 8, y + 12, x - 10, y + 2, x, y - 12);
    White(cr, 0.85);
    cairo_fill(cr);
  });
  cell(32, 64, [&](double x, double y) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x - 14, y, x + 14, y);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    RoundedRect(cr, x - 14, y - 2.5, 28, 5, 2.5);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  cell(64, 64, [&](double x, double y) { SoftDot(cr, x, y, 6, 0.5); });
  cell(96, 64, [&](double x, double y) { Star(cr, x, y, 14, 6, 0.3); White(cr, 0.8); cairo_fill(cr); });
  // Row 3.
  cell(0, 96, [&](double x, double y) { Puff(cr, x, y, 29); });
  cell(32, 96, [&](double x, double y) { SoftDot(cr, x, y, 15, 0.05); });
  cell(64, 96, [&](double x, double y) { Twinkle(cr, x, y, 10); });
  cell(96, 96, [&](double x, double y) { // the octopus's sleep: a soft "z"
    // The halo and the letter are both white, so the letter stands out through its full alpha
    // against the glow, which has dropped to 0.6 at 1.5 pixels from the centre and keeps fading.
    SoftDot(cr, x, y, 15, 0.1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    text::Use(cr, text::kComfortaaBold, 24);
    text::PathCentered(cr, "z", x, y + 7);
    White(cr, 1);
    cairo_fill(cr);
  });
}

// ---------------------------------------------------------------------------
// The pointer: a brass arrow with a pearl; over a button a ring of light
// spreads from the tip and the pearl glints. Frame 0 at rest, the last frame
// back at rest so the run can repeat without a jump.

void PointerShape(cairo_t* cr, double ox, double oy) {
  // The tip and the left edge sit 2 pixels inside the cell, exactly half the ink stroke's width of
  // 4, so the outline touches the border without being cut. The far corners reach 36 across and 52
  // down, within the 64 pixel cell.
  cairo_move_to(cr, ox + 2, oy + 2);
  cairo_line_to(cr, ox + 2, oy + 44);
  cairo_line_to(cr, ox + 13, oy + 34);
  cairo_line_to(cr, ox + 21, oy + 52);
  cairo_line_to(cr, ox + 29, oy + 48);
  cairo_line_to(cr, ox + 21, oy + 31);
  cairo_line_to(cr, ox + 36, oy + 30);
  cairo_close_path(cr);
}

void CursorFrame(cairo_t* cr, double ox, double oy, double phase) {
  cairo_save(cr);
  cairo_rectangle(cr, ox, oy, 64, 64);
  cairo_clip(cr);
  double pulse = std::sin(kPi * phase); // 0 at rest, 1 mid-run
  const double px = ox + 13, py = oy + 26; // the pearl
  // The glow and ring are centred on the pearl and drawn before the arrow, so they shine out from
  // behind it. Halfway through, the ring has radius 12 and alpha about 0.43; at either end of the
  // run it is left out.
  if (phase > 0 && phase < 1) {
    Glow(cr, px, py, 14 + 8 * pulse, pal::kLight, 0.7 * pulse);
    cairo_arc(cr, px, py, 6 + 12 * phase, 0, kTau);
    cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.85 * (1 - phase));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  PointerShape(cr, ox, oy);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(ox, oy, ox + 30, oy + 50);
  Rgb hi = Lighter(pal::kGold, 0.6 + 0.3 * pulse);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, pal::kGold.r, pal::kGold.g, pal::kGold.b);
  cairo_pattern_add_color_stop_rgb(p, 1, pal::kGoldDeep.r, pal::kGoldDeep.g, pal::kGoldDeep.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A bright edge along the left side.
  cairo_move_to(cr, ox + 4.5, oy + 8);
  cairo_line_to(cr, ox + 4.5, oy + 36);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  Pearl(cr, px, py, 5 + 1.2 * pulse);
  // The glint is skipped at rest. At phase 1/6 the pulse is 0.5 and the glint's radius 9, growing
  // to 13 at the middle of the run.
  if (pulse > 0.05) Twinkle(cr, px - 2, py - 2, 5 + 8 * pulse);
  cairo_restore(cr);
}

void Cursor(cairo_t* cr, int w, int) {
  CursorFrame(cr, 0, 0, 0); // cell (0, 0) is not used by the game; the pointer at rest
  for (int i = 0; i < 7; ++i) {
    int x = 64 + 64 * i;
    if (x + 64 > w) break;
    // Phase 1 is replaced by 0 because the computed sine of pi is not exactly zero; this makes the
    // last frame identical to the resting one. At 512 pixels all seven cells fit, the last
    // starting at x 448.
    CursorFrame(cr, x, 0, i / 6.0 >= 1 ? 0 : i / 6.0);
  }
}

} // namespace

// The sizes are part of the painters' contract, since many of those ignore w and h and use fixed
// coordinates. Sheets must stay whole grids: 428 by 194 is 2 by 2 buttons, 512 by 512 is 8 by 4
// flame cells, 128 by 128 is 4 by 4 particles.
FORGE_FAMILY(interface) {
  forge::Picture("FONs/Panel.dds", Pack::Another, 800, 100, Panel);
  forge::Picture("FONs/Air_p.dds", Pack::Another, 268, 96, AirGauge);
  forge::Picture("FONs/Life_p.dds", Pack::Another, 268, 96, LifeGauge);
  // The second pack gets its gauges from the same painters at the same size, so a change to a
  // porthole reaches both copies.
  forge::Picture("Air_p.dds", Pack::Tips, 268, 96, AirGauge);
  forge::Picture("Life_p.dds", Pack::Tips, 268, 96, LifeGauge);
  forge::Picture("FONs/Combo_p.dds", Pack::Another, 512, 100, ComboGauge);
  forge::Picture("FONs/tabl2.dds", Pack::Another, 200, 199, PauseTable);
  forge::Picture("FONs/mainmenu2.dds", Pack::Another, 328, 356, MenuPanel);
  forge::Picture("FONs/Temno.dds", Pack::Another, 80, 60, Temno);
  forge::Picture("FONs/FrameHelp3.dds", Pack::Another, 700, 512, HelpFrame);
  forge::Picture("GUI/Slider1.png", Pack::Another, 128, 32, SliderBar);
  forge::Picture("GUI/Slider2.png", Pack::Another, 26, 32, SliderKnob);
  forge::Picture("GUI/Full1.png", Pack::Another, 43, 37,
                 [](cairo_t* cr, int w, int h) { CheckBox(cr, w, h, false); });
  forge::Picture("GUI/Full2.png", Pack::Another, 43, 37,
                 [](cairo_t* cr, int w, int h) { CheckBox(cr, w, h, true); });
  forge::Picture("GUI/Buttons.dds", Pack::Another, 428, 194, Buttons);
  forge::Picture("GUI/game_menu.dds", Pack::Another, 80, 64, GameMenuButton);
  forge::Picture("FX/bubble.dds", Pack::Another, 32, 32, BubbleFx);
  forge::Picture("FX/Rays.dds", Pack::Another, 128, 128, RaysFx);
  forge::Picture("FX/circle.tga", Pack::Another, 64, 64, CircleFx);
  forge::Picture("FX/Flame.dds", Pack::Another, 512, 512, Flames);
  forge::Picture("Particles/particles.png", Pack::Another, 128, 128, Particles);
  forge::Picture("Data/Cursors/cursor_1.dds", Pack::Loose, 512, 64, Cursor);
}
