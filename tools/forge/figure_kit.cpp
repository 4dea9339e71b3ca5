/*
 * Turns short lists of control points into dense polygons, paints them with cairo, and fits the
 * finished figures into sprite cells. A shape normally goes through Path, then a fill that keeps
 * the path, then Ink, which strokes the path and uses it up. The cairo context is the only state
 * these steps share, so their order matters and a shape needed again must be traced again. The
 * sheet helpers place each frame in its cell. The measuring helpers render to a scratch surface
 * and scan its alpha to find how far the ink reaches.
 */
#include "figure_kit.h"

#include <algorithm>

namespace forge::kit {

namespace {

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only steer the tangents. Neighbouring
// segments therefore meet exactly on the control points.
P CatmullRom(P p0, P p1, P p2, P p3, double t) {
  const double t2 = t * t, t3 = t2 * t;
  auto f = [&](double a, double b, double c, double d) {
    return 0.5 * ((2.0 * b) + (-a + c) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t2 +
                  (-a + 3.0 * b - 3.0 * c + d) * t3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

} // namespace

// Each segment stops short of t = 1 because the next one begins there, so no point is doubled and
// the first is not repeated at the end. Six controls at 16 per segment give 96 points. Fewer than
// three controls come back unsmoothed.
Poly SmoothClosed(const Poly& ctrl, int per_segment) {
  Poly out;
  const int n = static_cast<int>(ctrl.size());
  if (n < 3) return ctrl;
  for (int i = 0; i < n; ++i) {
    const P& p0 = ctrl[(i + n - 1) % n];
    const P& p1 = ctrl[i];
    const P& p2 = ctrl[(i + 1) % n];
    const P& p3 = ctrl[(i + 2) % n];
    for (int k = 0; k < per_segment; ++k) out.push_back(CatmullRom(p0, p1, p2, p3, double(k) / per_segment));
  }
  return out;
}

Poly SmoothOpen(const Poly& ctrl, int per_segment) {
  Poly out;
  const int n = static_cast<int>(ctrl.size());
  if (n < 3) return ctrl;
  for (int i = 0; i + 1 < n; ++i) {
    // The ends lack an outer neighbour, so one is mirrored through the end point: controls (0, 0)
    // and (4, 2) give (-4, -2).
    const P p0 = i > 0 ? ctrl[i - 1] : ctrl[0] * 2.0 - ctrl[1];
    const P& p1 = ctrl[i];
    const P& p2 = ctrl[i + 1];
    const P p3 = i + 2 < n ? ctrl[i + 2] : ctrl[n - 1] * 2.0 - ctrl[n - 2];
    for (int k = 0; k < per_segment; ++k) out.push_back(CatmullRom(p0, p1, p2, p3, double(k) / per_segment));
  }
  // The loop never reaches t = 1 on the last segment, so the end point is added here; five
  // controls at 4 per segment give 17 points.
  out.push_back(ctrl.back());
  return out;
}

Poly Ellipse(P c, double rx, double ry, int n) {
  Poly out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double a = kTau * i / n;
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return out;
}

Poly Apply(const Poly& poly, const Warp& warp) {
  Poly out;
  out.reserve(poly.size());
  for (const P& p : poly) out.push_back(warp(p));
  return out;
}

Poly Translate(const Poly& poly, P d) {
  Poly out;
  out.reserve(poly.size());
  for (const P& p : poly) out.push_back(p + d);
  return out;
}

// Point o stays fixed. Scaling y by 1.3 about 0.3 moves -7.5 to 0.3 - 7.8 * 1.3 = -9.84.
Poly Scale(const Poly& poly, P o, double sx, double sy) {
  Poly out;
  out.reserve(poly.size());
  for (const P& p : poly) out.push_back({o.x + (p.x - o.x) * sx, o.y + (p.y - o.y) * sy});
  return out;
}

Poly Rotate(const Poly& poly, P o, double a) {
  Poly out;
  out.reserve(poly.size());
  for (const P& p : poly) out.push_back(RotAbout(p, o, a));
  return out;
}

// Walks up one side, round the end cap, back down the other side and round the start cap, giving
// one closed outline. hw returns the half width, so 4.4 draws a band 8.8 across. It is sampled by
// the fraction of arc length covered, so uneven point spacing does not distort the taper. Fewer
// than two points give an empty polygon.
Poly Ribbon(const Poly& c, const std::function<double(double)>& hw) {
  Poly out;
  const size_t n = c.size();
  if (n < 2) return out;
  std::vector<double> len(n, 0.0);
  for (size_t i = 1; i < n; ++i) len[i] = len[i - 1] + std::hypot(c[i].x - c[i - 1].x, c[i].y - c[i - 1].y);
  const double total = std::max(1e-9, len[n - 1]);
  std::vector<P> normal(n);
  for (size_t i = 0; i < n; ++i) {
    // Interior points take their direction from both neighbours, end points from their single one.
    // The normal is that direction turned a quarter: (1, 0) gives (0, 1).
    const P a = c[i > 0 ? i - 1 : 0], b = c[i + 1 < n ? i + 1 : n - 1];
    double dx = b.x - a.x, dy = b.y - a.y;
    const double l = std::max(1e-9, std::hypot(dx, dy));
    normal[i] = {-dy / l, dx / l};
  }
  Poly left, right;
  for (size_t i = 0; i < n; ++i) {
    const double w = hw(len[i] / total);
    left.push_back(c[i] + normal[i] * w);
    right.push_back(c[i] - normal[i] * w);
  }
  // Rounded ends: half circles about the end points.
  auto cap = [&](size_t i, bool start) {
    const double w = hw(start ? 0.0 : 1.0);
    const P nrm = normal[i];
    const double a0 = std::atan2(nrm.y, nrm.x);
    const int steps = 8;
    // Steps 0 and 8 would repeat the side points, so only the seven between are added. Both arcs
    // turn the same way: the end cap bulges forward from left to right, the start cap backward
    // from right to left.
    for (int k = 1; k < steps; ++k) {
      const double a = start ? a0 + kPi - kPi * k / steps : a0 - kPi * k / steps;
      out.push_back({c[i].x + w * std::cos(a), c[i].y + w * std::sin(a)});
    }
  };
  for (const P& p : left) out.push_back(p);
  cap(n - 1, false);
  // right side runs back from the end
  for (size_t i = n; i-- > 0;) out.push_back(right[i]);
  cap(0, true);
  return out;
}

void Path(cairo_t* cr, const Poly& poly, bool closed) {
  cairo_new_path(cr);
  if (poly.empty()) return;
  cairo_move_to(cr, poly[0].x, poly[0].y);
  for (size_t i = 1; i < poly.size(); ++i) cairo_line_to(cr, poly[i].x, poly[i].y);
  if (closed) cairo_close_path(cr);
}

pal::Rgb Lighter(pal::Rgb c, double t) { return pal::Mix(c, pal::kWhite, t); }
pal::Rgb Darker(pal::Rgb c, double t) { return pal::Mix(c, pal::kInk, t); }

// The caller owns the returned pattern; handing it to FillWith releases it. The middle colour sits
// above centre: from -9.5 to 9.5 it falls at -0.95.
cairo_pattern_t* Vertical(double y0, double y1, pal::Rgb top, pal::Rgb mid, pal::Rgb bottom, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0.0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.45, mid.r, mid.g, mid.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1.0, bottom.r, bottom.g, bottom.b, alpha);
  return g;
}

// Takes over the pattern and destroys it, so a pattern can be passed only once. The path survives
// for a following Ink or clip.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern) {
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

void FillShaded(cairo_t* cr, pal::Rgb base, double y0, double y1, double alpha) {
  FillWith(cr, Vertical(y0, y1, Lighter(base, 0.35), base, Darker(base, 0.35), alpha));
}

// Stroking clears the path. The width is in current user units, so under a 1.28 scale a 1.6 line
// comes out about 2.05 wide.
void Ink(cairo_t* cr, double width, double alpha) {
  pal::Set(cr, pal::kInk, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Gloss(cairo_t* cr, P c, double rx, double ry, double alpha) {
  // A zero scale would put the cairo context into an error state, and every later drawing call on
  // it would be ignored.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  // cairo_save does not cover the path, so the caller's current path is lost here.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, P c, double r, pal::Rgb col, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
  cairo_pattern_add_color_stop_rgba(g, 0.0, col.r, col.g, col.b, alpha);
  // Under half the strength is left at half the radius, which gives a bright core and a long faint
  // skirt: alpha 0.8 drops to 0.36.
  cairo_pattern_add_color_stop_rgba(g, 0.5, col.r, col.g, col.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1.0, col.r, col.g, col.b, 0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Eye(cairo_t* cr, P c, double r, P look, double lid, const EyeStyle& st) {
  lid = Clamp(lid, 0.0, 1.0);
  if (lid > 0.92) {
    // Shut: a soft lower arc with a couple of lashes' worth of ink.
    cairo_new_path(cr);
    // With y pointing down, these angles sweep through the bottom of the circle, so the shut eye
    // curves downward.
    cairo_arc(cr, c.x, c.y - r * 0.25, r * 0.9, kPi * 0.15, kPi * 0.85);
    Ink(cr, st.ink * 1.1);
    return;
  }
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, kTau);
  cairo_clip(cr);
  if (st.white) {
    pal::Set(cr, pal::kWhite);
    cairo_paint(cr);
  }
  const double ir = r * st.iris_ratio;
  // How far the iris may travel while keeping a 6% rim. With r = 10 and a ratio of 0.6, ir is 6
  // and room 3.4, so a look of length 1 puts its edge at 9.4.
  const double room = std::max(0.0, r - ir - r * 0.06);
  const P ic = {c.x + look.x * room, c.y + look.y * room};
  cairo_new_path(cr);
  cairo_arc(cr, ic.x, ic.y, ir, 0, kTau);
  FillWith(cr, Vertical(ic.y - ir, ic.y + ir, Lighter(st.iris, 0.3), st.iris, Darker(st.iris, 0.4)));
  // FillWith kept the iris circle; without this reset the pupil fill would cover the whole iris in
  // ink.
  cairo_new_path(cr);
  pal::Set(cr, pal::kInk);
  cairo_arc(cr, ic.x, ic.y, ir * st.pupil_ratio, 0, kTau);
  cairo_fill(cr);
  // Highlight, up and toward the front.
  pal::Set(cr, pal::kWhite, 0.95);
  cairo_arc(cr, ic.x - ir * 0.35, ic.y - ir * 0.4, std::max(0.8, ir * 0.38), 0, kTau);
  cairo_fill(cr);
  if (lid > 0.01) {
    // The lid edge moves from the top of the eye at 0 to the bottom at 1, with 0.5 on the centre
    // line.
    const double ly = c.y - r + 2.0 * r * lid;
    cairo_new_path(cr);
    cairo_rectangle(cr, c.x - r - 1, c.y - r - 1, 2 * r + 2, ly - (c.y - r) + 1);
    pal::Set(cr, st.lid_colour);
    cairo_fill(cr);
    cairo_move_to(cr, c.x - r, ly);
    cairo_line_to(cr, c.x + r, ly);
    Ink(cr, st.ink);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  // Stroked after the restore, because the eye's clip would cut off the outer half of the line.
  cairo_arc(cr, c.x, c.y, r, 0, kTau);
  Ink(cr, st.ink);
  if (st.angry != 0.0) {
    const double s = st.angry;
    cairo_move_to(cr, c.x - r * 1.15, c.y - r * (0.55 + 0.5 * s));
    cairo_line_to(cr, c.x + r * 1.1, c.y - r * (1.05 + 0.1 * s));
    Ink(cr, st.ink * 1.6);
  }
}

void Fin(cairo_t* cr, const Poly& outline, P base, pal::Rgb col, double alpha, double ink) {
  if (outline.size() < 3) return;
  // The gradient ends at the outline point farthest from the base, so the fin grows paler and more
  // see-through toward its edge whatever its shape.
  double reach = 1.0;
  for (const P& p : outline) reach = std::max(reach, std::hypot(p.x - base.x, p.y - base.y));
  Path(cr, outline);
  cairo_pattern_t* g = cairo_pattern_create_radial(base.x, base.y, 0, base.x, base.y, reach);
  const pal::Rgb edge = Lighter(col, 0.45);
  const pal::Rgb root = Darker(col, 0.12);
  cairo_pattern_add_color_stop_rgba(g, 0.0, root.r, root.g, root.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.55, col.r, col.g, col.b, alpha * 0.92);
  cairo_pattern_add_color_stop_rgba(g, 1.0, edge.r, edge.g, edge.b, alpha * 0.7);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // Rays from the base toward the edge.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  // Thins the rays on dense outlines: 40 points give a step of 4, starting at index 2, so ten
  // rays. Below 18 points each one gets a ray.
  const size_t step = std::max<size_t>(1, outline.size() / 9);
  for (size_t i = step / 2; i < outline.size(); i += step) {
    const P q = Lerp(base, outline[i], 0.95);
    cairo_move_to(cr, Lerp(base, outline[i], 0.15).x, Lerp(base, outline[i], 0.15).y);
    cairo_line_to(cr, q.x, q.y);
  }
  const pal::Rgb ray = Darker(col, 0.45);
  pal::Set(cr, ray, 0.35 * alpha);
  cairo_set_line_width(cr, std::max(0.6, ink * 0.5));
  cairo_stroke(cr);
  cairo_restore(cr);
  // The ray stroke used up the path, and the rim must be inked outside the clip to keep its full
  // width.
  Path(cr, outline);
  Ink(cr, ink, 0.85);
}

// Only the first row starts at sx; later rows start at 0. With sx and sy 0 and 128-wide cells on a
// 512-wide sheet, four fit in a row and frame 5 lands at x = 128 in the second row.
P CellOrigin(const Sheet& s, int frame) {
  int x = s.sx, y = s.sy;
  for (int i = 0; i < frame; ++i) {
    x += s.fw;
    if (x + s.fw > s.width) {
      x = 0;
      y += s.fh;
    }
  }
  return {double(x), double(y)};
}

// For 29 frames of height 34, four to a row, the last cell starts at 238 and the sheet is 272
// high.
int SheetHeight(const Sheet& s) {
  const P last = CellOrigin(s, s.frames - 1);
  return int(last.y) + s.fh;
}

void DrawFrames(cairo_t* cr, const Sheet& s, const std::function<void(cairo_t*, int)>& frame) {
  for (int i = 0; i < s.frames; ++i) {
    const P o = CellOrigin(s, i);
    cairo_save(cr);
    cairo_rectangle(cr, o.x, o.y, s.fw, s.fh);
    // Keeps a frame's overhang out of its neighbours; the restore lifts the clip and undoes
    // whatever the callback changed.
    cairo_clip(cr);
    cairo_translate(cr, o.x, o.y);
    frame(cr, i);
    cairo_restore(cr);
  }
}

// Finds one scale at which all frames stay inside the cell with the hot spot fixed. The callback
// must draw unscaled around the origin, which is placed on the hot spot. Ink more than a cell
// beyond the middle one goes unmeasured.
double FitScale(int fw, int fh, P hot, int count, const std::function<void(cairo_t*, int)>& draw, double margin,
                double max_scale) {
  // Measure on a scratch surface three cells wide so overhangs are seen.
  const int W = fw * 3, H = fh * 3;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  double left = 0, right = 0, up = 0, down = 0; // extents from the hot spot
  for (int i = 0; i < count; ++i) {
    cairo_t* cr = cairo_create(s);
    // The surface is reused, so the previous frame must be wiped or its ink would be measured
    // again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_translate(cr, fw + hot.x, fh + hot.y);
    draw(cr, i);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Byte 3 of an ARGB32 pixel is alpha on little-endian machines. Nearly transparent fringe
        // pixels are ignored.
        if (d[y * stride + x * 4 + 3] < 6) continue;
        const double dx = x + 0.5 - (fw + hot.x), dy = y + 0.5 - (fh + hot.y);
        // The extra half reaches from the pixel's centre to its outer edge: with the hot spot at
        // 192, pixel 180 gives 11.5 + 0.5 = 12.
        left = std::max(left, -dx + 0.5);
        right = std::max(right, dx + 0.5);
        up = std::max(up, -dy + 0.5);
        down = std::max(down, dy + 0.5);
      }
  }
  cairo_surface_destroy(s);
  double scale = max_scale;
  auto fit = [&](double room, double extent) {
    // The margin is in cell pixels and does not scale: 17 of room, a 1.2 margin and an extent of
    // 16 allow 0.9875. A side without ink sets no limit.
    if (extent > 0) scale = std::min(scale, (room - margin) / extent);
  };
  fit(hot.x, left);
  fit(fw - hot.x, right);
  fit(hot.y, up);
  fit(fh - hot.y, down);
  return scale;
}

Box Extents(int w, int h, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, w / 2.0, h / 2.0);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Starts inside out so the first inked pixel sets all four sides; if still inverted after the
  // scan, nothing was drawn and the box becomes zero.
  Box b{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (d[y * stride + x * 4 + 3] < 6) continue;
      b.x0 = std::min(b.x0, x - w / 2.0);
      b.y0 = std::min(b.y0, y - h / 2.0);
      b.x1 = std::max(b.x1, x + 1 - w / 2.0);
      b.y1 = std::max(b.y1, y + 1 - h / 2.0);
    }
  cairo_surface_destroy(s);
  if (b.x0 > b.x1) b = {0, 0, 0, 0};
  return b;
}

// Runs draw twice, once to measure and once to paint, so it must produce the same picture both
// times. Ink outside the four-times-larger scratch area is not counted.
void Portrait(cairo_t* cr, int w, int h, double margin, double max_scale, const std::function<void(cairo_t*)>& draw) {
  const Box b = Extents(w * 4, h * 4, draw);
  const double bw = std::max(1.0, b.x1 - b.x0), bh = std::max(1.0, b.y1 - b.y0);
  const double s = std::min({max_scale, (w - 2 * margin) / bw, (h - 2 * margin) / bh});
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, s, s);
  // Cairo applies the latest transform first: the ink's centre moves to the origin, is scaled
  // there, then lands on the picture's centre.
  cairo_translate(cr, -(b.x0 + b.x1) / 2.0, -(b.y0 + b.y1) / 2.0);
  draw(cr);
  cairo_restore(cr);
}

} // namespace forge::kit
