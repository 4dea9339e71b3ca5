/*
 * Turns strings into Cairo outlines with fonts opened directly from their files. Use comes first
 * on a context: it takes the face from a per-thread cache, opening it through FreeType on a miss,
 * and sets size and options. Width and the path functions then work with whatever font that
 * context holds, and PathCentered measures with Width before handing over to Path.
 */
#include "tools/forge/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <stdexcept>

namespace forge::text {

const char* const kComfortaaBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
const char* const kComfortaaRegular = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
const char* const kQuicksandBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
const char* const kQuicksandMedium = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
const char* const kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

namespace {

// FreeType libraries and faces are not shared between threads: each worker
// opens its own. They are kept for the life of the process, since Cairo's font
// caches may hold on to a face after its last use.
struct ThreadFonts {
  FT_Library lib = nullptr;
  std::map<std::string, cairo_font_face_t*> faces;
};

// A font enters the cache after it has opened, so a failed file is tried again on the next call.
cairo_font_face_t* Face(const char* file) {
  thread_local ThreadFonts fonts;
  if (!fonts.lib && FT_Init_FreeType(&fonts.lib) != 0) {
    fonts.lib = nullptr;
    throw std::runtime_error("FreeType would not start");
  }
  auto it = fonts.faces.find(file);
  if (it != fonts.faces.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(fonts.lib, file, 0, &face) != 0)
    throw std::runtime_error(std::string("cannot read the font ") + file);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  fonts.faces[file] = cf;
  return cf;
}

} // namespace

void Use(cairo_t* cr, const char* file, double size) {
  cairo_set_font_face(cr, Face(file));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  // Unrounded metrics keep advances fractional, so widths scale smoothly with the size.
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
}

double Width(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The advance, unlike the inked width, counts trailing spaces.
  return e.x_advance;
}

void Path(cairo_t* cr, const std::string& s, double x, double baseline) {
  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, s.c_str());
}

void PathCentered(cairo_t* cr, const std::string& s, double cx, double baseline) {
  // A string 80 wide centred on 100 starts at 60.
  Path(cr, s, cx - Width(cr, s) / 2, baseline);
}

} // namespace forge::text
