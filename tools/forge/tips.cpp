// Help-window pictures: portraits of the creatures and pickups the tips talk
// about, drawn with the same figures the game world uses.
#include "figure_kit.h"
#include "figures.h"
#include "forge.h"

namespace forge::fig {
namespace {

using namespace kit;
using pal::Hex;

// A rock with a dark crevice on its right side, for the moray's portrait.
void CreviceRock(cairo_t* cr) {
  Poly rock = SmoothClosed({{-70, 62}, {-74, 20}, {-66, -22}, {-48, -50}, {-18, -58}, {8, -46}, {20, -20},
                            {22, 8}, {16, 36}, {24, 62}},
                           8);
  Path(cr, rock);
  FillWith(cr, Vertical(-58, 62, pal::kRockLight, pal::kRock, pal::kRockDark));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Cracks and a little weed.
  cairo_new_path(cr);
  cairo_move_to(cr, -40, -44);
  cairo_line_to(cr, -30, -20);
  cairo_line_to(cr, -38, 6);
  cairo_move_to(cr, -60, 20);
  cairo_line_to(cr, -44, 34);
  pal::Set(cr, pal::kRockDark, 0.8);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  Gloss(cr, {-34, -40}, 22, 8, 0.35);
  cairo_restore(cr);
  Ink(cr, 2.4);
  // The crevice mouth the eel comes out of.
  Poly hole = SmoothClosed({{2, -16}, {14, -21}, {23, -10}, {23, 14}, {12, 21}, {0, 15}, {-5, 0}}, 6);
  Path(cr, hole);
  cairo_pattern_t* g = cairo_pattern_create_radial(8, 0, 2, 10, 0, 22);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.02, 0.04, 0.06);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.16, 0.18);
  FillWith(cr, g);
  Ink(cr, 2.0);
}

void MorayPortrait(cairo_t* cr) {
  CreviceRock(cr);
  // The eel's own hot spot sits at the crevice.
  cairo_save(cr);
  cairo_rectangle(cr, -2, -80, 400, 160);
  cairo_clip(cr);
  cairo_translate(cr, 38, -2);
  cairo_scale(cr, 1.45, 1.45);
  DrawMoray(cr, 0.62, 0.75, 0.1);
  cairo_restore(cr);
  // The crevice's lower lip in front of the body.
  Poly lip = SmoothClosed({{-6, 10}, {10, 14}, {24, 12}, {26, 24}, {12, 30}, {-8, 26}}, 6);
  Path(cr, lip);
  FillWith(cr, Vertical(10, 30, pal::kRockLight, pal::kRock, pal::kRockDark));
  Ink(cr, 2.2);
}

void Tip(const char* path, int w, int h, std::function<void(cairo_t*)> draw, double margin = 2.0, double max_scale = 1.0) {
  forge::Picture(path, forge::Pack::Tips, w, h, [=](cairo_t* cr, int, int) { Portrait(cr, w, h, margin, max_scale, draw); });
}

} // namespace
} // namespace forge::fig

FORGE_FAMILY(tips) {
  using namespace forge::fig;
  Tip("shell_zhem1.dds", 64, 64, [](cairo_t* c) { DrawShell(c, 1.0, 1); });
  Tip("shell_zhem2.dds", 64, 64, [](cairo_t* c) { DrawShell(c, 1.0, 2); });
  Tip("shell_zhem3.dds", 64, 64, [](cairo_t* c) { DrawShell(c, 1.0, 3); });
  Tip("star.dds", 64, 64, [](cairo_t* c) { DrawStar(c); }, 0.0);
  Tip("gems.dds", 64, 64, [](cairo_t* c) { DrawGems(c); }, 0.0);
  Tip("Clock.dds", 64, 64, [](cairo_t* c) { DrawClock(c); }, 0.0);
  Tip("aqualung.dds", 64, 64, [](cairo_t* c) { DrawAqualung(c); }, 0.0);
  Tip("lasta.dds", 64, 64, [](cairo_t* c) { DrawFlippers(c); }, 0.0);
  Tip("Akula.dds", 256, 128, [](cairo_t* c) { DrawShark(c, 0.3, 0.45, 0.0); });
  Tip("Meduza.dds", 64, 128, [](cairo_t* c) { DrawJellyfish(c, 0.2); });
  Tip("GoldFish.dds", 64, 32, [](cairo_t* c) { DrawFish(c, kGoldFish, {0.25, 0.0}); }, 1.5);
  Tip("Murena.dds", 308, 140, MorayPortrait, 3.0, 2.0);
  Tip("Ezh.dds", 96, 96, [](cairo_t* c) { DrawUrchin(c, 1.0, 0.2, 0.0); });
  Tip("Octopus.dds", 112, 60, [](cairo_t* c) { DrawOctopus(c, 0.3, 0.0, 0.0); }, 1.5);
  // Three chests side by side, one to a 64 x 64 cell.
  forge::Picture("Chests.dds", forge::Pack::Tips, 192, 64, [](cairo_t* cr, int, int) {
    const int variants[3] = {0, 5, 10};
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_rectangle(cr, 64 * i, 0, 64, 64);
      cairo_clip(cr);
      cairo_translate(cr, 64 * i, 0);
      forge::kit::Portrait(cr, 64, 64, 1.5, 1.0, [&](cairo_t* c) { DrawChest(c, variants[i]); });
      cairo_restore(cr);
    }
  });
}
