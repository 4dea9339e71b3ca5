// The levels' contact sheet: shots of the levels side by side, each scaled
// down and numbered, in one PNG.
//
//   levels_sheet OUT.png COLUMNS LABEL=SHOT.png ...
//
// A shot that cannot be read leaves its cell dark, with its label.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kCellW = 320, kCellH = 240;  // an 800 x 600 shot at 40 %
constexpr int kGap = 8;

struct Cell {
  std::string label, shot;
};

void Label(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 22);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 4);
  // Keeps the path for the fill below. The fill covers the inner half of the 4-unit stroke,
  // leaving a black rim 2 units wide around the letters.
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 0.6);
  cairo_fill(cr);
}

void DrawCell(cairo_t* cr, const Cell& cell, double x, double y) {
  // Painted before the shot is opened, so a failed read still leaves a dark cell for the label.
  cairo_set_source_rgb(cr, 0.08, 0.1, 0.14);
  cairo_rectangle(cr, x, y, kCellW, kCellH);
  cairo_fill(cr);
  // Cairo reports failure through an error surface, not null, so the status is tested and the
  // destroy below serves both outcomes.
  cairo_surface_t* shot = cairo_image_surface_create_from_png(cell.shot.c_str());
  if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
    const int w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Each axis has its own scale: 800 x 600 gives 0.4 on both, while a shot of another shape is
    // stretched to fill the cell. The save and restore keep this away from the label.
    cairo_scale(cr, static_cast<double>(kCellW) / w, static_cast<double>(kCellH) / h);
    cairo_set_source_surface(cr, shot, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  } else {
    std::fprintf(stderr, "levels_sheet: can't read %s\n", cell.shot.c_str());
  }
  cairo_surface_destroy(shot);
  Label(cr, cell.label, x + 8, y + kCellH - 10);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: levels_sheet OUT.png COLUMNS LABEL=SHOT.png ...\n");
    return 2;
  }
  // atoi gives 0 for text that is no number, so the check below rejects that too.
  const int columns = std::atoi(argv[2]);
  if (columns < 1) {
    std::fprintf(stderr, "levels_sheet: bad column count %s\n", argv[2]);
    return 2;
  }
  std::vector<Cell> cells;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    // Splits at the first '=', so the path may contain more of them but the label cannot.
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "levels_sheet: %s is not LABEL=SHOT.png\n", argv[i]);
      return 2;
    }
    cells.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
  }
  // Rounds up so a part-filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  // One gap before the first cell and one after each: 3 columns take 8 + 3 * 328 = 992 pixels.
  const int width = kGap + columns * (kCellW + kGap), height = kGap + rows * (kCellH + kGap);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  for (size_t i = 0; i < cells.size(); ++i) {
    const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
    DrawCell(cr, cells[i], kGap + c * (kCellW + kGap), kGap + r * (kCellH + kGap));
  }
  cairo_destroy(cr);
  // An error on the sheet surface, such as a size Cairo refuses, also comes back here. Unreadable
  // shots do not affect the exit code.
  const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "levels_sheet: can't write %s: %s\n", argv[1], cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
