// A real engine on the headless back end, for tests of the engine itself.
// The frame and render functions are std::functions run through trampolines.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/hge.h"
#include "engine/image.h"

#include <stb_image_write.h>

inline DWORD PixelOf(const Image& im, int x, int y) { return im.argb.at(static_cast<size_t>(y) * im.width + x); }

class HeadlessEngine : public ::testing::Test {
protected:
  static std::function<bool()>& Frame() {
    static std::function<bool()> f;
    return f;
  }
  static std::function<void()>& Render() {
    static std::function<void()> f;
    return f;
  }
  static bool FrameTrampoline() { return Frame() ? Frame()() : false; }
  static bool RenderTrampoline() {
    if (Render()) Render()();
    return false;
  }

  // Installs the back end, makes the engine and initiates it.
  void Start(const headless::Config& config = headless::Config(), bool initiate = true) {
    headless::Install(config);
    hge = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge, nullptr);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_FRAMEFUNC, FrameTrampoline);
    hge->System_SetState(HGE_RENDERFUNC, RenderTrampoline);
    if (initiate) {
      ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    }
  }

  // Runs the loop (as many frames as the config allows) with these functions.
  void Run(std::function<bool()> frame, std::function<void()> render = nullptr) {
    Frame() = std::move(frame);
    Render() = std::move(render);
    ASSERT_TRUE(hge->System_Start());
  }

  void TearDown() override {
    Frame() = nullptr;
    Render() = nullptr;
    if (hge) {
      hge->System_Shutdown();
      hge->Release();
      hge = nullptr;
    }
    headless::Uninstall();
  }

  // A scene drawn once, outside the frame loop, then read back.
  Image DrawScene(const std::function<void()>& draw) {
    Image out;
    if (!hge->Gfx_BeginScene(0)) return out;
    draw();
    hge->Gfx_EndScene();
    headless::LastFrame(&out);
    return out;
  }

  static DWORD Pixel(const Image& im, int x, int y) { return PixelOf(im, x, y); }

  // 2 x 2: red, green / blue, white.
  HTEXTURE Checker() {
    HTEXTURE t = hge->Texture_Create(2, 2);
    DWORD* p = hge->Texture_Lock(t, false, 0, 0, 0, 0);
    p[0] = 0xFFFF0000, p[1] = 0xFF00FF00, p[2] = 0xFF0000FF, p[3] = 0xFFFFFFFF;
    hge->Texture_Unlock(t);
    return t;
  }

  static hgeQuad Quad(float x0, float y0, float x1, float y1, DWORD color, HTEXTURE tex = 0, int blend = BLEND_DEFAULT) {
    hgeQuad q;
    q.v[0] = {x0, y0, 0.5f, color, 0, 0};
    q.v[1] = {x1, y0, 0.5f, color, 1, 0};
    q.v[2] = {x1, y1, 0.5f, color, 1, 1};
    q.v[3] = {x0, y1, 0.5f, color, 0, 1};
    q.tex = tex;
    q.blend = blend;
    return q;
  }

  HGE* hge = nullptr;
};

// Channel distance of two ARGB colours (largest of the three colour channels).
inline int ColorDistance(DWORD a, DWORD b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (x < 0) x = -x;
    if (x > d) d = x;
  }
  return d;
}

// A temporary folder, removed with everything in it; optionally the working
// directory while it lives (the engine reads relative paths).
class TempDir {
public:
  explicit TempDir(bool enter = false) {
    char tmpl[] = "/tmp/engine_test_XXXXXX";
    const char* p = mkdtemp(tmpl);
    path_ = p ? p : "/tmp";
    if (enter) {
      old_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempDir() {
    if (!old_.empty()) std::filesystem::current_path(old_);
    std::error_code ec;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(File(name), std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream f(File(name), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  const std::string& path() const { return path_; }

private:
  std::string path_;
  std::filesystem::path old_;
};

// A PNG file's bytes for ARGB pixels, row by row.
inline std::string PngBytes(int w, int h, const std::vector<uint32_t>& argb) {
  std::vector<unsigned char> rgba;
  for (uint32_t p : argb) {
    rgba.push_back(static_cast<unsigned char>(p >> 16));
    rgba.push_back(static_cast<unsigned char>(p >> 8));
    rgba.push_back(static_cast<unsigned char>(p));
    rgba.push_back(static_cast<unsigned char>(p >> 24));
  }
  std::string out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &out, w, h, 4, rgba.data(), w * 4);
  return out;
}
