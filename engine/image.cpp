#include "engine/image.h"

#include <stb_image.h>

#include <climits>
#include <cstring>


namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool IsPng(const uint8_t* d, size_t n) {
  static const uint8_t kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return n >= 8 && std::memcmp(d, kMagic, 8) == 0;
}

bool IsJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// TGA has no magic: accept what its header allows, so that only the three
// formats of the game reach stb_image (its other decoders are not needed).
// stb_image reads a cut TGA as if the missing pixels were zero, so the pixel
// data is also checked to be all there.
bool IsCompleteTga(const uint8_t* d, size_t n) {
  if (n < 18) return false;
  uint8_t idlen = d[0], cmap = d[1], type = d[2], bpp = d[16];
  if (cmap > 1) return false;
  if (!(type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11)) return false;
  if ((type == 1 || type == 9) && cmap != 1) return false;
  if (!(bpp == 8 || bpp == 15 || bpp == 16 || bpp == 24 || bpp == 32)) return false;
  uint64_t w = d[12] | d[13] << 8, h = d[14] | d[15] << 8;
  if (w == 0 || h == 0) return false;
  uint64_t pos = 18 + uint64_t(idlen);
  if (cmap) {
    uint64_t entries = d[5] | d[6] << 8, entry_bits = d[7];
    pos += entries * ((entry_bits + 7) / 8);
  }
  uint64_t pixel = (bpp + 7u) / 8u;
  uint64_t count = w * h;
  if (type < 9) return pos + count * pixel <= n;
  // Run-length packets: a header byte, then one pixel (a run) or count pixels.
  for (uint64_t done = 0; done < count;) {
    if (pos >= n) return false;
    uint8_t head = d[pos++];
    uint64_t len = uint64_t(head & 0x7F) + 1;
    pos += (head & 0x80) ? pixel : len * pixel;
    done += len;
  }
  return pos <= n;
}

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* error) {
  if (!data || size == 0) return Fail(error, "empty file");
  if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0) return DecodeDds(data, size, out, error);
  if (!IsPng(data, size) && !IsJpeg(data, size) && !IsCompleteTga(data, size))
    return Fail(error, "not a PNG, JPG, TGA or DDS picture, or cut short");
  if (size > size_t(INT_MAX)) return Fail(error, "file too big");

  // Check the size before decoding: a tiny hostile header may claim a huge picture.
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, int(size), &w, &h, &comp)) {
    const char* why = stbi_failure_reason();
    return Fail(error, std::string("damaged picture: ") + (why ? why : "unknown"));
  }
  if (!ImageSizeAllowed(w, h)) return Fail(error, "picture too big: " + std::to_string(w) + " x " + std::to_string(h));

  unsigned char* rgba = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
  if (!rgba) {
    const char* why = stbi_failure_reason();
    return Fail(error, std::string("damaged picture: ") + (why ? why : "unknown"));
  }
  if (!ImageSizeAllowed(w, h)) {
    stbi_image_free(rgba);
    return Fail(error, "picture too big");
  }
  Image img;
  img.width = w;
  img.height = h;
  img.argb.resize(size_t(w) * size_t(h));
  ArgbFromRgba(rgba, img.argb.size(), img.argb.data());
  stbi_image_free(rgba);
  *out = std::move(img);
  return true;
}
