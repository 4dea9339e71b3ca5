// The help window as a level start opens it and the GUI update turns it:
// a string table written for each test, input events queued one a frame,
// and the frame, texts and pictures read back from what was drawn.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "frame/string_tables.h"
#include "tests/frame/gui_fake_engine.h"
#include "world/diver.h"
#include "world/help.h"
#include "world/obj_manager.h"

namespace {

// The blend mode of the glow pass, which adds the picture's light to what is already drawn.
const int kAdd = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;

// The test font with its own page picture, so its glyphs can be told apart.
std::string FontOn(const std::string& page) {
  std::string text = TestFontText();
  // The 8 is the length of "test.png". The page picture's name changes and the glyph data stay, so
  // both fonts measure text alike and differ only in the texture of their quads.
  text.replace(text.find("test.png"), 8, page);
  return text;
}

// Gives the window a prompt font, a page font and a frame on three separate textures, so a test
// can tell by texture which part was drawn. The window itself lives in globals, so TearDown closes
// it and restores what was replaced.
class HelpTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    FreeStringTables();
    // The two font slots are borrowed: slot 2 draws the prompt and slot 3 the page text. The test
    // fonts end with the fixture, so the old pointers must return or the slots would point at
    // deleted fonts.
    for (int i = 2; i < 4; ++i) saved_fonts_[i] = pFonts[i];
    fake.AddFile("Fonts/press.fnt", FontOn("press.png"));
    fake.AddFile("Fonts/page.fnt", FontOn("page.png"));
    pressTex_ = fake.AddTexture("Fonts/press.png", 64, 64);
    pageTex_ = fake.AddTexture("Fonts/page.png", 64, 64);
    press_.reset(new hgeFont("Fonts/press.fnt"));
    page_.reset(new hgeFont("Fonts/page.fnt"));
    pFonts[2] = press_.get();
    pFonts[3] = page_.get();
    frameTex_ = fake.AddTexture("FONs/FrameHelp3.dds", 1024, 512);
    struct Picture {
      const char* file;
      int w, h;
    } pictures[] = {{"shell_zhem1.dds", 64, 64}, {"fire_idol.dds", 220, 256},
                    {"earth_idol.dds", 120, 256}, {"Air_p.dds", 268, 96},
                    {"Akula.dds", 256, 128},      {"Life_p.dds", 268, 96},
                    {"star.dds", 64, 64},         {"Chests.dds", 192, 64},
                    {"Meduza.dds", 64, 128},      {"GoldFish.dds", 64, 32}};
    for (const Picture& p : pictures) tex_[p.file] = fake.AddTexture(p.file, p.w, p.h);
    // Position and target start equal, so the diver has nowhere to go unless a test says so.
    vManPos = hgeVector(384, 100);
    vManTarget = hgeVector(384, 100);
    bMouseReleased = true;
  }
  void TearDown() override {
    cHelp::FreeRes();
    FreeStringTables();
    cGuiManager::Clear();
    Frame();
    for (int i = 2; i < 4; ++i) pFonts[i] = saved_fonts_[i];
    nLevel = 0;
    bMouseReleased = true;
    GuiTest::TearDown();
  }

  // The table as the file holds it; read at the next lookup.
  void Table(const std::string& lines) {
    // A table already in memory would answer the next lookup with the old lines, so it is dropped
    // before the new file is put in place.
    FreeStringTables();
    fake.AddFile("Data/String/HelpLevel.str", lines);
  }
  // The level start: the frame, then the window.
  void Open(int level) {
    // LoadRes and Show take no level and read nLevel, so it has to be set first.
    nLevel = level;
    cHelp::LoadRes();
    cHelp::Show();
  }
  void Event(int type, int key = 0) {
    fake.QueueEvent(type, key);
    Frame();
  }
  // A press and its release, each in its own frame. The release matters: until it arrives the
  // window ignores further presses, so two calls turn two pages.
  void KeyPress(int key = HGEK_SPACE) {
    Event(INPUT_KEYDOWN, key);
    Event(INPUT_KEYUP, key);
  }
  void Draw() {
    fake.ClearDrawn();
    cHelp::Render();
  }
  // The one floating text of this type, or null.
  static cGuiText* Text(int type) {
    cGuiText* found = nullptr;
    pTexts->ForEach([&](cGuiText& t) {
      // A text that is already dead can still sit in the pool, so it is passed over.
      if (t.nType == type && !t.bDead) found = &t;
    });
    return found;
  }

  std::map<std::string, HTEXTURE> tex_;
  HTEXTURE frameTex_ = 0, pressTex_ = 0, pageTex_ = 0;
  std::unique_ptr<hgeFont> press_, page_;
  hgeFont* saved_fonts_[5] = {};
};

// The key's presence opens the window and its number sets the pages. Text without a number counts
// as 0, " 2 pages" reads as 2, and a number too large for an int stops at INT_MAX. A count of 0
// still opens a window with the frame and the prompt.
TEST_F(HelpTest, ThePageCountKeyDecidesWhetherTheWindowOpens) {
  struct Case {
    const char* count;  // null: no key
    bool open;
    int pages;
    bool text;  // page 1 is drawn
  } cases[] = {
      {nullptr, false, 0, false},
      {"0", true, 0, false},
      {"abc", true, 0, false},
      {"3", true, 3, true},
      {" 2 pages", true, 2, true},
      {"99999999999999999999", true, INT_MAX, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count ? c.count : "no key");
    // The page texts are in the table in each case, so a window that stays shut can only be due to
    // the missing count.
    std::string table = "Level4_1 = \"Gems\"\nLevel4_2 = \"Shells\"\nLevel4_3 = \"More\"\n";
    if (c.count) table += std::string("Level4_kolHelp = \"") + c.count + "\"\n";
    Table(table);
    Open(4);
    EXPECT_EQ(bHelpOpen, c.open);
    EXPECT_EQ(nHelpPages, c.pages);
    Draw();
    EXPECT_EQ(fake.QuadsOn(frameTex_).size(), c.open ? 1u : 0u);
    EXPECT_EQ(!fake.QuadsOn(pageTex_).empty(), c.text);
    EXPECT_EQ(!fake.QuadsOn(pressTex_).empty(), c.open) << "\"Press any key...\" on every open page";
    if (c.open) {
      KeyPress();
      // Pages count from 0, so with 0 or 1 pages the first press already goes past the last one
      // and closes the window. With more, it moves to index 1.
      if (c.pages <= 1) {
        EXPECT_FALSE(bHelpOpen) << "the first press closes an empty window";
        EXPECT_NE(Text(TXT_MESSAGE), nullptr) << "and shows the chapter title";
      } else {
        EXPECT_TRUE(bHelpOpen);
        EXPECT_EQ(nHelpPage, 1);
      }
    } else {
      EXPECT_EQ(Text(TXT_MESSAGE), nullptr) << "no tips, no title";
    }
    // The next case must start with no open window and no title left from this one.
    cHelp::FreeRes();
    cGuiManager::Clear();
    Frame();
  }
}

// With 3 pages the index runs 0, 1, 2, and the third press closes the window and puts up the
// title. The title must not appear while pages are still turning.
TEST_F(HelpTest, EachPressTurnsAPageAndTheLastClosesWithTheChapterTitle) {
  Table("Level3_kolHelp = \"3\"\nLevel3_1 = \"One\"\nLevel3_2 = \"Two\"\nLevel3_3 = \"Three\"\n");
  Open(3);
  ASSERT_TRUE(bHelpOpen);
  EXPECT_EQ(nHelpPage, 0);
  KeyPress();
  EXPECT_EQ(nHelpPage, 1);
  Event(INPUT_MBUTTONDOWN, HGEK_LBUTTON);
  Event(INPUT_MBUTTONUP, HGEK_LBUTTON);
  EXPECT_EQ(nHelpPage, 2) << "a click turns a page too";
  EXPECT_TRUE(bHelpOpen);
  EXPECT_EQ(Text(TXT_MESSAGE), nullptr);
  KeyPress();
  EXPECT_FALSE(bHelpOpen);
  cGuiText* title = Text(TXT_MESSAGE);
  ASSERT_NE(title, nullptr);
  // The string is split before the digit because a hex escape takes in every hex digit that
  // follows; joined, the 3 would become part of the escape.
  EXPECT_STREQ(title->szText, "Chapter of the Fire spirit\nLevel \xB9" "3");
  EXPECT_EQ(title->vPos, hgeVector(400, 150));
  EXPECT_EQ(title->pFont, pFonts[0]);
  EXPECT_EQ(title->nAlign, HGETEXT_CENTER);
  // White, fading in from nearly clear (one update has aged it already).
  EXPECT_EQ(title->dwColor & 0x00FFFFFFu, 0x00FFFFFFu);
  // The colour's top byte is its opacity, so a value up to 0x10 out of 0xFF is barely visible.
  EXPECT_LE(GETA(title->dwColor), 0x10u);
  EXPECT_EQ(title->fScale, 1.0f);
  Draw();
  EXPECT_TRUE(fake.quads.empty()) << "a closed window draws nothing";
}

// The chapter changes between levels 14 and 15, so both sides of that border are tried along with
// the ends 1 and 28. A single page lets one press reach the title.
TEST_F(HelpTest, TheTitleNamesTheChapterOfTheLevel) {
  struct Case {
    int level;
    const char* title;
  } cases[] = {
      {1, "Chapter of the Fire spirit\nLevel \xB9" "1"},
      {14, "Chapter of the Fire spirit\nLevel \xB9" "14"},
      {15, "Chapter of the Earth spirit\nLevel \xB9" "15"},
      {28, "Chapter of the Earth spirit\nLevel \xB9" "28"},
  };
  for (const Case& c : cases) {
    const std::string level = std::to_string(c.level);
    Table("Level" + level + "_kolHelp = \"1\"\nLevel" + level + "_1 = \"Tip\"\n");
    Open(c.level);
    KeyPress();
    cGuiText* title = Text(TXT_MESSAGE);
    ASSERT_NE(title, nullptr) << c.level;
    EXPECT_STREQ(title->szText, c.title);
    cHelp::FreeRes();
    cGuiManager::Clear();
    Frame();
  }
}

// A press counts once, then the window waits for a release before it accepts another. Key repeats
// therefore do nothing, and the release itself turns no page. Five pages leave room for the whole
// sequence without closing.
TEST_F(HelpTest, AHeldKeyTurnsOnePageAndItsReleaseNone) {
  Table("Level6_kolHelp = \"5\"\nLevel6_1 = \"a\"\nLevel6_2 = \"b\"\nLevel6_3 = \"c\"\n");
  Open(6);
  Event(INPUT_KEYDOWN, HGEK_A);
  Event(INPUT_KEYDOWN, HGEK_A);  // the key's repeats
  Event(INPUT_KEYDOWN, HGEK_A);
  EXPECT_EQ(nHelpPage, 1);
  Event(INPUT_KEYUP, HGEK_A);
  EXPECT_EQ(nHelpPage, 1);
  Event(INPUT_MOUSEMOVE);
  EXPECT_EQ(nHelpPage, 1) << "moving the mouse turns nothing";
  // The wheel turns a page like a key but sends no release of its own, so the second turn is
  // ignored.
  Event(INPUT_MOUSEWHEEL);
  Event(INPUT_MOUSEWHEEL);
  EXPECT_EQ(nHelpPage, 2) << "two wheel turns without a release: one page";
  // The release need not belong to the input that turned the page: a mouse button going up makes
  // the window ready again after the wheel.
  Event(INPUT_MBUTTONUP, HGEK_LBUTTON);
  Event(INPUT_KEYDOWN, HGEK_ENTER);
  EXPECT_EQ(nHelpPage, 3);
  EXPECT_TRUE(bHelpOpen);
}

// The click that closes the window is the same kind of input that sends the diver off. Setting the
// target to the diver's own position cancels the move, and clearing bMouseReleased makes the still
// pressed button wait for its release.
TEST_F(HelpTest, ClosingWithAClickDoesNotSteerTheDiver) {
  Table("Level2_kolHelp = \"1\"\nLevel2_1 = \"Sharks\"\n");
  // A key closes the window: the diver's target stays where it was.
  vManTarget = hgeVector(700, 400);
  Open(2);
  KeyPress();
  EXPECT_FALSE(bHelpOpen);
  EXPECT_EQ(vManTarget, hgeVector(700, 400));
  EXPECT_TRUE(bMouseReleased);
  // A click closes it: the diver stays, and waits for the button's release.
  cHelp::FreeRes();
  Open(2);
  // The press is sent without a release, so the check sees the moment when the button is still
  // down.
  fake.QueueEvent(INPUT_MBUTTONDOWN, HGEK_LBUTTON);
  Frame();
  EXPECT_FALSE(bHelpOpen);
  EXPECT_EQ(vManTarget, vManPos);
  EXPECT_FALSE(bMouseReleased);
}

TEST_F(HelpTest, InputFromBeforeTheWindowOpenedTurnsNothing) {
  Table("Level5_kolHelp = \"2\"\nLevel5_1 = \"Jelly\"\nLevel5_2 = \"Fish\"\n");
  // The click on the level's shell is still queued when the level starts.
  fake.QueueEvent(INPUT_MOUSEMOVE);
  fake.QueueEvent(INPUT_MBUTTONDOWN, HGEK_LBUTTON);
  fake.QueueEvent(INPUT_MBUTTONUP, HGEK_LBUTTON);
  Open(5);
  // Three events are waiting and four frames run, so each has had its turn before the page is
  // checked.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(bHelpOpen);
  EXPECT_EQ(nHelpPage, 0);

  // The last window closed by a press whose release came after it closed:
  // the next window still turns at its first press.
  KeyPress();
  // The window closes on the way down, and the release arrives when nobody is waiting for it.
  // Opening must therefore make the window ready again and not rely on that release, or the first
  // press in the next level would be lost.
  Event(INPUT_KEYDOWN, HGEK_SPACE);
  ASSERT_FALSE(bHelpOpen);
  Event(INPUT_KEYUP, HGEK_SPACE);
  cHelp::FreeRes();
  Open(5);
  Event(INPUT_KEYDOWN, HGEK_SPACE);
  EXPECT_EQ(nHelpPage, 1) << "the first press turns the first page";
}

// Each row opens a level, turns to the page and reads the picture's quads back by texture. Pages
// count from 1 in the table and from 0 in nHelpPage, so page 3 takes two presses and gives index
// 2.
TEST_F(HelpTest, PicturesStandOnTheirPages) {
  struct Case {
    int level, page;
    const char* file;
    float x, y;    // screen position of the picture's top-left corner
    DWORD glow;    // 0: drawn once
  } cases[] = {
      {1, 1, "fire_idol.dds", 150, 275, 0}, {1, 1, "earth_idol.dds", 500, 275, 0},
      {1, 3, "Air_p.dds", 90, 270, 0},      {1, 4, "shell_zhem1.dds", 90, 305, 0},
      {2, 1, "Akula.dds", 130, 200, 0x50FFFFFF}, {2, 2, "Life_p.dds", 90, 430, 0},
      {5, 1, "Meduza.dds", 450, 200, 0x32FFFFFF}, {21, 1, "GoldFish.dds", 95, 240, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.page) + " " + c.file);
    std::string table;
    const std::string level = std::to_string(c.level);
    // Each level gets 4 pages with text, so the highest page in the rows is reached in three
    // presses without closing the window, and no page lacks its pictures for want of a text.
    table += "Level" + level + "_kolHelp = \"4\"\n";
    for (int p = 1; p <= 4; ++p) table += "Level" + level + "_" + std::to_string(p) + " = \"Tip\"\n";
    Table(table);
    Open(c.level);
    for (int p = 1; p < c.page; ++p) KeyPress();
    ASSERT_EQ(nHelpPage, c.page - 1);
    Draw();
    std::vector<hgeQuad> quads = fake.QuadsOn(tex_[c.file]);
    // A glowing picture is drawn twice in the same place: first plainly in full white, then with
    // the additive blend in the glow colour, whose top byte sets the strength.
    ASSERT_EQ(quads.size(), c.glow ? 2u : 1u);
    EXPECT_NEAR(quads[0].v[0].x, c.x, 0.01);
    EXPECT_NEAR(quads[0].v[0].y, c.y, 0.01);
    EXPECT_EQ(quads[0].blend, BLEND_DEFAULT);
    EXPECT_EQ(quads[0].v[0].col, 0xFFFFFFFFu);
    if (c.glow) {
      EXPECT_EQ(quads[1].blend, kAdd);
      EXPECT_EQ(quads[1].v[0].col, c.glow);
    }
    // Frame first, text over it, pictures over the text.
    ASSERT_FALSE(fake.quads.empty());
    // Quads are recorded in drawing order, so the front one lies beneath the rest. The frame runs
    // from 50 to 750, which centres its 700 pixels on a screen 800 wide.
    EXPECT_EQ(fake.quads.front().tex, frameTex_);
    EXPECT_NEAR(fake.quads.front().v[0].x, 50, 0.01);
    EXPECT_NEAR(fake.quads.front().v[2].x, 750, 0.01);
    EXPECT_NEAR(fake.quads.front().v[2].y, 592, 0.01);
    cHelp::FreeRes();
  }
  // Page 2 of level 1 has no picture at all.
  Table("Level1_kolHelp = \"4\"\nLevel1_1 = \"a\"\nLevel1_2 = \"b\"\n");
  Open(1);
  KeyPress();
  Draw();
  for (const auto& t : tex_) EXPECT_TRUE(fake.QuadsOn(t.second).empty()) << t.first;
}

// The missing text belongs to page 1, where level 5 has its jellyfish, so the test also shows that
// a picture does not appear without a text. The page is not skipped: it still takes a press to
// reach the second.
TEST_F(HelpTest, APageWithoutItsTextShowsOnlyTheFrameAndThePrompt) {
  Table("Level5_kolHelp = \"2\"\nLevel5_2 = \"Second\"\n");
  Open(5);
  ASSERT_TRUE(bHelpOpen);
  Draw();
  EXPECT_EQ(fake.QuadsOn(frameTex_).size(), 1u);
  EXPECT_TRUE(fake.QuadsOn(pageTex_).empty());
  EXPECT_TRUE(fake.QuadsOn(tex_["Meduza.dds"]).empty()) << "pictures only on pages with a text";
  std::vector<hgeQuad> prompt = fake.QuadsOn(pressTex_);
  ASSERT_FALSE(prompt.empty());
  EXPECT_EQ(prompt[0].v[0].col, 0xFFFFFF00u);
  // The middle is taken between the left edge of the first letter and the right edge of the last.
  // Letter spacing can shift it slightly, hence the tolerance of 6 pixels.
  const float left = prompt.front().v[0].x, right = prompt.back().v[1].x;
  EXPECT_NEAR((left + right) / 2, 400, 6) << "centred";
  EXPECT_GE(prompt[0].v[0].y, 530);
  KeyPress();
  Draw();
  EXPECT_FALSE(fake.QuadsOn(pageTex_).empty());
}

// If the text were used as a format string, %s and %d would ask for arguments that do not exist.
// Drawing the same string directly with the page font gives the number of letters to expect.
TEST_F(HelpTest, ATextIsDrawnAsWrittenPerCentSignsIncluded) {
  const char* text = "Take 100%s of %d pearls";
  Table(std::string("Level9_kolHelp = \"1\"\nLevel9_1 = \"") + text + "\"\n");
  Open(9);
  Draw();
  const size_t drawn = fake.QuadsOn(pageTex_).size();
  fake.ClearDrawn();
  page_->Render(0, 0, HGETEXT_LEFT, text);
  EXPECT_EQ(drawn, fake.quads.size());
  ASSERT_FALSE(fake.quads.empty());
}

TEST_F(HelpTest, TheThreeChestsShareOneTextureFreedOnce) {
  Table("Level3_kolHelp = \"2\"\nLevel3_1 = \"Star\"\nLevel3_2 = \"Chests\"\n");
  // The fixture and earlier windows may have loaded files, so counting starts from an empty list.
  fake.loadedFiles.clear();
  Open(3);
  int loads = 0;
  for (const std::string& f : fake.loadedFiles) loads += f == "Chests.dds";
  EXPECT_EQ(loads, 1);
  KeyPress();
  Draw();
  std::vector<hgeQuad> chests = fake.QuadsOn(tex_["Chests.dds"]);
  ASSERT_EQ(chests.size(), 3u);
  // The sheet is 192 wide with three cells of 64, so the chests start at 0, 1/3 and 2/3 of the
  // texture and stand 100 pixels apart.
  const float at[3][2] = {{150, 255}, {250, 255}, {350, 255}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(chests[i].v[0].x, at[i][0], 0.01);
    EXPECT_NEAR(chests[i].v[0].y, at[i][1], 0.01);
    EXPECT_NEAR(chests[i].v[0].tx, i / 3.0f, 0.001) << "cell " << i << " of the sheet";
  }
  fake.freedTextures.clear();
  KeyPress();
  ASSERT_FALSE(bHelpOpen);
  // Closing the window frees its pictures at once, including the star from page 1. Three chests on
  // one texture must give one free, not three.
  int chestFrees = 0, starFrees = 0;
  for (HTEXTURE t : fake.freedTextures) {
    chestFrees += t == tex_["Chests.dds"];
    starFrees += t == tex_["star.dds"];
  }
  EXPECT_EQ(chestFrees, 1);
  EXPECT_EQ(starFrees, 1);
  // Leaving the level calls FreeRes again after the window has closed itself, so the second call
  // must find nothing left to free.
  cHelp::FreeRes();
  chestFrees = 0;
  for (HTEXTURE t : fake.freedTextures) chestFrees += t == tex_["Chests.dds"];
  EXPECT_EQ(chestFrees, 1) << "the level's end frees nothing again";
}

// The title belongs to the press that closes the last page. FreeRes closes the window on another
// path, so it frees the frame and pictures but starts no title.
TEST_F(HelpTest, LeavingTheLevelWithTheWindowOpenClosesItWithoutTitle) {
  Table("Level1_kolHelp = \"4\"\nLevel1_1 = \"a\"\n");
  Open(1);
  ASSERT_TRUE(bHelpOpen);
  fake.freedTextures.clear();
  cHelp::FreeRes();
  EXPECT_FALSE(bHelpOpen);
  EXPECT_EQ(Text(TXT_MESSAGE), nullptr);
  int frameFrees = 0, idolFrees = 0;
  for (HTEXTURE t : fake.freedTextures) {
    frameFrees += t == frameTex_;
    idolFrees += t == tex_["fire_idol.dds"];
  }
  EXPECT_EQ(frameFrees, 1);
  EXPECT_EQ(idolFrees, 1);
  Draw();
  EXPECT_TRUE(fake.quads.empty());

  // The restart opens the tips again from their first page.
  Open(1);
  EXPECT_TRUE(bHelpOpen);
  EXPECT_EQ(nHelpPage, 0);
}

}  // namespace
