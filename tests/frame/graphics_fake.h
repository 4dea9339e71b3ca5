// A recording engine for the graphics managers' tests: on top of the fake
// engine it gives every picture load a handle of its own (so frees can be
// counted per load), notes which packs were attached at each load, and pads
// texture sizes to powers of two (the picture's own size is only given when
// asked for), as a graphics card would. The fixture installs it as both
// the companion classes' engine and the program's `hge`, and releases every
// manager after each test so nothing leaks into the next one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "frame/cursor.h"
#include "frame/global.h"
#include "frame/particle_manager.h"
#include "frame/string_tables.h"
#include "frame/texture_manager.h"
#include "tests/engine/fake_hge.h"

class GraphicsFake : public FakeHge {
public:
  struct PictureLoad {
    std::string file;
    std::vector<std::string> packs;  // attached at that moment
    HTEXTURE handle;                 // 0 when there was no such picture
  };
  std::vector<PictureLoad> pictureLoads;
  std::vector<PictureLoad> fileLoads;  // Resource_Load calls (handle 0)
  std::vector<std::string> attachCalls;

  // A picture Texture_Load can find; every load of it gets a handle of its own.
  void AddPicture(const std::string& file, int w, int h) { pictures[file] = {w, h}; }

  bool Resource_AttachPack(const char* filename, const char* password) override {
    attachCalls.push_back(filename ? filename : "");
    return FakeHge::Resource_AttachPack(filename, password);
  }
  void* Resource_Load(const char* filename, DWORD* size) override {
    fileLoads.push_back(PictureLoad{filename ? filename : "", packs, 0});
    return FakeHge::Resource_Load(filename, size);
  }
  HTEXTURE Texture_Load(const char* filename, DWORD, bool) override {
    const std::string name = filename ? filename : "";
    loadedFiles.push_back(name);
    HTEXTURE handle = 0;
    for (const auto& p : pictures)
      if (SamePath(p.first, name)) handle = AddTexture(p.first, p.second.first, p.second.second);
    pictureLoads.push_back(PictureLoad{name, packs, handle});
    return handle;
  }
  int Texture_GetWidth(HTEXTURE tex, bool original) override {
    const int w = FakeHge::Texture_GetWidth(tex, original);
    return original ? w : PowerOfTwo(w);
  }
  int Texture_GetHeight(HTEXTURE tex, bool original) override {
    const int h = FakeHge::Texture_GetHeight(tex, original);
    return original ? h : PowerOfTwo(h);
  }

  // How often a picture of this name was asked for.
  int LoadsOf(const std::string& file) const {
    int n = 0;
    for (const PictureLoad& l : pictureLoads) n += SamePath(l.file, file) ? 1 : 0;
    return n;
  }
  // The packs attached at the last load of `file` (empty when never loaded).
  std::vector<std::string> PacksAtLoad(const std::string& file) const {
    for (auto it = pictureLoads.rbegin(); it != pictureLoads.rend(); ++it)
      if (SamePath(it->file, file)) return it->packs;
    return {};
  }
  std::vector<std::string> PacksAtFileLoad(const std::string& file) const {
    for (auto it = fileLoads.rbegin(); it != fileLoads.rend(); ++it)
      if (SamePath(it->file, file)) return it->packs;
    return {};
  }
  int FileLoadsOf(const std::string& file) const {
    int n = 0;
    for (const PictureLoad& l : fileLoads) n += SamePath(l.file, file) ? 1 : 0;
    return n;
  }
  // The handle the last load of this picture got (0: never loaded or missing).
  HTEXTURE HandleOf(const std::string& file) const {
    for (auto it = pictureLoads.rbegin(); it != pictureLoads.rend(); ++it)
      if (SamePath(it->file, file)) return it->handle;
    return 0;
  }
  int FreesOf(HTEXTURE tex) const {
    return static_cast<int>(std::count(freedTextures.begin(), freedTextures.end(), tex));
  }
  // Handles served by Texture_Load and not freed since.
  std::vector<HTEXTURE> LivePictures() const {
    std::vector<HTEXTURE> live;
    for (const PictureLoad& l : pictureLoads)
      if (l.handle && FreesOf(l.handle) == 0) live.push_back(l.handle);
    return live;
  }
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }

  static int PowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return v <= 0 ? v : p;
  }

private:
  std::map<std::string, std::pair<int, int>> pictures;
};

// Every picture the texture manager's start-up loads, with a size.
struct StartPicture {
  const char* file;
  int w, h;
};
inline const std::vector<StartPicture>& StartPictures() {
  static const std::vector<StartPicture> kPictures = {
      {"FONs/FonMenu2.jpg", 800, 600},      {"FONs/Ground1.dds", 800, 64},
      {"Particles/particles.png", 128, 128}, {"FONs/Panel.dds", 800, 100},
      {"FONs/tabl2.dds", 200, 199},         {"FONs/mainmenu2.dds", 328, 356},
      {"FONs/Air_p.dds", 268, 96},          {"GUI/Slider1.png", 128, 32},
      {"GUI/Slider2.png", 26, 32},          {"FONs/Life_p.dds", 268, 93},
      {"Bonus/shell_zhem1.dds", 256, 256},  {"Bonus/shell_no_zhem.dds", 256, 256},
      {"Enemies/GoldFishAnim.dds", 256, 64}, {"GUI/Full1.png", 43, 37},
      {"GUI/Full2.png", 43, 37},            {"GUI/Buttons.dds", 428, 194},
      {"FX/bubble.dds", 32, 32},            {"FX/Rays.dds", 128, 128},
      {"FONs/Temno.dds", 80, 60},           {"FX/circle.tga", 64, 64},
      {"fire_idol.dds", 220, 256},          {"earth_idol.dds", 120, 256},
      {"Bonus/Chests.dds", 256, 128},       {"Bonus/shell_zhem2.dds", 256, 256},
      {"Bonus/shell_zhem3.dds", 256, 256},  {"GUI/game_menu.dds", 80, 64},
      {"fire_idol.tga", 200, 400},          {"earth_idol.tga", 200, 400},
      {"FONs/Combo_p.dds", 512, 100},
  };
  return kPictures;
}

class GraphicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_hge_ = hge;
    hgeInstallForTesting(&fake);
    hge = &fake;
  }
  void TearDown() override {
    cCursor::FreeRes();
    cParticleManager::ReleaseAtExit();
    cTextureManager::ReleaseAtExit();
    FreeStringTables();
    EXPECT_EQ(fake.outstandingLoads, 0) << "a Resource_Load buffer was not freed";
    hge = saved_hge_;
    hgeInstallForTesting(nullptr);
  }

  // Makes every start-up picture loadable except `missing`.
  void AddStartPictures(const std::string& missing = "") {
    for (const StartPicture& p : StartPictures())
      if (missing != p.file) fake.AddPicture(p.file, p.w, p.h);
  }
  // The texture manager started on a complete set of pictures.
  void StartTextures() {
    AddStartPictures();
    ASSERT_TRUE(cTextureManager::Init());
  }

  GraphicsFake fake;

private:
  HGE* saved_hge_ = nullptr;
};
