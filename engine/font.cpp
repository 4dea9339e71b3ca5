/*
 * Turns a parsed glyph table and one page texture into textured quads. The constructor loads the
 * description, then the picture named in it, and copies the kerning pairs into a hash map.
 * Measuring and drawing both walk the text byte by byte with the same advance rule, so aligned
 * text starts where its measured width says; a change to one walk needs the same change in the
 * other. A null `desc_` marks a font that did not load, and public calls test it before touching
 * glyphs.
 */
#include "engine/font.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

hgeFont::hgeFont(const char* filename, bool bMipmap) : hge_(hgeCreate(HGE_VERSION)) {
  if (hge_ == nullptr) return;
  if (filename == nullptr) {
    hge_->System_Log("Font: no file name given");
    return;
  }
  DWORD size = 0;
  void* data = hge_->Resource_Load(filename, &size);
  if (data == nullptr) {
    hge_->System_Log("Font \"%s\": the file cannot be read", filename);
    return;
  }
  auto desc = std::make_unique<FontDesc>();
  std::string error;
  bool ok = ParseFnt(static_cast<const char*>(data), size, desc.get(), &error);
  // The parser copies what it keeps, including the error text, so the buffer can go before the
  // result is looked at, on both paths.
  hge_->Resource_Free(data);
  if (!ok) {
    hge_->System_Log("Font \"%s\": %s", filename, error.c_str());
    return;
  }

  // The page sits in the same folder as the .fnt file.
  std::string path(filename);
  // The slash stays with the folder part: "fonts/menu.fnt" with page "menu.png" gives
  // "fonts/menu.png". Without a slash the page name is used alone.
  size_t slash = path.find_last_of("/\\");
  std::string page = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + desc->pageFile;
  tex_ = hge_->Texture_Load(page.c_str(), 0, bMipmap);
  if (tex_ != 0) {
    texW_ = static_cast<float>(hge_->Texture_GetWidth(tex_));
    texH_ = static_cast<float>(hge_->Texture_GetHeight(tex_));
  } else {
    hge_->System_Log("Font \"%s\": its page \"%s\" cannot be loaded", filename, page.c_str());
  }
  // Falls back to the page size from the description, which the parser keeps at 1 or more, so the
  // divisions in Render never have a zero divisor.
  if (!(texW_ > 0.0f) || !(texH_ > 0.0f)) {
    texW_ = static_cast<float>(desc->scaleW);
    texH_ = static_cast<float>(desc->scaleH);
  }
  // Both codes are 0-255, so each pair has its own key: 65 and 86 give 65 * 256 + 86 = 16726. A
  // repeated pair keeps its last amount.
  for (const FontKerning& k : desc->kernings) kerning_[k.first * 256 + k.second] = k.amount;
  desc_ = std::move(desc);
}

hgeFont::~hgeFont() {
  if (hge_ == nullptr) return;
  if (tex_ != 0) hge_->Texture_Free(tex_);
  hge_->Release();
}

int hgeFont::Kerning(int first, int second) const {
  if (kerning_.empty()) return 0;
  auto it = kerning_.find(first * 256 + second);
  return it == kerning_.end() ? 0 : it->second;
}

// Callers must have checked `desc_`. Tracking counts after the last glyph too: advance 10,
// tracking 1, scale 2 and proportion 1 give 10 * 2 + 1 * 2 = 22 for one glyph.
float hgeFont::LineWidth(const unsigned char* s, const unsigned char* end) const {
  float w = 0.0f;
  int prev = -1;
  for (; s < end; ++s) {
    const FontGlyph& g = desc_->glyphs[*s];
    if (!g.present) {
      // A byte without a glyph breaks the pair, so its neighbours are not kerned against each
      // other.
      prev = -1;
      continue;
    }
    if (prev >= 0) w += Kerning(prev, *s) * scale_ * proportion_;
    w += g.xadvance * scale_ * proportion_ + tracking_ * scale_;
    prev = *s;
  }
  return w;
}

float hgeFont::GetHeight() const { return desc_ ? desc_->lineHeight * scale_ : 0.0f; }

float hgeFont::GetStringWidth(const char* string, bool bMultiline) const {
  if (!desc_ || string == nullptr) return 0.0f;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(string);
  float widest = 0.0f;
  for (;;) {
    const unsigned char* e = p;
    while (*e && *e != '\n') ++e;
    widest = std::max(widest, LineWidth(p, e));
    if (!*e || !bMultiline) break;
    p = e + 1;
  }
  return widest;
}

void hgeFont::Render(float x, float y, int align, const char* string) {
  if (!desc_ || tex_ == 0 || string == nullptr) return;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(string);
  const float lineStep = desc_->lineHeight * spacing_ * scale_;

  int lines = 1;
  for (const unsigned char* q = p; *q; ++q)
    if (*q == '\n') ++lines;
  // Spacing applies between lines only. Three lines of height 20 with spacing 1.5 and scale 1 take
  // 2 * 30 + 20 = 80, so middle alignment moves y up by 40.
  float total = (lines - 1) * lineStep + desc_->lineHeight * scale_;
  if ((align & HGETEXT_VERTMASK) == HGETEXT_BOTTOM) y -= total;
  else if ((align & HGETEXT_VERTMASK) == HGETEXT_MIDDLE) y -= total * 0.5f;

  hgeQuad quad;
  quad.tex = tex_;
  quad.blend = blend_;
  for (hgeVertex& v : quad.v) {
    v.z = z_;
    v.col = color_;
  }
  const float sx = scale_ * proportion_;
  for (;;) {
    const unsigned char* e = p;
    while (*e && *e != '\n') ++e;
    float pen = x;
    int horz = align & HGETEXT_HORZMASK;
    if (horz == HGETEXT_RIGHT) pen -= LineWidth(p, e);
    else if (horz == HGETEXT_CENTER) pen -= LineWidth(p, e) * 0.5f;

    int prev = -1;
    for (const unsigned char* q = p; q < e; ++q) {
      const FontGlyph& g = desc_->glyphs[*q];
      if (!g.present) {
        prev = -1;
        continue;
      }
      if (prev >= 0) pen += Kerning(prev, *q) * sx;
      // A glyph with an empty cell, such as a space, draws no quad but still moves the pen.
      if (g.width > 0 && g.height > 0) {
        float x1 = pen + g.xoffset * sx, y1 = y + g.yoffset * scale_;
        float x2 = x1 + g.width * sx, y2 = y1 + g.height * scale_;
        float u1 = g.x / texW_, v1 = g.y / texH_;
        float u2 = (g.x + g.width) / texW_, v2 = (g.y + g.height) / texH_;
        quad.v[0].x = x1; quad.v[0].y = y1; quad.v[0].tx = u1; quad.v[0].ty = v1;
        quad.v[1].x = x2; quad.v[1].y = y1; quad.v[1].tx = u2; quad.v[1].ty = v1;
        quad.v[2].x = x2; quad.v[2].y = y2; quad.v[2].tx = u2; quad.v[2].ty = v2;
        quad.v[3].x = x1; quad.v[3].y = y2; quad.v[3].tx = u1; quad.v[3].ty = v2;
        hge_->Gfx_RenderQuad(&quad);
      }
      pen += g.xadvance * sx + tracking_ * scale_;
      prev = *q;
    }
    if (!*e) break;
    p = e + 1;
    y += lineStep;
  }
}

void hgeFont::printf(float x, float y, int align, const char* format, ...) {
  if (format == nullptr) return;
  char small[512];
  va_list ap, again;
  va_start(ap, format);
  // The first vsnprintf uses up `ap`, so the second pass for long text needs its own copy.
  va_copy(again, ap);
  int n = std::vsnprintf(small, sizeof small, format, ap);
  va_end(ap);
  // `n` leaves out the terminator: 511 characters fit the array, 512 go to the heap string. A
  // negative result draws nothing.
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    Render(x, y, align, small);
  } else if (n >= 0) {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&big[0], big.size(), format, again);
    Render(x, y, align, big.c_str());
  }
  va_end(again);
}
