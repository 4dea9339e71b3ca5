// The companion classes drawn for real on the headless back end: blending
// over a known background, mirrored sprites, and a glyph of a small font.
#include "engine/font.h"
#include "engine/sprite.h"

#include "tests/engine/headless_engine.h"

namespace {

class PixelTest : public HeadlessEngine {
protected:
  void SetUp() override {
    headless::Config c;
    c.rasterize_all = true;
    Start(c);
    hge->System_SetState(HGE_TEXTUREFILTER, false);
  }
  TempDir dir{true};
};

TEST_F(PixelTest, AdditiveAgainstDefaultBlendOverAKnownBackground) {
  // Glows in the game are textured sprites: a white texel tinted by the sprite.
  HTEXTURE white = hge->Texture_Create(1, 1);
  *hge->Texture_Lock(white, false, 0, 0, 0, 0) = 0xFFFFFFFF;
  hge->Texture_Unlock(white);
  hgeSprite ground(0, 0, 0, 100, 100);
  ground.SetColor(ARGB(255, 100, 50, 0));
  hgeSprite glow(white, 0, 0, 1, 1);
  glow.SetColor(ARGB(128, 100, 100, 200));
  struct Case {
    int blend;
    DWORD want;
  } cases[] = {
      {BLEND_DEFAULT, ARGB(255, 100, 75, 100)},  // mixed by alpha
      {0, ARGB(255, 150, 100, 100)},             // added, weighted by alpha
  };
  for (const Case& c : cases) {
    glow.SetBlendMode(c.blend);
    Image im = DrawScene([&] {
      ground.Render(0, 0);
      glow.RenderStretch(20, 20, 80, 80);
    });
    ASSERT_EQ(im.width, 800);
    EXPECT_LE(ColorDistance(Pixel(im, 50, 50), c.want), 2) << c.blend << ": " << std::hex << Pixel(im, 50, 50);
    EXPECT_LE(ColorDistance(Pixel(im, 10, 10), ARGB(255, 100, 50, 0)), 1);
  }
  hge->Texture_Free(white);
}

TEST_F(PixelTest, MirroredSpritesShowTheirTexelsTheOtherWayRound) {
  HTEXTURE t = Checker();
  hgeSprite s(t, 0, 0, 2, 2);
  s.SetHotSpot(1, 1);
  struct Case {
    const char* what;
    bool fx, fy;
    DWORD tl, tr, bl;
  } cases[] = {
      {"plain", false, false, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
      {"left to right", true, false, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF},
      {"top to bottom", false, true, 0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    s.SetFlip(c.fx, c.fy);
    Image im = DrawScene([&] { s.RenderEx(200, 200, 0, 50); });  // 100 x 100 about (200, 200)
    EXPECT_LE(ColorDistance(Pixel(im, 175, 175), c.tl), 1) << c.what;
    EXPECT_LE(ColorDistance(Pixel(im, 225, 175), c.tr), 1) << c.what;
    EXPECT_LE(ColorDistance(Pixel(im, 175, 225), c.bl), 1) << c.what;
    EXPECT_EQ(Pixel(im, 145, 200), 0xFF000000u) << c.what;
  }
  hge->Texture_Free(t);
}

TEST_F(PixelTest, AGlyphIsDrawnFromTheFontPage) {
  // A 4 x 4 page: an opaque white 2 x 2 block in the middle, clear around it.
  std::vector<uint32_t> page(16, 0x00000000);
  for (int i : {5, 6, 9, 10}) page[i] = 0xFFFFFFFF;
  dir.Write("tiny.png", PngBytes(4, 4, page));
  dir.Write("tiny.fnt",
            "common lineHeight=4 base=4 scaleW=4 scaleH=4 pages=1\n"
            "page id=0 file=\"tiny.png\"\n"
            "chars count=1\n"
            "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n");
  hgeFont font("tiny.fnt");
  ASSERT_TRUE(font.IsLoaded());
  ASSERT_NE(font.GetTexture(), 0u);
  font.SetScale(10);
  font.SetColor(0xFFFFFF00);
  Image im = DrawScene([&] { font.Render(100, 100, HGETEXT_LEFT, "A"); });
  EXPECT_LE(ColorDistance(Pixel(im, 115, 115), 0xFFFFFF00), 1);  // the block, tinted
  EXPECT_LE(ColorDistance(Pixel(im, 124, 124), 0xFFFFFF00), 1);
  EXPECT_EQ(Pixel(im, 105, 105), 0xFF000000u);  // clear texels leave the black
  EXPECT_EQ(Pixel(im, 135, 115), 0xFF000000u);
  EXPECT_EQ(Pixel(im, 145, 115), 0xFF000000u);  // past the glyph
}

}  // namespace
