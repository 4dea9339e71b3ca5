// Level start and end: the state a level starts from, the settings it reads,
// its one menu button, its music draw, and the fade-in.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/sprite.h"
#include "frame/level.h"
#include "tests/frame/gui_fake_engine.h"
#include "world/help.h"
#include "world/obj_manager.h"

namespace {

class LevelTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    layerTex_ = fake.AddTexture("FONs/Temno.dds", 80, 60);
    layer_.reset(new hgeSprite(layerTex_, 0, 0, 80, 60));
    saved_layer_ = pSprites[11];
    pSprites[11] = layer_.get();
    fake.SetIni("Level3", "NadoSobrat", "12");
    fake.SetIni("Level3", "BestScore", "500");
    fake.SetIni("Level7", "NadoSobrat", "25");
    fake.SetIni("Level14", "BestScore", "40");
    fake.SetIni("Level21", "BestScore", "7");  // and no quota key at all
  }
  void TearDown() override {
    cGuiManager::Clear();
    Frame();
    nLevel = 0;
    nScreen = SCREEN_MAIN;
    bPause = false;
    bHelpOpen = false;
    vScroll = hgeVector(0, 0);
    pSprites[11] = saved_layer_;
    layer_.reset();
    // The level's resources (tips, puzzle) hold this engine: free them while
    // it lives, as the end of a level does.
    cObjManager::ReInitLevel();
    // The level's background is the texture manager's; free it on this
    // engine, without the test's fonts, which the fixture owns.
    hgeFont* fonts[2] = {pFonts[0], pFonts[1]};
    pFonts[0] = pFonts[1] = nullptr;
    cTextureManager::ReleaseAtExit();
    pFonts[0] = fonts[0];
    pFonts[1] = fonts[1];
    GuiTest::TearDown();
  }

  // The alpha of the fade-in layer as drawn now, or -1.
  int FadeAlpha() {
    fake.ClearDrawn();
    Global::RenderTemno(0);
    for (const hgeQuad& q : fake.quads)
      if (q.tex == layerTex_) return static_cast<int>(GETA(q.v[0].col));
    return -1;
  }
  void RunFadeOut() {
    fDeltaTime = 0.1f;
    for (int i = 0; i < 10; ++i) Global::UpdateTemno();
  }
  // Random draws made while `fn` ran.
  std::vector<std::string> DrawsDuring(const std::function<void()>& fn) {
    fake.draws.clear();
    fn();
    return fake.draws;
  }

  HTEXTURE layerTex_ = 0;
  std::unique_ptr<hgeSprite> layer_;
  hgeSprite* saved_layer_ = nullptr;
};

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(LevelTest, StartsFromACleanStateWithItsQuotaRecordAndMenuButton) {
  struct Case {
    int level;
    int quota, best;
    bool musicDrawn;  // 7 and 21 always play the chase music
  };
  const Case kCases[] = {
      {3, 12, 500, true}, {7, 25, 0, false}, {14, 0, 40, true}, {21, 0, 7, false}, {28, 0, 0, true},
  };
  for (const Case& c : kCases) {
    // Whatever the last screen left behind.
    nScreen = SCREEN_LEVELS;
    bPause = true;
    bStatActive = true;
    vScroll = hgeVector(-300, 20);
    nPerlCount = 9;
    nNadoSobrat = 99;
    nBestScore = 77;
    RunFadeOut();
    cGuiManager::AddButton(102, 104, 426, 64, 64, nullptr, &hTextures[7], nullptr, 5, 10, 0, 0);
    cGuiManager::AddText(TXT_STATIC, 400, 215, big_, "Programming", 0xFFFFFFFF, 2, 1.0f);

    nLevel = c.level;
    bool started = false;
    std::vector<std::string> draws = DrawsDuring([&] { started = Global::InitLevel(c.level); });
    EXPECT_TRUE(started) << c.level;
    EXPECT_EQ(nScreen, SCREEN_GAME) << c.level;
    EXPECT_FALSE(bPause) << c.level;
    EXPECT_FALSE(bStatActive) << c.level;
    EXPECT_EQ(vScroll, hgeVector(0, 0)) << c.level;
    EXPECT_EQ(nPerlCount, 0) << c.level;
    EXPECT_EQ(nNadoSobrat, c.quota) << c.level;
    EXPECT_EQ(nBestScore, c.best) << c.level;
    EXPECT_EQ(FadeAlpha(), 255) << c.level << ": fades in from black";
    if (c.musicDrawn)
      EXPECT_EQ(draws.empty() ? "" : draws.back(), "1..2") << c.level << ": the music is drawn last";
    else
      EXPECT_FALSE(Contains(draws, "1..2")) << c.level;

    // The old screen is marked and goes at the next update; the level's menu
    // button, added after the clearing, stays.
    ASSERT_NE(cGuiManager::FindButton(102), nullptr) << c.level;
    EXPECT_TRUE(cGuiManager::FindButton(102)->bDead) << c.level;
    cGuiButton* menu = cGuiManager::FindButton(BTN_GAME_MENU);
    ASSERT_NE(menu, nullptr) << c.level;
    EXPECT_FALSE(menu->bDead);
    EXPECT_EQ(menu->szText, nullptr);
    EXPECT_EQ(menu->pTexture, &hTextures[25]);
    EXPECT_EQ(menu->nX, 760);
    EXPECT_EQ(menu->nY, 568);
    EXPECT_EQ(menu->nWidth, 80);
    EXPECT_EQ(menu->nHeight, 64);
    ASSERT_NE(menu->pAnim, nullptr);
    EXPECT_EQ(menu->pAnim->GetFrames(), 1);
    Frame();
    EXPECT_FALSE(cGuiManager::ButtonExists(102)) << c.level;
    EXPECT_FALSE(cGuiManager::TextExists(TXT_STATIC)) << c.level;
    std::vector<int> ids = LiveButtonIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), BTN_GAME_MENU), 1) << c.level;
    cGuiManager::Clear();
    Frame();
  }
}

TEST_F(LevelTest, RestartFadesInAgainAndReReadsARaisedRecord) {
  nLevel = 3;
  ASSERT_TRUE(Global::InitLevel(3));
  RunFadeOut();
  EXPECT_EQ(FadeAlpha(), -1);
  // The run: pearls, scrolling, a pause, then a new record saved.
  nPerlCount = 12;
  vScroll = hgeVector(-384, 0);
  bPause = true;
  fake.SetIni("Level3", "BestScore", "900");
  fake.SetIni("Level3", "NadoSobrat", "13");

  ASSERT_TRUE(Global::InitLevel(3));
  EXPECT_EQ(FadeAlpha(), 255);
  EXPECT_EQ(nPerlCount, 0);
  EXPECT_EQ(vScroll, hgeVector(0, 0));
  EXPECT_FALSE(bPause);
  EXPECT_EQ(nBestScore, 900);
  EXPECT_EQ(nNadoSobrat, 13);
  // Each start draws the music anew.
  std::vector<std::string> draws = DrawsDuring([] { Global::InitLevel(3); });
  EXPECT_EQ(std::count(draws.begin(), draws.end(), "1..2"), 1);
}

TEST_F(LevelTest, LevelStartAndEndRunTheManagersInOrder) {
  nLevel = 4;
  fake.logs.clear();
  Global::InitLevel(4);
  Global::ReInitLevel();
  std::vector<std::string> want = {"cTextureManager::InitLevel(4)", "cObjManager::InitLevel(4)",
                                   "cObjManager::ReInitLevel()", "cTextureManager::ReInitLevel()"};
  size_t at = 0;
  for (const std::string& line : fake.logs)
    if (at < want.size() && line == want[at]) ++at;
  EXPECT_EQ(at, want.size()) << "next expected: " << (at < want.size() ? want[at] : "");
}

}  // namespace
