/*
 * Paints textures and ornaments with cairo: repeatable noise, gradients, brass, pearls, shells,
 * lettering and rock. The noise keeps no state, so a value depends only on seed and position; it
 * runs from a lattice hash through interpolation and summed octaves to RockColour, whose function
 * TexturedShape calls for each pixel. The ornaments draw straight onto the caller's context and
 * restore its settings, but cairo_save does not cover the current path. EachPixel and
 * TexturedShape work on pixels and need an image surface as the target.
 */
#include "tools/forge/painting.h"

#include "tools/forge/text.h"

#include <algorithm>
#include <cmath>

namespace forge::paint {
namespace {

// Unsigned arithmetic makes the overflow well defined and lets negative coordinates through. The
// shifts carry high bits down into the low ones, which Lattice takes its value from.
uint32_t Hash(uint32_t seed, int32_t x, int32_t y) {
  uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// The low 24 bits divided by their largest value give a number from 0 to 1, both ends included.
double Lattice(uint32_t seed, int32_t x, int32_t y) { return (Hash(seed, x, y) & 0xFFFFFF) / 16777215.0; }

double Interp(uint32_t seed, double x, double y, int period) {
  // floor rather than a cast keeps cells even below zero: x = -0.25 gives cell -1 and offset 0.75.
  double fx = std::floor(x), fy = std::floor(y);
  int32_t ix = int32_t(fx), iy = int32_t(fy);
  double tx = x - fx, ty = y - fy;
  // Smoothstep weights, level at 0 and 1, so no creases show along cell borders. An offset of 0.25
  // becomes 0.0625 * 2.5, about 0.156.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // % keeps the sign of its left side, so with period 4 the cell -1 gives -1 and is moved to 3. A
  // period of 0 turns wrapping off.
  auto wrap = [period](int32_t v) {
    if (period <= 0) return v;
    int32_t m = v % period;
    return m < 0 ? m + period : m;
  };
  // The right neighbour is wrapped on its own: with period 4, cell 3 blends towards cell 0. Only x
  // repeats; y is used as it is.
  int32_t x0 = wrap(ix), x1 = wrap(ix + 1);
  double a = Lattice(seed, x0, iy), b = Lattice(seed, x1, iy);
  double c = Lattice(seed, x0, iy + 1), d = Lattice(seed, x1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

} // namespace

// The 32-bit FNV-1a hash: each byte is mixed in before the multiply, so the order of characters
// counts. A fixed name therefore gives a fixed seed.
uint32_t Seed(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

double Noise(uint32_t seed, double x, double y) { return Interp(seed, x, y, 0); }

double PeriodicNoise(uint32_t seed, double x, double y, int period) {
  return Interp(seed, x, y, period);
}

// Each octave has twice the detail and half the weight of the one before. Dividing by the summed
// weights, 0.9375 for four octaves, keeps the result within 0 to 1. `octaves` must be at least 1,
// or that sum is zero.
double Fbm(uint32_t seed, double x, double y, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // A seed of its own for each octave keeps the layers from repeating one pattern at different
    // scales.
    sum += amp * Noise(seed + uint32_t(o) * 7919u, x, y);
    norm += amp;
    x *= 2;
    y *= 2;
    amp *= 0.5;
  }
  return sum / norm;
}

double PeriodicFbm(uint32_t seed, double x, double y, int period, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * PeriodicNoise(seed + uint32_t(o) * 7919u, x, y, period);
    norm += amp;
    x *= 2;
    y *= 2;
    // x has doubled, so the period must too. With period 4 the second octave repeats after 8 of
    // its own units, which is 4 of the caller's, and all octaves tile together.
    period *= 2;
    amp *= 0.5;
  }
  return sum / norm;
}

// Hands `f` plain colours and converts back afterwards, since cairo stores them multiplied by
// alpha. The callback changes its arguments in place. The 32-bit reads expect an ARGB image.
void EachPixel(cairo_t* cr, const PixelFn& f) {
  cairo_surface_t* s = cairo_get_target(cr);
  // Pending drawing must reach the pixels before they are touched directly, and the mark_dirty at
  // the end tells cairo that they changed.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t v = row[x];
      double a = (v >> 24) / 255.0;
      double r = 0, g = 0, b = 0;
      // A fully transparent pixel has no colour to recover; it is passed on as black instead of
      // dividing by zero.
      if (a > 0) {
        r = ((v >> 16) & 0xFF) / 255.0 / a;
        g = ((v >> 8) & 0xFF) / 255.0 / a;
        b = (v & 0xFF) / 255.0 / a;
      }
      f(x, y, r, g, b, a);
      // Alpha is clamped before `q` copies it, because it scales the colour channels as well. Full
      // red at alpha 0.5 is stored as 128 in both.
      a = Clamp01(a);
      auto q = [a](double c) { return uint32_t(std::lround(Clamp01(c) * a * 255)); };
      row[x] = (uint32_t(std::lround(a * 255)) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
    }
  }
  cairo_surface_mark_dirty(s);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corners overlap. A 100 by 20 box asked for
  // 30 gets 10 and becomes a pill.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path the first arc would be joined by a line to wherever the path last
  // ended. The straight sides come from cairo linking one arc to the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// The stops are spaced evenly: four land at 0, 1/3, 2/3 and 1, and a single one at 0. The caller
// owns the returned pattern and must destroy it.
cairo_pattern_t* VerticalStops(double y0, double y1, std::initializer_list<Rgb> stops, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  int n = int(stops.size()), i = 0;
  for (const Rgb& c : stops) {
    cairo_pattern_add_color_stop_rgba(p, n > 1 ? double(i) / (n - 1) : 0, c.r, c.g, c.b, alpha);
    ++i;
  }
  return p;
}

// The light falls to 45 percent at 0.4 of the radius and to nothing at the edge, so the filled
// disc shows no border.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_save(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Strokes the caller's current path three times, from widest to narrowest, and leaves it in place.
// y0 and y1 set where the brass gradient begins and ends.
void BrassStroke(cairo_t* cr, double width, double y0, double y1) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Ink under the brass makes the outline.
  pal::Set(cr, pal::kInk);
  // Twice the outline is added because a stroke spreads to both sides; kOutline stays visible on
  // each edge.
  cairo_set_line_width(cr, width + 2 * pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = VerticalStops(y0, y1, {Lighter(pal::kGold, 0.55), pal::kGold, pal::kGoldDeep,
                                              Darker(pal::kGoldDeep, 0.35)});
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  cairo_pattern_destroy(p);
  // A thin bright line along the middle of the rim reads as polish.
  pal::Set(cr, pal::kLight, 0.35);
  cairo_set_line_width(cr, std::max(1.0, width * 0.18));
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
}

void Rivet(cairo_t* cr, double x, double y, double r) {
  cairo_save(cr);
  cairo_arc(cr, x, y, r + 1, 0, kTau);
  pal::Set(cr, pal::kInk);
  cairo_fill(cr);
  // The gradient's inner point sits up and to the left of the centre, which makes the flat disc
  // look domed and lit from there.
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, 0, x, y, r);
  Rgb hi = Lighter(pal::kGold, 0.7);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, pal::kGold.r, pal::kGold.g, pal::kGold.b);
  cairo_pattern_add_color_stop_rgb(p, 1, pal::kGoldDeep.r, pal::kGoldDeep.g, pal::kGoldDeep.b);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Uses up the current path as the outline of the plate. The drawing goes from back to front: face,
// sheen, bevel, rim.
void Plate(cairo_t* cr, const PlateLook& look) {
  double x0, y0, x1, y1;
  // Taken first, while the path is untouched; the gradients and the rim all measure from these
  // bounds.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  // Face.
  cairo_pattern_t* face = VerticalStops(y0, y1, {look.faceTop, pal::Mix(look.faceTop, look.faceBottom, 0.6),
                                                 look.faceBottom}, look.faceAlpha);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  // Soft sheen on the upper part of the glass.
  cairo_save(cr);
  // The clip holds both the sheen, which is painted everywhere, and the bevel inside the outline.
  // The path is preserved for the strokes that follow.
  cairo_clip_preserve(cr);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y0, 0, y0 + (y1 - y0) * 0.55);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
  cairo_set_source(cr, sheen);
  cairo_paint(cr);
  cairo_pattern_destroy(sheen);
  // An inner bevel line in the rim's light colour.
  pal::Set(cr, pal::kPanelEdge, 0.55);
  // The clip hides the outer half of this stroke, leaving rim + 2 units inside the edge. The brass
  // then covers the outer part of that.
  cairo_set_line_width(cr, look.rim * 2 + 4);
  cairo_stroke_preserve(cr);
  // Lifts the clip before the rim is drawn, since the brass straddles the outline.
  cairo_restore(cr);
  // Rim.
  BrassStroke(cr, look.rim, y0, y1);
  // Restoring the context does not clear the path, so it is dropped here, or the caller's next
  // shape would be added to it.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void Pearl(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, kTau);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 0.45, pal::kPearl.r, pal::kPearl.g, pal::kPearl.b);
  cairo_pattern_add_color_stop_rgb(p, 0.85, 0.86, 0.80, 0.86);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.70, 0.66, 0.76);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  pal::Set(cr, pal::kInk);
  // The outline shrinks with small pearls but stays at least one unit wide: at r = 5 the 0.9 is
  // raised to 1.
  cairo_set_line_width(cr, std::max(1.0, std::min(pal::kOutline, r * 0.18)));
  cairo_stroke(cr);
  // Highlight and a faint pink rim light.
  cairo_arc(cr, cx - r * 0.35, cy - r * 0.38, r * 0.22, 0, kTau);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  // y runs downwards, so these angles, 27 to 135 degrees, put the rim light along the bottom,
  // opposite the highlight.
  cairo_arc(cr, cx, cy, r * 0.78, kPi * 0.15, kPi * 0.75);
  cairo_set_source_rgba(cr, 1, 0.85, 0.9, 0.35);
  cairo_set_line_width(cr, std::max(0.8, r * 0.12));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Bubble(cairo_t* cr, double cx, double cy, double r, double alpha) {
  cairo_save(cr);
  // Thin in the middle and denser towards the rim, 8, 25 and then 70 percent of `alpha`, which is
  // what makes it look hollow.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.97, 1, 0.08 * alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 0.85, 0.97, 1, 0.25 * alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 1, 1, 0.7 * alpha);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * alpha);
  cairo_set_line_width(cr, std::max(0.8, r * 0.16));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // From 198 to 261 degrees, a glint on the upper left.
  cairo_arc(cr, cx, cy, r * 0.62, kPi * 1.1, kPi * 1.45);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void ShellWithPearl(cairo_t* cr, double cx, double cy, double s) {
  // An open scallop: the lower half a fan of ribs, the lid tilted back behind.
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Draws one half of the shell from the hinge line yc: dir -1 opens it upwards and 1 downwards,
  // with h as its height.
  auto fan = [&](double yc, double dir, Rgb base, double h) {
    cairo_new_path(cr);
    int ribs = 7;
    cairo_move_to(cr, cx - s * 0.12, yc);
    for (int i = 0; i <= ribs; ++i) {
      double a = kPi * (0.08 + 0.84 * i / ribs);
      double x = cx - std::cos(a) * s * 0.5, y = yc + dir * std::sin(a) * h;
      // Each curve ends midway between two ribs, a little further out (0.54 against 0.5), and is
      // pulled towards the rib point. That gives round lobes with dips where the ribs meet the
      // edge. The last turn draws no curve, as there is no further midpoint.
      double am = kPi * (0.08 + 0.84 * (i + 0.5) / ribs);
      if (i < ribs)
        cairo_curve_to(cr, x, y, x, y, cx - std::cos(am) * s * 0.54, yc + dir * std::sin(am) * h * 1.06);
    }
    cairo_line_to(cr, cx + s * 0.12, yc);
    cairo_close_path(cr);
    cairo_pattern_t* g = VerticalStops(yc - h, yc + h, {Lighter(base, 0.5), base, Darker(base, 0.3)});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    pal::Set(cr, pal::kInk);
    cairo_set_line_width(cr, std::max(1.0, s * 0.035));
    cairo_stroke(cr);
    for (int i = 1; i < ribs; ++i) {
      double a = kPi * (0.08 + 0.84 * i / ribs);
      cairo_move_to(cr, cx, yc);
      cairo_line_to(cr, cx - std::cos(a) * s * 0.44, yc + dir * std::sin(a) * h * 0.88);
    }
    pal::Set(cr, Darker(base, 0.45), 0.8);
    cairo_set_line_width(cr, std::max(0.7, s * 0.02));
    cairo_stroke(cr);
  };
  // Order gives the depth: the bowl covers the foot of the lid, and the pearl lies over both.
  fan(cy - s * 0.02, -1, pal::Mix(pal::kCoral, pal::kPearl, 0.35), s * 0.42); // lid
  fan(cy + s * 0.1, 1, pal::Mix(pal::kCoral, pal::kSandLight, 0.3), s * 0.34); // bowl
  Pearl(cr, cx, cy + s * 0.02, s * 0.16);
  cairo_restore(cr);
}

void Letters(cairo_t* cr, const Lettering& l, const std::string& s, double cx, double baseline) {
  cairo_save(cr);
  text::Use(cr, l.font, l.size);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (l.shadow > 0) {
    // The shadow goes down by the full amount and right by 0.6 of it, so a shadow of 5 moves 3
    // across and 5 down.
    text::PathCentered(cr, s, cx + l.shadow * 0.6, baseline + l.shadow);
    pal::Set(cr, pal::kInk, 0.45);
    cairo_set_line_width(cr, l.outline * 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  text::PathCentered(cr, s, cx, baseline);
  pal::Set(cr, pal::kInk);
  // The fill drawn afterwards covers the inner half of the stroke, so the width is doubled to
  // leave `outline` showing.
  cairo_set_line_width(cr, l.outline * 2);
  cairo_stroke_preserve(cr);
  // Font metrics, not those of the text, so words with and without tall letters get the same
  // gradient.
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_pattern_t* p = VerticalStops(baseline - fe.ascent * 0.8, baseline + fe.descent * 0.2,
                                     {Lighter(l.top, 0.5), l.top, l.bottom});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// A four-sided beam from width0 at the top point to width1 at the far one. The gradient follows
// its slanted axis and reaches zero at the end, so the far edge does not show.
void LightShaft(cairo_t* cr, double x, double y0, double x1, double y1, double width0,
                double width1, Rgb c, double alpha) {
  cairo_save(cr);
  cairo_move_to(cr, x - width0 / 2, y0);
  cairo_line_to(cr, x + width0 / 2, y0);
  cairo_line_to(cr, x1 + width1 / 2, y1);
  cairo_line_to(cr, x1 - width1 / 2, y1);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha * 0.4);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

} // namespace forge::paint

namespace forge::paint {

// `path` may be called twice and has to add the same shape both times. Bounds in user units serve
// directly as pixel positions, so the context should have no scaling or offset.
void TexturedShape(cairo_t* cr, const std::function<void(cairo_t*)>& path, const ColourFn& colour,
                   Rgb rim, double rimAlpha, double rimWidth) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_surface_t* target = cairo_get_target(cr);
  int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
  int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  int ix1 = std::min(tw, int(std::ceil(x1)) + 1), iy1 = std::min(th, int(std::ceil(y1)) + 1);
  // An empty shape, or one wholly off the target, has no pixels to colour. The path is cleared as
  // it would be after drawing.
  if (ix1 <= ix0 || iy1 <= iy0) {
    cairo_new_path(cr);
    cairo_restore(cr);
    return;
  }
  int w = ix1 - ix0, h = iy1 - iy0;
  // The colours fill the whole bounding box and carry no alpha; the clip below gives the shape its
  // smooth edge.
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Sampled at pixel centres in target coordinates, so the texture stays put when the shape's
      // bounds change.
      Rgb c = colour(ix0 + x + 0.5, iy0 + y + 0.5);
      auto q = [](double v) { return uint32_t(std::lround(Clamp01(v) * 255)); };
      row[x] = (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    }
  }
  cairo_surface_mark_dirty(img);
  cairo_clip(cr); // the shape
  if (rimWidth > 0 && rimAlpha > 0) {
    cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, 1);
    cairo_paint(cr);
    // The body, shifted down by the rim width, leaves the rim showing on top.
    cairo_push_group(cr);
    cairo_set_source_surface(cr, img, ix0, iy0);
    cairo_paint(cr);
    cairo_pattern_t* body = cairo_pop_group(cr);
    cairo_push_group(cr);
    // Only the path is moved. The matrix is reset before the source is set, because cairo fixes a
    // pattern's place at that moment, and the texture must not shift with the shape.
    cairo_translate(cr, 0, rimWidth);
    path(cr);
    cairo_identity_matrix(cr);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_t* shifted = cairo_pop_group(cr);
    // Where the shifted shape does not reach, blend the rim over the body.
    cairo_set_source(cr, body);
    // With rimAlpha 0.3 the body goes over the rim colour at 0.7. The shifted copy then covers all
    // but a band along the upper edge, which keeps that 30 percent tint.
    cairo_paint_with_alpha(cr, 1 - rimAlpha);
    cairo_set_source(cr, shifted);
    cairo_paint(cr);
    cairo_pattern_destroy(shifted);
    cairo_pattern_destroy(body);
  } else {
    cairo_set_source_surface(cr, img, ix0, iy0);
    cairo_paint(cr);
  }
  cairo_surface_destroy(img);
  cairo_restore(cr);
}

// Captures its arguments by value, so the returned function can outlive this call. Channels may
// come out above 1; TexturedShape clamps them.
ColourFn RockColour(uint32_t seed, Rgb base, double scale, double contrast, double y0, double y1) {
  return [=](double x, double y) {
    double n = Fbm(seed, x / scale, y / scale, 4);
    // Compares the noise two units above and two below. The difference acts as a slope,
    // brightening one side of a bump and darkening the other.
    double e = Fbm(seed, x / scale, (y - 2) / scale, 4) - Fbm(seed, x / scale, (y + 2) / scale, 4);
    double shade = 1 + contrast * ((n - 0.5) * 0.9 + e * 6);
    double v = Clamp01((y - y0) / std::max(1.0, y1 - y0));
    // Shade falls from 1.1 at y0 to 0.75 at y1. The lower limit of 1 on the height above avoids
    // dividing by zero for a flat range.
    shade *= 1.1 - 0.35 * v;
    return Rgb{base.r * shade, base.g * shade, base.b * shade};
  };
}

} // namespace forge::paint
