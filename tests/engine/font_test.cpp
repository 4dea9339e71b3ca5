/*
 * Tests hgeFont and the ParseFnt parser beneath it with one small font description, kFont. The
 * hgeFont tests load it through the fake engine, draw or measure short strings, and compare the
 * recorded quads with positions worked out by hand from the glyph numbers. The parser tests call
 * ParseFnt directly on edited or shortened copies of the same text. Changing a number in kFont
 * therefore shifts expected values in both groups.
 */
#include "engine/font.h"
#include "engine/font_format.h"

#include "tests/engine/fake_hge.h"

#include <string>
#include <vector>

namespace {

// Glyphs: 'A' (advance 8), 'B' (6), ' ' (4), '%' (5), '1' (5) and the number
// sign 0xB9 (10); the pair "AB" is kerned by -1. So "AB" is 13 wide.
const char kFont[] =
    "info face=\"Test Face\" size=10 bold=0 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"test.png\"\n"
    "chars count=6\n"
    "char id=65 x=0 y=0 width=6 height=8 xoffset=1 yoffset=2 xadvance=8 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "char id=37 x=16 y=0 width=4 height=8 xoffset=0 yoffset=2 xadvance=5 page=0 chnl=15\n"
    "char id=49 x=24 y=0 width=4 height=8 xoffset=0 yoffset=2 xadvance=5 page=0 chnl=15\n"
    "char id=185 x=32 y=0 width=9 height=9 xoffset=0 yoffset=1 xadvance=10 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-1\n";

// The glyph a quad shows, told by its left texture coordinate.
char GlyphOf(const hgeQuad& q) {
  // A texture coordinate is the glyph's x divided by the page width of 64: 'B' at 8 gives 0.125,
  // and times 64 that is 8 again. Adding 0.5 rounds away float error.
  int x = static_cast<int>(q.v[0].tx * 64 + 0.5f);
  switch (x) {
    case 0: return 'A';
    case 8: return 'B';
    case 16: return '%';
    case 24: return '1';
    case 32: return '#';  // 0xB9
  }
  // An unexpected coordinate shows up as '?' in the compared string.
  return '?';
}

// Turns the quads into text in drawing order. A space does not appear, as it draws no quad.
std::string Glyphs(const std::vector<hgeQuad>& quads) {
  std::string s;
  for (const hgeQuad& q : quads) s += GlyphOf(q);
  return s;
}

class FontTest : public FakeHgeTest {
protected:
  void SetUp() override {
    // The fake has to be installed before any test builds a font.
    FakeHgeTest::SetUp();
    fake.AddFile("Fonts/test.fnt", kFont);
    // kFont names its page "test.png"; the font looks for it beside the .fnt file, hence the
    // folder here.
    page = fake.AddTexture("Fonts/test.png", 64, 32);
  }
  HTEXTURE page = 0;
};

TEST_F(FontTest, AlignmentsPlaceEachLineOnItsOwn) {
  // Lefts include the glyph's xoffset. Left-aligned "AB" at 100 puts A at 100 + 1 = 101 and B at
  // 100 + 8 - 1 = 107. Right alignment starts 13 earlier, at 87, and centring 6.5 earlier, at
  // 93.5. Tops are y plus yoffset 2, with 10 more per line: bottom-aligned, two lines start at 50
  // - 20 = 30, so the first top is 32.
  struct Case {
    const char* what;
    int align;
    const char* text;
    std::vector<float> lefts;  // left edge of every glyph quad
    std::vector<float> tops;
  } cases[] = {
      {"left", HGETEXT_LEFT, "AB", {101, 107}, {52, 52}},
      {"right", HGETEXT_RIGHT, "AB", {88, 94}, {52, 52}},
      {"centre", HGETEXT_CENTER, "AB", {94.5f, 100.5f}, {52, 52}},
      {"centre, two lines", HGETEXT_CENTER, "AB\nB", {94.5f, 100.5f, 97}, {52, 52, 62}},
      {"right, short first line", HGETEXT_RIGHT, "B\nAB", {94, 88, 94}, {52, 62, 62}},
      {"bottom", HGETEXT_LEFT | HGETEXT_BOTTOM, "A\nA", {101, 101}, {32, 42}},
      {"middle", HGETEXT_LEFT | HGETEXT_MIDDLE, "A", {101}, {47}},
      {"space advances", HGETEXT_LEFT, "A B", {101, 112}, {52, 52}},
  };
  hgeFont font("Fonts/test.fnt");
  ASSERT_TRUE(font.IsLoaded());
  for (const Case& c : cases) {
    fake.ClearDrawn();
    font.Render(100, 50, c.align, c.text);
    // ASSERT and not EXPECT, because the loop below indexes quads by the expected count.
    ASSERT_EQ(fake.quads.size(), c.lefts.size()) << c.what;
    for (size_t i = 0; i < c.lefts.size(); ++i) {
      EXPECT_FLOAT_EQ(fake.quads[i].v[0].x, c.lefts[i]) << c.what << " glyph " << i;
      EXPECT_FLOAT_EQ(fake.quads[i].v[0].y, c.tops[i]) << c.what << " glyph " << i;
    }
  }
}

TEST_F(FontTest, MeasuresAtTheCurrentScale) {
  hgeFont font("Fonts/test.fnt");
  // The width is that of the widest line: in "B\nA B\n" the second gives 8 + 4 + 6 = 18. The
  // height is one line's, whatever the text. An unknown byte between A and B breaks the kerning
  // pair, so the width is 14 and not 13; the literal is split there because "\x01B" would be read
  // as a single hex escape.
  struct Case {
    float scale;
    const char* text;
    float width, height;
  } cases[] = {
      {1, "AB", 13, 10},     {1, "AB\nB", 13, 10},  {1, "B\nA B\n", 18, 10},
      {2, "AB\nB", 26, 20},  {0.5f, "A", 4, 5},     {1, "", 0, 10},
      {1, "A\x01" "B", 14, 10},  // an unknown byte neither advances nor kerns
      {1, "\xB9", 10, 10},
  };
  for (const Case& c : cases) {
    font.SetScale(c.scale);
    EXPECT_FLOAT_EQ(font.GetStringWidth(c.text), c.width) << c.text << " at " << c.scale;
    EXPECT_FLOAT_EQ(font.GetHeight(), c.height) << c.scale;
  }
  font.SetScale(1);
  // With false, measuring stops at the first line break, leaving B's 6.
  EXPECT_FLOAT_EQ(font.GetStringWidth("B\nA B", false), 6);
  font.SetScale(2);
  font.Render(0, 0, HGETEXT_LEFT, "A");
  ASSERT_EQ(fake.quads.size(), 1u);
  // Offsets scale along with sizes: left is 1 * 2, right 2 + 6 * 2 = 14, and bottom (2 + 8) * 2 =
  // 20.
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].x, 2);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].x, 14);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].y, 20);
}

TEST_F(FontTest, TrackingProportionAndSpacing) {
  hgeFont font("Fonts/test.fnt");
  font.SetTracking(2);  // two more pixels after each glyph
  // The last glyph gets the extra space too: 13 + 2 * 2 = 17.
  EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 17);
  font.SetTracking(0);
  font.SetProportion(2);  // twice as wide, as tall as before
  EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 26);
  EXPECT_FLOAT_EQ(font.GetHeight(), 10);
  // Back to 1 so that the line spacing is measured alone.
  font.SetProportion(1);
  font.SetSpacing(1.5f);
  font.Render(0, 0, HGETEXT_LEFT, "A\nA");
  ASSERT_EQ(fake.quads.size(), 2u);
  // The line height of 10 times 1.5.
  EXPECT_FLOAT_EQ(fake.quads[1].v[0].y - fake.quads[0].v[0].y, 15);
}

// Render takes text as it stands, so a percent sign in it is drawn; printf formats once, and
// percent signs that come in through %s are not read as formats again.
TEST_F(FontTest, RenderIsVerbatimAndPrintfFormats) {
  hgeFont font("Fonts/test.fnt");
  font.Render(0, 0, HGETEXT_LEFT, "%1");
  EXPECT_EQ(Glyphs(fake.quads), "%1");
  fake.ClearDrawn();
  font.printf(0, 0, HGETEXT_LEFT, "%i%%", 11);
  EXPECT_EQ(Glyphs(fake.quads), "11%");
  fake.ClearDrawn();
  font.printf(0, 0, HGETEXT_LEFT, "%s", "%1");
  EXPECT_EQ(Glyphs(fake.quads), "%1");
  fake.ClearDrawn();
  std::string longText(2000, '1');  // longer than any fixed buffer
  font.printf(0, 0, HGETEXT_LEFT, "%s", longText.c_str());
  EXPECT_EQ(fake.quads.size(), 2000u);
  fake.ClearDrawn();
  // Where char is signed this byte is negative, so the font has to treat it as 185 to find its
  // glyph.
  font.Render(0, 0, HGETEXT_LEFT, "A\xB9");
  EXPECT_EQ(Glyphs(fake.quads), "A#");
}

TEST_F(FontTest, ColourBlendAndDepthGoToEveryGlyph) {
  hgeFont font("Fonts/test.fnt");
  EXPECT_EQ(font.GetBlendMode(), BLEND_DEFAULT);
  font.SetColor(0x80FFFF00);
  font.SetBlendMode(0);
  font.SetZ(0.3f);
  font.Render(0, 0, HGETEXT_LEFT, "AB");
  ASSERT_EQ(fake.quads.size(), 2u);
  for (const hgeQuad& q : fake.quads) {
    EXPECT_EQ(q.tex, page);
    EXPECT_EQ(q.blend, 0);
    // All four corners carry the colour and depth, so the glyph is evenly tinted.
    for (const hgeVertex& v : q.v) {
      EXPECT_EQ(v.col, 0x80FFFF00u);
      EXPECT_FLOAT_EQ(v.z, 0.3f);
    }
  }
  // The far corner maps to the glyph's right and bottom edges on the page, 6 of 64 across and 8 of
  // 32 down.
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].tx, 6.0f / 64);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].ty, 8.0f / 32);
}

TEST_F(FontTest, UnreadableFontDrawsAndMeasuresNothing) {
  // 300 bytes end inside the line of the second glyph, before its xadvance.
  fake.AddFile("Fonts/cut.fnt", std::string(kFont, 300));
  fake.AddFile("Fonts/empty.fnt", "");
  for (const char* name : {"Fonts/missing.fnt", "Fonts/cut.fnt", "Fonts/empty.fnt"}) {
    fake.logs.clear();
    fake.ClearDrawn();
    hgeFont font(name);
    EXPECT_FALSE(font.IsLoaded()) << name;
    ASSERT_EQ(fake.logs.size(), 1u) << name;
    EXPECT_NE(fake.logs[0].find(name), std::string::npos) << fake.logs[0];
    // Drawing and measuring must still work on a font that failed to load, giving no quads and
    // zero sizes.
    font.Render(10, 10, HGETEXT_CENTER, "AB");
    font.printf(10, 10, HGETEXT_LEFT, "%d", 1);
    EXPECT_TRUE(fake.quads.empty()) << name;
    EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 0) << name;
    EXPECT_FLOAT_EQ(font.GetHeight(), 0) << name;
  }
}

// Widths come from the description and not from the picture, so layout stays the same without the
// page.
TEST_F(FontTest, MissingPageKeepsMeasuresButDrawsNothing) {
  std::string text(kFont);
  text.replace(text.find("test.png"), 8, "gone.png");
  fake.AddFile("Fonts/nopage.fnt", text);
  hgeFont font("Fonts/nopage.fnt");
  ASSERT_EQ(fake.logs.size(), 1u);
  // The log gives the page's path with the font's folder in front, though the description holds
  // the bare name.
  EXPECT_NE(fake.logs[0].find("Fonts/gone.png"), std::string::npos) << fake.logs[0];
  EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 13);
  font.Render(0, 0, HGETEXT_LEFT, "AB");
  EXPECT_TRUE(fake.quads.empty());
}

// The inner braces destroy the font before the checks. Its end must free the page and release the
// engine, each exactly once.
TEST_F(FontTest, PageIsFreedWithTheFont) {
  { hgeFont font("Fonts/test.fnt"); }
  ASSERT_EQ(fake.freedTextures.size(), 1u);
  EXPECT_EQ(fake.freedTextures[0], page);
  EXPECT_EQ(fake.releases, 1);
}

// ---------------------------------------------------------------------------
// The parser alone.

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  // Changes the first match only, so from has to be long enough to hit the intended line.
  size_t at = s.find(from);
  // A text that is not found fails the test; otherwise the case would go on with the good file.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(FntFormatTest, ReadsTheDescription) {
  std::string crlf;
  // The second variant starts with a UTF-8 byte order mark and ends its lines with CR LF; both
  // texts must parse to the same values.
  for (char c : std::string("\xEF\xBB\xBF") + kFont) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  for (const std::string& text : {std::string(kFont), crlf}) {
    FontDesc d;
    std::string error;
    ASSERT_TRUE(ParseFnt(text.data(), text.size(), &d, &error)) << error;
    EXPECT_EQ(d.lineHeight, 10);
    EXPECT_EQ(d.base, 8);
    EXPECT_EQ(d.scaleW, 64);
    EXPECT_EQ(d.pageFile, "test.png");
    // Glyphs are indexed by character code, and present tells a described glyph from an empty slot
    // such as 67.
    EXPECT_TRUE(d.glyphs[185].present);
    EXPECT_EQ(d.glyphs[185].x, 32);
    EXPECT_EQ(d.glyphs[65].xoffset, 1);
    EXPECT_FALSE(d.glyphs[67].present);
    ASSERT_EQ(d.kernings.size(), 1u);
    EXPECT_EQ(d.kernings[0].amount, -1);
  }
}

// Each case breaks one thing in a file that otherwise parses. For the page limits, 60 + 9 = 69
// passes the width of 64, and 30 + 8 = 38 passes the height of 32. The cases with a zero byte give
// their length, because a plain literal would end at that byte.
TEST(FntFormatTest, RefusesDamagedFiles) {
  const std::string good(kFont);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"no common", Replace(good, "common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=1 packed=0\n", "")},
      {"no page", Replace(good, "page id=0 file=\"test.png\"\n", "")},
      {"two pages", Replace(good, "pages=1", "pages=2")},
      {"page id 1", Replace(good, "page id=0", "page id=1")},
      {"not a number", Replace(good, "id=66 x=8", "id=66 x=8a")},
      {"empty number", Replace(good, "id=66 x=8", "id=66 x=")},
      {"huge number", Replace(good, "id=66 x=8", "id=66 x=99999999999999999999")},
      {"missing key", Replace(good, " xadvance=6", "")},
      {"outside the page", Replace(good, "id=185 x=32", "id=185 x=60")},
      {"below the page", Replace(good, "id=65 x=0 y=0", "id=65 x=0 y=30")},
      {"negative width", Replace(good, "width=6", "width=-6")},
      {"id above 255", Replace(good, "id=185", "id=300")},
      {"char twice", Replace(good, "id=66", "id=65")},
      {"count too high", Replace(good, "chars count=6", "chars count=7")},
      {"unterminated quote", Replace(good, "file=\"test.png\"", "file=\"test.png")},
      {"page leaves the folder", Replace(good, "file=\"test.png\"", "file=\"../test.png\"")},
      {"absolute page", Replace(good, "file=\"test.png\"", "file=\"/etc/test.png\"")},
      {"bare word", Replace(good, "chnl=15\nchar id=66", "chnl=15 junk\nchar id=66")},
      {"NUL byte", Replace(good, "Test Face", std::string("Test\0Face", 9))},
      {"bad kerning", Replace(good, "amount=-1", "amount=x")},
      {"binary", std::string("BMF\x03\x01\x00\x00\x00", 8)},
  };
  for (const Case& c : cases) {
    FontDesc d;
    // A marker that differs from the file's 10, so any write to the output before the refusal
    // shows.
    d.lineHeight = 77;
    std::string error;
    EXPECT_FALSE(ParseFnt(c.text.data(), c.text.size(), &d, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(d.lineHeight, 77) << c.what << ": output must stay untouched";
  }
}

TEST(FntFormatTest, EveryCutBeforeTheLastGlyphIsRefused) {
  // Up to the first digit of the last glyph's last required value. (A cut
  // inside a number cannot be told from a shorter number.)
  const std::string good(kFont);
  // Points just past the '1' of "xadvance=10". A cut there leaves "xadvance=1", a valid number, so
  // refusal is demanded for shorter cuts only.
  size_t lastChar = good.find("xadvance=10", good.find("char id=185")) + std::string("xadvance=").size() + 1;
  // Longer cuts, up to the full text, are parsed too without a check on the result; they are there
  // to expose reads past the end.
  for (size_t n = 0; n <= good.size(); ++n) {
    // Exactly n bytes, so a read past the end shows under the address sanitizer.
    std::vector<char> buf(good.begin(), good.begin() + n);
    FontDesc d;
    std::string error;
    bool ok = ParseFnt(buf.data(), buf.size(), &d, &error);
    if (n < lastChar) {
      EXPECT_FALSE(ok) << "cut at " << n;
    }
  }
}

TEST(FntFormatTest, SkipsUnknownTagsAndKeys) {
  // Adds an unknown key to a known line and a whole unknown line whose quoted value holds a space,
  // which must not be split into a bare word.
  std::string text = Replace(kFont, "chars count=6\n", "chars count=6 future=1\nmeta stuff=\"a b\"\n");
  FontDesc d;
  std::string error;
  EXPECT_TRUE(ParseFnt(text.data(), text.size(), &d, &error)) << error;
}

}  // namespace
