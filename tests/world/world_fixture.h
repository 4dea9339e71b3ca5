// The recording fake engine with the world started on it as the program
// starts it: a real physics simulator, the diver's sheets, the object
// manager's pools and bodies. Each test begins in the menus.
#pragma once

#include "frame/level.h"
#include "frame/physics_host.h"
#include "frame/texture_manager.h"
#include "menus/splash.h"
#include "tests/frame/gui_fake_engine.h"
#include "world/col_lin.h"
#include "world/diver.h"
#include "world/help.h"
#include "world/lua_manager.h"
#include "world/obj_manager.h"

class WorldTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    vWorld = hgeVector(1600, 300);
    fake.AddTexture("Enemies/ManAnim.dds", 512, 256);
    fake.AddTexture("Enemies/ManAnimAkva.dds", 512, 256);
    fake.AddTexture("Enemies/ManAnimLasta.dds", 512, 256);
    ASSERT_TRUE(cTokamak::Init());
    ASSERT_TRUE(cLuaManager::Init());
    ASSERT_TRUE(cMan::LoadRes(1));
    ASSERT_TRUE(cObjManager::Init());
    delete pSplash;
    pSplash = nullptr;
    fDeltaTime = 0.01f;
  }
  void TearDown() override {
    cGuiManager::Clear();
    Frame();
    cObjManager::ReleaseAtExit();
    cMan::FreeRes();
    ReleaseLevelPictures();
    cTokamak::ReInit();
    cLuaManager::ReInit();
    // The diver's state is carried from level to level; tests start afresh.
    nLevel = 0;
    nScreen = SCREEN_MAIN;
    bPause = bHelpOpen = false;
    vScroll = vManDir = hgeVector(0, 0);
    fCombo = fComboSpeed = 0;
    bAlarmMusic = bManArrived = false;
    bMouseReleased = true;
    fTimeLasta = 0;
    GuiTest::TearDown();
  }

  // The background and decorations a level start loaded, freed on this
  // engine; the fonts are the fixture's own.
  void ReleaseLevelPictures() {
    hgeFont* fonts[2] = {pFonts[0], pFonts[1]};
    pFonts[0] = pFonts[1] = nullptr;
    cTextureManager::ReleaseAtExit();
    pFonts[0] = fonts[0];
    pFonts[1] = fonts[1];
  }
  // The level start the object manager makes (no background, no quota).
  void StartLevel(int level) {
    nLevel = level;
    nScreen = SCREEN_GAME;
    cObjManager::InitLevel(level);
  }
  // One frame of a running level as the frame function orders it.
  void WorldFrame() {
    if (!bPause && !bHelpOpen) {
      cTokamak::Update();
      cObjManager::Update();
    }
    Frame();
  }
  void WorldFrames(int n) {
    for (int i = 0; i < n; ++i) WorldFrame();
  }
  // The left button held at a screen point (the GUI update reads it next).
  void Hold(float x, float y) {
    fake.mouseX = fMouseX = x;
    fake.mouseY = fMouseY = y;
    fake.keysHeld.insert(HGEK_LBUTTON);
  }
  void Release() {
    fake.keysHeld.erase(HGEK_LBUTTON);
    fake.keysReleased.insert(HGEK_LBUTTON);
  }
  // A click: held for one frame, then let go.
  void Click(float x, float y) {
    Hold(x, y);
    WorldFrame();
    Release();
  }
  static neV3 BodyPos() { return pManBody ? pManBody->GetPos() : neV3(); }
};
