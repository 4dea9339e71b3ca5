/*
 * Turns Cairo's premultiplied pixels into straight RGBA and packs such pictures into PNG, JPG, TGA
 * or DDS bytes in memory. FormatOf picks the format from a path; Encode then checks the size, runs
 * the matching encoder and takes an empty result as failure. PNG and JPG go through
 * stb_image_write, whose callback appends to the output vector. TGA and DDS headers are built
 * field by field, low byte first, and both end with the same BGRA pixel dump.
 */
#include "tools/forge/writers.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace forge {
namespace {

// Low byte first on every host; bits above the 16th are dropped, so 0x12345 goes out as 45 23.
void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The pixels as TGA and uncompressed DDS store them: B, G, R, A.
void PutBgra(std::vector<uint8_t>* out, const Pixels& px) {
  // Reads width * height pixels, so rgba must hold four bytes for each. The cast comes first to
  // keep the product out of int.
  for (size_t i = 0, n = size_t(px.width) * px.height; i < n; ++i) {
    out->push_back(px.rgba[4 * i + 2]);
    out->push_back(px.rgba[4 * i + 1]);
    out->push_back(px.rgba[4 * i + 0]);
    out->push_back(px.rgba[4 * i + 3]);
  }
}

// stb may call this several times for one picture, so each chunk is appended; ctx is the vector
// passed by the encoder.
void Collect(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

} // namespace

Pixels FromSurface(cairo_surface_t* surface) {
  Pixels px;
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  px.width = cairo_image_surface_get_width(surface);
  px.height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  px.rgba.resize(size_t(px.width) * px.height * 4);
  // Without pixel data the result keeps its size and stays all zero, which is transparent black.
  if (!data) return px;
  for (int y = 0; y < px.height; ++y) {
    // Rows lie stride bytes apart, which can be more than width * 4. Reading whole native words
    // lets the shifts below work in either byte order.
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    uint8_t* dst = &px.rgba[size_t(y) * px.width * 4];
    for (int x = 0; x < px.width; ++x) {
      uint32_t v = row[x];
      uint32_t a = v >> 24, r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
      // Undoes the premultiplication, rounding to nearest: red 64 at alpha 128 gives (16320 + 64)
      // / 128 = 128. The min catches a colour larger than its alpha, which would wrap in the byte
      // cast. Alpha 0 is kept out of the division.
      if (a != 0 && a != 255) {
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      } else if (a == 0) {
        r = g = b = 0;
      }
      dst[4 * x + 0] = uint8_t(r);
      dst[4 * x + 1] = uint8_t(g);
      dst[4 * x + 2] = uint8_t(b);
      dst[4 * x + 3] = uint8_t(a);
    }
  }
  return px;
}

std::vector<uint8_t> EncodePng(const Pixels& px) {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(Collect, &out, px.width, px.height, 4, px.rgba.data(), px.width * 4);
  return out;
}

void FlattenOverBlack(Pixels* px) {
  for (size_t i = 3; i < px->rgba.size(); i += 4) {
    uint32_t a = px->rgba[i];
    // The three colour bytes sit just before alpha at i. Adding 127 rounds the division: 255 at
    // alpha 128 becomes 32767 / 255 = 128.
    for (int c = 1; c <= 3; ++c) px->rgba[i - c] = uint8_t((px->rgba[i - c] * a + 127) / 255);
    px->rgba[i] = 255;
  }
}

std::vector<uint8_t> EncodeJpg(const Pixels& px, int quality) {
  Pixels flat = px;
  FlattenOverBlack(&flat);
  std::vector<uint8_t> rgb(size_t(px.width) * px.height * 3);
  for (size_t i = 0, n = size_t(px.width) * px.height; i < n; ++i)
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = flat.rgba[4 * i + c];
  std::vector<uint8_t> out;
  stbi_write_jpg_to_func(Collect, &out, px.width, px.height, 3, rgb.data(), quality);
  return out;
}

std::vector<uint8_t> EncodeTga(const Pixels& px) {
  std::vector<uint8_t> out;
  out.reserve(18 + px.rgba.size());
  out.push_back(0); // no image id
  out.push_back(0); // no colour map
  out.push_back(2); // uncompressed true colour
  for (int i = 0; i < 5; ++i) out.push_back(0); // colour map spec
  Put16(&out, 0); // x origin
  Put16(&out, 0); // y origin
  // The size fields are 16 bits wide; Encode's limit of 8192 fits them.
  Put16(&out, uint32_t(px.width));
  Put16(&out, uint32_t(px.height));
  out.push_back(32);
  out.push_back(0x28); // 8 alpha bits, rows from the top
  PutBgra(&out, px);
  return out;
}

std::vector<uint8_t> EncodeDds(const Pixels& px) {
  std::vector<uint8_t> out;
  out.reserve(128 + px.rgba.size());
  out.insert(out.end(), {'D', 'D', 'S', ' '});
  // Counts the 31 words from this one to the last reserved word; with the four magic bytes that
  // makes 128.
  Put32(&out, 124);     // header size
  Put32(&out, 0x100F);  // caps | height | width | pitch | pixel format
  Put32(&out, uint32_t(px.height));
  Put32(&out, uint32_t(px.width));
  Put32(&out, uint32_t(px.width) * 4); // pitch
  Put32(&out, 0);       // depth
  Put32(&out, 0);       // mipmap count
  for (int i = 0; i < 11; ++i) Put32(&out, 0);
  Put32(&out, 32);      // pixel format size
  Put32(&out, 0x41);    // RGB | alpha pixels
  Put32(&out, 0);       // no FourCC
  Put32(&out, 32);      // bits per pixel
  // Masks for red, green, blue and alpha in a little-endian word. Blue is the lowest byte,
  // matching the order PutBgra writes.
  Put32(&out, 0x00FF0000);
  Put32(&out, 0x0000FF00);
  Put32(&out, 0x000000FF);
  Put32(&out, 0xFF000000);
  Put32(&out, 0x1000);  // texture
  for (int i = 0; i < 4; ++i) Put32(&out, 0); // caps2..4, reserved
  PutBgra(&out, px);
  return out;
}

Format FormatOf(const std::string& path) {
  size_t dot = path.rfind('.');
  // A slash after the last dot means the dot belongs to a directory: "out.v2/sheet" has no
  // extension.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return Format::None;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "png") return Format::Png;
  if (ext == "jpg" || ext == "jpeg") return Format::Jpg;
  if (ext == "tga") return Format::Tga;
  if (ext == "dds") return Format::Dds;
  return Format::None;
}

bool Encode(Format f, const Pixels& px, std::vector<uint8_t>* out, std::string* error) {
  // At 8192 a side the RGBA data is 268,435,456 bytes, still within int. A refusal here leaves out
  // untouched.
  if (px.width <= 0 || px.height <= 0 || px.width > 8192 || px.height > 8192) {
    *error = "picture size out of range";
    return false;
  }
  switch (f) {
  case Format::Png: *out = EncodePng(px); break;
  case Format::Jpg: *out = EncodeJpg(px); break;
  case Format::Tga: *out = EncodeTga(px); break;
  case Format::Dds: *out = EncodeDds(px); break;
  case Format::None: *error = "no picture format for this extension"; return false;
  }
  // The stb return values are not looked at, so a failure that wrote no bytes shows up here.
  if (out->empty()) {
    *error = "encoder failed";
    return false;
  }
  return true;
}

} // namespace forge
