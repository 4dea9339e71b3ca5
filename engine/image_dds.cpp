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
// Pitch and linear size share one header field, Header::pitch: a row's bytes for plain pixels, the
// whole top level's bytes for DXT blocks.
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

// Built byte by byte, so the result depends neither on the host's byte order nor on the alignment
// of p. The caller guarantees four readable bytes.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Packs a tag as Le32 reads it from the file, so the two compare as plain integers: "DXT1" gives
// 0x31545844. Needs at least four characters.
uint32_t FourCC(const char* s) { return Le32(reinterpret_cast<const uint8_t*>(s)); }

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = "DDS: " + text;
  return false;
}

// The header fields the reader looks at.
struct Header {
  uint32_t size, flags, height, width, pitch, depth, mips;
  uint32_t pfsize, pfflags, fourcc, bits, rmask, gmask, bmask, amask;
  uint32_t caps2;
};

// Does no bounds check: DecodeDds calls it only once kHeaderEnd bytes are known to be there.
// Offsets count from after the magic, so the pixel format, at h + 72, starts at file byte 76.
Header ReadHeader(const uint8_t* data) {
  const uint8_t* h = data + 4;
  const uint8_t* pf = h + 72;
  Header d;
  d.size = Le32(h + 0), d.flags = Le32(h + 4), d.height = Le32(h + 8), d.width = Le32(h + 12);
  d.pitch = Le32(h + 16), d.depth = Le32(h + 20), d.mips = Le32(h + 24);
  d.pfsize = Le32(pf + 0), d.pfflags = Le32(pf + 4), d.fourcc = Le32(pf + 8), d.bits = Le32(pf + 12);
  d.rmask = Le32(pf + 16), d.gmask = Le32(pf + 20), d.bmask = Le32(pf + 24), d.amask = Le32(pf + 28);
  d.caps2 = Le32(h + 108);
  return d;
}

// What every picture needs, whatever its pixel format.
bool CheckHeader(const Header& d, std::string* error) {
  if (d.size != 124) return Fail(error, "bad header size " + std::to_string(d.size));
  if (d.pfsize != 32) return Fail(error, "bad pixel format size " + std::to_string(d.pfsize));
  // Writers are known to leave out the caps and pixel-format flags; width and
  // height are what we cannot do without.
  if ((d.flags & (kFlagWidth | kFlagHeight)) != (kFlagWidth | kFlagHeight))
    return Fail(error, "width or height flag missing");
  // The sides are compared as unsigned before the casts: 0x80000000 is rejected here and never
  // reaches int as a negative number. ImageSizeAllowed then limits the area.
  if (d.width == 0 || d.height == 0 || d.width > uint32_t(kImageMaxSide) || d.height > uint32_t(kImageMaxSide) ||
      !ImageSizeAllowed(int(d.width), int(d.height)))
    return Fail(error, "bad size " + std::to_string(d.width) + " x " + std::to_string(d.height));
  // The depth field counts only when its flag is set, and a depth of 1 is still a flat picture.
  if ((d.caps2 & kCaps2Volume) || ((d.flags & kFlagDepth) && d.depth > 1))
    return Fail(error, "volume textures are not supported");
  if (d.caps2 & kCaps2Cubemap) return Fail(error, "cube maps are not supported");
  if ((d.flags & kFlagMipMapCount) && d.mips > 32) return Fail(error, "bad mipmap count " + std::to_string(d.mips));
  return true;
}

// Picks the squish mode and block size from the fourcc, proves that enough bytes are there, then
// decodes. Expects CheckHeader to have passed, so the size arithmetic stays small.
bool DecodeBlocks(const Header& d, const uint8_t* pixels, uint64_t available, Image* img, std::string* error) {
  int sq;
  uint64_t block;
  if (d.fourcc == FourCC("DXT1")) {
    sq = squish::kDxt1;
    block = 8;
  } else if (d.fourcc == FourCC("DXT3")) {
    sq = squish::kDxt3;
    block = 16;
  } else if (d.fourcc == FourCC("DXT5")) {
    sq = squish::kDxt5;
    block = 16;
  } else {
    uint32_t f = d.fourcc;
    // Unprintable bytes become '?' so that a damaged tag cannot upset the log. Where char is
    // signed, bytes from 0x80 up are negative and fail the same test.
    char name[5] = {char(f & 0xFF), char(f >> 8 & 0xFF), char(f >> 16 & 0xFF), char(f >> 24), 0};
    for (int i = 0; i < 4; ++i)
      if (name[i] < 32 || name[i] > 126) name[i] = '?';
    return Fail(error, std::string("unsupported compression \"") + name + "\"");
  }
  uint64_t w = d.width, h = d.height;
  // Each block covers 4 x 4 pixels and partial ones are stored whole: 5 x 5 in DXT1 takes 2 * 2 *
  // 8 = 32 bytes.
  uint64_t need = ((w + 3) / 4) * ((h + 3) / 4) * block;
  if ((d.flags & kFlagLinearSize) && d.pitch != 0 && d.pitch != need)
    return Fail(error, "linear size " + std::to_string(d.pitch) + " does not match " + std::to_string(need));
  // Bytes beyond the top level, such as smaller mipmaps, are allowed and ignored. Checking before
  // the resize keeps a short file from costing a big allocation.
  if (need > available) return Fail(error, "pixel data truncated");
  img->argb.resize(size_t(w * h));
  // Squish writes four bytes a pixel, exactly the room of the ARGB words, so the buffer is decoded
  // into and then converted in place.
  uint8_t* rgba = reinterpret_cast<uint8_t*>(img->argb.data());
  squish::DecompressImage(rgba, int(d.width), int(d.height), pixels, sq);
  ArgbFromRgba(rgba, img->argb.size(), img->argb.data());
  return true;
}

bool DecodeArgb32(const Header& d, const uint8_t* pixels, uint64_t available, Image* img, std::string* error) {
  if (d.bits != 32) return Fail(error, "unsupported bit count " + std::to_string(d.bits));
  if (d.rmask != 0x00FF0000 || d.gmask != 0x0000FF00 || d.bmask != 0x000000FF)
    return Fail(error, "unsupported colour masks (only A8R8G8B8 and X8R8G8B8)");
  // Without the alpha flag the top byte is filler, yet a full alpha mask is tolerated; any other
  // nonzero mask is refused.
  bool alpha = (d.pfflags & kPfAlphaPixels) != 0;
  if (alpha && d.amask != 0xFF000000) return Fail(error, "unsupported alpha mask");
  if (!alpha && d.amask != 0 && d.amask != 0xFF000000) return Fail(error, "unsupported alpha mask");
  uint64_t row = uint64_t(d.width) * 4;
  // Padded rows are refused, which lets the loop below treat the pixels as one unbroken run. A
  // width of 640 needs a pitch of 2560.
  if ((d.flags & kFlagPitch) && d.pitch != row)
    return Fail(error, "pitch " + std::to_string(d.pitch) + " is not width x 4");
  if (row * d.height > available) return Fail(error, "pixel data truncated");
  img->argb.resize(size_t(d.width) * d.height);
  for (size_t i = 0; i < img->argb.size(); ++i) {
    uint32_t v = Le32(pixels + i * 4);
    // Filler may hold anything, often zero, which would make the picture invisible: 0x00123456
    // becomes 0xFF123456.
    img->argb[i] = alpha ? v : (v | 0xFF000000u);
  }
  return true;
}

}  // namespace

// Checks run from the outside in: magic, header length, header fields, then the pixel format's own
// decoder. The picture is built in a local and moved to out at the end, so a failure leaves out
// untouched.
bool DecodeDds(const uint8_t* data, size_t size, Image* out, std::string* error) {
  if (!data || size < 4 || std::memcmp(data, "DDS ", 4) != 0) return Fail(error, "no DDS magic");
  if (size < kHeaderEnd) return Fail(error, "header truncated");
  const Header d = ReadHeader(data);
  if (!CheckHeader(d, error)) return false;

  const uint8_t* pixels = data + kHeaderEnd;
  uint64_t available = size - kHeaderEnd;
  Image img;
  img.width = int(d.width);
  img.height = int(d.height);
  bool ok;
  // The order decides when several flags are set: a fourcc wins over RGB, and YUV, luminance or
  // alpha-only formats are turned away before the RGB test.
  if (d.pfflags & kPfFourCC)
    ok = DecodeBlocks(d, pixels, available, &img, error);
  else if (d.pfflags & (kPfYuv | kPfLuminance | kPfAlpha))
    ok = Fail(error, "only RGB and DXT pixel formats are supported");
  else if (d.pfflags & kPfRgb)
    ok = DecodeArgb32(d, pixels, available, &img, error);
  else
    ok = Fail(error, "no pixel format given");
  if (!ok) return false;
  *out = std::move(img);
  return true;
}
