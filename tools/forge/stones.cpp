// Decoration kinds 0-21: rocks, boulders, pillars, arches and reef walls. Each
// fills its rectangle, rests on its bottom edge and is transparent around;
// scripts turn, scale and mirror them freely.
#include "tools/forge/decor_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace forge {
namespace {

using namespace decor;

// What grows on a rock. Decorate reads the counts but not moss, which reaches the shading through
// RockLook.moss instead. A case in DrawStone sets just the fields that differ from these defaults:
// kind 0 sets tufts to 3 and still gets moss 0.4 and two barnacles.
struct Life {
  double moss = 0.4;
  int tufts = 4;
  int corals = 0;
  int barnacles = 2;
  int stars = 0;
  int shells = 0;
  int anemones = 0;
};

const Rgb kCoralColours[] = {pal::kCoral, pal::kPurple, pal::kGold, pal::kCoralDeep,
                             pal::Mix(pal::kCoral, pal::kGold, 0.5), pal::Mix(pal::kPurple, pal::kCoral, 0.4)};

// The bounds are inclusive and must match the six entries of kCoralColours: a colour added there
// is not picked until the 5 is raised.
Rgb CoralColour(Rng& rng) { return kCoralColours[rng.Int(0, 5)]; }

// Tentacled anemone sitting on a surface point.
void SmallAnemone(cairo_t* cr, Rng& rng, double x, double y, double r, Rgb c) {
  const int n = rng.Int(7, 11);
  for (int i = 0; i < n; ++i) {
    // The tentacles fan out around straight up, which is -pi/2 because y grows downwards. With n =
    // 7 the offsets run from -3/7 * 2.2 = -0.94 radians at i = 0, through 0 at i = 3, to +0.94 at
    // i = 6.
    const double a = -kPi / 2 + (i - (n - 1) / 2.0) / n * 2.2;
    Poly sp = Spine(rng, x + (i - n / 2.0) * r * 0.12, y - r * 0.3, r * rng.Uniform(0.9f, 1.3f), a, 1.2, 6);
    const double bw = r * 0.22;
    Ribbon(cr, sp, [bw](double t) { return bw * (1 - 0.7 * t); }, Lighter(c, 0.45), c, 1.1);
  }
  cairo_new_path(cr);
  // The scale is undone before painting. Cairo keeps the path across the restore, so the ellipse
  // stays while the outline pen is not squashed with it.
  cairo_save(cr);
  cairo_translate(cr, x, y - r * 0.15);
  cairo_scale(cr, r * 0.55, r * 0.35);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetLinear(cr, x, y - r * 0.5, x, y + r * 0.2, Lighter(c, 0.2), Darker(c, 0.35));
  cairo_fill_preserve(cr);
  Outline(cr, 1.3);
  cairo_new_path(cr);
}

// Decorates a finished rock: life on its upper faces, a few things on its face.
void Decorate(cairo_t* cr, Rng& rng, const std::vector<Shape>& shapes, const Life& life, double scale) {
  // Points on top faces of every shape that no later shape covers.
  std::vector<Pt> tops;
  // The shapes must be in paint order, back to front, with the outer contour at index 0. Later
  // contours, such as the window of kind 8, give no points, so nothing is planted on their edges.
  for (size_t i = 0; i < shapes.size(); ++i) {
    for (const Pt& p : TopPoints(shapes[i][0], 0.45, 6 * scale)) {
      bool covered = false;
      for (size_t j = i + 1; j < shapes.size() && !covered; ++j) {
        // cairo_in_fill tests the current path, so it is cleared before each test; otherwise
        // shapes tested earlier would still count as cover.
        cairo_new_path(cr);
        ShapePath(cr, shapes[j]);
        // The test looks 3 units above the point, where the growth would stand, so a spot right at
        // the foot of a nearer rock counts as covered too.
        covered = cairo_in_fill(cr, p.x, p.y - 3);
      }
      if (!covered) tops.push_back(p);
    }
  }
  // Drops the path left by the last test, which would otherwise run into the first decoration, and
  // sets the winding rule for the fills that follow.
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Without points pick would ask for an index up to -1. An empty shape list also leaves here,
  // before shapes.back() is reached below; sea stars are skipped as well.
  if (tops.empty()) return;
  // Points are not used up, so two decorations may land on the same spot. The groups below are
  // painted in order, later ones over earlier ones.
  auto pick = [&]() { return tops[rng.Int(0, int(tops.size()) - 1)]; };
  for (int i = 0; i < life.anemones; ++i) {
    Pt p = pick();
    // Adding 3 to y sinks the foot slightly into the rock, so no gap shows under it.
    SmallAnemone(cr, rng, p.x, p.y + 3, 9 * scale * rng.Uniform(0.8f, 1.2f), rng.Int(0, 1) ? pal::kCoral : pal::kPurple);
  }
  for (int i = 0; i < life.corals; ++i) {
    Pt p = pick();
    // Every third coral is a sprig, the rest are lumps: 5 corals give one sprig (i = 2) and 4
    // lumps, while 2 corals give no sprig.
    if (i % 3 == 2)
      CoralSprig(cr, rng, p.x, p.y + 3, 20 * scale * rng.Uniform(0.8f, 1.3f), CoralColour(rng));
    else
      CoralLump(cr, rng, p.x, p.y + 1, 6 * scale * rng.Uniform(0.7f, 1.4f), CoralColour(rng));
  }
  for (int i = 0; i < life.tufts; ++i) {
    Pt p = pick();
    // Three draws out of four are non-zero and give sea grass; the zero gives kelp.
    Rgb c = rng.Int(0, 3) ? pal::kSeaGrass : pal::kKelp;
    Tuft(cr, rng, p.x, p.y + 3, 14 * scale * rng.Uniform(0.7f, 1.3f), c);
  }
  for (int i = 0; i < life.barnacles; ++i) {
    Pt p = pick();
    Barnacle(cr, p.x, p.y + 2, 3.5 * scale);
  }
  for (int i = 0; i < life.shells; ++i) {
    Pt p = pick();
    Shell(cr, p.x, p.y - 2 * scale, 5 * scale, rng.Uniform(-0.5f, 0.5f),
          rng.Int(0, 1) ? pal::kSandLight : pal::kCoral);
  }
  // Sea stars cling to the faces, below the top.
  double x0, y0, x1, y1;
  // Stars go on the last shape, the frontmost one, so nothing in the list hides them. For an Arch
  // that is the boulder at the right foot, not the arch itself.
  Bounds(shapes.back()[0], &x0, &y0, &x1, &y1);
  for (int i = 0; i < life.stars; ++i) {
    // Keeps the centre away from the edges of the bounding box: in a box from 0 to 100 both ways,
    // x falls in 30 to 70 and y in 40 to 75.
    const double sx = rng.Uniform(x0 + (x1 - x0) * 0.3f, x1 - (x1 - x0) * 0.3f);
    const double sy = rng.Uniform(y0 + (y1 - y0) * 0.4f, y1 - (y1 - y0) * 0.25f);
    SeaStar(cr, rng, sx, sy, 10 * scale, rng.Uniform(0, 6.28f), i % 2 ? pal::kGold : pal::kCoral);
  }
}

// One boulder of a cluster. Boulders stretches the finished group to the rectangle, so it is the
// positions and sizes relative to the other blobs that count, and a blob may reach past 0 or 1.
struct BlobShape {
  double cx, cy, rx, ry;  // in 0..1 of the rectangle before fitting
  double rough;
};

// A cluster of boulders, back to front, fitted into (m, top)-(w - m, h - m).
void Boulders(cairo_t* cr, Rng& rng, int w, int h, const std::vector<BlobShape>& blobs, int variant,
              const Life& life, double topRoom) {
  // The order of the blobs is the paint order and is kept throughout: it decides the overlaps, the
  // haze below and which top points Decorate treats as covered.
  std::vector<Shape> shapes;
  for (const BlobShape& b : blobs)
    shapes.push_back({Blob(rng, b.cx * w, b.cy * h, b.rx * w, b.ry * h, 22, b.rough, (b.cy + b.ry * 0.7) * h)});
  // Fit the union into the rectangle.
  double a0 = 1e18, b0 = 1e18, a1 = -1e18, b1 = -1e18;
  for (const Shape& s : shapes) {
    double x0, y0, x1, y1;
    Bounds(s[0], &x0, &y0, &x1, &y1);
    a0 = std::min(a0, x0); b0 = std::min(b0, y0); a1 = std::max(a1, x1); b1 = std::max(b1, y1);
  }
  // topRoom is a share of the height left free above the rocks for growth. With h = 93 and topRoom
  // = 0.1, top is 3 + 9.3 = 12.3 and the pile fills y from 12.3 to 90.
  const double m = 3, top = m + topRoom * h;
  // Width and height are scaled separately, so the group fills the rectangle both ways and round
  // blobs may become ovals. One mapping serves the whole group, which keeps the overlaps.
  const double sx = (w - 2 * m) / (a1 - a0), sy = (h - m - top) / (b1 - b0);
  for (Shape& s : shapes)
    for (Poly& p : s)
      for (Pt& q : p) q = {m + (q.x - a0) * sx, top + (q.y - b0) * sy};
  // Decorations grow with the shorter side, from 0.6 up to the 2.2 applied at the Decorate call:
  // 175 by 93 gives 0.775, while 361 by 459 gives 3.0 and is cut to 2.2.
  const double scale = std::max(0.6, std::min(w, h) / 120.0);
  for (size_t i = 0; i < shapes.size(); ++i) {
    RockLook look = RockColours(rng, variant);
    // Rocks further back sit deeper in the water.
    const double back = shapes.size() > 1 ? 0.22 * (1.0 - double(i) / (shapes.size() - 1)) : 0.0;
    // The haze falls evenly from 0.22 on the first rock to 0 on the last; with five rocks it is
    // 0.22, 0.165, 0.11, 0.055 and 0. A single rock gets 0, which also avoids dividing by zero.
    look.light = Watery(look.light, back);
    look.mid = Watery(look.mid, back);
    look.dark = Watery(look.dark, back);
    look.moss = life.moss;
    ShadeRock(cr, shapes[i], look, rng);
  }
  Decorate(cr, rng, shapes, life, std::min(scale, 2.2));
}

// One tall formation from a spine.
void Pillar(cairo_t* cr, Rng& rng, int w, int h, double cx, double top, double bottom,
            std::function<double(double)> halfw, double jag, double lean, int variant, const Life& life,
            std::vector<Shape>* all) {
  // cx, lean and the result of halfw are shares of the width, top and bottom shares of the height;
  // jag is passed on unscaled.
  Shape s{Column(rng, cx * w, top * h, bottom * h, [&](double t) { return halfw(t) * w; }, jag, lean * w)};
  RockLook look = RockColours(rng, variant);
  look.moss = life.moss;
  look.strata = 0.9;
  ShadeRock(cr, s, look, rng);
  // Pillar does not decorate. It appends to the caller's list in paint order, so that the caller
  // can add more pieces and call Decorate once, when the overlaps are known.
  all->push_back(s);
}

// Ledges: small shelves sticking out of a pillar's sides.
Poly Ledge(Rng& rng, double x, double y, double len, double thick, bool right) {
  Poly p;
  // d mirrors the shelf. The outline begins and ends 0.2 of its length behind x, inside the
  // pillar, so the root of the shelf overlaps the rock instead of just touching it.
  const double d = right ? 1 : -1;
  p.push_back({x - d * len * 0.2, y - thick * 0.5});
  p.push_back({x + d * len * 0.5, y - thick * (0.7 + rng.Uniform(0, 0.3f))});
  p.push_back({x + d * len, y - thick * 0.2});
  p.push_back({x + d * len * 0.8, y + thick * 0.5});
  p.push_back({x + d * len * 0.3, y + thick * 0.8});
  p.push_back({x - d * len * 0.2, y + thick * 0.6});
  return p;
}

// An arch: two legs joined over an opening that reaches the floor.
Poly ArchOutline(Rng& rng, double w, double h, double legL, double legR, double span, double inner) {
  // One closed polygon: over the outside from left to right, back along the opening from right to
  // left, then shut across the left foot. The opening is therefore a bay in the outline, not a
  // second contour.
  Poly p;
  const double m = 4;
  const double ox0 = m, ox1 = w - m, oy0 = m, oy1 = h - m;
  // The legs are shares of the width inside the margins. With w = 512, legL = 0.3 and legR = 0.28,
  // the opening runs from 4 + 151.2 = 155.2 to 508 - 141.1 = 366.9.
  const double ix0 = ox0 + legL * (w - 2 * m), ix1 = ox1 - legR * (w - 2 * m);
  // inner is the height of the opening as a share of the arch: 0.52 puts its top 48% of the way
  // down from the crown.
  const double iyTop = oy0 + (oy1 - oy0) * (1 - inner);
  const int n = 16;
  // Outer contour: left foot, over the crown, right foot.
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double a = kPi * (1 - t);
    const double x = (ox0 + ox1) / 2 + std::cos(a) * (ox1 - ox0) / 2;
    // The extra factor is 1 at the crown, so the full height is reached there, and drops to about
    // 0.90 at 45 degrees, which lowers the shoulders.
    double y = oy1 - std::sin(a) * (oy1 - oy0) * (0.85 + 0.15 * std::pow(std::sin(a), 3));
    // The jitter may raise a point but not push it below the floor; the two end points are set
    // exactly on the floor, so the feet stand flat.
    y = std::min(oy1, y + rng.Uniform(-1, 1) * h * 0.02);
    p.push_back({x + rng.Uniform(-1, 1) * w * 0.008, i == 0 || i == n ? oy1 : y});
  }
  // Inner contour back from the right foot.
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    // The angle runs the opposite way to the outer contour. Going left to right again would make
    // the outline cross itself.
    const double a = kPi * t;
    const double x = (ix0 + ix1) / 2 + std::cos(a) * (ix1 - ix0) / 2 * (span);
    const double y = oy1 - std::sin(a) * (oy1 - iyTop);
    p.push_back({x + rng.Uniform(-1, 1) * w * 0.01, i == 0 || i == n ? oy1 : y + rng.Uniform(-1, 1) * h * 0.015});
  }
  return p;
}

// Draws and decorates a whole arch. The outline is made for the height without topRoom and then
// moved down by it, so the feet still end 4 units above the bottom edge, the level on which the
// foot boulders are set.
void Arch(cairo_t* cr, Rng& rng, int w, int h, double legL, double legR, double inner, int variant,
          const Life& life, double topRoom) {
  const double off = topRoom * h;
  Poly o = ArchOutline(rng, w, h - off, legL, legR, 1.0, inner);
  for (Pt& q : o) q.y += off;
  Shape s{o};
  RockLook look = RockColours(rng, variant);
  look.moss = life.moss;
  ShadeRock(cr, s, look, rng);
  // Boulders at the feet hide the joints.
  std::vector<Shape> shapes{s};
  for (int side = 0; side < 2; ++side) {
    // The boulder centre lies within the leg: with legL = 0.3 it is at 0.15 of the width, while
    // the leg covers roughly the first 0.3.
    const double fx = side == 0 ? w * (0.06 + legL * 0.3) : w * (0.94 - legR * 0.3);
    const double r = std::min(w * 0.09, h * 0.13);
    Shape b{Blob(rng, fx, h - 4 - r * 0.6, r, r * 0.62, 18, 0.2, h - 4)};
    RockLook lk = RockColours(rng, variant + 1);
    lk.moss = life.moss * 0.6;
    ShadeRock(cr, b, lk, rng);
    shapes.push_back(b);
  }
  // The arch comes first in the list, so its points behind the foot boulders are dropped.
  Decorate(cr, rng, shapes, life, std::max(1.0, std::min(w, h) / 140.0));
}

// Paints one kind, 0 to 21; another number paints nothing. Boulders and Arch decorate by
// themselves, so life must be complete before they are called. Cases built from Pillar or a bare
// Shape call Decorate themselves, after the last piece is painted.
void DrawStone(cairo_t* cr, int w, int h, int kind, const std::string& path) {
  // Created on each call, so drawing the same path again starts from the same sequence. Draws are
  // shared by rocks and decorations: one more or one less shifts what comes after it in that
  // picture.
  Rng rng(path);
  Life life;
  switch (kind) {
    case 0:  // low boulder pair
      life.tufts = 3;
      Boulders(cr, rng, w, h, {{0.38, 0.55, 0.36, 0.42, 0.18}, {0.7, 0.65, 0.28, 0.32, 0.2}}, 0, life, 0.1);
      break;
    case 1:  // wide warm cluster
      life.tufts = 5; life.corals = 4; life.barnacles = 3;
      Boulders(cr, rng, w, h,
               {{0.3, 0.45, 0.25, 0.35, 0.2}, {0.68, 0.42, 0.28, 0.38, 0.2}, {0.18, 0.7, 0.2, 0.26, 0.18},
                {0.52, 0.7, 0.3, 0.3, 0.16}, {0.85, 0.72, 0.15, 0.22, 0.2}},
               1, life, 0.08);
      break;
    case 2:  // coral-crusted rock
      life.moss = 0.2; life.corals = 14; life.tufts = 2; life.anemones = 2;
      Boulders(cr, rng, w, h, {{0.5, 0.55, 0.46, 0.42, 0.22}, {0.8, 0.72, 0.18, 0.22, 0.2}}, 3, life, 0.14);
      break;
    case 3:  // flat slabs
      life.tufts = 3; life.shells = 2;
      Boulders(cr, rng, w, h, {{0.45, 0.45, 0.42, 0.2, 0.12}, {0.5, 0.75, 0.48, 0.2, 0.1}}, 2, life, 0.1);
      break;
    case 4:  // tall pile
      life.tufts = 5; life.corals = 5; life.stars = 1;
      Boulders(cr, rng, w, h,
               {{0.5, 0.22, 0.2, 0.18, 0.2}, {0.32, 0.45, 0.24, 0.22, 0.2}, {0.68, 0.48, 0.24, 0.22, 0.2},
                {0.22, 0.75, 0.22, 0.22, 0.2}, {0.55, 0.76, 0.3, 0.24, 0.18}, {0.85, 0.8, 0.16, 0.18, 0.2}},
               0, life, 0.06);
      break;
    case 5:  // round boulder with a sea star
      life.tufts = 3; life.stars = 1; life.barnacles = 3;
      Boulders(cr, rng, w, h, {{0.5, 0.5, 0.48, 0.46, 0.14}}, 1, life, 0.08);
      break;
    case 6:  // long reef ledge
      life.moss = 0.6; life.tufts = 9; life.corals = 10; life.anemones = 3; life.barnacles = 3;
      Boulders(cr, rng, w, h,
               {{0.12, 0.6, 0.12, 0.32, 0.2}, {0.3, 0.5, 0.16, 0.4, 0.2}, {0.5, 0.58, 0.16, 0.34, 0.2},
                {0.7, 0.5, 0.16, 0.4, 0.2}, {0.88, 0.62, 0.12, 0.3, 0.2}, {0.4, 0.8, 0.3, 0.18, 0.15},
                {0.75, 0.82, 0.25, 0.16, 0.15}},
               2, life, 0.1);
      break;
    case 7: {  // tall stack
      life.tufts = 6; life.corals = 6;
      Boulders(cr, rng, w, h,
               {{0.5, 0.12, 0.22, 0.12, 0.2}, {0.45, 0.3, 0.3, 0.14, 0.2}, {0.56, 0.5, 0.32, 0.15, 0.2},
                {0.42, 0.7, 0.34, 0.15, 0.2}, {0.55, 0.88, 0.42, 0.12, 0.15}},
               0, life, 0.05);
      break;
    }
    case 8: {  // big cliff with a window
      Poly outer = Blob(rng, w * 0.5, h * 0.53, w * 0.47, h * 0.46, 26, 0.16, h * 0.97);
      Poly hole = Blob(rng, w * 0.42, h * 0.4, w * 0.12, h * 0.09, 16, 0.22);
      // The window belongs to the same Shape as the cliff, so FitShape moves and scales both
      // together. The box starts at y = 18 to leave room for growth on top.
      Shape s{outer, hole};
      FitShape(&s, 3, 18, w - 3, h - 3);
      RockLook look = RockColours(rng, 2);
      look.moss = 0.5;
      ShadeRock(cr, s, look, rng);
      life.tufts = 8; life.corals = 8; life.anemones = 2; life.stars = 1; life.barnacles = 4;
      Decorate(cr, rng, {s}, life, 2.2);
      break;
    }
    case 9:  // wide arch
      life.moss = 0.5; life.tufts = 6; life.corals = 5;
      Arch(cr, rng, w, h, 0.3, 0.28, 0.52, 0, life, 0.08);
      break;
    case 10: {  // tall narrow column
      std::vector<Shape> all;
      life.tufts = 4; life.corals = 3;
      Pillar(cr, rng, w, h, 0.5, 0.06, 0.985, [](double t) { return 0.3 + 0.16 * t + 0.03 * std::sin(t * 9); }, 6, 0.05, 3, life, &all);
      Decorate(cr, rng, all, life, 1.6);
      break;
    }
    case 11: {  // narrow spire
      std::vector<Shape> all;
      life.tufts = 2; life.corals = 2; life.moss = 0.3;
      // The half-width grows from 0.12 of the width at t = 0 to 0.47 at t = 1, so the foot nearly
      // fills the rectangle around its centre at 0.5.
      Pillar(cr, rng, w, h, 0.5, 0.04, 0.985, [](double t) { return 0.12 + 0.35 * std::pow(t, 0.8); }, 3, 0.08, 0, life, &all);
      Decorate(cr, rng, all, life, 1.0);
      break;
    }
    case 12: {  // tall spire, coral-crusted
      std::vector<Shape> all;
      life.tufts = 5; life.corals = 9; life.anemones = 2; life.moss = 0.3;
      Pillar(cr, rng, w, h, 0.5, 0.04, 0.99, [](double t) { return 0.14 + 0.32 * std::pow(t, 0.7) + 0.02 * std::sin(t * 14); }, 5, -0.06, 3, life, &all);
      Decorate(cr, rng, all, life, 1.6);
      break;
    }
    case 13:  // boulder group
      life.tufts = 5; life.corals = 3; life.shells = 2;
      Boulders(cr, rng, w, h,
               {{0.3, 0.5, 0.26, 0.36, 0.2}, {0.64, 0.4, 0.26, 0.4, 0.2}, {0.5, 0.74, 0.3, 0.24, 0.15},
                {0.86, 0.74, 0.14, 0.2, 0.2}},
               1, life, 0.08);
      break;
    case 14: {  // mound with a cave
      Poly outer = Blob(rng, w * 0.5, h * 0.55, w * 0.48, h * 0.44, 26, 0.14, h * 0.96);
      Shape s{outer};
      FitShape(&s, 3, 16, w - 3, h - 3);
      RockLook look = RockColours(rng, 1);
      look.moss = 0.6;
      ShadeRock(cr, s, look, rng);
      // The cave mouth: dark, with a lit lip.
      Poly cave = Blob(rng, w * 0.5, h * 0.8, w * 0.17, h * 0.16, 16, 0.12, h * 0.96);
      // The cave is painted over the finished rock, not cut out of it, so it must come after
      // ShadeRock. It is not part of s, and Decorate does not know about it.
      cairo_new_path(cr);
      SmoothClosed(cr, cave);
      SetRadial(cr, w * 0.5, h * 0.84, w * 0.2, pal::kWaterAbyss, pal::kRockDark);
      cairo_fill_preserve(cr);
      Outline(cr, 2.5);
      cairo_new_path(cr);
      life.tufts = 8; life.corals = 7; life.anemones = 2; life.stars = 1; life.barnacles = 3;
      Decorate(cr, rng, {s}, life, 2.0);
      break;
    }
    case 15: {  // tall pillar
      std::vector<Shape> all;
      life.tufts = 4; life.corals = 4;
      // The sine is near 0 at both ends and near 1 halfway, which gives a waist: at t = 0.5 the
      // half-width is about 0.31 instead of 0.37.
      Pillar(cr, rng, w, h, 0.5, 0.05, 0.985, [](double t) { return 0.28 + 0.18 * t - 0.06 * std::sin(t * 3.1); }, 6, 0.06, 0, life, &all);
      Decorate(cr, rng, all, life, 1.5);
      break;
    }
    case 16: {  // reef wall crusted with coral
      life.moss = 0.4; life.tufts = 8; life.corals = 20; life.anemones = 4; life.stars = 2; life.barnacles = 4;
      Boulders(cr, rng, w, h,
               {{0.22, 0.35, 0.2, 0.3, 0.2}, {0.52, 0.28, 0.24, 0.26, 0.2}, {0.8, 0.4, 0.18, 0.32, 0.2},
                {0.3, 0.66, 0.3, 0.3, 0.18}, {0.7, 0.68, 0.3, 0.3, 0.18}, {0.5, 0.86, 0.46, 0.14, 0.12}},
               3, life, 0.06);
      break;
    }
    case 17: {  // flat rock with sponges
      life.tufts = 4; life.corals = 6; life.barnacles = 2;
      // The large topRoom keeps almost a third of the height free above this low rock.
      Boulders(cr, rng, w, h, {{0.5, 0.6, 0.48, 0.3, 0.14}, {0.25, 0.5, 0.2, 0.25, 0.18}}, 2, life, 0.3);
      break;
    }
    case 18: {  // tall pillar with ledges
      std::vector<Shape> all;
      life.tufts = 6; life.corals = 4;
      Pillar(cr, rng, w, h, 0.5, 0.05, 0.985, [](double t) { return 0.22 + 0.14 * t + 0.03 * std::sin(t * 11); }, 5, -0.05, 1, life, &all);
      for (int i = 0; i < 3; ++i) {
        // The shelves alternate right, left, right at 0.3, 0.52 and 0.74 of the height. Their tips
        // reach 0.96 or 0.04 of the width, just inside the rectangle.
        const bool right = i % 2 == 0;
        const double y = h * (0.3 + 0.22 * i);
        Shape l{Ledge(rng, w * (right ? 0.66 : 0.34), y, w * 0.3, h * 0.05, right)};
        RockLook lk = RockColours(rng, 1);
        lk.moss = 0.7;
        ShadeRock(cr, l, lk, rng);
        all.push_back(l);
      }
      Decorate(cr, rng, all, life, 1.5);
      break;
    }
    case 19: {  // two stalagmites
      std::vector<Shape> all;
      life.tufts = 5; life.corals = 5; life.moss = 0.3;
      // The shorter stalagmite is painted first and stands behind the taller one; the base comes
      // last and covers both feet.
      Pillar(cr, rng, w, h, 0.66, 0.28, 0.985, [](double t) { return 0.1 + 0.22 * std::pow(t, 0.8); }, 3, 0.05, 2, life, &all);
      Pillar(cr, rng, w, h, 0.36, 0.03, 0.985, [](double t) { return 0.1 + 0.25 * std::pow(t, 0.75); }, 4, -0.04, 0, life, &all);
      Shape base{Blob(rng, w * 0.5, h * 0.93, w * 0.47, h * 0.07, 18, 0.15, h - 3)};
      RockLook lk = RockColours(rng, 0);
      lk.moss = 0.3;
      ShadeRock(cr, base, lk, rng);
      all.push_back(base);
      Decorate(cr, rng, all, life, 1.4);
      break;
    }
    case 20:  // small stone with shells
      life.tufts = 2; life.shells = 3; life.barnacles = 2;
      Boulders(cr, rng, w, h, {{0.45, 0.55, 0.4, 0.4, 0.16}, {0.78, 0.7, 0.2, 0.22, 0.2}}, 3, life, 0.1);
      break;
    case 21:  // big arch with coral
      life.moss = 0.4; life.tufts = 8; life.corals = 12; life.anemones = 3; life.stars = 1;
      Arch(cr, rng, w, h, 0.3, 0.24, 0.55, 3, life, 0.06);
      break;
  }
}

}  // namespace

FORGE_FAMILY(stones) {
  // Width and height by kind, in the order of the cases in DrawStone. File names count from 1, so
  // kind 0 is Stones/1.dds. A new kind needs an entry here, a case there and a higher loop limit.
  static const int kSizes[22][2] = {{175, 93},  {283, 161}, {233, 139}, {173, 91},  {258, 269}, {148, 151},
                                    {485, 170}, {361, 459}, {465, 512}, {512, 256}, {191, 429}, {128, 256},
                                    {256, 512}, {275, 194}, {405, 435}, {164, 442}, {443, 353}, {315, 161},
                                    {191, 391}, {253, 359}, {162, 140}, {498, 393}};
  for (int k = 0; k < 22; ++k) {
    const std::string path = "Stones/" + std::to_string(k + 1) + ".dds";
    // k and path are captured by value, so the callback does not depend on loop variables that are
    // gone after this pass.
    Picture(path, Pack::Statics, kSizes[k][0], kSizes[k][1],
            [k, path](cairo_t* cr, int w, int h) {
              // Corals and tufts may grow past the rock: fit the whole drawing.
              FitDraw(cr, w, h, [&](cairo_t* rc) { DrawStone(rc, w, h, k, path); }, 2, 1, 1.2);
              // The grain has its own seed, so changing how many draws DrawStone makes leaves the
              // grain's sequence as it was.
              Rng grain(path + "#grain");
              Grain(cr, grain, 0.10, 4.0);
            });
  }
}

}  // namespace forge
