// The recording fake engine with helpers for what the GUI reads each frame
// (settings by section and key, queued events, the end of a frame's input);
// it also records the window state set and the random draws.
// GuiTest installs it as the game's `hge` and starts the GUI manager on it.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/font.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/texture_manager.h"
#include "tests/engine/fake_hge.h"

class GuiFakeHge : public FakeHge {
public:
  // Settings by section and key, matched without case as the game's file does.
  void SetIni(const std::string& section, const std::string& name, const std::string& value) {
    ini[IniKey(section.c_str(), name.c_str())] = value;
  }
  bool HasIni(const std::string& section, const std::string& name) const {
    return ini.count(IniKey(section.c_str(), name.c_str())) != 0;
  }
  std::string GetIni(const std::string& section, const std::string& name) const {
    auto it = ini.find(IniKey(section.c_str(), name.c_str()));
    return it == ini.end() ? std::string() : it->second;
  }

  void QueueEvent(int type, int code = 0) {
    hgeInputEvent e = hgeInputEvent();
    e.type = type;
    e.key = code;
    events.push_back(e);
  }
  // Forgets the one-frame input (what went down or up, the key, the character).
  void EndFrame() {
    keysPressed.clear();
    keysReleased.clear();
    key = chr = 0;
  }

  // Window state set by the game: -1 never, else 0 / 1.
  int windowed = -1;
  void System_SetState(hgeBoolState state, bool value) override {
    if (state == HGE_WINDOWED) windowed = value ? 1 : 0;
  }

  // Random draws, as "min..max".
  std::vector<std::string> draws;
  int Random_Int(int min, int max) override {
    draws.push_back(std::to_string(min) + ".." + std::to_string(max));
    return FakeHge::Random_Int(min, max);
  }
};

// Glyphs of the test font: every printable ASCII character 10 pixels wide,
// except 'i' (4) and 'W' (16); lines 20 pixels high.
inline std::string TestFontText() {
  std::string glyphs;
  int count = 0;
  for (int c = 0x20; c <= 0x7E; ++c) {
    int advance = c == 'i' ? 4 : c == 'W' ? 16 : 10;
    glyphs += "char id=" + std::to_string(c) + " x=0 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=" +
              std::to_string(advance) + " page=0 chnl=15\n";
    ++count;
  }
  return "info face=\"Test\" size=20\n"
         "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
         "page id=0 file=\"test.png\"\n"
         "chars count=" +
         std::to_string(count) + "\n" + glyphs;
}

// The fake engine as the game's `hge`, the widget pools made by the GUI
// manager's start-up, and the test font in font slots 0 and 1.
class GuiTest : public ::testing::Test {
protected:
  void SetUp() override {
    hgeInstallForTesting(&fake);
    saved_hge_ = hge;
    hge = &fake;
    fake.AddFile("Fonts/test.fnt", TestFontText());
    fake.AddTexture("Fonts/test.png", 64, 64);
    for (int i = 0; i < 5; ++i) saved_fonts_[i] = pFonts[i];
    big_ = new hgeFont("Fonts/test.fnt");
    small_ = new hgeFont("Fonts/test.fnt");
    pFonts[0] = big_;
    pFonts[1] = small_;
    fDeltaTime = 0.01f;
    ASSERT_TRUE(cGuiManager::Init());
    // Start-up's main menu marked nothing that lives; a first update settles it.
    Frame();
    fake.ClearDrawn();
  }
  void TearDown() override {
    cGuiManager::ReInit();
    delete big_;
    delete small_;
    for (int i = 0; i < 5; ++i) pFonts[i] = saved_fonts_[i];
    hge = saved_hge_;
    EXPECT_EQ(fake.outstandingLoads, 0) << "a Resource_Load buffer was not freed";
    hgeInstallForTesting(nullptr);
  }

  // One GUI update with the input set up in `fake`, then that input is gone.
  void Frame() {
    cGuiManager::Update();
    fake.EndFrame();
  }

  static std::vector<int> LiveButtonIds() {
    std::vector<int> ids;
    pButtons->ForEach([&](cGuiButton& b) {
      if (!b.bDead) ids.push_back(b.nId);
    });
    return ids;
  }
  static std::vector<int> AllButtonIds() {
    std::vector<int> ids;
    pButtons->ForEach([&](cGuiButton& b) { ids.push_back(b.nId); });
    return ids;
  }

  GuiFakeHge fake;
  hgeFont* big_ = nullptr;
  hgeFont* small_ = nullptr;

private:
  HGE* saved_hge_ = nullptr;
  hgeFont* saved_fonts_[5] = {};
};
