// Textures: loading (file and memory), the CPU copy behind Texture_Lock,
// handle 0 everywhere, and handles that outlive their texture.
#include <algorithm>

#include "tests/engine/headless_engine.h"

namespace {

class TextureTest : public HeadlessEngine {};

// 3 x 2 texels: opaque and half-transparent colours, one fully transparent.
std::vector<uint32_t> Picture() {
  // Values are 0xAARRGGBB, row by row from the top: indexes 0 to 2 are the upper row, 3 to 5 the
  // lower.
  return {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00000000, 0xFFFFFFFF, 0x7F123456};
}

// Counts lines, not occurrences: a name that appears twice in one line adds 1. An empty text gives
// 0.
int CountLines(const std::string& text, const std::string& needle) {
  int n = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) n += line.find(needle) != std::string::npos;
  return n;
}

TEST_F(TextureTest, HandleZeroIsAcceptedEverywhere) {
  Start();
  EXPECT_EQ(hge->Texture_GetWidth(0, false), 0);
  EXPECT_EQ(hge->Texture_GetHeight(0, true), 0);
  EXPECT_EQ(hge->Texture_Lock(0, true, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(hge->Texture_Lock(0, false, 1, 1, 1, 1), nullptr);
  hge->Texture_Unlock(0);
  hge->Texture_Free(0);
  // Made-up handles are no better than 0.
  for (HTEXTURE bogus : {1u, 0x10001u, 0xFFFFFFFFu, 0x12345678u}) {
    // Unknown handles must be looked up and refused, not used as an index. Unlock and free have no
    // result to check; they only have to return.
    EXPECT_EQ(hge->Texture_GetWidth(bogus, false), 0);
    EXPECT_EQ(hge->Texture_Lock(bogus, true, 0, 0, 0, 0), nullptr);
    hge->Texture_Unlock(bogus);
    hge->Texture_Free(bogus);
  }
}

TEST_F(TextureTest, LockGivesTheLoadedPictureAsArgb) {
  TempDir dir(true);
  // Stored as "Pic.png" but loaded as "pic.PNG" below, so the file is found whatever the case of
  // its name.
  dir.Write("Pic.png", PngBytes(3, 2, Picture()));
  Start();
  std::string png = PngBytes(3, 2, Picture());
  // The second argument of Texture_Load picks the source: 0 means the pointer is a file name,
  // anything else that it is picture data of that many bytes. Both must give the same texels.
  struct Source {
    const char* what;
    HTEXTURE tex;
  } sources[] = {
      {"file, other case", hge->Texture_Load("pic.PNG", 0, false)},
      {"memory", hge->Texture_Load(png.data(), static_cast<DWORD>(png.size()), false)},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.what);
    ASSERT_NE(s.tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(s.tex, false), 3);
    EXPECT_EQ(hge->Texture_GetWidth(s.tex, true), 3);
    EXPECT_EQ(hge->Texture_GetHeight(s.tex, false), 2);
    // A width and height of 0 lock the whole picture; true asks for reading only.
    const DWORD* px = hge->Texture_Lock(s.tex, true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    std::vector<uint32_t> got(px, px + 6);
    hge->Texture_Unlock(s.tex);
    std::vector<uint32_t> want = Picture();
    // Fully transparent texels carry no colour worth comparing.
    got[3] &= 0xFF000000;
    want[3] &= 0xFF000000;
    EXPECT_EQ(got, want);
    // A part of it: the rows keep the texture's width.
    const DWORD* part = hge->Texture_Lock(s.tex, true, 1, 1, 2, 1);
    ASSERT_NE(part, nullptr);
    // The part starts at column 1 of row 1, so its two texels are the picture's indexes 4 and 5.
    EXPECT_EQ(part[0], 0xFFFFFFFFu);
    EXPECT_EQ(part[1], 0x7F123456u);
    // Row 1 of a 3-wide picture plus column 1 is 1 * 3 + 1 = 4. This also requires both locks to
    // point into the same copy of the texels, which must not move between them.
    EXPECT_EQ(part - px, 4);
    hge->Texture_Unlock(s.tex);
  }
}

TEST_F(TextureTest, LockOutsideThePictureGivesNothing) {
  Start();
  HTEXTURE t = hge->Texture_Create(4, 3);
  ASSERT_NE(t, 0u);
  // A rectangle must fit completely and is not clipped: {1, 0, 4, 1} would end at column 5 of 4
  // and is refused, while {3, 2, 1, 1} is just the last texel.
  struct Rect {
    int l, t, w, h;
    bool ok;
  } rects[] = {
      {0, 0, 4, 3, true}, {3, 2, 1, 1, true}, {0, 0, 5, 1, false}, {1, 0, 4, 1, false},
      {0, 3, 1, 1, false}, {-1, 0, 1, 1, false}, {0, 0, -2, 1, false}, {2, 1, 0, 0, true},  // 0 size: all of it
  };
  for (const Rect& r : rects) {
    SCOPED_TRACE(testing::Message() << r.l << "," << r.t << " " << r.w << "x" << r.h);
    DWORD* p = hge->Texture_Lock(t, true, r.l, r.t, r.w, r.h);
    EXPECT_EQ(p != nullptr, r.ok);
    // Unlocks only what was locked, so that the next row starts from an unlocked texture.
    if (p) hge->Texture_Unlock(t);
  }
}

TEST_F(TextureTest, CreatedTexturesAreClearAndSized) {
  Start();
  HTEXTURE t = hge->Texture_Create(5, 7);
  ASSERT_NE(t, 0u);
  EXPECT_EQ(hge->Texture_GetWidth(t, false), 5);
  EXPECT_EQ(hge->Texture_GetHeight(t, false), 7);
  const DWORD* p = hge->Texture_Lock(t, true, 0, 0, 0, 0);
  ASSERT_NE(p, nullptr);
  // 5 * 7 = 35 texels, all fully transparent black.
  EXPECT_TRUE(std::all_of(p, p + 35, [](DWORD v) { return v == 0; }));
  hge->Texture_Unlock(t);
  // A side past 16384, or more pixels than a picture may hold (1 GiB here).
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 4}, {20000, 2}, {16384, 16384}})
    EXPECT_EQ(hge->Texture_Create(w, h), 0u) << w << "x" << h;
  // The side limit is inclusive: 16384 passes when the other side is small, so the square above
  // fails on its pixel count alone.
  EXPECT_NE(hge->Texture_Create(16384, 2), 0u);
}

TEST_F(TextureTest, FreedHandlesStayDeadWhenTheirSlotIsReused) {
  Start();
  HTEXTURE a = hge->Texture_Create(2, 2);
  hge->Texture_Free(a);
  HTEXTURE b = hge->Texture_Create(8, 8);  // takes the freed slot
  ASSERT_NE(b, 0u);
  // Reusing the slot must still give a different number, otherwise the stale handle would reach
  // the new 8 x 8 texture, and the second free below would destroy it.
  EXPECT_NE(a, b);
  EXPECT_EQ(hge->Texture_GetWidth(a, false), 0);
  EXPECT_EQ(hge->Texture_Lock(a, false, 0, 0, 0, 0), nullptr);
  hge->Texture_Free(a);  // twice: nothing happens, b survives
  EXPECT_EQ(hge->Texture_GetWidth(b, false), 8);
}

TEST_F(TextureTest, FailedLoadGivesZeroAndOneLogLineNamingTheFile) {
  TempDir dir(true);
  dir.Write("broken.png", "\x89PNG\r\n\x1a\n this is not a picture");
  dir.Write("empty.png", "");
  headless::Config config;
  headless::Install(config);
  hge = hgeCreate(HGE_VERSION);
  // The log has to be named before the first load, because lines written without a log file are
  // lost.
  hge->System_SetState(HGE_LOGFILE, "Log.log");
  ASSERT_TRUE(hge->System_Initiate());
  for (const char* name : {"missing.png", "broken.png", "empty.png", "Textures/none.dds"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(hge->Texture_Load(name, 0, false), 0u);
    // The log grows over the loop, but the names differ and none contains another, so each count
    // sees only its own failure.
    EXPECT_EQ(CountLines(dir.Read("Log.log"), name), 1);
  }
  EXPECT_EQ(hge->Texture_Load(nullptr, 0, false), 0u);
  const char junk[] = "not a picture";
  // The size is 14, the 13 letters and the closing zero, so the pointer is read as picture data
  // and not as a file name.
  EXPECT_EQ(hge->Texture_Load(junk, sizeof junk, false), 0u);
}

TEST_F(TextureTest, TexturesOutliveAShutDownAndStartAgain) {
  Start();
  HTEXTURE t = hge->Texture_Create(3, 3);
  // False asks for a writable lock, and the edit has to be kept after Texture_Unlock.
  DWORD* p = hge->Texture_Lock(t, false, 0, 0, 0, 0);
  // Index 4 is the centre of the 3 x 3 picture: 1 * 3 + 1.
  p[4] = 0xFF00FF00;
  hge->Texture_Unlock(t);
  // The handle is used again after the restart without a reload, so shutting down must keep both
  // the handle and the edited texels. The pixels are locked anew instead of reusing the old
  // pointer.
  hge->System_Shutdown();
  ASSERT_TRUE(hge->System_Initiate());
  const DWORD* q = hge->Texture_Lock(t, true, 0, 0, 0, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q[4], 0xFF00FF00u);
  hge->Texture_Unlock(t);
}

}  // namespace
