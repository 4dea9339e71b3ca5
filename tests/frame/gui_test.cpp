// The GUI manager's pools, input and drawing, and the widgets' behaviour,
// on the recording fake engine.
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/sprite.h"
#include "frame/cursor.h"
#include "frame/edit_box.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "tests/frame/gui_fake_engine.h"
#include "world/diver.h"
#include "world/help.h"
#include "world/obj_manager.h"

namespace {

// The game keeps its GUI state in globals that outlive a test, so this fixture sets the ones the
// tests steer before every test and puts them back afterwards. The base fixture brackets it: its
// set-up runs first, because the pools and the fake engine must exist before anything can be
// cleared, and its tear-down runs last.
class GuiManagerTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // An empty screen: whatever the main menu made goes.
    cGuiManager::Clear();
    // Clear only marks widgets; this update is what takes them out of the pools, so tests start
    // with full free counts.
    Frame();
    nLevel = 0;
    // A sub-screen writes no text of its own, so a test that counts quads sees just the widgets it
    // added.
    nScreen = SCREEN_SUBMENU;
    bHelpOpen = false;
    fManSpeed = 0;
    vScroll = hgeVector(0, 0);
    // Forget whatever set-up drew, or it would be counted in the first quad check.
    fake.ClearDrawn();
  }
  void TearDown() override {
    bHelpOpen = false;
    fManSpeed = 0;
    nScreen = SCREEN_MAIN;
    nChapter = 1;
    vScroll = hgeVector(0, 0);
    GuiTest::TearDown();
  }

  // The size is passed as 0 by 0 because a caption button is measured from its font. A null `font`
  // means the small one here, so a button that really has no font must be made through AddButton
  // directly.
  void AddTextButton(int id, const char* caption, hgeFont* font = nullptr) {
    cGuiManager::AddButton(id, 400, 300, 0, 0, caption, nullptr, font ? font : small_, 1, 10, 0, 0);
  }
};

// Pools -----------------------------------------------------------------

TEST_F(GuiManagerTest, FullPoolsCreateNothingAndKeepTheirCounts) {
  HTEXTURE tex = fake.AddTexture("GUI/x.png", 64, 64);
  struct Kind {
    const char* name;
    std::function<void(int)> add;
    std::function<int()> active;
    int capacity;
  };
  // One row per pool, with the calls hidden behind lambdas so the same overflow check serves all
  // four. The picture widgets are given the address of `tex`, not its value, so `tex` has to
  // outlive them while they are used.
  const Kind kKinds[] = {
      {"button", [&](int i) { AddTextButton(i, "Play"); }, [] { return pButtons->Active(); }, 100},
      {"slider", [&](int i) { cGuiManager::AddSlider(i, 400, 330, 128, 32, 26, 32, &tex, &tex, 50); },
       [] { return pSliders->Active(); }, 10},
      {"check box", [&](int i) { cGuiManager::AddCheckBox(i, 490, 459, 43, 37, &tex, &tex, true); },
       [] { return pCheckBoxes->Active(); }, 10},
      {"text", [&](int i) { cGuiManager::AddText(TXT_STATIC, 400, 215, big_, std::to_string(i).c_str(), 0xFFFFFFFF, 2, 1.0f); },
       [] { return pTexts->Active(); }, 10},
  };
  for (const Kind& k : kKinds) {
    for (int i = 0; i < k.capacity; ++i) k.add(i);
    ASSERT_EQ(k.active(), k.capacity) << k.name;
    // Adding a slider or check box normally restarts its delay at a positive value. Starting from
    // -1 makes a restart by the refused add visible as a value that is no longer negative.
    fCheckBoxDelay = fSliderDelay = -1;
    // The filling loop used ids 0 to capacity - 1, at most 99, so 999 can only be found later if
    // this add got through.
    k.add(999);
    EXPECT_EQ(k.active(), k.capacity) << k.name;
    // A full pool restarts no delay.
    EXPECT_LT(fCheckBoxDelay, 0) << k.name;
    EXPECT_LT(fSliderDelay, 0) << k.name;
  }
  EXPECT_EQ(cGuiManager::FindButton(999), nullptr);
  EXPECT_FALSE(cGuiManager::ButtonExists(999));
  // An update on full pools must release nothing, as none of these widgets is marked.
  Frame();
  EXPECT_EQ(pButtons->Active(), 100) << "the old buttons stay";
}

TEST_F(GuiManagerTest, ClearThenAddInOneStepReplacesTheScreenAtTheNextUpdate) {
  AddTextButton(1, "Play");
  AddTextButton(2, "Quit");
  cGuiManager::AddText(TXT_STATIC, 400, 215, big_, "Programming", 0xFFFFFFFF, 2, 1.0f);
  // Settle the first screen with an update, so that the later one is the only step that can remove
  // it.
  Frame();

  // Marking before adding matters: button 16 comes after the sweep and stays live, while 1 and 2
  // carry bDead until the next update.
  cGuiManager::Clear();
  AddTextButton(16, "Back");
  // Until the next update the marked ones are still in the lists: drawn once
  // more, found, and a caption still blocks Escape.
  EXPECT_EQ(AllButtonIds(), (std::vector<int>{16, 2, 1}));
  EXPECT_EQ(LiveButtonIds(), (std::vector<int>{16}));
  EXPECT_TRUE(cGuiManager::TextExists(TXT_STATIC));
  ASSERT_NE(cGuiManager::FindButton(1), nullptr);
  EXPECT_TRUE(cGuiManager::FindButton(1)->bDead);

  Frame();
  EXPECT_EQ(AllButtonIds(), (std::vector<int>{16}));
  EXPECT_FALSE(cGuiManager::TextExists(TXT_STATIC));
  EXPECT_EQ(cGuiManager::FindButton(1), nullptr);
  // One of 100 button slots is held by "Back"; both marked buttons have given theirs back.
  EXPECT_EQ(pButtons->Free(), 99);
  EXPECT_EQ(pTexts->Free(), 10);
}

TEST_F(GuiManagerTest, FindButtonGivesTheNewestOfAnIdMarkedOrNot) {
  AddTextButton(21, "-=Pause=-");
  AddTextButton(24, "Continue");
  AddTextButton(21, "You lose!");
  // Two buttons share id 21. New buttons go to the front of the list, so the search meets "You
  // lose!" before "-=Pause=-".
  cGuiButton* b = cGuiManager::FindButton(21);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->szText, "You lose!");
  cGuiManager::Clear();
  // The mark does not hide a button from the lookup: the same pointer comes back until an update
  // releases it.
  EXPECT_EQ(cGuiManager::FindButton(21), b);
  EXPECT_TRUE(cGuiManager::ButtonExists(24));
  Frame();
  EXPECT_FALSE(cGuiManager::ButtonExists(21));
}

TEST_F(GuiManagerTest, TextExistsLooksAtTheType) {
  // Only a score text exists, so a lookup that ignored the type would also report the other two
  // kinds.
  cGuiManager::AddText(TXT_SCORE, 100, 100, big_, "+10", 0x0AFFFFFF, 2, 0.5f);
  EXPECT_TRUE(cGuiManager::TextExists(TXT_SCORE));
  EXPECT_FALSE(cGuiManager::TextExists(TXT_STATIC));
  EXPECT_FALSE(cGuiManager::TextExists(TXT_MESSAGE));
}

// Buttons ----------------------------------------------------------------

TEST_F(GuiManagerTest, TextButtonsMeasureTheirOwnCopyOfTheCaption) {
  char caption[32] = "Play";
  cGuiManager::AddButton(1, 410, 360, 0, 0, caption, nullptr, big_, 1, 10, 0, 0);
  // Overwriting the buffer after the add shows whether the button kept the pointer or the
  // characters.
  std::strcpy(caption, "Quit!!!!");  // the caller's buffer changes or goes away
  cGuiButton* b = cGuiManager::FindButton(1);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->szText, "Play");
  // Four glyphs of 10 pixels give 40, and the height is the font's line height of 20; the zeros
  // passed in are replaced.
  EXPECT_EQ(b->nWidth, 40);
  EXPECT_EQ(b->nHeight, 20);
  // nFont is the font's index in pFonts, where the fixture put the big font in slot 0 and the
  // small one in slot 1; -1 means no slot.
  EXPECT_EQ(b->nFont, 0);
  EXPECT_EQ(b->pAnim, nullptr);

  struct Case {
    std::string caption;
    hgeFont* font;
    int width, height, fontIndex;
    size_t kept;
  };
  // "Wii" is 16 + 4 + 4 = 24 pixels wide. The 300-character caption is cut to 255 characters, and
  // the width is measured after the cut: 255 * 4 = 1020.
  const Case kCases[] = {
      {"Wii", small_, 24, 20, 1, 3},
      {"Options", nullptr, 0, 0, -1, 7},  // no font: nothing to measure, nothing to draw
      {std::string(300, 'i'), small_, 255 * 4, 20, 1, 255},
  };
  for (const Case& c : kCases) {
    // The 5 by 5 passed here differs from every expected size, so a size that was not measured
    // would show. All cases reuse id 2 without clearing, relying on the lookup giving the newest.
    cGuiManager::AddButton(2, 410, 300, 5, 5, c.caption.c_str(), nullptr, c.font, 1, 10, 0, 0);
    b = cGuiManager::FindButton(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->nWidth, c.width) << c.caption;
    EXPECT_EQ(b->nHeight, c.height) << c.caption;
    EXPECT_EQ(b->nFont, c.fontIndex) << c.caption;
    EXPECT_EQ(std::strlen(b->szText), c.kept) << c.caption;
  }
  // A font outside the table, scaled: measured at its scale, no table index.
  hgeFont other("Fonts/test.fnt");
  // Half scale turns the 40 by 20 of "Play" into 20 by 10, so the measuring has to take the font's
  // current scale into account.
  other.SetScale(0.5f);
  cGuiManager::AddButton(3, 410, 300, 0, 0, "Play", nullptr, &other, 1, 10, 0, 0);
  b = cGuiManager::FindButton(3);
  EXPECT_EQ(b->nWidth, 20);
  EXPECT_EQ(b->nHeight, 10);
  EXPECT_EQ(b->nFont, -1);
  cGuiManager::Render();  // a button without a font draws without crashing
  cGuiManager::Clear();
  Frame();
}

TEST_F(GuiManagerTest, PictureButtonsGetAStoppedPlayOnceAnimation) {
  // 320 by 64 holds five 64-pixel frames side by side, matching the frame count given to the
  // button.
  HTEXTURE shell = fake.AddTexture("Bonus/shell_zhem1.dds", 320, 64);
  // The button keeps the address of the handle variable, which is why the check below compares
  // with &slot while the animation holds the handle itself.
  HTEXTURE slot = shell;
  cGuiManager::AddButton(102, 104, 426, 64, 64, nullptr, &slot, nullptr, 5, 10, 0, 0);
  cGuiButton* b = cGuiManager::FindButton(102);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->szText, nullptr);
  EXPECT_EQ(b->pTexture, &slot);
  EXPECT_EQ(b->nFont, -1);
  ASSERT_NE(b->pAnim, nullptr);
  EXPECT_FALSE(b->pAnim->IsPlaying());
  EXPECT_EQ(b->pAnim->GetFrames(), 5);
  EXPECT_EQ(b->pAnim->GetMode(), HGEANIM_FWD | HGEANIM_NOLOOP);
  EXPECT_EQ(b->pAnim->GetTexture(), shell);
  float hx, hy;
  // The hot spot is the middle of one 64-pixel frame, so the button's position is its centre.
  b->pAnim->GetHotSpot(&hx, &hy);
  EXPECT_EQ(hx, 32);
  EXPECT_EQ(hy, 32);

  // Neither caption nor texture: a button that draws nothing.
  cGuiManager::AddButton(7, 10, 10, 20, 20, nullptr, nullptr, nullptr, 1, 0, 0, 0);
  EXPECT_EQ(cGuiManager::FindButton(7)->pAnim, nullptr);
  fake.ClearDrawn();
  cGuiManager::Render();
  ASSERT_EQ(fake.quads.size(), 1u) << "only the shell is drawn";
  EXPECT_EQ(fake.quads[0].tex, shell);
  // A level shell is drawn at 0.7 of its size, centred on its hot spot.
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].x, 104 - 32 * 0.7f);
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].y, 426 - 32 * 0.7f);
}

// Floating texts ---------------------------------------------------------

struct FadeCase {
  const char* what;
  int type;
  float dt;
  float speed;      // the diver's speed
  float opaqueAt;   // seconds until alpha 255; < 0: never
  float goneAt;     // seconds until the text removed itself
  // Highest alpha seen on the way, which stays below 255 when the text starts to fade before it is
  // opaque.
  float maxAlpha;
};

// The float alpha keeps the same timeline at 100 and at 2000 frames a second.
const FadeCase kFades[] = {
    {"message at 100 fps", TXT_MESSAGE, 0.01f, 0, 1.23f, 3.78f, 255},
    {"message at 2000 fps", TXT_MESSAGE, 0.0005f, 0, 1.225f, 3.775f, 255},
    {"message while the diver swims", TXT_MESSAGE, 0.01f, 50, -1, 1.54f, 142},
    {"score at 100 fps", TXT_SCORE, 0.01f, 0, 0.52f, 1.16f, 255},
    {"score at 2000 fps", TXT_SCORE, 0.0005f, 0, 0.5125f, 1.15f, 255},
};

TEST_F(GuiManagerTest, FloatingTextsFadeOnTheSameTimelineAtAnyFrameRate) {
  for (const FadeCase& c : kFades) {
    fManSpeed = c.speed;
    fDeltaTime = c.dt;
    // The colour starts at alpha 0x0A, which is 10. In the message row at 2000 fps the remaining
    // 245 levels take 1.225 s, about 200 a second, and the text is gone 2.55 s after that, about
    // 100 a second.
    cGuiManager::AddText(c.type, 400, 150, big_, "Chapter", 0x0AFFFFFF, 2, 0.5f);
    // The newest text is at the front. The pointer is only meaningful while the text is in the
    // list, so the loop asks TextExists again before reading through it.
    cGuiText* t = pTexts->Front();
    float time = 0, opaqueAt = -1, scale = 0;
    int maxAlpha = 0;
    // A cap of about ten seconds of game time, roughly 1000 frames at 0.01 s and 20000 at 0.0005
    // s, so that a text that does not fade fails the test instead of hanging it.
    const int limit = static_cast<int>(10 / c.dt);
    int frames = 0;
    while (cGuiManager::TextExists(c.type) && frames < limit) {
      // Read the scale before the update: the update may remove the text, and the last value seen
      // while it lived is what is checked below.
      scale = t->fScale;
      Frame();
      ++frames;
      time += c.dt;
      // `time` already includes the frame that removed the text, so it is the moment of removal.
      if (!cGuiManager::TextExists(c.type)) break;
      int a = static_cast<int>(GETA(t->dwColor));
      // Fading may change the alpha byte alone; the colour part has to stay white.
      EXPECT_EQ(t->dwColor & 0xFFFFFF, 0xFFFFFFu) << c.what;
      if (a > maxAlpha) maxAlpha = a;
      if (a == 255 && opaqueAt < 0) opaqueAt = time;
    }
    // One and a half frames at 100 fps, enough for the rounding of a time up to whole frames.
    const float tol = 0.015f;
    EXPECT_NEAR(time, c.goneAt, tol) << c.what;
    if (c.opaqueAt < 0)
      EXPECT_LT(opaqueAt, 0) << c.what;
    else
      EXPECT_NEAR(opaqueAt, c.opaqueAt, tol) << c.what;
    EXPECT_NEAR(maxAlpha, c.maxAlpha, 2) << c.what;
    // A score lasting 1.16 s ends near 0.5 + 1.16 = 1.66, while the other type keeps the scale it
    // was given.
    if (c.type == TXT_SCORE)
      EXPECT_NEAR(scale, 0.5f + c.goneAt, 0.02f) << c.what << ": grows one unit a second";
    else
      EXPECT_FLOAT_EQ(scale, 0.5f) << c.what;
    // The slot must be back before the next row, whose Front() would otherwise not be alone in the
    // pool.
    EXPECT_EQ(pTexts->Free(), 10) << c.what;
  }
}

TEST_F(GuiManagerTest, StaticTextsStayUntilCleared) {
  cGuiManager::AddText(TXT_STATIC, 400, 215, big_, "Programming", 0xFFFFFFFF, 2, 1.0f);
  // 1000 frames of 0.01 s are ten seconds, well past the 3.78 s after which a message has gone.
  for (int i = 0; i < 1000; ++i) Frame();
  ASSERT_TRUE(cGuiManager::TextExists(TXT_STATIC));
  EXPECT_EQ(pTexts->Front()->dwColor, 0xFFFFFFFFu);
  EXPECT_STREQ(pTexts->Front()->szText, "Programming");
}

TEST_F(GuiManagerTest, FloatingTextsDrawTheirPassesAndLeaveTheFontAsFound) {
  struct Case {
    const char* what;
    int type;
    hgeFont* font;
    float scrollX;
    std::vector<int> blends;  // one glyph: one quad per pass
    float x;
  };
  const int kGlow = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;
  // Scroll applies to score texts only: 500 - 200 = 300, while the static row with the same scroll
  // stays at 500. The number of passes depends on both the type and the font, so the static text
  // drops its glow in the small font.
  const std::vector<Case> kCases = {
      {"score, moved by the scroll", TXT_SCORE, small_, -200, {BLEND_DEFAULT, kGlow, kGlow, kGlow}, 300},
      {"static in the big font", TXT_STATIC, big_, -200, {BLEND_DEFAULT, kGlow, kGlow}, 500},
      {"message in the big font", TXT_MESSAGE, big_, 0,
       {BLEND_DEFAULT, kGlow, kGlow, BLEND_DEFAULT, BLEND_DEFAULT}, 500},
      {"static in another font", TXT_STATIC, small_, 0, {BLEND_DEFAULT}, 500},
      {"no font at all", TXT_STATIC, nullptr, 0, {}, 500},
  };
  for (const Case& c : kCases) {
    vScroll = hgeVector(c.scrollX, 0);
    // A single letter makes the quad count equal the pass count, and left alignment puts its quad
    // at the text's own x because the glyph has no offset.
    cGuiManager::AddText(c.type, 500, 150, c.font, "W", 0x80FFFFFF, HGETEXT_LEFT, 2.0f);
    fake.ClearDrawn();
    cGuiManager::Render();
    // Stop on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(fake.quads.size(), c.blends.size()) << c.what;
    for (size_t i = 0; i < c.blends.size(); ++i) {
      EXPECT_EQ(fake.quads[i].blend, c.blends[i]) << c.what << " pass " << i;
      EXPECT_EQ(fake.quads[i].v[0].col, 0x80FFFFFFu) << c.what;
      EXPECT_FLOAT_EQ(fake.quads[i].v[0].x, c.x) << c.what;
      // The 16 is the glyph's 8-pixel picture at scale 2. W's advance also happens to be 16, but
      // it plays no part in the quad.
      EXPECT_FLOAT_EQ(fake.quads[i].v[1].x - fake.quads[i].v[0].x, 16) << c.what << ": drawn at scale 2";
    }
    // Fonts are shared between widgets, so a scale or blend mode left behind would change whatever
    // is drawn with them next.
    if (c.font) {
      EXPECT_EQ(c.font->GetScale(), 1.0f) << c.what;
      EXPECT_EQ(c.font->GetBlendMode(), BLEND_DEFAULT) << c.what;
    }
    cGuiManager::Clear();
    Frame();
  }
}

// Check box ---------------------------------------------------------------

TEST_F(GuiManagerTest, CheckBoxTakesClicksAfterItsDelayAndSwitchesTheWindowAtOnce) {
  HTEXTURE off = fake.AddTexture("GUI/Full1.png", 43, 37), on = fake.AddTexture("GUI/Full2.png", 43, 37);
  cGuiManager::AddCheckBox(CHK_FULLSCREEN, 490, 459, 43, 37, &off, &on, true);
  cGuiCheckBox* box = pCheckBoxes->Front();
  fake.mouseX = 490;
  fake.mouseY = 470;
  // Half-second frames step through the one-second delay in exact binary fractions: 0.5, then 0,
  // then -0.5. Clicks count only once it is below zero.
  fDeltaTime = 0.5f;
  // The press lasts one update, because Frame() forgets pressed keys afterwards; every call is
  // therefore a fresh click.
  auto click = [&] {
    fake.keysPressed.insert(HGEK_LBUTTON);
    Frame();
  };
  click();  // 0.5 s after the screen opened: nothing
  EXPECT_TRUE(box->bChecked);
  EXPECT_TRUE(fake.iniWrites.empty());
  EXPECT_EQ(fake.windowed, -1);
  click();  // the delay is exactly 0: not yet
  EXPECT_TRUE(box->bChecked);
  click();
  EXPECT_FALSE(box->bChecked);
  // The stored setting follows the box while the engine's state is its opposite: unchecked writes
  // FullScreen=0 and turns windowed mode on.
  EXPECT_EQ(fake.iniWrites, (std::vector<std::string>{"Init/FullScreen=0"}));
  EXPECT_EQ(fake.windowed, 1);
  click();
  EXPECT_TRUE(box->bChecked);
  EXPECT_EQ(fake.GetIni("Init", "FullScreen"), "1");
  EXPECT_EQ(fake.windowed, 0);
  Frame();  // no press: no change
  EXPECT_TRUE(box->bChecked);

  // The hover box: strict on every edge.
  struct Spot {
    float x, y;
    bool hover;
  };
  // Half of 43 in whole numbers is 21, so hovering needs 469 < x < 511. Vertically the position is
  // the top edge, not the centre: 459 < y < 459 + 37 = 496.
  const Spot kSpots[] = {{490, 470, true}, {469, 470, false}, {470, 470, true}, {510, 470, true},
                         {511, 470, false}, {490, 459, false}, {490, 460, true}, {490, 496, false}};
  for (const Spot& s : kSpots) {
    fake.mouseX = s.x;
    fake.mouseY = s.y;
    Frame();
    EXPECT_EQ(box->bHover, s.hover) << s.x << "," << s.y;
    fake.ClearDrawn();
    cGuiManager::Render();
    ASSERT_EQ(fake.quads.size(), 1u);
    EXPECT_EQ(fake.quads[0].tex, on);
    // Without the mouse over it the box is drawn with alpha 0xC8 instead of full.
    EXPECT_EQ(fake.quads[0].v[0].col, s.hover ? 0xFFFFFFFFu : 0xC8FFFFFFu);
    EXPECT_FLOAT_EQ(fake.quads[0].v[0].x, 490 - 21);
    EXPECT_FLOAT_EQ(fake.quads[0].v[0].y, 459);
  }
}

// Slider ------------------------------------------------------------------

TEST_F(GuiManagerTest, SliderKnobFollowsTheDragAfterItsDelayAndStoresTheVolume) {
  HTEXTURE bar = fake.AddTexture("GUI/Slider1.png", 128, 32), knob = fake.AddTexture("GUI/Slider2.png", 26, 32);
  cGuiManager::AddSlider(SLD_MUSIC, 400, 410, 128, 32, 26, 32, &bar, &knob, 100);
  cGuiSlider* s = pSliders->Front();
  // At 100 percent the knob offset equals the bar's width; the offset counts from the bar's left
  // end, 400 - 64 = 336.
  EXPECT_EQ(s->nKnob, 128);
  // Quarter seconds are exact in binary, so four of them bring the one-second delay to precisely
  // 0.
  fDeltaTime = 0.25f;
  fake.mouseY = 420;

  struct Step {
    float mouseX;
    bool held, released;
    int knob;
    bool drag;
  };
  // The knob is the mouse x minus 336, rounded and held within 0 to 128. The bar is widened for
  // the mouse by half a knob, 13 pixels, on both sides with strict edges: 324 and 476 still count,
  // 323 and 477 do not. Leaving the slider freezes the knob but does not end the drag; the release
  // does.
  const Step kSteps[] = {
      {400, true, false, 128, true},   // 0.25 s: grabbed, but the knob waits
      {380, true, false, 128, true},   // 0.5 s
      {380, true, false, 128, true},   // 0.75 s
      {380, true, false, 128, true},   // 1.0 s: the delay is exactly 0
      {380, true, false, 44, true},    // follows: 380 - 400 + 64 = 44
      {400.6f, true, false, 65, true}, // rounded to the nearest pixel
      {324, true, false, 0, true},     // past the left end, still on the widened bar
      {323, true, false, 0, true},     // off the slider: the knob stays
      {476, true, false, 128, true},   // past the right end
      {477, true, false, 128, true},   // off the slider
      {432, true, false, 96, true},
      {432, false, true, 96, false},   // released
      {400, false, false, 96, false},  // hovering without the button moves nothing
  };
  for (const Step& st : kSteps) {
    fake.mouseX = st.mouseX;
    // Held keys are not cleared by Frame(), so each step has to set them afresh.
    fake.keysHeld.clear();
    if (st.held) fake.keysHeld.insert(HGEK_LBUTTON);
    if (st.released) fake.keysReleased.insert(HGEK_LBUTTON);
    Frame();
    EXPECT_EQ(s->nKnob, st.knob) << "mouse " << st.mouseX;
    EXPECT_EQ(s->bDrag, st.drag) << "mouse " << st.mouseX;
  }
  // The last offset, 96 of 128, is 75 percent. The sound volume's key must stay unwritten, as this
  // slider is the music one.
  EXPECT_EQ(fake.GetIni("Music", "VolumeMusic"), "75");
  EXPECT_FALSE(fake.HasIni("Music", "VolumeSound"));

  // A press that began beside the slider drags once the held button comes onto it.
  fake.keysHeld.insert(HGEK_LBUTTON);
  fake.mouseX = 200;
  // The button is down but 200 lies left of the bar, so no drag starts.
  Frame();
  EXPECT_FALSE(s->bDrag);
  // 336 is the bar's left end, giving offset 0 at the moment the drag begins; no new press is
  // needed.
  fake.mouseX = 336;
  Frame();
  EXPECT_TRUE(s->bDrag);
  EXPECT_EQ(s->nKnob, 0);
  EXPECT_EQ(fake.GetIni("Music", "VolumeMusic"), "0");
}

TEST_F(GuiManagerTest, SliderPercentIsKnobOverWidthAndSurvivesOddSizes) {
  HTEXTURE tex = fake.AddTexture("GUI/Slider1.png", 128, 32);
  struct Case {
    int width, percent;
    int knob, shown;
  };
  // Whole pixels lose a little: 37 percent of 128 is 47.36, kept as 47, and 47 * 100 / 128 reads
  // back as 36. The largest int checks that the product with the width does not overflow before
  // the offset is limited to the bar.
  const Case kCases[] = {
      {128, 100, 128, 100}, {128, 37, 47, 36}, {128, 50, 64, 50}, {128, 0, 0, 0},
      {128, 250, 128, 100},  // a hand-edited volume: the knob stays on the bar
      {128, -5, 0, 0},       {128, 2147483647, 128, 100},
      {0, 50, 0, 0},         // no width: nothing to divide by
  };
  for (const Case& c : kCases) {
    cGuiManager::AddSlider(SLD_SOUND, 400, 330, c.width, 32, 26, 32, &tex, &tex, c.percent);
    cGuiSlider* s = pSliders->Front();
    EXPECT_EQ(s->nKnob, c.knob) << c.width << " " << c.percent;
    EXPECT_EQ(s->Percent(), c.shown) << c.width << " " << c.percent;
    fake.ClearDrawn();
    cGuiManager::Render();  // bar, knob and the percentage
    // The bar comes first, the knob second, and the percentage adds at least one glyph.
    ASSERT_GE(fake.quads.size(), 3u);
    // The knob's picture is centred on its offset, half of 26 being 13. For 37 percent that is 400
    // - 64 + 47 - 13 = 370.
    EXPECT_FLOAT_EQ(fake.quads[1].v[0].x, 400 - c.width / 2 + c.knob - 13) << "the knob";
    cGuiManager::Clear();
    Frame();
  }
  // A zero-width slider dragged: knob 0, volume 0, nothing divided by zero.
  cGuiManager::AddSlider(SLD_SOUND, 400, 330, 0, 32, 26, 32, &tex, &tex, 50);
  // The add restarted the delay, and one 0.01 s frame would not use it up, so it is ended by hand.
  fSliderDelay = -1;
  fake.mouseX = 400;
  fake.mouseY = 340;
  fake.keysHeld.insert(HGEK_LBUTTON);
  Frame();
  EXPECT_EQ(pSliders->Front()->nKnob, 0);
  // A missing key reads as an empty string, so "0" proves that the drag reached the step that
  // stores the volume.
  EXPECT_EQ(fake.GetIni("Music", "VolumeSound"), "0");
}

// Input -------------------------------------------------------------------

TEST_F(GuiManagerTest, MouseAndOneEventAFrame) {
  fake.mouseX = 123;
  fake.mouseY = 456;
  // Both events are queued before the first update, which must take just the older one and leave
  // the other for the next frame.
  fake.QueueEvent(INPUT_KEYDOWN, HGEK_A);
  fake.QueueEvent(INPUT_KEYUP, HGEK_A);
  Frame();
  EXPECT_EQ(fMouseX, 123);
  EXPECT_EQ(fMouseY, 456);
  EXPECT_EQ(inputEvent.type, INPUT_KEYDOWN);
  Frame();
  EXPECT_EQ(inputEvent.type, INPUT_KEYUP);
  Frame();
  // With the queue empty the event has to be reset, or the release would be seen again in every
  // later frame.
  EXPECT_EQ(inputEvent.type, 0) << "no event this frame";
}

// Help pages turn once per press: the window is reopened before every event,
// and a page turned when the event closed it.
TEST_F(GuiManagerTest, HelpPagesTurnOncePerPress) {
  struct Ev {
    int type;
    bool helpOpen;
  };
  // `turned` runs parallel to `events`: entry i tells whether event i closed the window.
  struct Case {
    const char* what;
    std::vector<Ev> events;
    std::vector<bool> turned;
  };
  // A turning key press, click or wheel sets a latch that blocks further turns, and a release with
  // the window open clears it. A key release that finds the latch clear turns a page itself and
  // leaves it clear, which is why two in a row both turn; a mouse button release does not turn.
  const std::vector<Case> kCases = {
      {"key press, repeats, release",
       {{INPUT_KEYDOWN, true}, {INPUT_KEYDOWN, true}, {INPUT_KEYUP, true}, {INPUT_KEYDOWN, true}},
       {true, false, false, true}},
      {"mouse click", {{INPUT_MBUTTONDOWN, true}, {INPUT_MBUTTONUP, true}, {INPUT_MBUTTONDOWN, true}},
       {true, false, true}},
      {"two wheel turns, then a release re-arms",
       {{INPUT_MOUSEWHEEL, true}, {INPUT_MOUSEWHEEL, true}, {INPUT_KEYUP, true}, {INPUT_MOUSEWHEEL, true}},
       {true, false, false, true}},
      {"moves and button releases turn nothing",
       {{INPUT_MOUSEMOVE, true}, {INPUT_MBUTTONUP, true}, {INPUT_MOUSEMOVE, true}},
       {false, false, false}},
      {"a key release with the latch clear turns one", {{INPUT_KEYUP, true}, {INPUT_KEYUP, true}},
       {true, true}},
      {"the latch rests while the window is closed",
       {{INPUT_KEYDOWN, true}, {INPUT_KEYUP, false}, {INPUT_KEYDOWN, true}, {INPUT_KEYUP, true}, {INPUT_KEYDOWN, true}},
       {true, false, false, false, true}},
  };
  for (const Case& c : kCases) {
    // Arm the latch's rest state: a release with the window open.
    bHelpOpen = true;
    // Cases share the latch, so each begins with this release. Whether it clears a set latch or
    // turns a page, the latch is clear afterwards.
    fake.QueueEvent(INPUT_KEYUP);
    Frame();
    for (size_t i = 0; i < c.events.size(); ++i) {
      // The window is set before every event because a turned page has closed it, and a closed
      // window would swallow the next one.
      bHelpOpen = c.events[i].helpOpen;
      fake.QueueEvent(c.events[i].type);
      Frame();
      if (c.events[i].helpOpen)
        EXPECT_EQ(!bHelpOpen, c.turned[i]) << c.what << ", event " << i;
      else
        EXPECT_FALSE(bHelpOpen) << c.what << ": a closed window stays closed";
    }
    EXPECT_EQ(c.events.size(), c.turned.size()) << c.what;
  }
  // No event at all: nothing turns.
  bHelpOpen = true;
  Frame();
  EXPECT_TRUE(bHelpOpen);
}

// Chapter pearl total -------------------------------------------------------

TEST_F(GuiManagerTest, ChapterPearlTotalLeavesOutGoldFishAndPuzzleLevels) {
  // Each level's count a bit of its own: the sum tells which levels counted.
  for (int level = 1; level <= 28; ++level) {
    // Level 1 counts 1, level 2 counts 2, level 3 counts 4 and so on up to level 28, so no two
    // sets of levels have the same sum.
    fake.SetIni("Player2", "PerlLev" + std::to_string(level), std::to_string(1 << (level - 1)));
    // A different count for another profile shows up in the total if the wrong player's section is
    // read.
    fake.SetIni("Player1", "PerlLev" + std::to_string(level), "1000");
  }
  nActivePlayer = 2;
  // Adds the bits of levels `first` to `last` except those in `without`. For chapter 1 that is
  // 8191 - 64 = 8127: levels 1 to 13 without 7. Levels 14 and 28 have counts too but lie outside
  // both ranges.
  auto bits = [](int first, int last, std::vector<int> without) {
    int sum = 0;
    for (int l = first; l <= last; ++l)
      if (std::find(without.begin(), without.end(), l) == without.end()) sum += 1 << (l - 1);
    return sum;
  };
  struct Case {
    int chapter;
    int total;
  };
  const Case kCases[] = {
      {1, bits(1, 13, {7})}, {2, bits(15, 27, {21})}, {3, 0}, {0, 0}, {-1, 0},
  };
  for (const Case& c : kCases) {
    nChapter = c.chapter;
    // No total can be -1, so a value left from the previous chapter cannot pass for a new one.
    nChapterPerls = -1;
    cGuiManager::Render();  // no button hovered: recomputed on any screen
    EXPECT_EQ(nChapterPerls, c.total) << "chapter " << c.chapter;
    EXPECT_EQ(cGuiManager::ChapterPerls(c.chapter), c.total) << "chapter " << c.chapter;
  }
  // A profile without counts: 0.
  nActivePlayer = 4;
  nChapter = 1;
  cGuiManager::Render();
  EXPECT_EQ(nChapterPerls, 0);
}

// Drawing -----------------------------------------------------------------

TEST_F(GuiManagerTest, ScreensDrawTheirPanelWelcomeTotalAndTitle) {
  HTEXTURE panelTex = fake.AddTexture("FONs/mainmenu2.dds", 328, 356);
  hgeSprite panel(panelTex, 0, 0, 328, 356);
  // The slot will point at a local sprite, so the old pointer is kept and put back before the test
  // returns.
  hgeSprite* saved = pSprites[3];
  pSprites[3] = &panel;
  const HTEXTURE fontTex = big_->GetTexture();
  std::strcpy(szPlayerName, "Ann");

  // The text is drawn in two passes of 12 characters, 24 quads. Spaces count as well, since the
  // test font has a glyph for them.
  const int kWelcome = 2 * static_cast<int>(std::strlen("Welcome, Ann"));
  // The screen's separate lines are joined here just to count them: 49 characters in one pass,
  // ending in the total of 0.
  const int kTotal = static_cast<int>(std::strlen("      Select level!Total of thecollected pearls-0"));
  // Seven passes of 15 characters, 105 quads.
  const int kTitle = 7 * static_cast<int>(std::strlen("Select chapter."));
  struct Case {
    const char* what;
    int level, screen;
    int panels, glyphs;
  };
  const Case kCases[] = {
      {"main menu", 0, SCREEN_MAIN, 1, kWelcome},
      {"a sub-screen", 0, SCREEN_SUBMENU, 1, 0},
      {"options over a level", 3, SCREEN_PANEL, 1, 0},
      {"level select", 0, SCREEN_LEVELS, 0, kTotal},
      {"chapter select", 0, SCREEN_CHAPTERS, 0, kTitle},
      {"in a level", 3, SCREEN_GAME, 0, 0},
  };
  // Without counts the total is the single digit 0, which the expected glyph count depends on.
  nActivePlayer = 9;  // no counts
  for (const Case& c : kCases) {
    nLevel = c.level;
    nScreen = c.screen;
    fake.ClearDrawn();
    cGuiManager::Render();
    int panels = 0, glyphs = 0;
    for (const hgeQuad& q : fake.quads) {
      if (q.tex == panelTex) {
        ++panels;
        EXPECT_FLOAT_EQ(q.v[0].x, 238);
        EXPECT_FLOAT_EQ(q.v[0].y, 220);
      }
      // Panel and letters are told apart by texture, so the order in which they are drawn does not
      // matter.
      if (q.tex == fontTex) ++glyphs;
    }
    EXPECT_EQ(panels, c.panels) << c.what;
    EXPECT_EQ(glyphs, c.glyphs) << c.what;
    for (hgeFont* f : {big_, small_}) {
      EXPECT_EQ(f->GetScale(), 1.0f) << c.what;
      EXPECT_EQ(f->GetBlendMode(), BLEND_DEFAULT) << c.what;
    }
  }
  pSprites[3] = saved;
  nLevel = 0;
}

TEST_F(GuiManagerTest, PointerRestsOnItsFirstFrameWhileNoButtonIsHovered) {
  hgeAnimation cursor(0, 7, 10, 0, 0, 32, 32);
  cursor.SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  hgeAnimation* saved = pCursor;
  pCursor = &cursor;
  // Frame 6 is the last of seven and the animation is not playing, the state a play-once run ends
  // in.
  cursor.SetFrame(6);  // a run that has ended
  cGuiManager::Render();
  EXPECT_EQ(cursor.GetFrame(), 0);
  cursor.Play();  // a run under way is left to finish
  // 0.35 s at 10 frames a second moves the run part of the way. The frame is then read back, so
  // the check does not depend on how the animation rounds.
  cursor.Update(0.35f);
  const int frame = cursor.GetFrame();
  cGuiManager::Render();
  EXPECT_EQ(cursor.GetFrame(), frame);
  // `cursor` is a local, so the global must let go of it here.
  pCursor = saved;
}

// A font file that could not be read gives an empty font; a slot may also be
// empty. Neither may crash a button, a slider, a text or a screen's lines.
TEST_F(GuiManagerTest, MissingFontsDrawNothingAndCrashNothing) {
  hgeFont empty("Fonts/missing.fnt");
  ASSERT_FALSE(empty.IsLoaded());
  HTEXTURE tex = fake.AddTexture("GUI/Slider1.png", 128, 32);
  // The cast gives both list entries the same type; a bare nullptr would leave the list's type
  // undeducible.
  for (hgeFont* font : {&empty, static_cast<hgeFont*>(nullptr)}) {
    // Both slots are replaced too, for the lines the screens and widgets draw through the table
    // rather than through a font passed to them.
    pFonts[0] = pFonts[1] = font;
    cGuiManager::AddButton(1, 410, 360, 0, 0, "Play", nullptr, font, 1, 10, 0, 0);
    EXPECT_EQ(cGuiManager::FindButton(1)->nWidth, 0);
    EXPECT_EQ(cGuiManager::FindButton(1)->nHeight, 0);
    cGuiManager::AddSlider(SLD_SOUND, 400, 330, 128, 32, 26, 32, &tex, &tex, 50);
    cGuiManager::AddText(TXT_MESSAGE, 400, 150, font, "Chapter", 0x0AFFFFFF, 2, 1.0f);
    cGuiManager::AddText(TXT_SCORE, 400, 150, font, "+10", 0x0AFFFFFF, 2, 0.5f);
    // The test owns this box: it is deleted below and the pointer cleared, because the manager's
    // shut-down would otherwise free it again.
    pEditBox = new cGuiEditBox(1, 310, 300, 200, font, "Player3");
    bNameEntry = true;
    for (int screen : {SCREEN_MAIN, SCREEN_LEVELS, SCREEN_CHAPTERS}) {
      nScreen = screen;
      // Frame() wipes the key and the character, so they are set for each screen. Three screens
      // type one letter each, which gives "Player3aaa" even with no font to measure it.
      fake.key = HGEK_A;
      fake.chr = 'a';
      Frame();
      fake.ClearDrawn();
      cGuiManager::Render();
      EXPECT_EQ(fake.quads.size(), 2u) << "only the slider's bar and knob";
    }
    EXPECT_STREQ(pEditBox->GetText(), "Player3aaa");
    delete pEditBox;
    pEditBox = nullptr;
    bNameEntry = false;
    cGuiManager::Clear();
    Frame();
  }
  // `empty` is destroyed when the test returns, so the slots get the fixture's fonts back first.
  pFonts[0] = big_;
  pFonts[1] = small_;
}

TEST_F(GuiManagerTest, ShutDownFreesTheNameBoxAndThePicturesButKeepsTheLastScreen) {
  HTEXTURE tex = fake.AddTexture("GUI/game_menu.dds", 80, 64);
  // Nothing here deletes the box: ReInit takes that over and nulls the pointer.
  pEditBox = new cGuiEditBox(1, 310, 300, 200, small_, "Player3");
  AddTextButton(21, "-=Pause=-");
  cGuiManager::AddButton(BTN_GAME_MENU, 760, 568, 80, 64, nullptr, &tex, nullptr, 1, 0, 0, 0);
  cGuiManager::AddSlider(SLD_SOUND, 400, 330, 128, 32, 26, 32, &tex, &tex, 50);
  cGuiManager::AddCheckBox(CHK_FULLSCREEN, 490, 459, 43, 37, &tex, &tex, true);
  cGuiManager::AddText(TXT_STATIC, 400, 215, big_, "Programming", 0xFFFFFFFF, 2, 1.0f);
  cGuiManager::ReInit();
  EXPECT_EQ(pEditBox, nullptr);
  // The button itself is still found after shut-down; just its animation is gone, so code that
  // draws it has to accept a null one.
  EXPECT_EQ(cGuiManager::FindButton(BTN_GAME_MENU)->pAnim, nullptr);
  EXPECT_EQ(pSliders->Front()->pBar, nullptr);
  EXPECT_EQ(pCheckBoxes->Front()->pOn, nullptr);
  // What was on the screen can still be read...
  EXPECT_EQ(LiveButtonIds(), (std::vector<int>{BTN_GAME_MENU, 21}));
  EXPECT_TRUE(cGuiManager::TextExists(TXT_STATIC));
  // ...and a frame that still runs draws and releases without a crash.
  cGuiManager::Render();
  // Releasing widgets whose pictures are already freed must work as well, and must empty the pool.
  cGuiManager::Clear();
  Frame();
  EXPECT_EQ(pButtons->Active(), 0);
  // Shut-down has to be repeatable: this is the second call, and the fixture's tear-down makes
  // another.
  cGuiManager::ReInit();
}

}  // namespace
