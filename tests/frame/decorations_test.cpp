// The decoration sprites: one load per kind and level, sprite sizes, hot
// spots in the middle, and kinds outside the table.
#include <climits>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "tests/frame/graphics_fake.h"

namespace {

const std::vector<std::string> kStatics = {"Data/Statics.mg"};

class DecorationsTest : public GraphicsTest {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    StartTextures();
  }
};

TEST_F(DecorationsTest, TenDecorationsOfAKindLoadItsPictureOnce) {
  fake.AddPicture("Stones/6.dds", 148, 151);
  for (int i = 0; i < 10; ++i) {
    // As the callers do: load only while the texture slot is empty.
    if (!hStaticTextures[5]) {
      EXPECT_TRUE(cTextureManager::LoadStatic(5));
    }
    ASSERT_NE(pStatics[5], nullptr);
  }
  EXPECT_EQ(fake.LoadsOf("Stones/6.dds"), 1);
  EXPECT_EQ(fake.PacksAtLoad("Stones/6.dds"), kStatics);
  EXPECT_TRUE(fake.packs.empty());
  EXPECT_EQ(hStaticTextures[5], fake.HandleOf("Stones/6.dds"));
  EXPECT_EQ(pStatics[5]->GetTexture(), hStaticTextures[5]);
  EXPECT_EQ(pStatics[5]->GetWidth(), 148.0f);
  EXPECT_EQ(pStatics[5]->GetHeight(), 151.0f);
  float hx, hy;
  pStatics[5]->GetHotSpot(&hx, &hy);
  EXPECT_EQ(hx, 74.0f);
  EXPECT_EQ(hy, 75.5f);
  EXPECT_EQ(pStatics[5]->GetBlendMode(), BLEND_DEFAULT);
  // Placed about its middle: drawn at (500, 300) it spans 426..574 x 224.5..375.5.
  fake.ClearDrawn();
  pStatics[5]->Render(500, 300);
  ASSERT_EQ(fake.quads.size(), 1u);
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].x, 426.0f);
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].y, 224.5f);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].x, 574.0f);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].y, 375.5f);
}

TEST_F(DecorationsTest, KindsTakeTheirTableSizeOrTheirPicturesOwnSize) {
  struct KindCase {
    int kind;
    const char* file;
    int picture_w, picture_h;  // the picture; its texture is padded to powers of two
    float sprite_w, sprite_h;
  };
  const KindCase kKinds[] = {
      {0, "Stones/1.dds", 175, 93, 175, 93},
      {21, "Stones/22.dds", 498, 393, 498, 393},
      {24, "Stones/Ship3.dds", 800, 258, 800, 258},
      {27, "Flora/1.dds", 256, 256, 256, 256},
      {47, "Flora/fire_idol.dds", 512, 512, 512, 512},
      {49, "Flora/22.dds", 256, 256, 256, 256},
      {50, "Flora/23.dds", 100, 60, 100, 60},
      {53, "Flora/26.dds", 130, 300, 130, 300},
      {57, "Flora/30.dds", 257, 129, 257, 129},
      {58, "Flora/earth_idol.dds", 512, 512, 512, 512},
  };
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.kind);
    fake.AddPicture(c.file, c.picture_w, c.picture_h);
    cTextureManager::LoadStatic(c.kind);
    EXPECT_EQ(fake.LoadsOf(c.file), 1);
    ASSERT_NE(pStatics[c.kind], nullptr);
    EXPECT_EQ(pStatics[c.kind]->GetWidth(), c.sprite_w);
    EXPECT_EQ(pStatics[c.kind]->GetHeight(), c.sprite_h);
    float x, y, w, h;
    pStatics[c.kind]->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
  }
}

TEST_F(DecorationsTest, ALevelRestartLoadsTheKindAgain) {
  fake.AddPicture("Flora/12.dds", 256, 256);
  cTextureManager::LoadStatic(38);
  const HTEXTURE first = hStaticTextures[38];
  ASSERT_NE(first, 0u);

  cTextureManager::ReInitLevel();
  EXPECT_EQ(pStatics[38], nullptr);
  EXPECT_EQ(hStaticTextures[38], 0u);
  EXPECT_EQ(fake.FreesOf(first), 1);

  cTextureManager::LoadStatic(38);
  EXPECT_EQ(fake.LoadsOf("Flora/12.dds"), 2);
  ASSERT_NE(pStatics[38], nullptr);
  EXPECT_NE(hStaticTextures[38], 0u);
}

TEST_F(DecorationsTest, AMissingPictureStillGivesASpriteAndIsNotLoadedAgain) {
  cTextureManager::LoadStatic(3);  // "Stones/4.dds" is not there
  EXPECT_EQ(hStaticTextures[3], 0u);
  ASSERT_NE(pStatics[3], nullptr);
  EXPECT_EQ(pStatics[3]->GetWidth(), 173.0f);
  EXPECT_EQ(pStatics[3]->GetHeight(), 91.0f);
  // The callers see the empty texture slot and ask again: only the hot spots run.
  cTextureManager::LoadStatic(3);
  EXPECT_EQ(fake.LoadsOf("Stones/4.dds"), 1);

  // A picture-size kind without its picture is an empty sprite, not a crash.
  cTextureManager::LoadStatic(55);
  ASSERT_NE(pStatics[55], nullptr);
  EXPECT_EQ(pStatics[55]->GetWidth(), 0.0f);
  fake.ClearDrawn();
  pStatics[55]->RenderEx(100, 100, 0.5f, 2.0f);
}

TEST_F(DecorationsTest, KindsOutsideTheTableLoadNothing) {
  fake.AddPicture("Stones/6.dds", 148, 151);
  cTextureManager::LoadStatic(5);
  pStatics[5]->SetHotSpot(0, 0);  // put off centre by a user
  const size_t loads = fake.pictureLoads.size();
  for (int kind : {59, 60, 99, 100, 1000, INT_MAX, -1, -41, -100, INT_MIN}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(cTextureManager::LoadStatic(kind));
    EXPECT_EQ(fake.pictureLoads.size(), loads);
    EXPECT_TRUE(fake.packs.empty());
  }
  for (int slot = 0; slot < 100; ++slot) {
    if (slot == 5) continue;
    EXPECT_EQ(pStatics[slot], nullptr) << slot;
    EXPECT_EQ(hStaticTextures[slot], 0u) << slot;
  }
  // The hot-spot pass runs on every call, whatever the kind.
  float hx, hy;
  pStatics[5]->GetHotSpot(&hx, &hy);
  EXPECT_EQ(hx, 74.0f);
  EXPECT_EQ(hy, 75.5f);
}

}  // namespace
