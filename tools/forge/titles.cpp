// The title pictures: the two splash screens (the game's title art with a
// diver diving for a glowing pearl, and the studio card), the main-menu logo
// and the window icon.
#include "tools/forge/forge.h"
#include "tools/forge/painting.h"
#include "tools/forge/palette.h"
#include "tools/forge/sea_art.h"
#include "tools/forge/text.h"

#include <cmath>
#include <string>

namespace {

using namespace forge;
using namespace forge::paint;
using pal::Rgb;

// Logo letters the two words of the title separately as "Pearl" and "Diver", so a new title has to
// be changed there as well as here.
const char* const kTitle = "Pearl Diver";
const char* const kStudio = "Tidepool Games";

// Fills and outlines the current path with a lit-from-above gradient.
void Shade(cairo_t* cr, Rgb c, double y0, double y1, double ink = 3) {
  // The gradient runs from y0 to y1 in the current coordinates, light at the top and dark at the
  // bottom, so callers pass the shape's own vertical extent. The closing stroke uses up the path,
  // and the code after a Shade call relies on that when it starts a new shape without clearing
  // first.
  cairo_pattern_t* p = VerticalStops(y0, y1, {Lighter(c, 0.35), c, Darker(c, 0.35)});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, ink);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Traces a tapered capsule. (nx, ny) is the unit normal, so the sides run r0 and r1 away from the
// centre line. Both caps use cairo_arc_negative to sweep round the outside: the first passes
// through angle a beyond the far end, the second through the opposite direction behind the near
// end. The two ends must differ, because the normal is divided by their distance.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double r0, double r1, Rgb c) {
  double dx = x1 - x0, dy = y1 - y0, d = std::hypot(dx, dy);
  double nx = -dy / d, ny = dx / d, a = std::atan2(dy, dx);
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + nx * r0, y0 + ny * r0);
  cairo_line_to(cr, x1 + nx * r1, y1 + ny * r1);
  cairo_arc_negative(cr, x1, y1, r1, a + kPi / 2, a - kPi / 2);
  cairo_line_to(cr, x0 - nx * r0, y0 - ny * r0);
  cairo_arc_negative(cr, x0, y0, r0, a - kPi / 2, a + kPi / 2);
  cairo_close_path(cr);
  // The gradient is padded by r0 at both ends, which covers the narrower end too, since the calls
  // here taper from r0 down to r1.
  Shade(cr, c, std::min(y0, y1) - r0, std::max(y0, y1) + r0);
}

// The blade is laid out with its root at the origin and its tip at -len, then turned by angle and
// moved to (ax, ay). No new path is begun, so the current path must be empty on entry; the Limb
// calls before it leave it so.
void Fin(cairo_t* cr, double ax, double ay, double angle, double len, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, ax, ay);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -5);
  cairo_curve_to(cr, -len * 0.4, -10, -len * 0.8, -16, -len, -12);
  cairo_curve_to(cr, -len * 0.95, 0, -len, 6, -len, 12);
  cairo_curve_to(cr, -len * 0.7, 10, -len * 0.4, 8, 0, 6);
  cairo_close_path(cr);
  // The path survives the restore, but the rotation does not. Shade therefore lights the fin from
  // the top of the diver's frame and not along the tilted blade.
  cairo_restore(cr);
  Shade(cr, c, ay - 16, ay + 16);
}

// A scuba diver in profile, head toward +x, drawn about (0, 0) one unit a
// pixel; the caller sets the transform.
void Diver(cairo_t* cr) {
  // Parts are painted from back to front: far leg, tank, far arm, body, head, then the near arm.
  // Limbs on the far side take a darker suit colour, which separates them from the near ones.
  const Rgb suit = pal::Hex(0x1E3550), accent = pal::kCombo, tank = pal::kGold, skin = pal::Hex(0xE9B48A);
  // Far leg and fin.
  Limb(cr, -38, 4, -78, 14, 11, 8, Darker(suit, 0.25));
  Limb(cr, -78, 14, -112, 8, 8, 6, Darker(suit, 0.25));
  Fin(cr, -112, 8, 0.05, 62, Darker(accent, 0.3));
  // Tank on the back, with its valve.
  RoundedRect(cr, -46, -34, 64, 22, 11);
  Shade(cr, tank, -34, -12);
  RoundedRect(cr, 18, -29, 9, 12, 2);
  Shade(cr, pal::kRockLight, -29, -17, 2);
  // Far arm reaching back along the body.
  Limb(cr, 12, 4, -8, 20, 7, 5.5, Darker(suit, 0.25));
  // Body.
  cairo_new_path(cr);
  cairo_move_to(cr, -44, -10);
  cairo_curve_to(cr, -20, -16, 10, -16, 26, -10);
  cairo_curve_to(cr, 36, -6, 36, 10, 24, 14);
  cairo_curve_to(cr, 6, 18, -24, 17, -44, 12);
  cairo_curve_to(cr, -52, 8, -52, -6, -44, -10);
  cairo_close_path(cr);
  Shade(cr, suit, -16, 18);
  // A bright stripe down the side of the suit.
  cairo_move_to(cr, -42, 2);
  cairo_curve_to(cr, -15, 4, 10, 3, 28, 0);
  pal::Set(cr, accent);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Near leg and fin.
  Limb(cr, -40, 6, -76, 22, 12, 8.5, suit);
  Limb(cr, -76, 22, -108, 24, 8.5, 6.5, suit);
  Fin(cr, -108, 24, 0.18, 66, accent);
  // Head in a hood, mask, regulator.
  cairo_arc(cr, 42, -4, 14, 0, kTau);
  Shade(cr, suit, -18, 10);
  cairo_arc(cr, 50, 3, 5.5, 0, kTau);
  Shade(cr, skin, -2, 8, 2);
  RoundedRect(cr, 44, -14, 17, 13, 5);
  cairo_pattern_t* glass = VerticalStops(-14, -1, {pal::Hex(0xBFEFFF), pal::kAir, pal::Hex(0x1F6F9A)});
  cairo_set_source(cr, glass);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glass);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 47, -11);
  cairo_line_to(cr, 51, -11);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 24, -20);
  cairo_curve_to(cr, 34, -30, 56, -20, 56, 8);
  // The hose is one path stroked twice, 5 wide in ink and then 2.5 wide in grey, which leaves an
  // ink rim of 1.25 on either side.
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  pal::Set(cr, pal::kRock);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_arc(cr, 56, 9, 4.5, 0, kTau);
  Shade(cr, pal::kRockDark, 4, 14, 2);
  // Near arm reaching forward, toward the pearl.
  Limb(cr, 18, 2, 40, 20, 8, 6.5, suit);
  Limb(cr, 40, 20, 66, 24, 6.5, 5, suit);
  cairo_arc(cr, 70, 25, 5.5, 0, kTau);
  Shade(cr, Darker(accent, 0.1), 19, 31, 2);
}

// The glows go down first so that the shell lies on top of the light. With s = 90 they have radii
// of 216 and 99.
void OpenShell(cairo_t* cr, double cx, double cy, double s) {
  Glow(cr, cx, cy, s * 2.4, pal::kLight, 0.55);
  Glow(cr, cx, cy, s * 1.1, pal::kWhite, 0.6);
  ShellWithPearl(cr, cx, cy, s);
}

void SplashTitle(cairo_t* cr, int w, int h) {
  // The look for level 1 is only the starting point; the water colours, sun, rays, plants and
  // horizon below are then set for this picture.
  sea::LevelLook L = sea::Look(1);
  L.water = {pal::Hex(0x63D2D4), pal::Hex(0x1C8DAA), pal::Hex(0x0B3F66)};
  L.sunX = 420;
  L.rays = 12;
  L.rayAlpha = 0.17;
  L.spires = 2;
  L.kelp = 8;
  L.corals = 8;
  L.domes = 5;
  L.schools = 2;
  L.floor.horizon = 500;
  sea::SeaScene(cr, w, h, L, "Data/splash_1.jpg", [&] {
    OpenShell(cr, 560, 505, 90);
    // The diver dives toward the pearl, a trail of bubbles rising behind.
    Rng rng("splash diver bubbles");
    // Bubbles climb 22 pixels a step and drift 3 to the left, with a sway of up to 8. Before the
    // sway and jitter they run from (390, 320) at i = 0 to (351, 34) at i = 13.
    for (int i = 0; i < 14; ++i)
      Bubble(cr, 390 + 8 * std::sin(i * 1.3) - i * 3, 320 - i * 22 + rng.Uniform(-4, 4), rng.Uniform(3, 8), 0.9);
    cairo_save(cr);
    // Cairo applies the last transform first: the diver is enlarged, tilted head down, then
    // placed. The hand at (70, 25) ends up near (444, 420), reaching toward the shell at (560,
    // 505).
    cairo_translate(cr, 350, 330);
    cairo_rotate(cr, 0.42);
    cairo_scale(cr, 1.75, 1.75);
    Diver(cr);
    cairo_restore(cr);
  });
  // The title across the top, and a line beneath it.
  Lettering big{text::kComfortaaBold, 96};
  big.outline = 6;
  big.shadow = 6;
  Letters(cr, big, kTitle, w / 2.0, 150);
  Lettering small{text::kQuicksandBold, 26};
  small.top = pal::kWhite;
  small.bottom = pal::kFoam;
  small.outline = 3;
  small.shadow = 2;
  Letters(cr, small, "Dive for the pearls of the two spirits", w / 2.0, 196);
}

void SplashStudio(cairo_t* cr, int w, int h) {
  // The outer radius passes the corners: at 800 x 600 it is 600, while the farthest corner is
  // about 530 from the centre, so the backdrop never quite reaches its darkest stop.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.42, 20, w / 2.0, h * 0.42, w * 0.75);
  Rgb a = pal::Hex(0x1B5E7A), b = pal::Hex(0x04101E);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  Rng rng("Data/splash_tamvoril.jpg");
  sea::MarineSnow(cr, rng, 120, 0, h, w, 0.35);
  for (int i = 0; i < 5; ++i) sea::BubbleColumn(cr, rng, rng.Uniform(60, 740), h + 10, h * 0.3, 0.35);
  // Emblem: a brass ring holding a wave and a pearl.
  const double cx = w / 2.0, cy = 250;
  cairo_arc(cr, cx, cy, 96, 0, kTau);
  PlateLook look;
  look.rim = 9;
  Plate(cr, look);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, 88, 0, kTau);
  cairo_clip(cr);
  // Three waves, back to front, each 20 pixels lower and shifted in phase, so a later one covers
  // the foot of the one before. Their sides at 100 and their bottoms lie outside the clip circle
  // of radius 88, which hides those edges.
  for (int k = 0; k < 3; ++k) {
    double y = cy + 18 + k * 20;
    cairo_move_to(cr, cx - 100, y + 100);
    cairo_line_to(cr, cx - 100, y);
    for (int x = -100; x <= 100; x += 4) cairo_line_to(cr, cx + x, y + 9 * std::sin(x * 0.06 + k * 1.4));
    cairo_line_to(cr, cx + 100, y + 100);
    cairo_close_path(cr);
    Rgb c = pal::Mix(pal::kWaterTop, pal::kWaterDeep, k / 2.5);
    pal::Set(cr, c, 0.95);
    cairo_fill_preserve(cr);
    pal::Set(cr, pal::kFoam, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Glow(cr, cx, cy - 22, 60, pal::kLight, 0.5);
  Pearl(cr, cx, cy - 22, 26);
  Lettering name{text::kComfortaaBold, 58};
  name.top = pal::kWhite;
  name.bottom = pal::kFoam;
  name.outline = 4;
  name.shadow = 4;
  Letters(cr, name, kStudio, cx, 440);
  Lettering sub{text::kQuicksandBold, 26};
  sub.top = pal::kGold;
  sub.bottom = pal::kGoldDeep;
  sub.outline = 3;
  sub.shadow = 2;
  Letters(cr, sub, "presents", cx, 490);
}

// The shell takes the left end and the words are centred in what remains: for w = 200 the text
// centre is 78 + 122 / 2 = 139.
void Logo(cairo_t* cr, int w, int h) {
  Glow(cr, 40, h / 2.0 + 6, 46, pal::kLight, 0.45);
  ShellWithPearl(cr, 40, h / 2.0 + 6, 64);
  Lettering l{text::kComfortaaBold, 40};
  l.outline = 4;
  l.shadow = 3;
  Letters(cr, l, "Pearl", 78 + (w - 78) / 2.0, 44);
  Letters(cr, l, "Diver", 78 + (w - 78) / 2.0, 86);
}

void Icon(cairo_t* cr, int w, int h) {
  // The disc stops 4 pixels short of the edge to leave room for its rim; at 64 pixels its radius
  // is 28. The radius comes from the width alone, so the icon has to be square.
  cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 4, 0, kTau);
  PlateLook look;
  look.rim = 4;
  look.faceAlpha = 1;
  look.faceTop = pal::kWaterTop;
  look.faceBottom = pal::kWaterDeep;
  Plate(cr, look);
  Glow(cr, w / 2.0, h / 2.0 + 2, 22, pal::kLight, 0.5);
  ShellWithPearl(cr, w / 2.0, h / 2.0 + 2, 42);
}

} // namespace

// The painters mix w and h with fixed pixel positions, such as the lettering baselines, so a
// change of size here calls for a look at the painter too.
FORGE_FAMILY(titles) {
  forge::Picture("Data/splash_1.jpg", Pack::Loose, 800, 600, SplashTitle);
  forge::Picture("Data/splash_tamvoril.jpg", Pack::Loose, 800, 600, SplashStudio);
  forge::Picture("Data/logo2.png", Pack::Loose, 200, 96, Logo);
  forge::Picture("Data/icon.png", Pack::Loose, 64, 64, Icon);
}
