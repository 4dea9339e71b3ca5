/*
 * Checks that DecodeImage turns DDS, PNG, TGA and JPEG bytes into ARGB words with the top row
 * first, and that it refuses damaged or foreign input without touching the output image. The
 * inputs are built in memory: DDS headers are assembled field by field, compressed blocks come
 * from squish, and the other pictures come from the stb writers. The uncompressed DDS, the PNG and
 * the TGA share the pixels of kPixels3x2, so one list serves as their expected result. Many
 * failure cases start from such a valid file and spoil or cut it.
 */
#include "engine/image.h"

#include <squish.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Stores v low byte first, as DDS fields are: 0x1000 at offset 8 becomes 00 10 00 00. The buffer
// must already reach at + 4, since nothing here grows it.
void Put32(Bytes* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = uint8_t(v >> (8 * i));
}

// A DDS file as a careful writer makes it; tests then spoil single fields.
struct Dds {
  uint32_t width = 3, height = 2;
  uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000 | 0x8;  // caps, height, width, pixel format, pitch
  // Bytes in one row: 3 pixels x 4 bytes. A test that changes the width or the bit depth has to
  // change this too, unless the mismatch is what it wants.
  uint32_t pitch = 12;
  uint32_t header_size = 124, pf_size = 32;
  uint32_t pf_flags = 0x40 | 0x1;  // RGB with alpha
  uint32_t fourcc = 0, bits = 32;
  uint32_t rmask = 0x00FF0000, gmask = 0x0000FF00, bmask = 0x000000FF, amask = 0xFF000000;
  uint32_t caps2 = 0, depth = 0, mips = 0;
  Bytes payload;

  // The first character lands in the lowest byte, so Put32 writes the four letters to the file in
  // reading order.
  static uint32_t CC(const char* s) { return uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | uint32_t(s[3]) << 24; }
  // Switches the header to block compression, where the pitch field holds the byte size of all
  // blocks instead of one row. Width and height are left alone, so the caller sets them to fit the
  // blocks.
  void Compressed(const char* cc, const Bytes& blocks) {
    flags = 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000;  // linear size
    pitch = uint32_t(blocks.size());
    pf_flags = 0x4;
    fourcc = CC(cc);
    bits = rmask = gmask = bmask = amask = 0;
    payload = blocks;
  }
  // The 128 bytes are the 4-byte magic plus the 124-byte header, and offsets count from the start
  // of the file. Fields not set here stay zero. The payload is appended as it is, so header and
  // data may disagree, which the failure cases rely on.
  Bytes Build() const {
    Bytes b(128, 0);
    std::memcpy(b.data(), "DDS ", 4);
    Put32(&b, 4, header_size);
    Put32(&b, 8, flags);
    Put32(&b, 12, height);
    Put32(&b, 16, width);
    Put32(&b, 20, pitch);
    Put32(&b, 24, depth);
    Put32(&b, 28, mips);
    Put32(&b, 76, pf_size);
    Put32(&b, 80, pf_flags);
    Put32(&b, 84, fourcc);
    Put32(&b, 88, bits);
    Put32(&b, 92, rmask);
    Put32(&b, 96, gmask);
    Put32(&b, 100, bmask);
    Put32(&b, 104, amask);
    Put32(&b, 108, 0x1000);  // caps: texture
    Put32(&b, 112, caps2);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
  }
};

// Six ARGB words, top row first, stored as little-endian words (B G R A bytes).
const std::vector<uint32_t> kPixels3x2 = {0xFF112233, 0x80FF0000, 0x0000FF00, 0x400000FF, 0xFFFFFFFF, 0x01020304};

Dds Uncompressed3x2() {
  Dds d;
  for (uint32_t v : kPixels3x2)
    for (int i = 0; i < 4; ++i) d.payload.push_back(uint8_t(v >> (8 * i)));
  return d;
}

// A failed decode is only recorded here and the image is still returned, so callers that index
// into argb assert its size first.
Image Decode(const Bytes& b, std::string* error = nullptr) {
  Image img;
  std::string e;
  EXPECT_TRUE(DecodeImage(b.data(), b.size(), &img, &e)) << e;
  if (error) *error = e;
  return img;
}

TEST(Dds, Uncompressed32BitKeepsEveryPixel) {
  Image img = Decode(Uncompressed3x2().Build());
  EXPECT_EQ(img.width, 3);
  EXPECT_EQ(img.height, 2);
  EXPECT_EQ(img.argb, kPixels3x2);
}

TEST(Dds, X8R8G8B8IsOpaque) {
  // Without the alpha flag the top byte means nothing, whatever the mask field says: 0x80FF0000
  // must come out as 0xFFFF0000 in both rounds.
  for (uint32_t amask : {0u, 0xFF000000u}) {
    Dds d = Uncompressed3x2();
    d.pf_flags = 0x40;  // RGB, no alpha
    d.amask = amask;
    Image img = Decode(d.Build());
    ASSERT_EQ(img.argb.size(), kPixels3x2.size());
    for (size_t i = 0; i < kPixels3x2.size(); ++i) EXPECT_EQ(img.argb[i], kPixels3x2[i] | 0xFF000000u) << i;
  }
}

TEST(Dds, ReadersDoNotNeedTheOptionalFlags) {
  Dds d = Uncompressed3x2();
  d.flags = 0x2 | 0x4;  // only height and width
  d.pitch = 0xDEAD;     // not flagged, so not read
  EXPECT_EQ(Decode(d.Build()).argb, kPixels3x2);
}

// An RGBA picture of w x h: red on the left third, blue elsewhere, with a
// few pixels of given alpha; colours exact in 5:6:5 so the blocks are lossless.
std::vector<uint8_t> TestRgba(int w, int h, uint8_t corner_alpha) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      // Integer division: a width of 4 gives one red column, a width of 7 gives two.
      bool red = x < w / 3;
      p[0] = red ? 255 : 0;
      p[1] = 0;
      p[2] = red ? 0 : 255;
      p[3] = (x == w - 1 && y == h - 1) ? corner_alpha : 255;
    }
  return rgba;
}

uint32_t ToArgb(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }

// Sizes such as 6 x 5 are no multiple of 4, so the blocks at the right and bottom edges are only
// partly used and the decoder must drop the surplus pixels. The alpha 0x88 is 8 x 17, which the
// 4-bit alpha of DXT3 holds exactly.
TEST(Dds, DxtBlocksDecodeThroughSquish) {
  struct Case {
    const char* fourcc;
    int flag;
    int w, h;
    uint8_t corner_alpha;
    uint32_t corner;  // what the last pixel decodes to
  } cases[] = {
      {"DXT1", squish::kDxt1, 4, 4, 255, 0xFF0000FF},
      {"DXT1", squish::kDxt1, 6, 5, 0, 0x00000000},  // 1-bit alpha: transparent black
      {"DXT3", squish::kDxt3, 7, 3, 0x88, 0x880000FF},
      {"DXT5", squish::kDxt5, 5, 9, 0, 0x000000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fourcc) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    std::vector<uint8_t> rgba = TestRgba(c.w, c.h, c.corner_alpha);
    // Sizes round up to whole blocks: 6 x 5 in DXT1 takes 2 x 2 blocks of 8 bytes, 32 in all.
    Bytes blocks(size_t(squish::GetStorageRequirements(c.w, c.h, c.flag)));
    squish::CompressImage(rgba.data(), c.w, c.h, blocks.data(), c.flag);
    Dds d;
    d.width = uint32_t(c.w);
    d.height = uint32_t(c.h);
    d.Compressed(c.fourcc, blocks);
    Image img = Decode(d.Build());
    ASSERT_EQ(img.width, c.w);
    ASSERT_EQ(img.height, c.h);
    ASSERT_EQ(img.argb.size(), size_t(c.w) * c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        uint32_t want = ToArgb(&rgba[(size_t(y) * c.w + x) * 4]);
        // The corner depends on the format, so it comes from the table: at alpha 0 DXT1 loses the
        // blue, while DXT5 keeps it.
        if (x == c.w - 1 && y == c.h - 1) want = c.corner;
        EXPECT_EQ(img.argb[size_t(y) * c.w + x], want) << x << "," << y;
      }
  }
}

struct BadCase {
  const char* what;
  Bytes data;
};

std::vector<BadCase> BadDdsFiles() {
  std::vector<BadCase> out;
  // Each case spoils a fresh valid file, so one case cannot affect the next.
  auto with = [&](const char* what, void (*spoil)(Dds*)) {
    Dds d = Uncompressed3x2();
    spoil(&d);
    out.push_back({what, d.Build()});
  };
  with("pixel data one byte short", [](Dds* d) { d->payload.pop_back(); });
  with("header size wrong", [](Dds* d) { d->header_size = 128; });
  with("pixel format size wrong", [](Dds* d) { d->pf_size = 0; });
  with("no width flag", [](Dds* d) { d->flags &= ~0x4u; });
  with("width 0", [](Dds* d) { d->width = 0; });
  with("height 0", [](Dds* d) { d->height = 0; });
  with("width above 16384", [](Dds* d) { d->width = 16385; });
  // As a signed 32-bit number this is -2.
  with("negative height", [](Dds* d) { d->height = 0xFFFFFFFE; });
  // The pitch is made to fit the new width, so the missing data is what is left to object to. The
  // full picture would take 1 GiB, which must not be trusted from the header alone.
  with("16384 x 16384 with six pixels of data", [](Dds* d) { d->width = d->height = 16384; d->pitch = 16384 * 4; });
  with("pitch not width x 4", [](Dds* d) { d->pitch = 16; });
  with("24-bit", [](Dds* d) { d->bits = 24; });
  with("A8B8G8R8 masks", [](Dds* d) { d->rmask = 0xFF; d->bmask = 0xFF0000; });
  with("alpha mask odd", [](Dds* d) { d->amask = 0x0F000000; });
  with("luminance", [](Dds* d) { d->pf_flags = 0x20000; });
  with("no pixel format", [](Dds* d) { d->pf_flags = 0; });
  with("volume texture", [](Dds* d) { d->caps2 = 0x200000; d->flags |= 0x800000; d->depth = 2; });
  with("cube map", [](Dds* d) { d->caps2 = 0x200 | 0xFC00; });
  with("mipmap count absurd", [](Dds* d) { d->flags |= 0x20000; d->mips = 1000; });
  with("DXT2", [](Dds* d) { d->Compressed("DXT2", Bytes(16)); d->width = d->height = 4; });
  with("DX10 header", [](Dds* d) { d->Compressed("DX10", Bytes(64)); });
  with("ATI2", [](Dds* d) { d->Compressed("ATI2", Bytes(16)); d->width = d->height = 4; });
  // A 4 x 4 picture is one DXT1 block of 8 bytes. The pitch is put back to 8 because Compressed
  // set it to the 7 bytes present; the next case has the whole block but claims 16.
  with("DXT1 blocks short", [](Dds* d) { d->Compressed("DXT1", Bytes(7)); d->width = d->height = 4; d->pitch = 8; });
  with("DXT1 linear size wrong", [](Dds* d) { d->Compressed("DXT1", Bytes(8)); d->width = d->height = 4; d->pitch = 16; });
  with("DXT5 16384 x 16384 in 16 bytes", [](Dds* d) { d->Compressed("DXT5", Bytes(16)); d->width = d->height = 16384; d->pitch = 0; });
  // Both cuts are shorter than the 128 bytes that magic and header need.
  Bytes full = Uncompressed3x2().Build();
  out.push_back({"magic only", Bytes(full.begin(), full.begin() + 4)});
  out.push_back({"header cut short", Bytes(full.begin(), full.begin() + 100)});
  return out;
}

TEST(Dds, DamagedOrUnsupportedFilesAreRefused) {
  for (const BadCase& c : BadDdsFiles()) {
    Image img;
    // A marker no case could decode to: if it survives, the failed call left the output alone.
    img.width = 77;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.data.data(), c.data.size(), &img, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(img.width, 77) << c.what << ": output touched on failure";
    // The DDS decoder is also called directly, so it has to refuse the file by itself.
    EXPECT_FALSE(DecodeDds(c.data.data(), c.data.size(), &img, &error)) << c.what;
  }
}

// Callback for the stb writers, which may deliver a file in several pieces, so it appends and
// never replaces.
void Append(void* ctx, void* data, int size) {
  auto* out = static_cast<Bytes*>(ctx);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// 3 x 2 RGBA, rows top to bottom, matching kPixels3x2.
std::vector<uint8_t> Rgba3x2() {
  std::vector<uint8_t> rgba;
  for (uint32_t v : kPixels3x2) {
    rgba.push_back(uint8_t(v >> 16));
    rgba.push_back(uint8_t(v >> 8));
    rgba.push_back(uint8_t(v));
    rgba.push_back(uint8_t(v >> 24));
  }
  return rgba;
}

Bytes Png3x2() {
  Bytes png;
  std::vector<uint8_t> rgba = Rgba3x2();
  EXPECT_TRUE(stbi_write_png_to_func(Append, &png, 3, 2, 4, rgba.data(), 12));
  return png;
}

TEST(Stb, PngAndTgaDecodeToArgbTopRowFirst) {
  EXPECT_EQ(Decode(Png3x2()).argb, kPixels3x2);
  std::vector<uint8_t> rgba = Rgba3x2();
  for (int rle : {0, 1}) {
    Bytes tga;
    // The run-length switch is a global of the stb writer, so its old value is put back for the
    // tests that follow.
    int saved = stbi_write_tga_with_rle;
    stbi_write_tga_with_rle = rle;
    EXPECT_TRUE(stbi_write_tga_to_func(Append, &tga, 3, 2, 4, rgba.data()));
    stbi_write_tga_with_rle = saved;
    Image img = Decode(tga);
    EXPECT_EQ(img.width, 3) << "rle " << rle;
    EXPECT_EQ(img.argb, kPixels3x2) << "rle " << rle;
  }
  // Opaque colour pictures get alpha 255.
  Bytes png;
  const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
  ASSERT_TRUE(stbi_write_png_to_func(Append, &png, 2, 1, 3, rgb, 6));
  EXPECT_EQ(Decode(png).argb, (std::vector<uint32_t>{0xFF0A141E, 0xFF28323C}));
}

TEST(Stb, JpegDecodesOpaque) {
  std::vector<uint8_t> rgb(16 * 8 * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 100, rgb[i + 2] = 50;
  Bytes jpg;
  // JPEG is lossy even at quality 100, hence the tolerance of 4 per channel below.
  ASSERT_TRUE(stbi_write_jpg_to_func(Append, &jpg, 16, 8, 3, rgb.data(), 100));
  Image img = Decode(jpg);
  ASSERT_EQ(img.width, 16);
  ASSERT_EQ(img.height, 8);
  for (uint32_t p : img.argb) {
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 200, 4);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 100, 4);
    EXPECT_NEAR(int(p & 0xFF), 50, 4);
  }
}

// Overwrites width and height in the PNG header, which start at byte 16 after the 8-byte signature
// and the chunk's length and type. PNG numbers are big-endian, so the high byte goes first. The
// pixel data still describes 3 x 2.
Bytes PngClaiming(uint32_t w, uint32_t h) {
  Bytes png = Png3x2();
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = uint8_t(w >> (24 - 8 * i));
    png[20 + i] = uint8_t(h >> (24 - 8 * i));
  }
  return png;
}

// Builds a TGA that lacks its last cut bytes of pixel data. Without run lengths the data ends at
// 18 + 24 = 42; with them the end has to be found by walking the packets.
Bytes TgaCut(bool rle, size_t cut) {
  std::vector<uint8_t> rgba = Rgba3x2();
  Bytes tga;
  int saved = stbi_write_tga_with_rle;
  stbi_write_tga_with_rle = rle;
  EXPECT_TRUE(stbi_write_tga_to_func(Append, &tga, 3, 2, 4, rgba.data()));
  stbi_write_tga_with_rle = saved;
  // Drop any footer: the pixel data must end the file before cutting.
  size_t end = 18 + 3 * 2 * 4;
  if (rle) {
    size_t pos = 18, done = 0;
    while (done < 6) {
      uint8_t head = tga[pos++];
      // The low seven bits hold the pixel count minus one, and the high bit marks a run that
      // stores a single pixel. So 0x82 is three pixels in 4 bytes, and 0x02 is three pixels in 12.
      size_t len = (head & 0x7F) + 1u;
      pos += (head & 0x80) ? 4 : len * 4;
      done += len;
    }
    end = pos;
  }
  tga.resize(end - cut);
  return tga;
}

TEST(Stb, DamagedTruncatedAndForeignPicturesAreRefused) {
  Bytes png = Png3x2();
  Bytes bmp;
  std::vector<uint8_t> rgba = Rgba3x2();
  ASSERT_TRUE(stbi_write_bmp_to_func(Append, &bmp, 3, 2, 4, rgba.data()));
  Bytes garbage(300);
  // A fixed seed keeps the garbage the same from run to run.
  srand(7);
  for (auto& b : garbage) b = uint8_t(rand());
  garbage[1] = 0x77;  // not a TGA header either
  const BadCase cases[] = {
      {"empty", {}},
      {"PNG cut in half", Bytes(png.begin(), png.begin() + long(png.size() / 2))},
      {"PNG signature only", Bytes(png.begin(), png.begin() + 8)},
      {"PNG claiming 20000 x 20000", PngClaiming(20000, 20000)},
      {"PNG claiming 16384 x 16384", PngClaiming(16384, 16384)},
      {"random bytes", garbage},
      {"a BMP is not one of our formats", bmp},
      {"JPEG start marker only", {0xFF, 0xD8, 0xFF}},
      {"TGA header without pixels", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 0x28}},
      {"TGA one pixel short", TgaCut(false, 1)},
      {"run-length TGA one byte short", TgaCut(true, 1)},
  };
  for (const BadCase& c : cases) {
    Image img;
    img.width = 77;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.data.data(), c.data.size(), &img, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(img.width, 77) << c.what;
  }
  Image img;
  std::string error;
  // A null buffer must be refused even when a length is claimed for it.
  EXPECT_FALSE(DecodeImage(nullptr, 10, &img, &error));
}

}  // namespace
