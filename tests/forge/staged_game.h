// A real engine on the headless back end, working in the staged game folder,
// for tests that read the forged data back the way the game reads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/hge.h"

class StagedGame : public ::testing::Test {
protected:
  void SetUp() override {
    const std::filesystem::path game = DIVER_GAME_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(game)) << "no staged game folder at " << game.string();
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(game);
    headless::Install(headless::Config());
    hge = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge, nullptr);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_LOGFILE, "");
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
  }
  void TearDown() override {
    if (hge) {
      hge->Resource_RemoveAllPacks();
      hge->System_Shutdown();
      hge->Release();
      hge = nullptr;
    }
    headless::Uninstall();
    if (!old_.empty()) std::filesystem::current_path(old_);
  }

  // A picture's pixels (ARGB, row by row, without the texture's padding).
  struct Pixels {
    int w = 0, h = 0;
    std::vector<DWORD> argb;
    DWORD At(int x, int y) const { return argb[size_t(y) * w + x]; }
  };

  // The picture from the packs attached now; empty if it did not load.
  Pixels ReadTexture(const char* path) {
    Pixels p;
    HTEXTURE t = hge->Texture_Load(path);
    if (!t) return p;
    p.w = hge->Texture_GetWidth(t, true);
    p.h = hge->Texture_GetHeight(t, true);
    const int stride = hge->Texture_GetWidth(t, false);
    if (const DWORD* px = hge->Texture_Lock(t, true)) {
      for (int y = 0; y < p.h; ++y) p.argb.insert(p.argb.end(), px + size_t(y) * stride, px + size_t(y) * stride + p.w);
    }
    hge->Texture_Unlock(t);
    hge->Texture_Free(t);
    return p;
  }

  HGE* hge = nullptr;

private:
  std::filesystem::path old_;
};
