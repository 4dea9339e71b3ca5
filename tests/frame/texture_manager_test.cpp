// The texture manager on the recording engine: the start-up check, the
// sprite table, the background picture's swaps and the releases.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/distortion_mesh.h"
#include "engine/font.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "tests/frame/graphics_fake.h"

namespace {

// Runs the texture manager against a fake engine that records picture loads and frees, attached
// packs, log lines and drawn quads, and compares the manager's global arrays with those records.
// Most tests bring the manager up first, then take it through background changes, level start,
// level end or quit, and check which handle each slot holds and how often the old ones were freed.
// The globals outlive a single call, so the order matters: handles are saved before a call that
// overwrites them. Two tests install a local fake per pass to start from zero counts, and put the
// fixture's fake back afterwards.
const std::vector<std::string> kStartPacks = {"Data/Dynamics.mg", "Data/Another.mg",
                                              "Data/Tips.mg"};
// The pack list expected while a background picture loads. It is compared as a whole, so a
// leftover start-up pack fails the check as well as a missing one.
const std::vector<std::string> kAnother = {"Data/Another.mg"};

// One start-up run: the picture withheld from the fake engine, and whether Init must still return
// true.
struct MissingCase {
  const char* missing;
  bool starts;
};

class TextureManagerTest : public GraphicsTest {};

// Rows that must fail go through the same checks as rows that must start. Init therefore has to
// try the whole picture list even after an essential picture is missing, and detach the packs
// before it returns false.
TEST_F(TextureManagerTest, StartUpFailsOnlyWithoutAnEssentialPictureAndAlwaysDetachesThePacks) {
  const MissingCase kCases[] = {
      {"", true},
      {"FONs/Air_p.dds", true},          // the air bar is not checked
      {"FX/Rays.dds", true},             // nor are the effects from slot 14 on
      {"FONs/Combo_p.dds", true},
      {"earth_idol.tga", true},
      {"GUI/Buttons.dds", false},
      {"GUI/Full2.png", false},
      {"FONs/Ground1.dds", false},
      {"FONs/FonMenu2.jpg", false},
      {"Particles/particles.png", false},
      {"FONs/mainmenu2.dds", false},
      {"GUI/Slider1.png", false},
      {"Enemies/GoldFishAnim.dds", false},
  };
  for (const MissingCase& c : kCases) {
    SCOPED_TRACE(std::string("missing ") + c.missing);
    // A fresh fake for each row keeps the load and detach counts at this row's own. Both the
    // installed engine and the hge global have to point to it.
    GraphicsFake local;
    hgeInstallForTesting(&local);
    hge = &local;
    for (const StartPicture& p : StartPictures())
      if (std::string(c.missing) != p.file) local.AddPicture(p.file, p.w, p.h);

    EXPECT_EQ(cTextureManager::Init(), c.starts);

    ASSERT_FALSE(local.logs.empty());
    // Only the first log line is fixed; whatever Init logs after it is left open.
    EXPECT_EQ(local.logs.front(), "cTextureManager::Init()");
    EXPECT_EQ(local.attachCalls, kStartPacks);
    EXPECT_TRUE(local.packs.empty()) << "packs left attached";
    // A single detach call has to drop all three packs.
    EXPECT_EQ(local.packDetaches, 1);
    // Every picture was looked for with the three packs attached.
    for (const StartPicture& p : StartPictures()) {
      // The withheld picture is in this list too, so the count is of attempts, not of successful
      // loads.
      EXPECT_EQ(local.LoadsOf(p.file), 1) << p.file;
      EXPECT_EQ(local.PacksAtLoad(p.file), kStartPacks) << p.file;
    }
    // The manager's globals hold handles from `local`, which is destroyed at the end of this pass,
    // so they are released while it is still installed. This has to balance after a failed Init as
    // well.
    cTextureManager::ReleaseAtExit();
    EXPECT_EQ(local.outstandingLoads, 0);
  }
  // The last `local` is gone by now. Without these two lines the engine pointers would dangle into
  // the fixture's tear-down.
  hgeInstallForTesting(&fake);
  hge = &fake;
}

TEST_F(TextureManagerTest, FontsThatCannotBeReadAreEmptyFontsAndStartUpStillSucceeds) {
  AddStartPictures();  // no font files at all
  ASSERT_TRUE(cTextureManager::Init());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The font object exists although its file could not be read, so drawing code can use slots 0
    // to 3 without a null check: widths and heights are 0 and Render emits no quad.
    ASSERT_NE(pFonts[i], nullptr);
    EXPECT_FALSE(pFonts[i]->IsLoaded());
    EXPECT_EQ(pFonts[i]->GetStringWidth("Level 7"), 0.0f);
    EXPECT_EQ(pFonts[i]->GetHeight(), 0.0f);
    fake.ClearDrawn();
    pFonts[i]->Render(400, 300, HGETEXT_CENTER, "Continue");
    EXPECT_TRUE(fake.quads.empty());
  }
  // There are five font slots but start-up fills four; the last stays null.
  EXPECT_EQ(pFonts[4], nullptr);
}

TEST_F(TextureManagerTest, SpritesSitOnTheirPicturesWithTheirHotSpotsAndBlendModes) {
  StartTextures();
  // The expected state of one pSprites slot: x, y, w and h are the rectangle inside the picture,
  // and the hot spot is the point of the sprite that lands on the position given to Render.
  struct SpriteCase {
    int slot;
    const char* picture;
    float x, y, w, h, hotX, hotY;
    bool additive;
    bool mirrored;
  };
  // Slot 5 cuts the 64 x 64 cell at (0, 128) and is centred by its hot spot (32, 32). Slot 7 is
  // 268 wide with its hot spot at x 268, so its draw position is its right edge. Slot 16 hangs
  // from its top centre, 256 being half of 512.
  const SpriteCase kSprites[] = {
      {0, "FX/bubble.dds", 0, 0, 32, 32, 16, 16, true, false},
      {1, "FONs/Panel.dds", 0, 0, 800, 100, 0, 0, false, false},
      {2, "FONs/tabl2.dds", 0, 0, 200, 199, 0, 0, false, false},
      {3, "FONs/mainmenu2.dds", 0, 0, 328, 356, 0, 0, false, false},
      {4, "FONs/Air_p.dds", 0, 0, 268, 96, 0, 0, false, false},
      {5, "Bonus/shell_zhem1.dds", 0, 128, 64, 64, 32, 32, false, false},
      {6, "Enemies/GoldFishAnim.dds", 0, 0, 64, 32, 32, 16, false, true},
      {7, "FONs/Life_p.dds", 0, 0, 268, 93, 268, 0, false, false},
      {10, "FX/Rays.dds", 0, 0, 128, 128, 4, 64, true, false},
      {11, "FONs/Temno.dds", 0, 0, 80, 60, 0, 0, false, false},
      {12, "FX/circle.tga", 0, 0, 64, 64, 32, 32, true, false},
      {15, "Particles/particles.png", 96, 96, 32, 32, 16, 16, true, false},
      {16, "FONs/Combo_p.dds", 0, 0, 512, 100, 256, 0, false, false},
  };
  // Collects the slots that have a row, so that the loop after the table can demand null in the
  // rest. A sprite added to the manager without a row here fails the test.
  std::set<int> made;
  for (const SpriteCase& c : kSprites) {
    SCOPED_TRACE(c.slot);
    made.insert(c.slot);
    hgeSprite* s = pSprites[c.slot];
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetTexture(), fake.HandleOf(c.picture));
    float x, y, w, h;
    s->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    float hx, hy;
    s->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, c.hotX);
    EXPECT_EQ(hy, c.hotY);
    // HGE's additive blending is the mode with no bits set, while BLEND_DEFAULT carries the
    // alpha-blend bit.
    EXPECT_EQ(s->GetBlendMode(), c.additive ? 0 : BLEND_DEFAULT);
    bool fx, fy;
    s->GetFlip(&fx, &fy);
    EXPECT_EQ(fx, c.mirrored);
    EXPECT_FALSE(fy);
  }
  for (int slot = 0; slot < 30; ++slot)
    if (!made.count(slot)) {
      EXPECT_EQ(pSprites[slot], nullptr) << slot;
    }
  for (int slot : {18, 19, 29}) EXPECT_EQ(hTextures[slot], 0u) << slot;
  // Slots 13 and 25 hold a picture but no sprite; the loop above has just found their pSprites
  // entries null.
  EXPECT_EQ(hTextures[13], fake.HandleOf("GUI/Buttons.dds"));
  EXPECT_EQ(hTextures[25], fake.HandleOf("GUI/game_menu.dds"));

  // The mirrored gold fish keeps its hot spot: drawn at x 100 it covers 68..132.
  fake.ClearDrawn();
  pSprites[6]->Render(100, 50);
  ASSERT_EQ(fake.quads.size(), 1u);
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].x, 68.0f);
  EXPECT_FLOAT_EQ(fake.quads[0].v[1].x, 132.0f);
  // Vertex 0 is the left corner and vertex 1 the right one. Mirroring swaps only the texture
  // coordinates, so the left corner must read the larger tx while the screen positions keep their
  // order.
  EXPECT_GT(fake.quads[0].v[0].tx, fake.quads[0].v[1].tx) << "not mirrored";
}

TEST_F(TextureManagerTest, GroundStripAndBackgroundMeshAfterStartUp) {
  StartTextures();
  EXPECT_EQ(hFonTextures[0], fake.HandleOf("FONs/FonMenu2.jpg"));
  EXPECT_EQ(hFonTextures[1], fake.HandleOf("FONs/Ground1.dds"));
  for (int i = 2; i < 5; ++i) EXPECT_EQ(hFonTextures[i], 0u);
  ASSERT_NE(pFonSprites[0], nullptr);
  // The two arrays are offset by one here: sprite 0 is the ground strip and uses texture 1,
  // because texture 0 is the background picture drawn by the mesh.
  EXPECT_EQ(pFonSprites[0]->GetTexture(), hFonTextures[1]);
  EXPECT_EQ(pFonSprites[0]->GetWidth(), 800.0f);
  EXPECT_EQ(pFonSprites[0]->GetHeight(), 64.0f);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(pFonSprites[i], nullptr);

  ASSERT_NE(pBackground, nullptr);
  // HGE counts mesh nodes, not cells: 32 x 30 nodes span 31 x 29 cells.
  EXPECT_EQ(pBackground->GetCols(), 32);
  EXPECT_EQ(pBackground->GetRows(), 30);
  EXPECT_EQ(pBackground->GetTexture(), hFonTextures[0]);
  float x, y, w, h;
  pBackground->GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(w, 800.0f);
  EXPECT_EQ(h, 600.0f);
}

TEST_F(TextureManagerTest, TwoBackgroundChangesLeaveOneFreshMeshOnOnePicture) {
  StartTextures();
  fake.AddPicture("FONs/room.jpg", 800, 600);
  fake.AddPicture("FONs/fon_sea.jpg", 800, 600);
  // SetBackground overwrites slot 0, so the old handle is kept here to count its frees later.
  const HTEXTURE menu = hFonTextures[0];
  // Moves one node off its rest position, so that a mesh carried over to the new picture would
  // show up below.
  pBackground->SetDisplacement(5, 25, 3.0f, 7.0f, HGEDISP_NODE);

  cTextureManager::SetBackground("FONs/room.jpg");
  const HTEXTURE room = fake.HandleOf("FONs/room.jpg");
  cTextureManager::SetBackground("FONs/fon_sea.jpg");
  const HTEXTURE sea = fake.HandleOf("FONs/fon_sea.jpg");

  EXPECT_EQ(fake.FreesOf(menu), 1);
  // The picture in the middle must be freed by the second change, and the one now showing must not
  // be.
  EXPECT_EQ(fake.FreesOf(room), 1);
  EXPECT_EQ(fake.FreesOf(sea), 0);
  EXPECT_EQ(hFonTextures[0], sea);
  EXPECT_EQ(fake.PacksAtLoad("FONs/fon_sea.jpg"), kAnother);
  EXPECT_TRUE(fake.packs.empty());
  ASSERT_NE(pBackground, nullptr);
  EXPECT_EQ(pBackground->GetTexture(), sea);
  // Starting at -1 makes the zero checks fail if the getter writes nothing.
  float dx = -1, dy = -1;
  pBackground->GetDisplacement(5, 25, &dx, &dy, HGEDISP_NODE);
  EXPECT_EQ(dx, 0.0f) << "the waves survived the change of picture";
  EXPECT_EQ(dy, 0.0f);
  // One mesh of 31 x 29 cells, all on the new picture.
  fake.ClearDrawn();
  pBackground->Render(0, 0);
  ASSERT_EQ(fake.quads.size(), 31u * 29u);
  for (const hgeQuad& q : fake.quads) ASSERT_EQ(q.tex, sea);

  // A picture that cannot be loaded still leaves a (blank) mesh.
  cTextureManager::SetBackground("FONs/none.jpg");
  // The old picture is freed although its replacement failed to load, so slot 0 drops to 0 and the
  // mesh must not keep the freed handle.
  EXPECT_EQ(hFonTextures[0], 0u);
  ASSERT_NE(pBackground, nullptr);
  EXPECT_EQ(pBackground->GetTexture(), 0u);
  EXPECT_EQ(fake.FreesOf(sea), 1);
}

TEST_F(TextureManagerTest, LevelPictureIsTheDrawnNumberInDecimal) {
  StartTextures();
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    std::vector<std::pair<int, int>> ranges;
    // The fake draw returns n and records the range it was asked for, which fixes the picture for
    // this pass.
    fake.randomInt = [&](int a, int b) {
      ranges.emplace_back(a, b);
      return n;
    };
    const std::string picture = "FONs/fon" + std::to_string(n) + ".jpg";
    fake.AddPicture(picture, 800, 600);
    fake.logs.clear();

    // The level number differs from the draw on purpose: with n = 10 the level is 13 and the
    // picture must be fon10.jpg. A name built from the level number would fail.
    EXPECT_TRUE(cTextureManager::InitLevel(n + 3));
    const HTEXTURE tex = fake.HandleOf(picture);
    ASSERT_NE(tex, 0u);

    // One draw per level, with both ends of 1 to 10 included.
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0], std::make_pair(1, 10));
    EXPECT_EQ(hFonTextures[0], tex);
    ASSERT_NE(pBackground, nullptr);
    EXPECT_EQ(pBackground->GetTexture(), tex);
    EXPECT_EQ(fake.PacksAtLoad(picture), kAnother);
    EXPECT_TRUE(fake.packs.empty());
    // InitLevel ends the previous level first, so the ReInitLevel line comes before its own, even
    // when no level has run yet.
    const std::vector<std::string> kLog = {
        "cTextureManager::ReInitLevel()",
        "cTextureManager::InitLevel(" + std::to_string(n + 3) + ")"};
    EXPECT_EQ(fake.logs, kLog);
  }
}

TEST_F(TextureManagerTest, EveryOneOfTheTenLevelPicturesComesUpOverSeeds) {
  StartTextures();
  RandomGenerator random;
  // Uses the engine's real generator in place of a fixed answer, so the range and the generator
  // are tested together.
  fake.randomInt = [&](int a, int b) { return random.Int(a, b); };
  std::map<std::string, int> seen;
  // The seeds are fixed, so the result is the same on each run. With even draws, a given number
  // would be absent from 200 tries with a chance of 0.9^200, below one in a billion.
  for (int seed = 1; seed <= 200; ++seed) {
    random.Seed(static_cast<uint64_t>(seed));
    // Marks where this call's loads begin in the growing record.
    const size_t before = fake.pictureLoads.size();
    cTextureManager::InitLevel(1);
    for (size_t i = before; i < fake.pictureLoads.size(); ++i) {
      const std::string& file = fake.pictureLoads[i].file;
      // InitLevel goes through ReInitLevel, which loads the menu picture before the level's own,
      // so that name is left out of the count.
      if (file != "FONs/FonMenu2.jpg") ++seen[file];
    }
  }
  std::set<std::string> expected;
  for (int n = 1; n <= 10; ++n) expected.insert("FONs/fon" + std::to_string(n) + ".jpg");
  std::set<std::string> got;
  for (const auto& s : seen) got.insert(s.first);
  // Comparing whole sets catches a picture that never comes up as well as a name outside 1 to 10.
  EXPECT_EQ(got, expected);
}

TEST_F(TextureManagerTest, LevelEndBringsBackTheMenuPictureAndEmptiesTheDecorations) {
  struct EndCase {
    const char* what;
    bool level_before;
  };
  for (const EndCase c : {EndCase{"after a level", true}, EndCase{"no level ran", false}}) {
    SCOPED_TRACE(c.what);
    StartTextures();
    fake.AddPicture("FONs/fon5.jpg", 800, 600);
    fake.AddPicture("Stones/6.dds", 148, 151);
    fake.AddPicture("Flora/earth_idol.dds", 512, 512);
    fake.randomInt = [](int, int) { return 5; };
    if (c.level_before) {
      cTextureManager::InitLevel(3);
      cTextureManager::LoadStatic(5);
      cTextureManager::LoadStatic(58);
    }
    // When no level ran this is the menu picture itself; ReInitLevel must then still free it once
    // and load it anew.
    const HTEXTURE level_picture = hFonTextures[0];
    // InitLevel has already loaded the menu picture again in the first case, so the check below
    // counts from here instead of from a fixed number.
    const int menu_loads = fake.LoadsOf("FONs/FonMenu2.jpg");

    cTextureManager::ReInitLevel();

    EXPECT_EQ(fake.LoadsOf("FONs/FonMenu2.jpg"), menu_loads + 1);
    EXPECT_EQ(fake.PacksAtLoad("FONs/FonMenu2.jpg"), kAnother);
    EXPECT_EQ(hFonTextures[0], fake.HandleOf("FONs/FonMenu2.jpg"));
    ASSERT_NE(pBackground, nullptr);
    EXPECT_EQ(pBackground->GetTexture(), hFonTextures[0]);
    EXPECT_EQ(fake.FreesOf(level_picture), 1);
    for (int kind = 0; kind < 100; ++kind) {
      EXPECT_EQ(pStatics[kind], nullptr) << kind;
      EXPECT_EQ(hStaticTextures[kind], 0u) << kind;
    }
    if (c.level_before) {
      EXPECT_EQ(fake.FreesOf(fake.HandleOf("Stones/6.dds")), 1);
      EXPECT_EQ(fake.FreesOf(fake.HandleOf("Flora/earth_idol.dds")), 1);
    }
    EXPECT_TRUE(fake.Logged("cTextureManager::ReInitLevel()"));
    EXPECT_TRUE(fake.packs.empty());
    cTextureManager::ReleaseAtExit();
    // Empties the free record, so that the second pass does not count frees made in the first.
    fake.freedTextures.clear();
  }
}

TEST_F(TextureManagerTest, QuitReleasesTheGlobalsAndLeavesNoMeshOnAFreedPicture) {
  StartTextures();
  // ReInit clears these slots, so the handles are saved for the free counts.
  const HTEXTURE menu = hFonTextures[0];
  const HTEXTURE ground = hFonTextures[1];
  fake.logs.clear();

  cTextureManager::ReInit();

  EXPECT_EQ(fake.logs, std::vector<std::string>{"cTextureManager::ReInit()"});
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(hFonTextures[i], 0u);
    EXPECT_EQ(pFonSprites[i], nullptr);
    EXPECT_EQ(pFonts[i], nullptr);
  }
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(hTextures[i], 0u) << i;
    EXPECT_EQ(pSprites[i], nullptr) << i;
  }
  EXPECT_EQ(fake.FreesOf(menu), 1);
  EXPECT_EQ(fake.FreesOf(ground), 1);
  // The rest of the frame may still draw the mesh: untextured, not on the freed picture.
  ASSERT_NE(pBackground, nullptr);
  // ReInit leaves the mesh alive but takes its picture away; the mesh itself goes in ReInitLevel
  // further down.
  EXPECT_EQ(pBackground->GetTexture(), 0u);
  fake.ClearDrawn();
  pBackground->Render(0, 0);
  for (const hgeQuad& q : fake.quads) ASSERT_EQ(q.tex, 0u);

  // The shut-down's level end frees the mesh once and loads no picture it would leak.
  const int menu_loads = fake.LoadsOf("FONs/FonMenu2.jpg");
  cTextureManager::ReInitLevel();
  EXPECT_TRUE(fake.Logged("cTextureManager::ReInitLevel()"));
  EXPECT_EQ(pBackground, nullptr);
  EXPECT_EQ(hFonTextures[0], 0u);
  EXPECT_EQ(fake.LoadsOf("FONs/FonMenu2.jpg"), menu_loads);
  EXPECT_EQ(fake.FreesOf(menu), 1) << "the menu picture was freed twice";
  // After quit a background change must do nothing at all: no load and no new mesh, since nothing
  // would release them.
  cTextureManager::SetBackground("FONs/FonMenu2.jpg");
  EXPECT_EQ(fake.LoadsOf("FONs/FonMenu2.jpg"), menu_loads);
  EXPECT_EQ(pBackground, nullptr);

  // Quit twice finds nothing left to free.
  const size_t frees = fake.freedTextures.size();
  cTextureManager::ReInit();
  EXPECT_EQ(fake.freedTextures.size(), frees);
}

// Whether the game ends through Quit or not, the shut-down frees every picture
// it loaded exactly once and leaves no mesh, font or decoration behind.
TEST_F(TextureManagerTest, ShutDownFreesEveryLoadedPictureOnce) {
  for (bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "through Quit" : "window closed");
    GraphicsFake local;
    hgeInstallForTesting(&local);
    hge = &local;
    for (const StartPicture& p : StartPictures()) local.AddPicture(p.file, p.w, p.h);
    local.AddPicture("FONs/fon2.jpg", 800, 600);
    local.AddPicture("Flora/23.dds", 100, 60);
    // Makes InitLevel pick fon2.jpg, the one level picture added to this fake.
    local.randomInt = [](int, int) { return 2; };
    ASSERT_TRUE(cTextureManager::Init());
    cTextureManager::InitLevel(4);
    cTextureManager::LoadStatic(50);
    if (quit) cTextureManager::ReInit();
    cTextureManager::ReInitLevel();  // the shut-down sequence's step
    cTextureManager::ReleaseAtExit();

    // Goes through the loads that gave a handle; a failed load has handle 0 and owns nothing. One
    // free each rules out both a leak and a double free between the three release calls.
    for (const GraphicsFake::PictureLoad& l : local.pictureLoads)
      if (l.handle) {
        EXPECT_EQ(local.FreesOf(l.handle), 1) << l.file;
      }
    // An empty slot must be skipped, not passed to the engine as handle 0.
    EXPECT_EQ(local.FreesOf(0), 0);
    EXPECT_EQ(pBackground, nullptr);
    EXPECT_EQ(pFonts[0], nullptr);
    EXPECT_EQ(pSprites[11], nullptr);
    EXPECT_EQ(pStatics[50], nullptr);
    EXPECT_EQ(hStaticTextures[50], 0u);
    // After Quit the shut-down loads no picture of its own.
    if (quit) {
      // The two loads are the one in Init and the one made when InitLevel ends the previous level.
      // The ReInitLevel after Quit must not add a third.
      EXPECT_EQ(local.LoadsOf("FONs/FonMenu2.jpg"), 2);
    }
  }
  // Puts the fixture's fake back, as the last `local` no longer exists.
  hgeInstallForTesting(&fake);
  hge = &fake;
}

}  // namespace
