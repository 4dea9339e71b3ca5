/*
 * Lays thumbnails out as a paged grid and returns each page as encoded PNG bytes. A first pass
 * sorts pointers to the thumbs by pack and path and splits them into rows and pages; a second
 * draws those rows on one cairo surface per page. Both take row heights from the same function, so
 * a surface ends where its last row does. The thumb surfaces are borrowed and must stay alive
 * until rendering returns.
 */
#include "tools/forge/preview.h"

#include "tools/forge/registry.h"
#include "tools/forge/writers.h"

#include <algorithm>
#include <cstdio>

namespace forge {
namespace {

constexpr int kColumns = 8;
constexpr int kPad = 8;
constexpr int kLabel = 30;
constexpr int kCellW = kThumbW + 2 * kPad;
constexpr int kCellH = kThumbH + kLabel + kPad;
constexpr int kHeader = 34;
constexpr int kMaxPage = 8000;

// The clip trims the last squares at the edge: a width of 20 takes three columns and shows half of
// the third.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const int s = 8;
  for (int j = 0; j * s < h; ++j)
    for (int i = 0; i * s < w; ++i) {
      double v = ((i + j) & 1) ? 0.78 : 0.93;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * s, y + j * s, s, s);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

// Shortens from the left so that the end of a path survives. Each pass swaps the first four bytes
// for three dots, a net loss of one: "textures/a" becomes "...ures/a", then "...res/a". It stops
// at four bytes even if the text is still too wide.
void Text(cairo_t* cr, double x, double y, double size, const std::string& s, double maxw) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  std::string t = s;
  cairo_text_extents_t ext;
  cairo_text_extents(cr, t.c_str(), &ext);
  while (ext.x_advance > maxw && t.size() > 4) {
    t = "..." + t.substr(4);
    cairo_text_extents(cr, t.c_str(), &ext);
  }
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, t.c_str());
}

struct Layout {
  // Rows of the page: a header (pack name) or a row of thumbs.
  struct Row {
    bool header;
    Pack pack;
    // Index into the sorted pointer list, not the caller's vector; a header has count 0.
    size_t first, count;
  };
  std::vector<std::vector<Row>> pages;
};

int RowHeight(const Layout::Row& r) { return r.header ? kHeader : kCellH; }

} // namespace

cairo_surface_t* MakeThumb(cairo_surface_t* picture, bool opaque) {
  int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  // Capped at 1, so small pictures are not enlarged. For 1024 x 512 the width decides: 216/1024 =
  // 0.211, giving 216 x 108.
  double s = std::min(1.0, std::min(double(kThumbW) / w, double(kThumbH) / h));
  // A very thin picture could round to 0, hence the floor of one pixel.
  int tw = std::max(1, int(w * s + 0.5)), th = std::max(1, int(h * s + 0.5));
  cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
  cairo_t* cr = cairo_create(t);
  if (opaque) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return t;
}

std::vector<std::vector<uint8_t>> RenderContactSheet(const std::vector<Thumb>& in) {
  std::vector<const Thumb*> thumbs;
  for (const Thumb& t : in) thumbs.push_back(&t);
  std::stable_sort(thumbs.begin(), thumbs.end(), [](const Thumb* a, const Thumb* b) {
    if (a->pack != b->pack) return int(a->pack) < int(b->pack);
    return a->path < b->path;
  });

  Layout layout;
  // With no thumbs this page stays empty and still yields one strip 8 pixels high.
  layout.pages.emplace_back();
  int height = kPad;
  auto push = [&](Layout::Row r) {
    // After a header, 39 thumb rows reach 7842 pixels; a fortieth would make 8042 and opens a new
    // page, without repeating the header.
    if (height + RowHeight(r) > kMaxPage && !layout.pages.back().empty()) {
      layout.pages.emplace_back();
      height = kPad;
    }
    layout.pages.back().push_back(r);
    height += RowHeight(r);
  };
  for (size_t i = 0; i < thumbs.size();) {
    Pack p = thumbs[i]->pack;
    push({true, p, i, 0});
    size_t end = i;
    while (end < thumbs.size() && thumbs[end]->pack == p) ++end;
    // Twenty thumbs in a pack give rows of 8, 8 and 4.
    for (size_t j = i; j < end; j += kColumns)
      push({false, p, j, std::min<size_t>(kColumns, end - j)});
    i = end;
  }

  std::vector<std::vector<uint8_t>> pages;
  for (const auto& page : layout.pages) {
    int h = kPad;
    for (const auto& r : page) h += RowHeight(r);
    int w = kColumns * kCellW + kPad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.17, 0.19, 0.22);
    cairo_paint(cr);
    int y = kPad;
    for (const auto& r : page) {
      if (r.header) {
        cairo_set_source_rgb(cr, 0.95, 0.85, 0.55);
        std::string title = PackName(r.pack);
        title += r.pack == Pack::Loose ? " files" : " pack";
        Text(cr, kPad + 4, y + 24, 20, title, w);
      } else {
        for (size_t k = 0; k < r.count; ++k) {
          const Thumb& t = *thumbs[r.first + k];
          double x = kPad + k * kCellW;
          int tw = cairo_image_surface_get_width(t.surface);
          int th = cairo_image_surface_get_height(t.surface);
          // Centres the thumb in its box, so captions line up whatever its size.
          double ox = x + kPad + (kThumbW - tw) / 2.0, oy = y + (kThumbH - th) / 2.0;
          Checker(cr, ox, oy, tw, th);
          cairo_set_source_surface(cr, t.surface, ox, oy);
          cairo_paint(cr);
          cairo_set_source_rgb(cr, 0.9, 0.92, 0.95);
          Text(cr, x + kPad, y + kThumbH + 13, 11, t.path, kThumbW);
          char size[32];
          std::snprintf(size, sizeof size, "%d x %d", t.width, t.height);
          cairo_set_source_rgb(cr, 0.6, 0.65, 0.7);
          Text(cr, x + kPad, y + kThumbH + 26, 10, size, kThumbW);
        }
      }
      y += RowHeight(r);
    }
    cairo_destroy(cr);
    pages.push_back(EncodePng(FromSurface(sheet)));
    cairo_surface_destroy(sheet);
  }
  return pages;
}

} // namespace forge
