// A bitmap font from a `.fnt` file (see font_format.h) with its PNG page,
// which is looked up in the same folder as the `.fnt`.
//
// Texts are 8-bit: every byte 0-255 is one glyph (a byte without a glyph
// draws and advances nothing). `\n` starts a new line, each line aligned on
// its own. The position is the top of the first line at the alignment point.
// Measures (GetStringWidth, GetHeight) are at the current scale.
//
// A font whose file cannot be read or parsed draws and measures nothing and
// writes one log line naming the file; one whose page picture is missing keeps
// its measures but draws nothing.
#pragma once

#include "engine/hge.h"
#include "engine/font_format.h"

#include <memory>
#include <unordered_map>

enum {
  HGETEXT_LEFT = 0,
  HGETEXT_RIGHT = 1,
  HGETEXT_CENTER = 2,
  HGETEXT_HORZMASK = 3,
  HGETEXT_TOP = 0,     // y is the top of the first line
  HGETEXT_BOTTOM = 4,  // y is the bottom of the last line
  HGETEXT_MIDDLE = 8,  // y is the middle of the text
  HGETEXT_VERTMASK = 12,
};

class hgeFont {
public:
  explicit hgeFont(const char* filename, bool bMipmap = false);
  ~hgeFont();
  hgeFont(const hgeFont&) = delete;
  hgeFont& operator=(const hgeFont&) = delete;

  // Draws the text as it is (a '%' is a '%').
  void Render(float x, float y, int align, const char* string);
  // Formats like std::printf, then draws.
  void printf(float x, float y, int align, const char* format, ...) __attribute__((format(printf, 5, 6)));

  void SetColor(DWORD col) { color_ = col; }
  DWORD GetColor() const { return color_; }
  void SetZ(float z) { z_ = z; }
  float GetZ() const { return z_; }
  void SetBlendMode(int blend) { blend_ = blend; }
  int GetBlendMode() const { return blend_; }
  void SetScale(float scale) { scale_ = scale; }
  float GetScale() const { return scale_; }
  // Horizontal stretch on top of the scale (1 = as designed).
  void SetProportion(float prop) { proportion_ = prop; }
  float GetProportion() const { return proportion_; }
  // Extra pixels (before scaling) after every glyph.
  void SetTracking(float tracking) { tracking_ = tracking; }
  float GetTracking() const { return tracking_; }
  // Line distance as a multiple of the line height.
  void SetSpacing(float spacing) { spacing_ = spacing; }
  float GetSpacing() const { return spacing_; }

  // Line height at the current scale; 0 for a font that did not load.
  float GetHeight() const;
  // Width of the widest line (or of the first line only) at the current scale.
  float GetStringWidth(const char* string, bool bMultiline = true) const;

  // False when the font file could not be read; such a font draws nothing.
  bool IsLoaded() const { return desc_ != nullptr; }
  HTEXTURE GetTexture() const { return tex_; }

private:
  float LineWidth(const unsigned char* s, const unsigned char* end) const;
  int Kerning(int first, int second) const;

  HGE* hge_;
  std::unique_ptr<FontDesc> desc_;
  std::unordered_map<int, int> kerning_;  // first * 256 + second -> amount
  HTEXTURE tex_ = 0;
  float texW_ = 0.0f, texH_ = 0.0f;
  DWORD color_ = 0xFFFFFFFF;
  float z_ = 0.5f;
  int blend_ = BLEND_DEFAULT;
  float scale_ = 1.0f;
  float proportion_ = 1.0f;
  float tracking_ = 0.0f;
  float spacing_ = 1.0f;
};
