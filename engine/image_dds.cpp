// DirectDraw Surface reader: the top level of a 2D picture, either 32-bit
// A8R8G8B8 / X8R8G8B8 or DXT1/3/5 blocks (decoded by libsquish). The layout
// is the one DirectX documents: "DDS ", a 124-byte header with a 32-byte
// pixel format inside it, then the pixel data.
#include <squish.h>

#include <cstring>

#include "engine/image.h"

namespace {

constexpr size_t kHeaderEnd = 128;  // magic + header

// Header flags.
constexpr uint32_t kFlagHeight = 0x2;
constexpr uint32_t kFlagWidth = 0x4;
constexpr uint32_t kFlagPitch = 0x8;
constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kFlagLinearSize = 0x80000;
constexpr uint32_t kFlagDepth = 0x800000;
// Pixel format flags.
constexpr uint32_t kPfAlphaPixels = 0x1;
constexpr uint32_t kPfAlpha = 0x2;
constexpr uint32_t kPfFourCC = 0x4;
constexpr uint32_t kPfRgb = 0x40;
constexpr uint32_t kPfYuv = 0x200;
constexpr uint32_t kPfLuminance = 0x20000;
// Second caps word.
constexpr uint32_t kCaps2Cubemap = 0x200;
constexpr uint32_t kCaps2Volume = 0x200000;

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

uint32_t FourCC(const char* s) { return Le32(reinterpret_cast<const uint8_t*>(s)); }

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = "DDS: " + text;
  return false;
}

}  // namespace

bool DecodeDds(const uint8_t* data, size_t size, Image* out, std::string* error) {
  if (!data || size < 4 || std::memcmp(data, "DDS ", 4) != 0) return Fail(error, "no DDS magic");
  if (size < kHeaderEnd) return Fail(error, "header truncated");
  const uint8_t* h = data + 4;
  uint32_t hsize = Le32(h + 0), flags = Le32(h + 4), height = Le32(h + 8), width = Le32(h + 12);
  uint32_t pitch = Le32(h + 16), depth = Le32(h + 20), mips = Le32(h + 24);
  const uint8_t* pf = h + 72;
  uint32_t pfsize = Le32(pf + 0), pfflags = Le32(pf + 4), fourcc = Le32(pf + 8), bits = Le32(pf + 12);
  uint32_t rmask = Le32(pf + 16), gmask = Le32(pf + 20), bmask = Le32(pf + 24), amask = Le32(pf + 28);
  uint32_t caps2 = Le32(h + 108);

  if (hsize != 124) return Fail(error, "bad header size " + std::to_string(hsize));
  if (pfsize != 32) return Fail(error, "bad pixel format size " + std::to_string(pfsize));
  // Writers are known to leave out the caps and pixel-format flags; width and
  // height are what we cannot do without.
  if ((flags & (kFlagWidth | kFlagHeight)) != (kFlagWidth | kFlagHeight)) return Fail(error, "width or height flag missing");
  if (width == 0 || height == 0 || width > uint32_t(kImageMaxSide) || height > uint32_t(kImageMaxSide) ||
      !ImageSizeAllowed(int(width), int(height)))
    return Fail(error, "bad size " + std::to_string(width) + " x " + std::to_string(height));
  if ((caps2 & kCaps2Volume) || ((flags & kFlagDepth) && depth > 1)) return Fail(error, "volume textures are not supported");
  if (caps2 & kCaps2Cubemap) return Fail(error, "cube maps are not supported");
  if ((flags & kFlagMipMapCount) && mips > 32) return Fail(error, "bad mipmap count " + std::to_string(mips));

  const uint8_t* pixels = data + kHeaderEnd;
  uint64_t available = size - kHeaderEnd;
  uint64_t w = width, hgt = height;
  Image img;
  img.width = int(width);
  img.height = int(height);

  if (pfflags & kPfFourCC) {
    int sq;
    uint64_t block;
    if (fourcc == FourCC("DXT1")) {
      sq = squish::kDxt1;
      block = 8;
    } else if (fourcc == FourCC("DXT3")) {
      sq = squish::kDxt3;
      block = 16;
    } else if (fourcc == FourCC("DXT5")) {
      sq = squish::kDxt5;
      block = 16;
    } else {
      char name[5] = {char(fourcc & 0xFF), char(fourcc >> 8 & 0xFF), char(fourcc >> 16 & 0xFF), char(fourcc >> 24), 0};
      for (int i = 0; i < 4; ++i)
        if (name[i] < 32 || name[i] > 126) name[i] = '?';
      return Fail(error, std::string("unsupported compression \"") + name + "\"");
    }
    uint64_t need = ((w + 3) / 4) * ((hgt + 3) / 4) * block;
    if ((flags & kFlagLinearSize) && pitch != 0 && pitch != need)
      return Fail(error, "linear size " + std::to_string(pitch) + " does not match " + std::to_string(need));
    if (need > available) return Fail(error, "pixel data truncated");
    img.argb.resize(size_t(w * hgt));
    uint8_t* rgba = reinterpret_cast<uint8_t*>(img.argb.data());
    squish::DecompressImage(rgba, int(width), int(height), pixels, sq);
    // RGBA bytes to ARGB words, in place.
    for (size_t i = 0; i < img.argb.size(); ++i) {
      const uint8_t* p = rgba + i * 4;
      img.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }
  } else if (pfflags & (kPfYuv | kPfLuminance | kPfAlpha)) {
    return Fail(error, "only RGB and DXT pixel formats are supported");
  } else if (pfflags & kPfRgb) {
    if (bits != 32) return Fail(error, "unsupported bit count " + std::to_string(bits));
    if (rmask != 0x00FF0000 || gmask != 0x0000FF00 || bmask != 0x000000FF)
      return Fail(error, "unsupported colour masks (only A8R8G8B8 and X8R8G8B8)");
    bool alpha = (pfflags & kPfAlphaPixels) != 0;
    if (alpha && amask != 0xFF000000) return Fail(error, "unsupported alpha mask");
    if (!alpha && amask != 0 && amask != 0xFF000000) return Fail(error, "unsupported alpha mask");
    uint64_t row = w * 4;
    if ((flags & kFlagPitch) && pitch != row)
      return Fail(error, "pitch " + std::to_string(pitch) + " is not width x 4");
    uint64_t need = row * hgt;
    if (need > available) return Fail(error, "pixel data truncated");
    img.argb.resize(size_t(w * hgt));
    for (size_t i = 0; i < img.argb.size(); ++i) {
      uint32_t v = Le32(pixels + i * 4);
      img.argb[i] = alpha ? v : (v | 0xFF000000u);
    }
  } else {
    return Fail(error, "no pixel format given");
  }
  *out = std::move(img);
  return true;
}
