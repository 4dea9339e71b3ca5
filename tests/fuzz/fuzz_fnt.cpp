// Feeds any bytes to the font reader. An accepted font must describe only
// glyphs that lie on its page, so drawing can never read outside it.
#include "engine/font_format.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FontDesc desc;
  std::string error;
  if (!ParseFnt(reinterpret_cast<const char*>(data), size, &desc, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (desc.lineHeight <= 0 || desc.scaleW <= 0 || desc.scaleH <= 0 || desc.pageFile.empty()) std::abort();
  for (const FontGlyph& g : desc.glyphs) {
    if (!g.present) continue;
    if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0) std::abort();
    if (g.x + g.width > desc.scaleW || g.y + g.height > desc.scaleH) std::abort();
  }
  for (const FontKerning& k : desc.kernings)
    if (k.first < 0 || k.first > 255 || k.second < 0 || k.second > 255) std::abort();
  return 0;
}
