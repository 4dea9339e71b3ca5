// The sea painter shared by the scenery families (levels, menu, rooms,
// splash): water, light, hazy rock, kelp and corals, the sea floor and the
// finishing pass.
#pragma once

#include "tools/forge/forge.h"
#include "tools/forge/painting.h"
#include "tools/forge/palette.h"

#include <cairo.h>

#include <functional>
#include <string>

namespace forge::sea {

using pal::Rgb;

struct Water {
  Rgb top, mid, deep;
  double midAt = 0.45; // where the middle colour sits, 0..1 of the height
  Rgb At(double y, double h) const {
    double t = paint::Clamp01(y / h);
    if (t < midAt) return pal::Mix(top, mid, paint::Smooth(t / midAt));
    return pal::Mix(mid, deep, paint::Smooth((t - midAt) / (1 - midAt)));
  }
};

struct Layer {
  Rgb colour;
  double rim = 0; // strength of the light on top edges
};

struct FloorLook {
  double horizon = 470; // mean top of the floor
  double dunes = 14;    // height of the dunes
  Rgb sand = pal::kSand;
  double haze = 0.5; // how much water colour is mixed in at the horizon
};

struct LevelLook {
  Water water;
  double sunX;
  int rays;
  double rayAlpha;
  FloorLook floor;
  Rgb rock;       // base tone of the silhouettes
  Rgb plant;      // tone of kelp and corals
  int kelp;       // kelp strands
  int spires;     // rock pinnacles
  bool arch;      // a natural arch in the middle distance
  bool wreck;     // a wreck on the far floor
  int corals;     // coral trees
  int domes;      // coral domes
  int schools;    // distant fish schools
  double caustics;
  Rgb glow = {0, 0, 0}; // volcanic vents or glowing life, when glowAlpha > 0
  double glowAlpha = 0;
};

// The look of level background n (1..10).
LevelLook Look(int n);
// Paints a whole sea scene seeded by `name`; `extra` runs after the floor
// features, before the drifting specks and the finishing pass.
void SeaScene(cairo_t* cr, int w, int h, const LevelLook& look, const std::string& name,
              const std::function<void()>& extra = nullptr);

void PaintWater(cairo_t* cr, const Water& w, int height, double sunX);
void SunRays(cairo_t* cr, Rng& rng, double sunX, int count, double alpha, double reach, int w);
void MarineSnow(cairo_t* cr, Rng& rng, int n, double y0, double y1, int w, double alpha);
void BubbleColumn(cairo_t* cr, Rng& rng, double x, double y0, double y1, double alpha);
void HazyRock(cairo_t* cr, const std::function<void(cairo_t*)>& path, uint32_t seed, Rgb rock, Rgb water,
              double haze, double y0, double y1, double scale = 40);
void Spire(cairo_t* cr, uint32_t seed, double x, double base, double w, double h, double lean, Rgb rock,
           Rgb water, double haze);
void Boulder(cairo_t* cr, uint32_t seed, double x, double base, double rx, double ry, Rgb rock, Rgb water,
             double haze);
void Kelp(cairo_t* cr, Rng& rng, double x, double base, double h, Rgb c, double alpha, double width);
void CoralTree(cairo_t* cr, Rng& rng, double x, double y, double len, double angle, double width,
               int depth, Rgb c, double alpha, double spread = 0.6);
void SeaFan(cairo_t* cr, Rng& rng, double x, double base, double size, Rgb c, double alpha);
double FloorTop(const FloorLook& f, uint32_t seed, double x);
void PaintFloor(cairo_t* cr, const FloorLook& f, const Water& water, uint32_t seed, int w, int h);
// Caustic light below the horizon, grain and a vignette.
void Finish(cairo_t* cr, uint32_t seed, const FloorLook& f, double caustics, double grain, double vignette);

} // namespace forge::sea
