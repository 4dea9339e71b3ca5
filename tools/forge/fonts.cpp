// The game's four bitmap fonts, baked with FreeType from free fonts packaged
// by Debian into the BMFont text format with one PNG page each. Glyphs are
// white with a soft dark shadow below-right, so the game can tint them and
// draw them again additively as a glow.
#include "tools/forge/forge.h"
#include "tools/forge/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using forge::Pack;

// All that Bake needs for one font. The page never grows to fit its glyphs; overflowing it is an
// error, so a larger px may also need a larger pageW or pageH here.
struct FontSpec {
  const char* fnt;    // path of the .fnt
  const char* page;   // its page, next to it
  const char* face;   // font file
  const char* name;   // face name for the info line
  int px;             // pixel size
  int pageW, pageH;   // page size (fixed: the manifest lists it)
  double shadowAlpha; // strength of the shadow
  // Shift to the right and down, in pixels. Both must be zero or more, since Bake guards only the
  // low side when it samples the shifted glyph.
  int shadowDx, shadowDy;
};

// A row's index is also its slot in BakedFont's cache, and each row registers two files.
const FontSpec kFonts[] = {
    {"Fonts/DsEraser28.fnt", "Fonts/DsEraser28.png", forge::text::kComfortaaBold, "Comfortaa Bold",
     28, 512, 256, 0.75, 2, 2},
    {"Fonts/DsEraser18.fnt", "Fonts/DsEraser18.png", forge::text::kQuicksandBold, "Quicksand Bold",
     20, 256, 256, 0.7, 1, 1},
    {"Fonts/FranklinFont1.fnt", "Fonts/FranklinFont1.png", forge::text::kComfortaaBold,
     "Comfortaa Bold", 20, 256, 256, 0.7, 1, 1},
    {"Fonts/Font2.fnt", "Fonts/Font2.png", forge::text::kQuicksandBold, "Quicksand Bold", 19, 256,
     256, 0.7, 1, 1},
};

constexpr int kBlur = 1;    // shadow blur radius, pixels
constexpr int kSpacing = 2; // empty pixels between glyphs (bilinear filtering reads neighbours)

// w, h and both pixel arrays include the margin around the ink. A glyph without ink, such as the
// space, keeps w and h at 0 and empty arrays but still has an xadvance.
struct Glyph {
  int id = 0; // byte code
  int x = 0, y = 0, w = 0, h = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  std::vector<uint8_t> alpha; // glyph coverage, w x h
  std::vector<uint8_t> shadow;
};

// One bake's result, shared by the .fnt and its page. When error is set, the other two fields are
// not usable.
struct Baked {
  std::string fnt;
  std::vector<uint32_t> page; // premultiplied ARGB, pageW x pageH
  std::string error;
};

// The codes each font holds: printable ASCII, and byte 0xB9 drawn as the number sign.
std::vector<std::pair<int, unsigned long>> Codes() {
  std::vector<std::pair<int, unsigned long>> codes;
  for (int c = 0x20; c <= 0x7E; ++c) codes.push_back({c, static_cast<unsigned long>(c)});
  // The key is the byte the .fnt lists, the value the Unicode character looked up in the font
  // file. With the 95 ASCII codes this makes 96 glyphs.
  codes.push_back({0xB9, 0x2116});
  return codes;
}

// Box blur in two passes, rows then columns. The divisor stays 2r+1 at the borders, so pixels
// outside count as empty and the edge fades. With r = 1 a lone 255 becomes 85 after the first pass
// and 28 after the second.
std::vector<uint8_t> Blur(const std::vector<uint8_t>& src, int w, int h, int r) {
  std::vector<uint8_t> tmp(src.size()), out(src.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum = 0;
      for (int k = -r; k <= r; ++k)
        if (x + k >= 0 && x + k < w) sum += src[y * w + x + k];
      tmp[y * w + x] = uint8_t(sum / (2 * r + 1));
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum = 0;
      for (int k = -r; k <= r; ++k)
        if (y + k >= 0 && y + k < h) sum += tmp[(y + k) * w + x];
      out[y * w + x] = uint8_t(sum / (2 * r + 1));
    }
  return out;
}

Baked Bake(const FontSpec& spec) {
  Baked out;
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    out.error = "FreeType would not start";
    return out;
  }
  // Runs on every return below. Destroying the library also destroys faces still open, which is
  // how the error returns release theirs.
  std::unique_ptr<FT_LibraryRec_, void (*)(FT_Library)> libGuard(lib, [](FT_Library l) { FT_Done_FreeType(l); });
  if (FT_New_Face(lib, spec.face, 0, &face) != 0) {
    out.error = std::string("cannot read the font ") + spec.face;
    return out;
  }
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(spec.px));
  // FreeType gives metrics in 1/64 pixel, so 1600 means 25 pixels. Its descender is negative below
  // the baseline, hence the sign change on the next line.
  int ascender = int(std::lround(face->size->metrics.ascender / 64.0));
  int descender = int(std::lround(-face->size->metrics.descender / 64.0));
  int lineHeight = ascender + descender;
  // Room on each side for the shifted and blurred shadow. An offset of 2 with blur 1 gives 3, so
  // the shadow's furthest pixel still lands inside the glyph's box.
  int pad = kBlur + std::max(spec.shadowDx, spec.shadowDy);

  std::vector<Glyph> glyphs;
  std::map<int, FT_UInt> index;
  for (auto [id, cp] : Codes()) {
    FT_UInt gi = FT_Get_Char_Index(face, cp);
    // Index 0 is the font's "missing glyph" box. Failing here keeps that box from being baked in
    // unnoticed.
    if (gi == 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "the font has no glyph for U+%04lX", cp);
      out.error = buf;
      return out;
    }
    if (FT_Load_Glyph(face, gi, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      out.error = "FreeType could not render a glyph";
      return out;
    }
    // Kerning below is looked up by glyph index, not by character code.
    index[id] = gi;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    Glyph gl;
    gl.id = id;
    gl.xadvance = int(std::lround(g->advance.x / 64.0));
    if (bm.width > 0 && bm.rows > 0) {
      int bw = int(bm.width), bh = int(bm.rows);
      gl.w = bw + 2 * pad;
      gl.h = bh + 2 * pad;
      gl.alpha.assign(size_t(gl.w) * gl.h, 0);
      // Bitmap rows are pitch bytes apart, which may be more than bw, so the source and target
      // rows are stepped separately.
      for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
          gl.alpha[size_t(y + pad) * gl.w + x + pad] = bm.buffer[y * bm.pitch + x];
      std::vector<uint8_t> moved(gl.alpha.size(), 0);
      for (int y = 0; y < gl.h; ++y)
        for (int x = 0; x < gl.w; ++x) {
          // Each target pixel looks up and left by the shadow offset, which moves the coverage
          // down and right. Pixels whose source falls outside the box stay 0.
          int sx = x - spec.shadowDx, sy = y - spec.shadowDy;
          if (sx >= 0 && sy >= 0) moved[size_t(y) * gl.w + x] = gl.alpha[size_t(sy) * gl.w + sx];
        }
      gl.shadow = Blur(moved, gl.w, gl.h, kBlur);
      // The offsets take the margin back out, so the ink lands where the font wants it. With
      // bitmap_left 1 and pad 3 the xoffset is -2.
      gl.xoffset = g->bitmap_left - pad;
      // Measured down from the top of the line: ascender 25, bitmap_top 20 and pad 3 give 2.
      gl.yoffset = ascender - g->bitmap_top - pad;
    }
    glyphs.push_back(std::move(gl));
  }

  // Shelf packing, tallest first; ties by code so the layout never changes.
  std::vector<Glyph*> order;
  // Pointers into glyphs, so that vector must not grow from here on. Sorting them leaves glyphs in
  // code order for the .fnt rows, while positions are written through the pointers.
  for (Glyph& g : glyphs) order.push_back(&g);
  std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
    return a->h != b->h ? a->h > b->h : a->id < b->id;
  });
  int x = kSpacing, y = kSpacing, shelf = 0;
  for (Glyph* g : order) {
    if (g->w == 0) continue;
    // The right-hand gap must fit too: on a 256 page at x = 230, a box 24 wide just fits (230 + 24
    // + 2), and one of 25 starts a new shelf.
    if (x + g->w + kSpacing > spec.pageW) {
      x = kSpacing;
      y += shelf + kSpacing;
      shelf = 0;
    }
    if (y + g->h + kSpacing > spec.pageH) {
      out.error = "the glyphs do not fit on a " + std::to_string(spec.pageW) + " x " +
                  std::to_string(spec.pageH) + " page";
      return out;
    }
    g->x = x;
    g->y = y;
    x += g->w + kSpacing;
    shelf = std::max(shelf, g->h);
  }

  out.page.assign(size_t(spec.pageW) * spec.pageH, 0);
  for (const Glyph& g : glyphs)
    for (int gy = 0; gy < g.h; ++gy)
      for (int gx = 0; gx < g.w; ++gx) {
        double a = g.alpha[size_t(gy) * g.w + gx] / 255.0;
        double s = g.shadow[size_t(gy) * g.w + gx] / 255.0 * spec.shadowAlpha;
        // The glyph is laid over its shadow. Since alpha is never below a, the colour never
        // exceeds A, as premultiplied pixels require. Full shadow at strength 0.75 with no glyph
        // gives 0xBF000000; full glyph coverage gives 0xFFFFFFFF.
        double alpha = a + s * (1 - a);
        uint32_t A = uint32_t(std::lround(alpha * 255));
        uint32_t C = uint32_t(std::lround(a * 255)); // white over black, premultiplied
        out.page[size_t(g.y + gy) * spec.pageW + g.x + gx] = (A << 24) | (C << 16) | (C << 8) | C;
      }

  std::string fnt;
  char line[256];
  std::snprintf(line, sizeof line,
                "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 "
                "smooth=1 aa=1 padding=0,0,0,0 spacing=%d,%d\n",
                spec.name, spec.px, kSpacing, kSpacing);
  fnt += line;
  std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                lineHeight, ascender, spec.pageW, spec.pageH);
  fnt += line;
  std::string pageName = spec.page;
  // Keeps only the part after the last slash, as the page lies beside the .fnt. Without a slash,
  // npos + 1 wraps to 0 and the whole name stays.
  pageName = pageName.substr(pageName.rfind('/') + 1);
  fnt += "page id=0 file=\"" + pageName + "\"\n";
  fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
  for (const Glyph& g : glyphs) {
    std::snprintf(line, sizeof line,
                  "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d "
                  "page=0 chnl=15\n",
                  g.id, g.x, g.y, g.w, g.h, g.xoffset, g.yoffset, g.xadvance);
    fnt += line;
  }
  // Collected first because the count line has to come before the pairs. Pairs that round to zero
  // are dropped, and with none left the whole section is omitted.
  std::vector<std::string> kerns;
  if (FT_HAS_KERNING(face))
    for (const Glyph& a : glyphs)
      for (const Glyph& b : glyphs) {
        FT_Vector k;
        if (FT_Get_Kerning(face, index[a.id], index[b.id], FT_KERNING_DEFAULT, &k) != 0) continue;
        int amount = int(std::lround(k.x / 64.0));
        if (amount == 0) continue;
        std::snprintf(line, sizeof line, "kerning first=%d second=%d amount=%d\n", a.id, b.id, amount);
        kerns.push_back(line);
      }
  if (!kerns.empty()) {
    fnt += "kernings count=" + std::to_string(kerns.size()) + "\n";
    for (const std::string& k : kerns) fnt += k;
  }
  // Must come before the return, where libGuard destroys the library the face belongs to.
  FT_Done_Face(face);
  out.fnt = fnt;
  return out;
}

// Each font is baked once, by whichever of its two files is made first.
const Baked& BakedFont(size_t i) {
  static std::once_flag once[std::size(kFonts)];
  static Baked baked[std::size(kFonts)];
  // Workers may ask for both files of a font at once; the second waits here until the bake is
  // done. A bake that reports an error is kept too, so both files fail with the same message and
  // it is not retried.
  std::call_once(once[i], [i] { baked[i] = Bake(kFonts[i]); });
  if (!baked[i].error.empty())
    throw std::runtime_error(std::string(kFonts[i].fnt) + ": " + baked[i].error);
  return baked[i];
}

} // namespace

FORGE_FAMILY(fonts) {
  for (size_t i = 0; i < std::size(kFonts); ++i) {
    const FontSpec& f = kFonts[i];
    forge::File(f.fnt, Pack::Another, [i] {
      const std::string& t = BakedFont(i).fnt;
      return std::vector<uint8_t>(t.begin(), t.end());
    });
    forge::Picture(f.page, Pack::Another, f.pageW, f.pageH, [i](cairo_t* cr, int w, int h) {
      const Baked& b = BakedFont(i);
      // The page already has cairo's ARGB32 layout, so rows are copied straight into the surface.
      // The flush must come before this direct access and mark_dirty after it, and stride counts
      // bytes, not pixels.
      cairo_surface_t* s = cairo_get_target(cr);
      cairo_surface_flush(s);
      unsigned char* data = cairo_image_surface_get_data(s);
      int stride = cairo_image_surface_get_stride(s);
      for (int y = 0; y < h; ++y)
        std::copy(&b.page[size_t(y) * w], &b.page[size_t(y) * w] + w,
                  reinterpret_cast<uint32_t*>(data + size_t(y) * stride));
      cairo_surface_mark_dirty(s);
    });
  }
}
