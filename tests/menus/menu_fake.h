// The GUI fixture of the frame tests with fonts whose glyphs can be read back
// from the recorded quads, so a test sees which texts were drawn, where and
// in which colour; and the global textures the menu buttons draw with.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/distortion_mesh.h"
#include "frame/texture_manager.h"
#include "tests/frame/gui_fake_engine.h"

namespace menus_test {

// Every glyph 8 pixels wide at its own place on a 1024-pixel page: a quad's
// left texture coordinate names its character.
inline std::string ReadableFontText(const char* page) {
  std::string glyphs;
  int count = 0;
  for (int c = 0x20; c <= 0x7E; ++c) {
    glyphs += "char id=" + std::to_string(c) + " x=" + std::to_string((c - 0x20) * 8) +
              " y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n";
    ++count;
  }
  return std::string("info face=\"Readable\" size=20\n") +
         "common lineHeight=20 base=16 scaleW=1024 scaleH=16 pages=1\n" + "page id=0 file=\"" + page +
         "\"\nchars count=" + std::to_string(count) + "\n" + glyphs;
}

struct DrawnText {
  std::string text;  // one line as drawn
  float x, y;        // the first glyph's top-left corner
  DWORD color;
  int blend;
};

class MenuTest : public GuiTest {
protected:
  void SetUp() override {
    fake.AddFile("Fonts/readable.fnt", ReadableFontText("readable.png"));
    fontPage_ = fake.AddTexture("Fonts/readable.png", 1024, 16);
    GuiTest::SetUp();
    for (int i = 0; i < 4; ++i) {
      savedFonts_[i] = pFonts[i];
      fonts_[i] = new hgeFont("Fonts/readable.fnt");
      pFonts[i] = fonts_[i];
    }
    for (int i = 0; i < 30; ++i) savedTextures_[i] = hTextures[i];
    for (int i = 0; i < 30; ++i) hTextures[i] = fake.AddTexture("slot" + std::to_string(i), 512, 512);
  }
  void TearDown() override {
    cGuiManager::Clear();
    Frame();
    for (int i = 0; i < 30; ++i) hTextures[i] = savedTextures_[i];
    // The screens' background pictures hold this test's engine.
    delete pBackground;
    pBackground = nullptr;
    hFonTextures[0] = 0;
    for (int i = 0; i < 4; ++i) {
      pFonts[i] = savedFonts_[i];
      delete fonts_[i];
    }
    GuiTest::TearDown();
  }

  // The lines of text drawn since the last ClearDrawn, in drawing order.
  std::vector<DrawnText> Texts() const {
    std::vector<DrawnText> out;
    float lastX = 0;
    for (const hgeQuad& q : fake.quads) {
      if (q.tex != fontPage_) continue;
      const int c = static_cast<int>(std::lround(q.v[0].tx * 1024 / 8)) + 0x20;
      const float x = q.v[0].x, y = q.v[0].y;
      const bool goesOn = !out.empty() && out.back().y == y && x > lastX && x - lastX < 40 &&
                          out.back().color == q.v[0].col && out.back().blend == q.blend;
      if (!goesOn) out.push_back(DrawnText{"", x, y, q.v[0].col, q.blend});
      out.back().text += static_cast<char>(c);
      lastX = x;
    }
    return out;
  }
  // Whether a line with exactly this text was drawn.
  const DrawnText* Drawn(const std::string& text) const {
    static std::vector<DrawnText> kept;
    kept = Texts();
    for (const DrawnText& t : kept)
      if (t.text == text) return &t;
    return nullptr;
  }
  std::string AllTexts() const {
    std::string all;
    for (const DrawnText& t : Texts()) all += "[" + t.text + "]";
    return all;
  }

  // A frame as the game runs it: the GUI update, then its drawing.
  void Show() {
    Frame();
    fake.ClearDrawn();
    cGuiManager::Render();
  }
  void MouseAt(float x, float y) {
    fake.mouseX = x;
    fake.mouseY = y;
  }
  void Click() {
    fake.keysPressed.insert(HGEK_LBUTTON);
    Frame();
  }

  hgeFont* fonts_[4] = {};

private:
  HTEXTURE fontPage_ = 0;
  hgeFont* savedFonts_[4] = {};
  HTEXTURE savedTextures_[30] = {};
};

}  // namespace menus_test
