// The two spirits of the chapters, in every form the game shows them: the
// stone idols of the chapter doors and tips, the gilded trophies, the big
// summoned statues of the puzzle levels, and the puzzle's framed pictures.
// One drawing of each spirit (fire in a 220 x 256 box, earth in 120 x 256) is
// replayed at every size, so they always look alike.
#include "tools/forge/decor_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace forge {
namespace {

using namespace decor;

enum class Look { Stone, Gold, Summoned };

struct Material {
  Look look;
  Rgb light, mid, dark;
  double moss;
};

Material FireStone(Look l) {
  if (l == Look::Gold)
    return {l, pal::Mix(pal::kGold, pal::kLight, 0.35), pal::kGold, pal::Mix(pal::kGoldDeep, pal::kInk, 0.25), 0};
  const Rgb mid = pal::Mix(pal::kCoralDeep, pal::kRockDark, 0.45);
  return {l, pal::Mix(pal::kCoral, pal::kSand, 0.35), mid, pal::Mix(mid, pal::kInk, 0.55), 0};
}

Material EarthStone(Look l) {
  if (l == Look::Gold)
    return {l, pal::Mix(pal::kGold, pal::kLight, 0.35), pal::kGold, pal::Mix(pal::kGoldDeep, pal::kInk, 0.25), 0};
  const Rgb mid = pal::Mix(pal::kRockLight, pal::kKelp, 0.35);
  return {l, pal::Mix(pal::kRockLight, pal::kLight, 0.3), mid, pal::Mix(mid, pal::kInk, 0.5), 0.55};
}

// Shades one carved piece: weathered stone, or polished gold.
void Piece(cairo_t* cr, Rng& rng, const Poly& outline, const Material& m, double moss = -1) {
  if (m.look != Look::Gold) {
    RockLook r{m.light, m.mid, m.dark, moss < 0 ? m.moss : moss, 0.35, 0.25};
    ShadeRock(cr, {outline}, r, rng);
    return;
  }
  double x0, y0, x1, y1;
  Bounds(outline, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  SmoothClosed(cr, outline);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, m.light.r, m.light.g, m.light.b);
  cairo_pattern_add_color_stop_rgb(g, 0.35, m.mid.r, m.mid.g, m.mid.b);
  cairo_pattern_add_color_stop_rgb(g, 0.6, m.dark.r, m.dark.g, m.dark.b);
  cairo_pattern_add_color_stop_rgb(g, 0.8, m.mid.r, m.mid.g, m.mid.b);
  cairo_pattern_add_color_stop_rgb(g, 1, m.dark.r, m.dark.g, m.dark.b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // A soft sheen near the top left.
  SetRadial(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.25, std::max(x1 - x0, y1 - y0) * 0.5, pal::kLight,
            pal::kLight, 0.55, 0.0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  SmoothClosed(cr, outline);
  Outline(cr, 2.2);
}

// A carved line: dark groove with a light lip, or an engraving on gold.
void Groove(cairo_t* cr, const Poly& p, double w, const Material& m) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 0.8, 1.0);
  SmoothOpen(cr, p);
  cairo_restore(cr);
  pal::Set(cr, m.light, 0.55);
  cairo_set_line_width(cr, w * 0.8);
  cairo_stroke(cr);
  cairo_new_path(cr);
  SmoothOpen(cr, p);
  pal::Set(cr, pal::kInk, m.look == Look::Gold ? 0.45 : 0.6);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// A soft light: several rings of falling alpha.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  SetRadial(cr, x, y, r, c, c, a, 0.0);
  cairo_fill(cr);
}

// A glowing eye: almond of light with a bright core.
void Eye(cairo_t* cr, double x, double y, double w, double h, double tilt, Rgb c, bool summoned) {
  Glow(cr, x, y, w * (summoned ? 2.2 : 1.5), c, summoned ? 0.7 : 0.45);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tilt);
  cairo_new_path(cr);
  cairo_move_to(cr, -w / 2, 0);
  cairo_curve_to(cr, -w / 4, -h / 2 - 1, w / 4, -h / 2 - 1, w / 2, 0);
  cairo_curve_to(cr, w / 4, h / 2, -w / 4, h / 2, -w / 2, 0);
  cairo_close_path(cr);
  SetRadial(cr, 0, 0, w / 2, pal::kLight, c);
  cairo_fill_preserve(cr);
  Outline(cr, 1.6);
  cairo_restore(cr);
}

// A flame tongue of stone or of fire: base at (x, y), tip up.
Poly FlameShape(double x, double y, double w, double h, double lean) {
  return {{x - w / 2, y},
          {x - w * 0.55, y - h * 0.35},
          {x - w * 0.25 + lean * 0.4, y - h * 0.7},
          {x + lean, y - h},
          {x + w * 0.25 + lean * 0.5, y - h * 0.6},
          {x + w * 0.55, y - h * 0.3},
          {x + w / 2, y}};
}

// Real fire: layered tongues from coral to gold to white.
void Fire(cairo_t* cr, double x, double y, double w, double h, bool glow) {
  if (glow) Glow(cr, x, y - h * 0.45, std::max(w, h) * 0.6, pal::kGold, 0.5);
  const Rgb layers[3] = {pal::kCoralDeep, pal::kCombo, pal::kGold};
  for (int i = 0; i < 3; ++i) {
    const double s = 1.0 - i * 0.28;
    cairo_new_path(cr);
    SmoothClosed(cr, FlameShape(x, y, w * s, h * s, (i - 1) * w * 0.06));
    SetLinear(cr, x, y - h * s, x, y, Lighter(layers[i], 0.35), layers[i]);
    cairo_fill_preserve(cr);
    if (i == 0) Outline(cr, 1.8); else cairo_new_path(cr);
  }
  cairo_new_path(cr);
  SmoothClosed(cr, FlameShape(x, y - h * 0.05, w * 0.25, h * 0.35, 0));
  pal::Set(cr, pal::kLight, 0.9);
  cairo_fill(cr);
}

// A stepped pedestal with a carved band and an emblem drawn by `emblem`.
void Pedestal(cairo_t* cr, Rng& rng, double cx, double top, double bottom, double halfw, const Material& m,
              const std::function<void(double, double, double)>& emblem) {
  const double h = bottom - top;
  const Poly base{{cx - halfw, bottom - h * 0.22}, {cx + halfw, bottom - h * 0.22}, {cx + halfw, bottom}, {cx - halfw, bottom}};
  const Poly body{{cx - halfw * 0.82, top + h * 0.22}, {cx + halfw * 0.82, top + h * 0.22},
                  {cx + halfw * 0.86, bottom - h * 0.2}, {cx - halfw * 0.86, bottom - h * 0.2}};
  const Poly slab{{cx - halfw * 0.96, top}, {cx + halfw * 0.96, top}, {cx + halfw * 0.96, top + h * 0.25},
                  {cx - halfw * 0.96, top + h * 0.25}};
  auto boxy = [](const Poly& p) {
    // Rounded corners without a blobby look: add points near each corner.
    Poly o;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
      const Pt a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      o.push_back(Lerp(b, a, 0.08));
      o.push_back(Lerp(b, c, 0.08));
    }
    return o;
  };
  Piece(cr, rng, boxy(base), m, m.moss * 0.2);
  Piece(cr, rng, boxy(body), m, m.moss * 0.2);
  Piece(cr, rng, boxy(slab), m);
  // The carved band: two grooves with a row of studs.
  const double by = top + h * 0.5;
  Groove(cr, {{cx - halfw * 0.74, by - h * 0.14}, {cx + halfw * 0.74, by - h * 0.14}}, 1.5, m);
  Groove(cr, {{cx - halfw * 0.76, by + h * 0.16}, {cx + halfw * 0.76, by + h * 0.16}}, 1.5, m);
  emblem(cx, by, h * 0.14);
}

// The pedestal's emblem disc: gold on the stone, glowing in the spirit's colour.
void EmblemDisc(cairo_t* cr, double x, double y, double r, Rgb glow, Look look, bool lit) {
  if (look != Look::Gold) Glow(cr, x, y, r * 2.2, glow, lit ? 0.7 : 0.35);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r * 1.1, 0, 2 * kPi);
  SetRadial(cr, x - 2, y - 2, r * 1.2, pal::kGold, pal::kGoldDeep);
  cairo_fill_preserve(cr);
  Outline(cr, 1.6);
}

// A gold stud beside the emblem.
void GoldStud(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 2.6, 0, 2 * kPi);
  pal::Set(cr, pal::kGold);
  cairo_fill_preserve(cr);
  Outline(cr, 1.1);
}

// ---------------------------------------------------------------------------
// The fire spirit: a flame-crowned figure rising out of a swirl of fire from
// its pedestal, arms open, a flame burning in each palm. Box 220 x 256.

void FireSpirit(cairo_t* cr, Rng& rng, Look look) {
  const Material m = FireStone(look);
  const bool lit = look == Look::Summoned;
  const Rgb glowC = look == Look::Gold ? pal::kLight : pal::kGold;
  if (lit) {
    // The aura of a woken spirit.
    Glow(cr, 110, 120, 125, pal::kCoral, 0.45);
    Glow(cr, 110, 90, 80, pal::kGold, 0.35);
  }
  // Arms first, behind the body: upper arm, forearm, hand.
  for (double s = -1; s <= 1; s += 2) {
    auto X = [&](double x) { return 110 + s * (x < 40 ? x : 40 + (x - 40) * 0.82); };
    Poly upper{{X(30), 96}, {X(50), 98}, {X(70), 118}, {X(78), 132}, {X(66), 140}, {X(52), 126}, {X(34), 118}};
    Poly fore{{X(64), 136}, {X(76), 124}, {X(86), 104}, {X(92), 86}, {X(102), 88}, {X(98), 110}, {X(84), 136}, {X(72), 146}};
    Piece(cr, rng, upper, m);
    Piece(cr, rng, fore, m);
    // Cupped hand.
    Poly hand{{X(84), 88}, {X(88), 78}, {X(100), 74}, {X(110), 78}, {X(106), 88}, {X(98), 92}};
    Piece(cr, rng, hand, m);
    Groove(cr, {{X(74), 130}, {X(84), 120}}, 1.4, m);
    // Gold bracelet.
    cairo_new_path(cr);
    cairo_move_to(cr, X(86), 100);
    cairo_line_to(cr, X(100), 103);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    pal::Set(cr, pal::kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    pal::Set(cr, look == Look::Gold ? pal::kLight : pal::kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Fire(cr, X(98), 78, 22, 46, true);
  }
  // The swirling flame tail that carries the body.
  {
    Poly tail{{78, 200}, {70, 184}, {76, 166}, {88, 152}, {92, 138}, {128, 138}, {134, 150},
              {150, 164}, {146, 180}, {136, 192}, {142, 200}};
    Piece(cr, rng, tail, m, 0);
    Groove(cr, {{84, 192}, {82, 176}, {96, 162}, {108, 158}}, 1.8, m);
    Groove(cr, {{136, 190}, {140, 174}, {124, 160}}, 1.8, m);
    Groove(cr, {{104, 196}, {110, 178}, {122, 170}}, 1.5, m);
  }
  // Torso: broad chest tapering to the waist.
  Poly torso{{74, 100}, {92, 92}, {110, 90}, {128, 92}, {146, 100}, {142, 118}, {132, 132}, {126, 146},
             {94, 146}, {88, 132}, {78, 118}};
  Piece(cr, rng, torso, m);
  // Chest rune: a sun with a flame, glowing.
  {
    if (look != Look::Gold) Glow(cr, 110, 118, lit ? 26 : 18, pal::kGold, lit ? 0.8 : 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, 110, 118, 9, 0, 2 * kPi);
    SetRadial(cr, 108, 116, 10, pal::kLight, look == Look::Gold ? pal::kGoldDeep : pal::kCombo);
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4;
      Groove(cr, {{110 + std::cos(a) * 12, 118 + std::sin(a) * 12}, {110 + std::cos(a) * 16, 118 + std::sin(a) * 16}}, 1.6, m);
    }
    Fire(cr, 110, 124, 8, 13, false);
  }
  // Belt of gold.
  {
    Poly belt{{92, 140}, {128, 140}, {127, 148}, {93, 148}};
    cairo_new_path(cr);
    SmoothClosed(cr, belt);
    SetLinear(cr, 0, 140, 0, 148, pal::kGold, pal::kGoldDeep);
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
  }
  // Shoulder plates.
  for (double s = -1; s <= 1; s += 2) {
    Poly pl{{110 + s * 22, 94}, {110 + s * 38, 92}, {110 + s * 46, 100}, {110 + s * 40, 108}, {110 + s * 26, 104}};
    Piece(cr, rng, pl, m);
  }
  // Neck and head: a calm mask under a crown of stone flames.
  Piece(cr, rng, {{100, 96}, {120, 96}, {118, 84}, {102, 84}}, m);
  // Crown flames behind the face.
  {
    const double xs[5] = {80, 94, 110, 126, 140};
    const double hs[5] = {30, 42, 58, 42, 30};
    const double lean[5] = {-8, -5, 0, 5, 8};
    for (int i = 0; i < 5; ++i) {
      Poly f = FlameShape(xs[i], 52, 22, hs[i], lean[i]);
      Piece(cr, rng, f, m, 0);
      if (look != Look::Gold) {
        // The tips smoulder.
        const Pt tip = f[3];
        Glow(cr, tip.x, tip.y + 6, lit ? 14 : 9, pal::kGold, lit ? 0.85 : 0.55);
        cairo_new_path(cr);
        SmoothClosed(cr, FlameShape(tip.x - lean[i] * 0.2, tip.y + hs[i] * 0.45, 10, hs[i] * 0.45, lean[i] * 0.2));
        SetLinear(cr, 0, tip.y, 0, tip.y + hs[i] * 0.45, pal::kLight, pal::kCombo, 0.95, 0.6);
        cairo_fill(cr);
      }
    }
  }
  Poly face{{88, 52}, {96, 44}, {110, 42}, {124, 44}, {132, 52}, {132, 66}, {126, 80}, {116, 88}, {104, 88}, {94, 80}, {88, 66}};
  Piece(cr, rng, face, m);
  // Brow, nose and mouth carved in.
  Groove(cr, {{94, 58}, {102, 55}, {108, 58}}, 1.6, m);
  Groove(cr, {{112, 58}, {118, 55}, {126, 58}}, 1.6, m);
  Groove(cr, {{110, 62}, {108, 72}, {111, 74}}, 1.3, m);
  Groove(cr, {{103, 80}, {110, 82}, {117, 80}}, 1.5, m);
  Eye(cr, 101, 64, 11, 6, 0.12, glowC, lit);
  Eye(cr, 119, 64, 11, 6, -0.12, glowC, lit);
  // Cheek marks like embers.
  for (double s = -1; s <= 1; s += 2) Groove(cr, {{110 + s * 16, 70}, {110 + s * 18, 76}}, 1.4, m);
  // Pedestal with a flame emblem.
  Pedestal(cr, rng, 110, 198, 254, 74, m, [&](double x, double y, double r) {
    EmblemDisc(cr, x, y, r, pal::kGold, look, lit);
    Fire(cr, x, y + r * 0.7, r * 1.0, r * 1.6, false);
    for (int s = -1; s <= 1; s += 2)
      for (int k = 1; k <= 3; ++k) GoldStud(cr, x + s * (r * 1.6 + k * 12), y);
  });
}

// ---------------------------------------------------------------------------
// The earth spirit: a tall robed guardian of mossy stone, crowned with
// branches in leaf, a green crystal held to its chest. Box 120 x 256.

void Leaf(cairo_t* cr, double x, double y, double len, double ang, Rgb c) {
  Poly sp{{x, y}, {x + std::cos(ang) * len * 0.5, y + std::sin(ang) * len * 0.5},
          {x + std::cos(ang) * len, y + std::sin(ang) * len}};
  Ribbon(cr, sp, [len](double t) { return len * 0.5 * std::sin(std::max(0.05, t) * kPi) + 0.8; }, Lighter(c, 0.35),
         Darker(c, 0.15), 1.3, true);
}

void EarthSpirit(cairo_t* cr, Rng& rng, Look look) {
  const Material m = EarthStone(look);
  const bool lit = look == Look::Summoned;
  const Rgb glowC = look == Look::Gold ? pal::kLight : pal::Mix(pal::kSeaGrass, pal::kLight, 0.4);
  const Rgb leafC = look == Look::Gold ? pal::kGold : pal::kSeaGrass;
  if (lit) {
    Glow(cr, 60, 120, 90, pal::kSeaGrass, 0.5);
    Glow(cr, 60, 60, 50, pal::kLight, 0.3);
  }
  // Branching crown behind the head.
  for (double s = -1; s <= 1; s += 2) {
    auto X = [&](double x) { return 60 + s * x; };
    Poly horn{{X(12), 50}, {X(18), 30}, {X(30), 16}, {X(40), 4}, {X(44), 8}, {X(36), 22}, {X(44), 20}, {X(50), 12},
              {X(54), 16}, {X(44), 30}, {X(28), 40}, {X(24), 52}};
    Piece(cr, rng, horn, m);
    Leaf(cr, X(40), 6, 12, -kPi / 2 - s * 0.6, leafC);
    Leaf(cr, X(52), 14, 10, -kPi / 2 - s * 1.0, leafC);
    Leaf(cr, X(30), 18, 9, -kPi / 2 + s * 0.2, leafC);
  }
  // Robe: a tall column widening to its hem, with folds.
  Poly robe{{34, 96}, {46, 88}, {60, 86}, {74, 88}, {86, 96}, {90, 130}, {94, 170}, {100, 208},
            {20, 208}, {26, 170}, {30, 130}};
  Piece(cr, rng, robe, m);
  for (int i = 0; i < 5; ++i) {
    const double x = 38 + i * 11;
    Groove(cr, {{x + (x - 60) * 0.05, 146}, {x + (x - 60) * 0.2, 178}, {x + (x - 60) * 0.35, 204}}, 1.6, m);
  }
  // Vines spiralling round the robe, in leaf.
  if (look != Look::Gold) {
    Poly vine;
    for (int i = 0; i <= 16; ++i) {
      const double t = i / 16.0;
      vine.push_back({60 + std::sin(t * 7.0) * (26 + 10 * t), 206 - t * 110});
    }
    cairo_new_path(cr);
    SmoothOpen(cr, vine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    pal::Set(cr, pal::kInk);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke_preserve(cr);
    pal::Set(cr, pal::kKelp);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 1; i < 16; i += 2) {
      const Pt p = vine[size_t(i)];
      Leaf(cr, p.x, p.y, 11, -kPi / 2 + (i % 4 == 1 ? -0.9 : 0.9), pal::kSeaGrass);
    }
  }
  // Arms folded over the chest, the hands around the crystal.
  for (double s = -1; s <= 1; s += 2) {
    auto X = [&](double x) { return 60 + s * x; };
    Poly arm{{X(26), 98}, {X(34), 104}, {X(34), 124}, {X(26), 136}, {X(8), 140}, {X(4), 130}, {X(18), 124}, {X(22), 110}};
    Piece(cr, rng, arm, m);
    Groove(cr, {{X(30), 122}, {X(20), 130}}, 1.3, m);
  }
  // The crystal.
  {
    if (look != Look::Gold) Glow(cr, 60, 124, lit ? 30 : 20, pal::kSeaGrass, lit ? 0.9 : 0.6);
    Poly gem{{60, 108}, {69, 120}, {60, 138}, {51, 120}};
    cairo_new_path(cr);
    cairo_move_to(cr, gem[0].x, gem[0].y);
    for (size_t i = 1; i < gem.size(); ++i) cairo_line_to(cr, gem[i].x, gem[i].y);
    cairo_close_path(cr);
    const Rgb gc = look == Look::Gold ? pal::kPearl : pal::Mix(pal::kSeaGrass, pal::kLight, 0.25);
    SetLinear(cr, 51, 108, 69, 138, pal::kLight, Darker(gc, 0.2));
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 108);
    cairo_line_to(cr, 60, 138);
    cairo_move_to(cr, 51, 120);
    cairo_line_to(cr, 69, 120);
    pal::Set(cr, Darker(gc, 0.3), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 114);
    cairo_line_to(cr, 58, 112);
    pal::Set(cr, pal::kWhite, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Mossy shoulders.
  for (double s = -1; s <= 1; s += 2) {
    Poly sh{{60 + s * 14, 90}, {60 + s * 30, 90}, {60 + s * 36, 100}, {60 + s * 28, 106}, {60 + s * 16, 100}};
    Piece(cr, rng, sh, m, look == Look::Gold ? 0 : 1.0);
  }
  // Head: heavy brow, square jaw, a beard of stone.
  Poly beard{{46, 78}, {74, 78}, {72, 96}, {60, 104}, {48, 96}};
  Piece(cr, rng, beard, m);
  Groove(cr, {{54, 84}, {56, 96}}, 1.3, m);
  Groove(cr, {{66, 84}, {64, 96}}, 1.3, m);
  Poly head{{42, 44}, {50, 36}, {60, 34}, {70, 36}, {78, 44}, {80, 60}, {76, 76}, {66, 84}, {54, 84}, {44, 76}, {40, 60}};
  Piece(cr, rng, head, m, look == Look::Gold ? 0 : 0.8);
  Groove(cr, {{45, 54}, {53, 51}, {58, 54}}, 2, m);
  Groove(cr, {{62, 54}, {67, 51}, {75, 54}}, 2, m);
  Groove(cr, {{60, 58}, {58, 68}, {61, 70}}, 1.3, m);
  Groove(cr, {{54, 76}, {60, 77}, {66, 76}}, 1.4, m);
  Eye(cr, 52, 60, 9, 5, 0.05, glowC, lit);
  Eye(cr, 68, 60, 9, 5, -0.05, glowC, lit);
  if (look != Look::Gold) {
    Leaf(cr, 44, 40, 10, -kPi * 0.8, pal::kSeaGrass);
    Leaf(cr, 76, 40, 10, -kPi * 0.2, pal::kSeaGrass);
  }
  // Pedestal with a leaf emblem.
  Pedestal(cr, rng, 60, 206, 254, 54, m, [&](double x, double y, double r) {
    EmblemDisc(cr, x, y, r, pal::kSeaGrass, look, lit);
    Leaf(cr, x, y + r * 0.7, r * 1.4, -kPi / 2, look == Look::Gold ? pal::kPearl : pal::kSeaGrass);
    for (double s = -1; s <= 1; s += 2) GoldStud(cr, x + s * (r * 1.6 + 10), y);
  });
}

void Spirit(cairo_t* cr, Rng& rng, bool fire, Look look) {
  if (fire) FireSpirit(cr, rng, look); else EarthSpirit(cr, rng, look);
}

// Draws a spirit scaled into (x0, y0)-(x1, y1), standing on its bottom. The
// fit comes from the plain stone idol's ink, so every look of one seed lands
// on the same pixels (the puzzle frame's picture matches its pieces).
void SpiritIn(cairo_t* cr, const std::string& seed, bool fire, Look look, double x0, double y0, double x1, double y1) {
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  {
    cairo_t* rc = cairo_create(rec);
    Rng rng(seed);
    Spirit(rc, rng, fire, Look::Stone);
    cairo_destroy(rc);
  }
  double ix, iy, iw, ih;
  cairo_recording_surface_ink_extents(rec, &ix, &iy, &iw, &ih);
  cairo_surface_destroy(rec);
  if (iw <= 0 || ih <= 0) return;
  const double sc = std::min((x1 - x0) / iw, (y1 - y0) / ih);
  Rng rng(seed);
  cairo_save(cr);
  cairo_translate(cr, (x0 + x1) / 2 - (ix + iw / 2) * sc, y1 - (iy + ih) * sc);
  cairo_scale(cr, sc, sc);
  Spirit(cr, rng, fire, look);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// The puzzle: a temple scene with the statue, cut into 4 x 4 cells. Every
// cell shows which way is up: light falls from the top, bubbles rise, plants
// and columns stand on the floor.

void TempleScene(cairo_t* cr, const std::string& seed, bool fire, bool lit, int size) {
  Rng rng(seed);
  const double s = size;
  // Water: bright above, deep below, tinted by the chapter.
  const Rgb top = fire ? pal::Mix(pal::kWaterTop, pal::kGold, 0.25) : pal::Mix(pal::kWaterTop, pal::kSeaGrass, 0.25);
  const Rgb deep = fire ? pal::Mix(pal::kWaterDeep, pal::kCoralDeep, 0.25) : pal::Mix(pal::kWaterDeep, pal::kKelpDark, 0.3);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, s, s);
  SetLinear(cr, 0, 0, 0, s, top, deep);
  cairo_fill(cr);
  // The surface shimmer along the top.
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Uniform(0, s), w = rng.Uniform(20, 50);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, rng.Uniform(4, 18));
    cairo_scale(cr, w, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    pal::Set(cr, pal::kFoam, 0.35);
    cairo_fill(cr);
  }
  // Light rays slanting down from the surface.
  for (int i = 0; i < 7; ++i) {
    const double x = s * (i + 0.3) / 7 + rng.Uniform(-10, 10), w = rng.Uniform(16, 34);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + w, 0);
    cairo_line_to(cr, x + w * 2.4 + s * 0.25, s);
    cairo_line_to(cr, x + s * 0.25, s);
    cairo_close_path(cr);
    SetLinear(cr, 0, 0, 0, s * 0.9, pal::kLight, pal::kLight, 0.22, 0.0);
    cairo_fill(cr);
  }
  // Far ruins: columns with capitals on both sides, darker with distance.
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 2; ++k) {
      const double cx = side == 0 ? s * (0.07 + 0.13 * k) : s * (0.93 - 0.13 * k);
      const double topY = s * (k == 0 ? 0.18 : 0.34), w = s * (k == 0 ? 0.075 : 0.06);
      const Rgb c = Watery(pal::kRockLight, k == 0 ? 0.35 : 0.55);
      cairo_new_path(cr);
      cairo_rectangle(cr, cx - w / 2, topY, w, s - topY);
      SetLinear(cr, cx - w / 2, 0, cx + w / 2, 0, Lighter(c, 0.2), Darker(c, 0.3));
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      for (int f = 1; f < 4; ++f) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w / 2 + f * w / 4, topY + 12);
        cairo_line_to(cr, cx - w / 2 + f * w / 4, s);
        pal::Set(cr, Darker(c, 0.4), 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
      // Capital: a wider slab with a scroll each side.
      cairo_new_path(cr);
      cairo_rectangle(cr, cx - w * 0.8, topY - 10, w * 1.6, 12);
      SetLinear(cr, 0, topY - 10, 0, topY + 2, Lighter(c, 0.35), c);
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      for (int sd = -1; sd <= 1; sd += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + sd * w * 0.75, topY + 4, 4.5, 0, 2 * kPi);
        pal::Set(cr, Lighter(c, 0.2));
        cairo_fill_preserve(cr);
        Outline(cr, 1.5);
      }
      // Weed climbing the column.
      Poly vine = Spine(rng, cx + rng.Uniform(-w * 0.3f, w * 0.3f), s, (s - topY) * 0.6, -kPi / 2, 0.6, 10);
      Ribbon(cr, vine, [](double t) { return 5 * (1 - 0.7 * t); }, pal::kSeaGrass, pal::kKelp, 1.2);
    }
  }
  // A broken lintel hanging over the top corners, so those cells have a roof.
  for (int side = 0; side < 2; ++side) {
    const double x0 = side == 0 ? -10 : s * 0.72, x1 = side == 0 ? s * 0.28 : s + 10;
    Poly lintel{{x0, s * 0.1}, {x1, s * 0.12}, {x1 - 6, s * 0.17}, {x0, s * 0.16}};
    RockLook lk = RockColours(rng, fire ? 1 : 2);
    lk.light = Watery(lk.light, 0.3);
    lk.mid = Watery(lk.mid, 0.3);
    lk.dark = Watery(lk.dark, 0.3);
    lk.moss = 0.6;
    ShadeRock(cr, {lintel}, lk, rng);
  }
  // A small school of fish high up, swimming toward the light.
  for (int i = 0; i < 5; ++i) {
    const double fx = s * (0.15 + 0.14 * i) + rng.Uniform(-6, 6), fy = s * (0.2 + 0.05 * (i % 2)) + rng.Uniform(-4, 4);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, fx, fy);
    cairo_move_to(cr, -9, 0);
    cairo_curve_to(cr, -4, -6, 5, -5, 9, 0);
    cairo_curve_to(cr, 5, 5, -4, 6, -9, 0);
    cairo_move_to(cr, 8, 0);
    cairo_line_to(cr, 14, -5);
    cairo_line_to(cr, 14, 5);
    cairo_close_path(cr);
    cairo_restore(cr);
    pal::Set(cr, Watery(pal::kGold, 0.45), 0.9);
    cairo_fill(cr);
  }
  // The sea floor: sand with ripples, stones and plants rising from it.
  {
    Poly ground;
    for (int i = 0; i <= 12; ++i) ground.push_back({s * i / 12.0, s * 0.86 + std::sin(i * 1.3) * 4 + rng.Uniform(-2, 2)});
    cairo_new_path(cr);
    cairo_move_to(cr, 0, s);
    SmoothOpen(cr, ground, true);
    cairo_line_to(cr, s, s);
    cairo_close_path(cr);
    SetLinear(cr, 0, s * 0.85, 0, s, pal::kSandLight, pal::kSandDark);
    cairo_fill(cr);
    cairo_new_path(cr);
    SmoothOpen(cr, ground);
    pal::Set(cr, pal::kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
      const double x = rng.Uniform(0, s), y = rng.Uniform(s * 0.9f, s - 4);
      cairo_new_path(cr);
      cairo_move_to(cr, x - 10, y);
      cairo_curve_to(cr, x - 4, y - 3, x + 4, y - 3, x + 10, y);
      pal::Set(cr, pal::kSandDark, 0.5);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
  }
  // Plants in the bottom corners.
  for (int side = 0; side < 2; ++side) {
    const double bx = side == 0 ? s * 0.1 : s * 0.9;
    for (int i = 0; i < 4; ++i) {
      Poly sp = Spine(rng, bx + (i - 1.5) * 9, s * 0.9, s * rng.Uniform(0.16f, 0.28f), -kPi / 2 + (i - 1.5) * 0.15, 0.7, 9);
      const double bw = 9;
      Ribbon(cr, sp, [bw](double t) { return bw * (0.5 + 0.5 * std::sin(t * kPi)) * (1 - 0.6 * t) + 1; },
             Lighter(pal::kKelp, 0.3), pal::kKelpDark, 1.5, true);
    }
    Poly rock = Blob(rng, side == 0 ? s * 0.22 : s * 0.78, s * 0.9, s * 0.07, s * 0.04, 14, 0.2, s * 0.93);
    RockLook lk = RockColours(rng, 0);
    lk.moss = 0.5;
    ShadeRock(cr, {rock}, lk, rng);
    Shell(cr, side == 0 ? s * 0.3 : s * 0.68, s * 0.93, 7, side == 0 ? -0.3 : 0.3, pal::kCoral);
  }
  // Rising bubbles, small to large as they climb.
  for (int i = 0; i < 26; ++i) {
    const double t = rng.Uniform(0, 1);
    const double x = (i % 2 ? s * 0.2 : s * 0.8) + rng.Uniform(-s * 0.12f, s * 0.12f) + std::sin(t * 12) * 6;
    const double y = s * (0.85 - 0.8 * t);
    const double r = 1.5 + 4 * t;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    pal::Set(cr, pal::kFoam, 0.25);
    cairo_fill_preserve(cr);
    pal::Set(cr, pal::kFoam, 0.8);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * kPi);
    pal::Set(cr, pal::kWhite, 0.8);
    cairo_fill(cr);
  }
  // A halo behind the statue; brighter when the picture is complete.
  Glow(cr, s / 2, s * 0.45, s * 0.42, fire ? pal::kGold : pal::kSeaGrass, lit ? 0.55 : 0.3);
  // The statue on its floor.
  const double fw = fire ? s * 0.7 : s * 0.42;
  SpiritIn(cr, seed + "#spirit", fire, lit ? Look::Summoned : Look::Stone, s / 2 - fw / 2, s * 0.08, s / 2 + fw / 2, s * 0.95);
}

// The frame: a carved stone border 64 px wide round the finished picture.
void PuzzleFrame(cairo_t* cr, const std::string& seed, bool fire) {
  Rng rng(seed);
  const double S = 512, B = 64;
  const Rgb stone = fire ? pal::Mix(pal::kSandDark, pal::kCoralDeep, 0.3) : pal::Mix(pal::kRock, pal::kKelpDark, 0.3);
  // The stone slab with a bevel toward the opening.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, S, S);
  SetLinear(cr, 0, 0, S, S, Lighter(stone, 0.35), Darker(stone, 0.35));
  cairo_fill(cr);
  // Weathering.
  for (int i = 0; i < 160; ++i) {
    const double x = rng.Uniform(0, S), y = rng.Uniform(0, S), r = rng.Uniform(2, 9);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    pal::Set(cr, rng.Int(0, 1) ? Darker(stone, 0.3) : Lighter(stone, 0.3), rng.Uniform(0.08f, 0.2f));
    cairo_fill(cr);
  }
  // Bevels: outer and inner edges lit from the top left.
  auto bevel = [&](double x0, double y0, double x1, double y1, double d, bool inner) {
    const Rgb hi = Lighter(stone, 0.55), lo = Darker(stone, 0.55);
    // Top and left faces.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x1 - d, y0 + d);
    cairo_line_to(cr, x0 + d, y0 + d);
    cairo_line_to(cr, x0 + d, y1 - d);
    cairo_line_to(cr, x0, y1);
    cairo_close_path(cr);
    pal::Set(cr, inner ? lo : hi, 0.75);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x0, y1);
    cairo_line_to(cr, x0 + d, y1 - d);
    cairo_line_to(cr, x1 - d, y1 - d);
    cairo_line_to(cr, x1 - d, y0 + d);
    cairo_line_to(cr, x1, y0);
    cairo_close_path(cr);
    pal::Set(cr, inner ? hi : lo, 0.75);
    cairo_fill(cr);
  };
  bevel(0, 0, S, S, 10, false);
  bevel(B - 14, B - 14, S - B + 14, S - B + 14, 12, true);
  // A carved channel running round the border with runes along it.
  cairo_new_path(cr);
  cairo_rectangle(cr, 22, 22, S - 44, S - 44);
  pal::Set(cr, pal::kInk, 0.5);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 23.5, 23.5, S - 44, S - 44);
  pal::Set(cr, Lighter(stone, 0.5), 0.4);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  const Rgb inlay = fire ? pal::kGold : pal::Mix(pal::kSeaGrass, pal::kGold, 0.3);
  auto rune = [&](double x, double y, double ang, int kind) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, ang);
    cairo_new_path(cr);
    switch (kind % 4) {
      case 0:  // flame / sprout
        cairo_move_to(cr, 0, 7);
        cairo_curve_to(cr, -7, 1, -2, -4, 0, -8);
        cairo_curve_to(cr, 2, -4, 7, 1, 0, 7);
        break;
      case 1:  // wave
        cairo_move_to(cr, -8, 2);
        cairo_curve_to(cr, -4, -6, 0, 6, 4, -2);
        cairo_line_to(cr, 8, -2);
        break;
      case 2:  // eye
        cairo_move_to(cr, -8, 0);
        cairo_curve_to(cr, -3, -6, 3, -6, 8, 0);
        cairo_curve_to(cr, 3, 6, -3, 6, -8, 0);
        cairo_move_to(cr, 2, 0);
        cairo_arc(cr, 0, 0, 2, 0, 2 * kPi);
        break;
      default:  // spiral
        for (int k = 0; k < 20; ++k) {
          const double a = k * 0.55, r = 1 + k * 0.38;
          if (k == 0) cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r);
          else cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    pal::Set(cr, pal::kInk, 0.75);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    pal::Set(cr, inlay);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  int k = 0;
  for (double t = 110; t <= S - 110; t += 36, ++k) {
    rune(t, 32, 0, k);
    rune(t, S - 32, 0, k + 2);
    rune(32, t, 0, k + 1);
    rune(S - 32, t, 0, k + 3);
  }
  // Corner medallions with the chapter's sign.
  for (int cy = 0; cy < 2; ++cy)
    for (int cx = 0; cx < 2; ++cx) {
      const double x = cx ? S - 40 : 40, y = cy ? S - 40 : 40;
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 30, 0, 2 * kPi);
      SetRadial(cr, x - 8, y - 8, 34, Lighter(stone, 0.45), Darker(stone, 0.3));
      cairo_fill_preserve(cr);
      Outline(cr, 2.5);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 22, 0, 2 * kPi);
      SetRadial(cr, x - 5, y - 6, 24, pal::kGold, pal::kGoldDeep);
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      if (fire) {
        Fire(cr, x, y + 12, 18, 26, false);
      } else {
        Leaf(cr, x, y + 13, 24, -kPi / 2, pal::kSeaGrass);
        Leaf(cr, x, y + 10, 14, -kPi / 2 - 0.8, pal::kKelp);
        Leaf(cr, x, y + 10, 14, -kPi / 2 + 0.8, pal::kKelp);
      }
    }
  // Moss and small shells in the channels.
  for (int i = 0; i < 10; ++i) {
    const int edge = rng.Int(0, 3);
    const double t = rng.Uniform(90, S - 90);
    const double x = edge == 0 ? t : edge == 1 ? t : edge == 2 ? 12 : S - 12;
    const double y = edge == 0 ? 12 : edge == 1 ? S - 12 : t;
    if (rng.Int(0, 1)) Tuft(cr, rng, x, y + 4, 12, pal::kSeaGrass);
    else Shell(cr, x, y, 5, rng.Uniform(-1, 1), pal::kCoral);
  }
  // The finished picture in the opening, lit as after the solve.
  cairo_save(cr);
  cairo_rectangle(cr, B, B, S - 2 * B, S - 2 * B);
  cairo_clip(cr);
  cairo_translate(cr, B, B);
  TempleScene(cr, fire ? "Puzzle/puzzle1_2.jpg" : "Puzzle/puzzle1_3.jpg", fire, true, int(S - 2 * B));
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, B - 1, B - 1, S - 2 * B + 2, S - 2 * B + 2);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

}  // namespace

FORGE_FAMILY(idols) {
  // Chapter doors and level-1 tips: small stone idols on clear ground; the
  // door's hover test reads their alpha.
  Picture("fire_idol.dds", Pack::Tips, 220, 256, [](cairo_t* cr, int w, int h) {
    SpiritIn(cr, "fire_idol.dds", true, Look::Stone, 2, 2, w - 2, h - 1);
  });
  Picture("earth_idol.dds", Pack::Tips, 120, 256, [](cairo_t* cr, int w, int h) {
    SpiritIn(cr, "earth_idol.dds", false, Look::Stone, 2, 2, w - 2, h - 1);
  });
  // Trophies: the same spirits cast in gold.
  Picture("fire_idol.tga", Pack::Another, 176, 204, [](cairo_t* cr, int w, int h) {
    SpiritIn(cr, "fire_idol.tga", true, Look::Gold, 1, 1, w - 1, h - 1);
  });
  Picture("earth_idol.tga", Pack::Another, 96, 204, [](cairo_t* cr, int w, int h) {
    SpiritIn(cr, "earth_idol.tga", false, Look::Gold, 1, 1, w - 1, h - 1);
  });
  // The summoned statues (decoration kinds 47 and 58), drawn about their
  // centre at (400, 370) over the puzzle: the fire spirit keeps clear of the
  // flames at x 59-123 and 393-457 of the picture, and both stay above its
  // lowest 26 px, which fall below the screen.
  Picture("Flora/fire_idol.dds", Pack::Statics, 512, 512, [](cairo_t* cr, int, int) {
    SpiritIn(cr, "Flora/fire_idol.dds", true, Look::Summoned, 118, 40, 394, 484);
  });
  Picture("Flora/earth_idol.dds", Pack::Statics, 512, 512, [](cairo_t* cr, int, int) {
    SpiritIn(cr, "Flora/earth_idol.dds", false, Look::Summoned, 136, 20, 376, 484);
  });
  // The puzzles: the picture in 16 cells and the frame holding it finished.
  Picture("Puzzle/puzzle1_2.jpg", Pack::Another, 384, 384, [](cairo_t* cr, int, int) {
    TempleScene(cr, "Puzzle/puzzle1_2.jpg", true, false, 384);
  });
  Picture("Puzzle/puzzle1_3.jpg", Pack::Another, 384, 384, [](cairo_t* cr, int, int) {
    TempleScene(cr, "Puzzle/puzzle1_3.jpg", false, false, 384);
  });
  Picture("Puzzle/Ramka1_2.jpg", Pack::Another, 512, 512, [](cairo_t* cr, int, int) {
    PuzzleFrame(cr, "Puzzle/Ramka1_2.jpg", true);
  });
  Picture("Puzzle/Ramka1_3.jpg", Pack::Another, 512, 512, [](cairo_t* cr, int, int) {
    PuzzleFrame(cr, "Puzzle/Ramka1_3.jpg", false);
  });
}

}  // namespace forge
