// Picture encoders. Input is straight (not premultiplied) RGBA, 4 bytes a
// pixel, rows top to bottom.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace forge {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Reads a Cairo ARGB32 surface (premultiplied, native endian) as straight RGBA.
Pixels FromSurface(cairo_surface_t* surface);

std::vector<uint8_t> EncodePng(const Pixels& px);
// Lays the picture over black and makes it opaque: what a JPG keeps of it.
void FlattenOverBlack(Pixels* px);
// No alpha in a JPG: the picture is flattened over black first.
std::vector<uint8_t> EncodeJpg(const Pixels& px, int quality = 92);
// 32-bit, uncompressed, with alpha, top-left origin.
std::vector<uint8_t> EncodeTga(const Pixels& px);
// Uncompressed 32-bit A8R8G8B8 with the standard 128-byte header, no mipmaps.
std::vector<uint8_t> EncodeDds(const Pixels& px);

enum class Format { Png, Jpg, Tga, Dds, None };
// From the path's extension, case-insensitively; None when it names no picture format.
Format FormatOf(const std::string& path);
// False (with `error`) for a picture the format cannot hold.
bool Encode(Format f, const Pixels& px, std::vector<uint8_t>* out, std::string* error);

} // namespace forge
