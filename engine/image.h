// Picture decoding into 32-bit ARGB (0xAARRGGBB words, not premultiplied,
// rows top to bottom). PNG, JPG and TGA through stb_image; DDS by our own
// reader (uncompressed 32-bit, DXT1/3/5 through libsquish).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Limits of what the decoders accept, so a hostile header cannot make us
// allocate gigabytes: each side at most 16384 pixels, and at most 64 Mi pixels
// (256 MiB of ARGB) in all.
constexpr int kImageMaxSide = 16384;
constexpr size_t kImageMaxPixels = size_t(16384) * 4096;
inline bool ImageSizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
         size_t(width) * size_t(height) <= kImageMaxPixels;
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};

// RGBA bytes (what stb_image and libsquish give) to ARGB words; `out` may be
// the same memory as `rgba`.
inline void ArgbFromRgba(const uint8_t* rgba, size_t count, uint32_t* out) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = rgba + i * 4;
    out[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
  }
}

// Chooses the decoder by content (the DDS magic, else stb_image). False with
// `error` set for a damaged, truncated or unsupported file.
bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* error);
bool DecodeDds(const uint8_t* data, size_t size, Image* out, std::string* error);
