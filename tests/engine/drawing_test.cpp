// Pixels drawn by the headless back end: blend modes over a known
// background, scenes starting black, textures and vertex colours, painter's
// order across batches, clipping, lines and triangles, and which frames a
// run rasterizes.
#include <cmath>

#include "engine/distortion_mesh.h"
#include "tests/engine/headless_engine.h"

namespace {

class DrawingTest : public HeadlessEngine {
protected:
  void SetUp() override {
    headless::Config c;
    c.rasterize_all = true;
    Start(c);
  }
  void Draw(const hgeQuad& q) { hge->Gfx_RenderQuad(&q); }
};

TEST_F(DrawingTest, BlendModesOverAKnownBackground) {
  const DWORD background = ARGB(255, 100, 50, 0);
  const DWORD half = ARGB(128, 100, 100, 200);
  struct Case {
    int blend;
    DWORD want;
  } cases[] = {
      {BLEND_DEFAULT, ARGB(255, 100, 75, 100)},          // src * a + dst * (1 - a)
      {BLEND_COLORMUL | BLEND_ALPHAADD, ARGB(255, 150, 100, 100)},  // dst + src * a
      {BLEND_DEFAULT_Z, ARGB(255, 100, 75, 100)},        // the depth bit changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    Image im = DrawScene([&] {
      Draw(Quad(0, 0, 100, 100, background));
      Draw(Quad(20, 20, 80, 80, half, 0, c.blend));
    });
    ASSERT_EQ(im.width, 800);
    EXPECT_LE(ColorDistance(Pixel(im, 50, 50), c.want), 2) << std::hex << Pixel(im, 50, 50);
    EXPECT_LE(ColorDistance(Pixel(im, 10, 10), background), 1);
  }
}

TEST_F(DrawingTest, EverySceneStartsBlack) {
  Image first = DrawScene([&] { Draw(Quad(0, 0, 800, 600, 0xFFFFFFFF)); });
  EXPECT_EQ(Pixel(first, 400, 300), 0xFFFFFFFFu);
  Image second = DrawScene([] {});
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) EXPECT_EQ(Pixel(second, x, y), 0xFF000000u);
}

TEST_F(DrawingTest, TexelsTimesVertexColours) {
  hge->System_SetState(HGE_TEXTUREFILTER, false);
  HTEXTURE t = Checker();
  struct Case {
    DWORD color;
    DWORD tl, tr, bl, br;  // the four texels as drawn
  } cases[] = {
      {0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF},
      {ARGB(255, 255, 0, 255), 0xFFFF0000, 0xFF000000, 0xFF0000FF, 0xFFFF00FF},
  };
  for (const Case& c : cases) {
    Image im = DrawScene([&] { Draw(Quad(100, 100, 200, 200, c.color, t)); });
    EXPECT_LE(ColorDistance(Pixel(im, 125, 125), c.tl), 1);
    EXPECT_LE(ColorDistance(Pixel(im, 175, 125), c.tr), 1);
    EXPECT_LE(ColorDistance(Pixel(im, 125, 175), c.bl), 1);
    EXPECT_LE(ColorDistance(Pixel(im, 175, 175), c.br), 1);
    EXPECT_EQ(Pixel(im, 99, 150), 0xFF000000u);
    EXPECT_EQ(Pixel(im, 201, 150), 0xFF000000u);
  }
}

TEST_F(DrawingTest, NoTextureAndDeadTexturesDrawTheVertexColour) {
  HTEXTURE dead = Checker();
  hge->Texture_Free(dead);
  for (HTEXTURE t : {0u, dead, 0xDEAD0001u}) {
    Image im = DrawScene([&] { Draw(Quad(10, 10, 60, 60, ARGB(255, 10, 200, 30), t)); });
    EXPECT_LE(ColorDistance(Pixel(im, 30, 30), ARGB(255, 10, 200, 30)), 1) << t;
  }
}

TEST_F(DrawingTest, WritesThroughLockShowOnTheNextDraw) {
  hge->System_SetState(HGE_TEXTUREFILTER, false);
  HTEXTURE t = Checker();
  Image before = DrawScene([&] { Draw(Quad(0, 0, 100, 100, 0xFFFFFFFF, t)); });
  EXPECT_LE(ColorDistance(Pixel(before, 25, 25), 0xFFFF0000), 1);
  DWORD* p = hge->Texture_Lock(t, false, 0, 0, 0, 0);
  p[0] = 0xFF00FFFF;
  hge->Texture_Unlock(t);
  Image after = DrawScene([&] { Draw(Quad(0, 0, 100, 100, 0xFFFFFFFF, t)); });
  EXPECT_LE(ColorDistance(Pixel(after, 25, 25), 0xFF00FFFF), 1);
}

TEST_F(DrawingTest, LaterDrawsCoverEarlierOnesAcrossBatches) {
  // Texture, then none, then the texture again: three batches, drawn in order.
  hge->System_SetState(HGE_TEXTUREFILTER, false);
  HTEXTURE t = Checker();
  Image im = DrawScene([&] {
    Draw(Quad(0, 0, 200, 200, 0xFFFFFFFF, t));
    Draw(Quad(50, 50, 150, 150, 0xFF808080));
    Draw(Quad(90, 90, 110, 110, 0xFFFFFFFF, t, BLEND_COLORMUL | BLEND_ALPHAADD));
    Draw(Quad(95, 95, 105, 105, 0xFF000080));
  });
  EXPECT_LE(ColorDistance(Pixel(im, 10, 10), 0xFFFF0000), 1);
  EXPECT_LE(ColorDistance(Pixel(im, 60, 60), 0xFF808080), 1);
  EXPECT_LE(ColorDistance(Pixel(im, 92, 92), 0xFFFF8080), 2);  // red added onto grey
  EXPECT_LE(ColorDistance(Pixel(im, 100, 100), 0xFF000080), 1);
  // Z is accepted and ignored: the order of the calls decides.
  hgeQuad far = Quad(300, 300, 320, 320, 0xFF00FF00);
  for (auto& v : far.v) v.z = 1.0f;
  hgeQuad near = Quad(300, 300, 320, 320, 0xFFFF0000);
  for (auto& v : near.v) v.z = 0.0f;
  Image z = DrawScene([&] {
    Draw(near);
    Draw(far);
  });
  EXPECT_LE(ColorDistance(Pixel(z, 310, 310), 0xFF00FF00), 1);
}

TEST_F(DrawingTest, ClippingKeepsDrawingInsideItsRectangle) {
  Image im = DrawScene([&] {
    hge->Gfx_SetClipping(10, 20, 30, 40);
    Draw(Quad(0, 0, 100, 100, 0xFFFFFFFF));
    hge->Gfx_SetClipping();
    Draw(Quad(200, 200, 210, 210, 0xFFFFFFFF));
  });
  EXPECT_EQ(Pixel(im, 15, 25), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(im, 39, 59), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(im, 5, 25), 0xFF000000u);
  EXPECT_EQ(Pixel(im, 15, 65), 0xFF000000u);
  EXPECT_EQ(Pixel(im, 45, 25), 0xFF000000u);
  EXPECT_EQ(Pixel(im, 205, 205), 0xFFFFFFFFu);
  // A rectangle wholly off the screen clips everything away.
  Image none = DrawScene([&] {
    hge->Gfx_SetClipping(900, 900, 50, 50);
    Draw(Quad(0, 0, 800, 600, 0xFFFFFFFF));
    hge->Gfx_SetClipping();
  });
  EXPECT_EQ(Pixel(none, 400, 300), 0xFF000000u);
}

TEST_F(DrawingTest, LinesAndTriangles) {
  hgeTriple tri;
  tri.v[0] = {300, 100, 0.5f, 0xFF0000FF, 0, 0};
  tri.v[1] = {400, 100, 0.5f, 0xFF0000FF, 0, 0};
  tri.v[2] = {300, 200, 0.5f, 0xFF0000FF, 0, 0};
  tri.tex = 0;
  tri.blend = BLEND_DEFAULT;
  Image im = DrawScene([&] {
    hge->Gfx_RenderLine(10, 50, 90, 50, 0xFFFF0000, 0.5f);
    hge->Gfx_RenderLine(120, 10, 120, 90, 0xFF00FF00, 0.5f);
    hge->Gfx_RenderTriple(&tri);
  });
  EXPECT_EQ(Pixel(im, 50, 50), 0xFFFF0000u);
  EXPECT_EQ(Pixel(im, 50, 48), 0xFF000000u);
  EXPECT_EQ(Pixel(im, 50, 52), 0xFF000000u);
  EXPECT_EQ(Pixel(im, 120, 50), 0xFF00FF00u);
  EXPECT_EQ(Pixel(im, 122, 50), 0xFF000000u);
  EXPECT_EQ(Pixel(im, 320, 120), 0xFF0000FFu);  // inside the triangle
  EXPECT_EQ(Pixel(im, 390, 190), 0xFF000000u);  // beyond its long edge
}

TEST_F(DrawingTest, ClearFillsAndWildVerticesDrawNothing) {
  const float nan = std::nanf("");
  Image im = DrawScene([&] {
    hge->Gfx_Clear(ARGB(255, 0, 0, 90));
    Draw(Quad(nan, 0, 100, 100, 0xFFFFFFFF));
    Draw(Quad(-1e30f, -1e30f, 1e30f, 1e30f, 0xFFFFFFFF));
    Draw(Quad(0, 0, INFINITY, 100, 0xFFFFFFFF));
  });
  EXPECT_EQ(Pixel(im, 50, 50), ARGB(255, 0, 0, 90));
}

TEST_F(DrawingTest, TextureCoordinatesOutsideTheTextureSpoilNothingElse) {
  // One quad's coordinates a rounding slip past the edge, one's wild: the
  // rest of their batch still draws, and so do they, edge texels stretched.
  hge->System_SetState(HGE_TEXTUREFILTER, false);
  HTEXTURE t = Checker();
  hgeQuad good = Quad(0, 0, 100, 100, 0xFFFFFFFF, t);
  hgeQuad slip = Quad(200, 0, 300, 100, 0xFFFFFFFF, t);
  slip.v[1].tx = slip.v[2].tx = 1.0000001f;
  hgeQuad wild = Quad(400, 0, 500, 100, 0xFFFFFFFF, t);
  for (auto& v : wild.v) v.tx = v.tx * 40 - 20, v.ty = std::nanf("");
  Image im = DrawScene([&] {
    Draw(good);
    Draw(slip);
    Draw(wild);
  });
  EXPECT_LE(ColorDistance(Pixel(im, 25, 25), 0xFFFF0000), 1);
  EXPECT_LE(ColorDistance(Pixel(im, 275, 75), 0xFFFFFFFF), 1);
  EXPECT_NE(Pixel(im, 450, 50), 0xFF000000u);
}

TEST_F(DrawingTest, SceneCallsOutOfOrderAreRefused) {
  ASSERT_TRUE(hge->Gfx_BeginScene(0));
  EXPECT_FALSE(hge->Gfx_BeginScene(0));  // already drawing
  hge->Gfx_EndScene();
  hge->Gfx_EndScene();  // nothing to end
  EXPECT_FALSE(hge->Gfx_BeginScene(hge->Texture_Create(4, 4)));  // no drawing into textures
  hgeQuad q = Quad(0, 0, 10, 10, 0xFFFFFFFF);
  hge->Gfx_RenderQuad(&q);  // outside a scene: ignored
  hge->Gfx_RenderQuad(nullptr);
  hge->Gfx_RenderTriple(nullptr);
  hge->System_Shutdown();
  EXPECT_FALSE(hge->Gfx_BeginScene(0));
}

TEST(DrawingRunTest, OnlyShotFramesAreRasterizedAndWritten) {
  TempDir dir;
  headless::Config c;
  c.frames = 5;
  c.shots = {{2, dir.File("two.png")}, {4, dir.File("four.png")}};
  headless::Install(c);
  HGE* hge = hgeCreate(HGE_VERSION);
  static HGE* s_hge;
  static int s_frame;
  s_hge = hge;
  s_frame = 0;
  hge->System_SetState(HGE_FRAMEFUNC, [] { return false; });
  hge->System_SetState(HGE_RENDERFUNC, [] {
    // A different grey each frame: the picture tells which frame it shows.
    DWORD grey = ARGB(255, 40 * s_frame, 40 * s_frame, 40 * s_frame);
    ++s_frame;
    s_hge->Gfx_BeginScene(0);
    hgeQuad q;
    for (int i = 0; i < 4; ++i) q.v[i] = {i == 1 || i == 2 ? 800.0f : 0.0f, i >= 2 ? 600.0f : 0.0f, 0.5f, grey, 0, 0};
    q.tex = 0;
    q.blend = BLEND_DEFAULT;
    s_hge->Gfx_RenderQuad(&q);
    s_hge->Gfx_EndScene();
    return false;
  });
  ASSERT_TRUE(hge->System_Initiate());
  ASSERT_TRUE(hge->System_Start());
  Image last;
  ASSERT_TRUE(headless::LastFrame(&last));
  hge->System_Shutdown();
  hge->Release();
  headless::Uninstall();
  EXPECT_EQ(PixelOf(last, 10, 10), ARGB(255, 160, 160, 160));  // frame 4 was the last drawn
  for (auto [file, grey] : {std::pair{"two.png", 80}, {"four.png", 160}}) {
    std::string png = dir.Read(file);
    Image im;
    std::string why;
    ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), &im, &why)) << file << why;
    EXPECT_EQ(im.width, 800);
    EXPECT_EQ(im.height, 600);
    EXPECT_EQ(im.argb[100 * 800 + 100], ARGB(255, grey, grey, grey)) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("three.png")));
}

}  // namespace

namespace {

// A mesh's cells meet on fractional edges; the fast blit path snaps each
// quad to whole pixels and would leave a blank column between them.
TEST_F(DrawingTest, QuadsMeetingOnAFractionalEdgeLeaveNoSeam) {
  hge->System_SetState(HGE_TEXTUREFILTER, false);
  HTEXTURE white = hge->Texture_Create(800, 64);
  DWORD* p = hge->Texture_Lock(white, false, 0, 0, 0, 0);
  for (int i = 0; i < 800 * 64; ++i) p[i] = 0xFFFFFFFF;
  hge->Texture_Unlock(white);
  const int cells = 31;
  const float step = 800.0f / cells;  // 25.8 px
  Image im = DrawScene([&] {
    for (int c = 0; c < cells; ++c) {
      hgeQuad q = Quad(c * step, 10, (c + 1) * step, 60, 0xFFFFFFFF, white);
      q.v[0].tx = q.v[3].tx = c / float(cells);
      q.v[1].tx = q.v[2].tx = (c + 1) / float(cells);
      Draw(q);
    }
  });
  for (int x = 0; x < 800; ++x) EXPECT_EQ(Pixel(im, x, 30), 0xFFFFFFFFu) << "column " << x;
  hge->Texture_Free(white);
}

// The level background: a 32 x 30 mesh over the screen whose lower rows
// sway sideways in pairs. Rows that move as one are upright rectangles (the
// blit), the rows between them are sheared (the triangle filler); their
// shared edges must still meet at every phase of the sway.
TEST_F(DrawingTest, WavingMeshRowsLeaveNoSeam) {
  hge->System_SetState(HGE_TEXTUREFILTER, false);
  HTEXTURE white = hge->Texture_Create(800, 600);
  DWORD* p = hge->Texture_Lock(white, false, 0, 0, 0, 0);
  for (int i = 0; i < 800 * 600; ++i) p[i] = 0xFFFFFFFF;
  hge->Texture_Unlock(white);
  hgeDistortionMesh mesh(32, 30);
  mesh.SetTexture(white);
  mesh.SetTextureRect(0, 0, 800, 600);
  for (float t : {0.0f, 0.37f, 1.3f, 2.9f}) {
    for (int r = 20; r < 30; ++r)
      for (int c = 1; c < 31; ++c) mesh.SetDisplacement(c, r, 15 * std::cos(r / 2 + t), 0, HGEDISP_NODE);
    Image im = DrawScene([&] { mesh.Render(0, 0); });
    for (int y = 380; y < 600; ++y)
      for (int x = 40; x < 760; x += 3) ASSERT_EQ(Pixel(im, x, y), 0xFFFFFFFFu) << x << "," << y << " t " << t;
  }
  hge->Texture_Free(white);
}

} // namespace
