/*
 * Draws sprites through a fake engine and checks the quads it records, so geometry, texture
 * coordinates, colours and depth are compared as numbers with no real drawing. A test sets up an
 * hgeSprite, renders it, then reads fake.quads in submission order. That list grows until
 * ClearDrawn empties it, so the table-driven tests clear it before a case and then insist on
 * exactly one quad. Bounding boxes and engine references are checked without drawing.
 */
#include "engine/sprite.h"

#include "tests/engine/fake_hge.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

struct Corner {
  float x, y;
};

// Corners run clockwise on a screen whose y grows downwards: top left, top right, bottom right,
// bottom left. The tolerance absorbs the float error of turned corners, where kPi and the sines
// are only approximate.
void ExpectCorners(const hgeQuad& q, const Corner (&want)[4], const char* what) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.v[i].x, want[i].x, 1e-3f) << what << " corner " << i;
    EXPECT_NEAR(q.v[i].y, want[i].y, 1e-3f) << what << " corner " << i;
  }
}

class SpriteTest : public FakeHgeTest {
protected:
  // The sides differ, so a mix-up of width and height shows: u is x / 64 and v is y / 32.
  HTEXTURE Tex64x32() { return fake.AddTexture("t.png", 64, 32); }
};

TEST_F(SpriteTest, RenderPlacesTheHotSpotAtThePosition) {
  hgeSprite s(Tex64x32(), 0, 0, 32, 16);
  s.SetHotSpot(16, 8);
  s.Render(100, 50);
  ASSERT_EQ(fake.quads.size(), 1u);
  // Left is 100 - 16 = 84 and top is 50 - 8 = 42; adding the 32 x 16 size gives 116 and 58.
  ExpectCorners(fake.quads[0], {{84, 42}, {116, 42}, {116, 58}, {84, 58}}, "hot spot");
  EXPECT_EQ(fake.quads[0].blend, BLEND_DEFAULT);
  EXPECT_EQ(fake.quads[0].v[0].col, 0xFFFFFFFFu);
}

TEST_F(SpriteTest, RenderExScalesAboutTheHotSpotAndTurnsClockwise) {
  // A vscale of 0 means "same as hscale", so "double" grows both ways. From the hot spot the
  // sprite reaches 1 up and 3 down, which doubles to 50 - 2 = 48 and 50 + 6 = 56. A quarter turn
  // takes an offset (x, y) to (-y, x): the top left (-10, -1) becomes (1, -10) and lands at (101,
  // 40).
  struct Case {
    const char* what;
    float rot, hscale, vscale;
    Corner want[4];
  } cases[] = {
      {"unscaled", 0, 1, 0, {{90, 49}, {110, 49}, {110, 53}, {90, 53}}},
      {"double", 0, 2, 0, {{80, 48}, {120, 48}, {120, 56}, {80, 56}}},
      {"wide and tall", 0, 2, 3, {{80, 47}, {120, 47}, {120, 59}, {80, 59}}},
      // A quarter turn: the sprite's right end points down the screen.
      {"quarter turn", kPi / 2, 1, 0, {{101, 40}, {101, 60}, {97, 60}, {97, 40}}},
      {"half turn", kPi, 1, 0, {{110, 51}, {90, 51}, {90, 47}, {110, 47}}},
  };
  hgeSprite s(0, 0, 0, 20, 4);
  s.SetHotSpot(10, 1);
  for (const Case& c : cases) {
    fake.ClearDrawn();
    s.RenderEx(100, 50, c.rot, c.hscale, c.vscale);
    ASSERT_EQ(fake.quads.size(), 1u) << c.what;
    ExpectCorners(fake.quads[0], c.want, c.what);
  }
}

TEST_F(SpriteTest, ScaleZeroDrawsNothing) {
  hgeSprite s(0, 0, 0, 20, 4);
  s.RenderEx(100, 50, 0.3f, 0.0f);
  // A zero hscale wins even when vscale is given. No quad may be submitted at all, not even one
  // with no area.
  s.RenderEx(100, 50, 0.0f, 0.0f, 2.0f);
  EXPECT_TRUE(fake.quads.empty());
}

TEST_F(SpriteTest, FlipsMirrorTheTextureAndOnlyOptionallyTheHotSpot) {
  // Rectangle (16, 8, 32, 16) on a 64 x 32 texture: u 0.25..0.75, v 0.25..0.75.
  struct Case {
    const char* what;
    bool fx, fy, hot;
    float left, top;      // top-left corner when drawn at (100, 100)
    // Two opposite corners are enough to show the mirroring: a flip swaps the u or v values
    // between them and leaves the positions alone.
    float u0, v0, u2, v2;  // texture coordinates of corners 0 and 2
  } cases[] = {
      {"none", false, false, false, 96, 98, 0.25f, 0.25f, 0.75f, 0.75f},
      {"x", true, false, false, 96, 98, 0.75f, 0.25f, 0.25f, 0.75f},
      {"x with hot spot", true, false, true, 72, 98, 0.75f, 0.25f, 0.25f, 0.75f},
      {"y", false, true, false, 96, 98, 0.25f, 0.75f, 0.75f, 0.25f},
      {"y with hot spot", false, true, true, 96, 86, 0.25f, 0.75f, 0.75f, 0.25f},
      {"both", true, true, false, 96, 98, 0.75f, 0.75f, 0.25f, 0.25f},
  };
  hgeSprite s(Tex64x32(), 16, 8, 32, 16);
  s.SetHotSpot(4, 2);
  for (const Case& c : cases) {
    fake.ClearDrawn();
    // One sprite serves all rows, so flips must be set and not accumulate: "y" expects left 96
    // again after "x with hot spot" gave 72. That 72 comes from the mirrored hot spot, 32 - 4 =
    // 28, taken from 100; for y it is 16 - 2 = 14, giving 86.
    s.SetFlip(c.fx, c.fy, c.hot);
    s.Render(100, 100);
    ASSERT_EQ(fake.quads.size(), 1u) << c.what;
    const hgeQuad& q = fake.quads[0];
    EXPECT_FLOAT_EQ(q.v[0].x, c.left) << c.what;
    EXPECT_FLOAT_EQ(q.v[0].y, c.top) << c.what;
    EXPECT_FLOAT_EQ(q.v[2].x, c.left + 32) << c.what;
    EXPECT_FLOAT_EQ(q.v[0].tx, c.u0) << c.what;
    EXPECT_FLOAT_EQ(q.v[0].ty, c.v0) << c.what;
    EXPECT_FLOAT_EQ(q.v[2].tx, c.u2) << c.what;
    EXPECT_FLOAT_EQ(q.v[2].ty, c.v2) << c.what;
    float hx, hy;
    s.GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(hx, 4) << c.what;  // as given, whatever the flip
  }
}

TEST_F(SpriteTest, TextureWithoutSizeMapsZeroToOne) {
  // Handle 0, and a handle the engine reports as 0 x 0.
  for (HTEXTURE tex : {HTEXTURE(0), HTEXTURE(77)}) {
    fake.ClearDrawn();
    // The offset of 10 must not matter: with no size to divide by, the whole texture is mapped.
    // The finite checks below catch a division by zero, while the drawn size stays 32.
    hgeSprite s(tex, 10, 10, 32, 32);
    s.Render(0, 0);
    ASSERT_EQ(fake.quads.size(), 1u);
    const hgeQuad& q = fake.quads[0];
    EXPECT_EQ(q.tex, tex);
    EXPECT_FLOAT_EQ(q.v[0].tx, 0.0f);
    EXPECT_FLOAT_EQ(q.v[2].tx, 1.0f);
    EXPECT_FLOAT_EQ(q.v[2].ty, 1.0f);
    EXPECT_FLOAT_EQ(q.v[2].x, 32.0f);
    for (const hgeVertex& v : q.v) EXPECT_TRUE(std::isfinite(v.tx) && std::isfinite(v.ty));
  }
}

TEST_F(SpriteTest, FractionalTextureRectAndResizing) {
  // The HUD bars cut their rectangle every frame: the sprite takes its size.
  hgeSprite s(Tex64x32(), 0, 0, 64, 32);
  // The top is 31.07 - 10.5 = 20.57 and the bottom 20.57 + 10.5 = 31.07, both divided by the
  // height 32 below. Rounding either to whole texels would fail the checks.
  s.SetTextureRect(0, 31.07f - 10.5f, 64, 10.5f);
  EXPECT_FLOAT_EQ(s.GetWidth(), 64);
  EXPECT_FLOAT_EQ(s.GetHeight(), 10.5f);
  s.Render(0, 0);
  ASSERT_EQ(fake.quads.size(), 1u);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].y, 10.5f);
  EXPECT_NEAR(fake.quads[0].v[0].ty, 20.57f / 32.0f, 1e-6f);
  EXPECT_NEAR(fake.quads[0].v[2].ty, 31.07f / 32.0f, 1e-6f);
  float x, y, w, h;
  s.GetTextureRect(&x, &y, &w, &h);
  EXPECT_FLOAT_EQ(h, 10.5f);
}

TEST_F(SpriteTest, CornerColoursAndDepth) {
  hgeSprite s(0, 0, 0, 8, 8);
  s.SetColor(0x80FF0000);
  // Without an index all four corners take the colour, so the order matters: the general call
  // comes first and corner 2 then overrides it.
  s.SetColor(0xFF00FF00, 2);
  s.SetColor(0xFF0000FF, 4);   // no such corner: ignored
  s.SetColor(0xFF0000FF, -2);  // ignored too
  // For depth, -1 stands for all corners, and corner 3 is then set alone.
  s.SetZ(0.25f, -1);
  s.SetZ(0.75f, 3);
  s.SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD);
  s.Render(0, 0);
  ASSERT_EQ(fake.quads.size(), 1u);
  const hgeQuad& q = fake.quads[0];
  const DWORD cols[4] = {0x80FF0000, 0x80FF0000, 0xFF00FF00, 0x80FF0000};
  const float zs[4] = {0.25f, 0.25f, 0.25f, 0.75f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q.v[i].col, cols[i]) << i;
    EXPECT_FLOAT_EQ(q.v[i].z, zs[i]) << i;
    EXPECT_EQ(s.GetColor(i), cols[i]);
  }
  // These two flags combine to 0, which must reach the quad as a mode of its own and not be taken
  // for "unset".
  EXPECT_EQ(q.blend, 0);
  EXPECT_EQ(s.GetBlendMode(), 0);
}

TEST_F(SpriteTest, Render4VAndStretchUseTheGivenCorners) {
  hgeSprite s(Tex64x32(), 0, 0, 64, 32);
  s.SetHotSpot(30, 30);  // plays no part here
  s.Render4V(1, 2, 13, 4, 15, 26, 3, 28);
  // The last two arguments are the opposite corner, not a size: the right edge is 30, not 10 + 30.
  s.RenderStretch(10, 20, 30, 60);
  ASSERT_EQ(fake.quads.size(), 2u);
  ExpectCorners(fake.quads[0], {{1, 2}, {13, 4}, {15, 26}, {3, 28}}, "4V");
  ExpectCorners(fake.quads[1], {{10, 20}, {30, 20}, {30, 60}, {10, 60}}, "stretch");
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].tx, 1.0f);
}

TEST_F(SpriteTest, BoundingBoxes) {
  hgeSprite s(0, 0, 0, 20, 10);
  s.SetHotSpot(10, 5);
  hgeRect r;
  s.GetBoundingBox(100, 100, &r);
  EXPECT_FLOAT_EQ(r.x1, 90);
  EXPECT_FLOAT_EQ(r.y2, 105);
  // The hot spot is the centre, so the turned box reaches 10 sideways and 20 up and down from
  // (100, 100).
  s.GetBoundingBoxEx(100, 100, kPi / 2, 2, 0, &r);  // turned: 20 tall, 40 wide -> 20 wide, 40 tall
  EXPECT_NEAR(r.x1, 90, 1e-3f);
  EXPECT_NEAR(r.x2, 110, 1e-3f);
  EXPECT_NEAR(r.y1, 80, 1e-3f);
  EXPECT_NEAR(r.y2, 120, 1e-3f);
}

TEST_F(SpriteTest, EachSpriteHoldsOneEngineReference) {
  {
    hgeSprite a(0, 0, 0, 1, 1);
    hgeSprite b(a);
    hgeSprite c(0, 0, 0, 2, 2);
    c = a;
    EXPECT_EQ(fake.releases, 0);
  }
  EXPECT_EQ(fake.releases, 3);
}

}  // namespace
