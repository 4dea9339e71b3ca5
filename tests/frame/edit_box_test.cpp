// The player-name box: editing keys, typed characters, the two limits, the
// blinking cursor and its drawing, and how the GUI manager feeds it.
#include <string>
#include <vector>

#include "frame/edit_box.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "tests/frame/gui_fake_engine.h"

namespace {

// The test font: printable characters 10 pixels wide ('i' 4, 'W' 16), lines 20.
class EditBoxTest : public GuiTest {
protected:
  // Tests leave their box in the global pEditBox, so it is deleted here; after a test where Enter
  // already removed it the pointer is null and the delete does nothing. Clearing bNameEntry keeps
  // the next test from starting in name entry.
  void TearDown() override {
    delete pEditBox;
    pEditBox = nullptr;
    bNameEntry = false;
    GuiTest::TearDown();
  }
};

// One call's worth of input for KeyClick: a key code and a typed character. Either may be 0, for a
// key that types nothing or a character without a key of its own.
struct Key {
  int key;
  int chr;
};
const Key kBack = {HGEK_BACKSPACE, 0}, kDel = {HGEK_DELETE, 0}, kLeft = {HGEK_LEFT, 0},
          kRight = {HGEK_RIGHT, 0};
// Both cases of a letter share one key code, so only chr tells 'a' from 'A'. Characters outside
// the four ranges get key 0. The cast keeps a char above 127 from turning negative in chr.
Key Typed(char c) {
  int key = 0;
  if (c >= 'a' && c <= 'z') key = HGEK_A + (c - 'a');
  if (c >= 'A' && c <= 'Z') key = HGEK_A + (c - 'A');
  if (c >= '0' && c <= '9') key = HGEK_0 + (c - '0');
  if (c == ' ') key = HGEK_SPACE;
  return {key, static_cast<unsigned char>(c)};
}

TEST_F(EditBoxTest, KeySequences) {
  // The cursor is a position between characters, from 0 before the first to the text's length
  // after the last.
  struct Case {
    const char* what;
    std::string start;
    float width;
    std::vector<Key> keys;
    std::string text;
    int cursor;
  };
  const std::string twenty(20, 'a');
  // The width limit is the box's width plus 6. At width 200, nineteen 'a' and a 'W' make 190 + 16
  // = 206 and fit; at 199 the limit is 205 and the 'W' is refused. The 63-character cases use 'i'
  // in a box 1000 wide, where 63 * 4 = 252 pixels, so only the count can stop them.
  const std::vector<Case> kCases = {
      {"opens with the slot's name, cursor at its end", "Player3", 200, {}, "Player3", 7},
      {"a letter", "", 200, {Typed('a')}, "a", 1},
      {"Shift and a letter", "", 200, {Typed('A')}, "A", 1},
      {"a digit and the space bar", "", 200, {Typed('7'), Typed(' ')}, "7 ", 2},
      {"a character typed without its own key", "", 200, {{0, '!'}}, "!", 1},
      {"keys that type nothing insert nothing", "ab", 200,
       {{HGEK_UP, 0}, {HGEK_F1, 0}, {HGEK_A, 0}, {HGEK_HOME, 0}}, "ab", 2},
      {"only printable ASCII goes in", "ab", 200,
       {{0, 0xB9}, {0, 0xE9}, {0, 0x7F}, {0, 0x1B}, {0, '\t'}, {0, '\n'}, {0, 0x100 + 'a'}}, "ab", 2},
      {"Backspace at the start", "abc", 200, {kLeft, kLeft, kLeft, kBack}, "abc", 0},
      {"Delete at the end", "abc", 200, {kDel}, "abc", 3},
      {"Left then Delete, then Backspace", "abcd", 200, {kLeft, kDel, kBack}, "ab", 2},
      {"Left at the start, Right at the end", "ab", 200, {kRight, kLeft, kLeft, kLeft}, "ab", 0},
      {"insert in the middle", "ac", 200, {kLeft, Typed('b')}, "abc", 2},
      {"typing at the start", "bc", 200, {kLeft, kLeft, Typed('a'), kRight, kDel}, "ab", 2},
      {"a full box (206 pixels) takes nothing", twenty, 200, {Typed('a'), kLeft, Typed('b')}, twenty, 19},
      {"exactly as wide as the box still fits", std::string(19, 'a'), 200, {Typed('W')},
       std::string(19, 'a') + "W", 20},
      {"one pixel too wide", std::string(19, 'a'), 199, {Typed('W')}, std::string(19, 'a'), 19},
      {"at most 63 characters", std::string(62, 'i'), 1000, {Typed('i'), Typed('i'), kLeft, Typed('i')},
       std::string(63, 'i'), 62},
      {"a long name is cut to 63", std::string(70, 'i'), 1000, {}, std::string(63, 'i'), 63},
      {"Enter leaves the text alone", "Ann", 200, {{HGEK_ENTER, 0}}, "Ann", 3},
  };
  for (const Case& c : kCases) {
    cGuiEditBox box(1, 310, 300, c.width, small_, c.start.c_str());
    // KeyClick returns false for every key here, Enter included; Enter is reported through
    // TakeEnter instead.
    for (const Key& k : c.keys) EXPECT_FALSE(box.KeyClick(k.key, k.chr)) << c.what;
    EXPECT_EQ(box.GetText(), c.text) << c.what;
    EXPECT_EQ(box.GetCursor(), c.cursor) << c.what;
  }
}

TEST_F(EditBoxTest, EnterIsReportedOnceAndOnlyForEnter) {
  cGuiEditBox box(1, 310, 300, 200, small_, "");
  box.KeyClick(HGEK_A, 'a');
  EXPECT_FALSE(box.TakeEnter());
  box.KeyClick(HGEK_ENTER, 0);
  // Reading the flag clears it, so a second call sees nothing until Enter is pressed again.
  EXPECT_TRUE(box.TakeEnter());
  EXPECT_FALSE(box.TakeEnter());
}

TEST_F(EditBoxTest, CursorBlinksAboutEveryThirdOfASecond) {
  cGuiEditBox box(1, 310, 300, 200, small_, "");
  // 0.125 s steps: the time passes 0.3 on the third step and starts again.
  const bool kOnAfterStep[] = {false, false, true, true, true, false, false, false, true};
  // 0.125 is exact in binary, so the sums have no rounding. The cursor flips on steps 3, 6 and 9
  // because the timer restarts from zero; if the 0.075 left over were carried, the second flip
  // would come on step 5.
  for (bool on : kOnAfterStep) {
    box.Update(0.125f);
    EXPECT_EQ(box.IsCursorOn(), on);
  }
}

TEST_F(EditBoxTest, DrawsItsOutlineTheCentredTextAndTheCursor) {
  // Box at (310, 300), 200 wide; the font is 20 high: (308, 298) to (514, 324).
  cGuiEditBox box(1, 310, 300, 200, small_, "abcd");
  box.KeyClick(HGEK_LEFT, 0);  // cursor after "abc"
  fake.ClearDrawn();
  box.Render();
  ASSERT_EQ(fake.lines.size(), 4u) << "cursor hidden: the outline only";
  // The four edges run clockwise from the top left, each starting where the last one ended. The
  // right side is 310 + 200 + 4 and the bottom 300 + 20 + 4.
  const float kOutline[4][4] = {{308, 298, 514, 298}, {514, 298, 514, 324}, {514, 324, 308, 324}, {308, 324, 308, 298}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(fake.lines[i].x1, kOutline[i][0]) << i;
    EXPECT_FLOAT_EQ(fake.lines[i].y1, kOutline[i][1]) << i;
    EXPECT_FLOAT_EQ(fake.lines[i].x2, kOutline[i][2]) << i;
    EXPECT_FLOAT_EQ(fake.lines[i].y2, kOutline[i][3]) << i;
    EXPECT_EQ(fake.lines[i].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(fake.lines[i].z, 0.5f);
  }
  // "abcd" (40 wide) centred on 413, from y 300.
  ASSERT_EQ(fake.quads.size(), 4u);
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].x, 413 - 20);
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].y, 300 + 2);
  EXPECT_EQ(fake.quads[0].v[0].col, 0xFFFFFFFFu);

  // Three steps add up to 0.375 s, past the 0.3 s blink time, so the cursor is now shown.
  for (int i = 0; i < 3; ++i) box.Update(0.125f);
  ASSERT_TRUE(box.IsCursorOn());
  fake.ClearDrawn();
  box.Render();
  // The cursor is drawn after the four outline edges, which makes it lines[4].
  ASSERT_EQ(fake.lines.size(), 5u);
  // Just after "abc": 413 - 20 + 30.
  EXPECT_FLOAT_EQ(fake.lines[4].x1, 423);
  EXPECT_FLOAT_EQ(fake.lines[4].x2, 423);
  EXPECT_FLOAT_EQ(fake.lines[4].y1, 300);
  EXPECT_FLOAT_EQ(fake.lines[4].y2, 322);

  // Without a font: the outline and the cursor, no text, no crash.
  cGuiEditBox bare(1, 310, 300, 200, nullptr, "abc");
  for (int i = 0; i < 3; ++i) bare.Update(0.125f);
  // The key says A but the character is 'x', and 'x' is what goes in: the text comes from chr.
  // Typing also works with no font to measure by.
  bare.KeyClick(HGEK_A, 'x');
  EXPECT_STREQ(bare.GetText(), "abcx");
  fake.ClearDrawn();
  bare.Render();
  EXPECT_EQ(fake.lines.size(), 5u);
  EXPECT_TRUE(fake.quads.empty());
}

// Through the GUI manager: this frame's key and typed character.
TEST_F(EditBoxTest, GuiManagerFeedsTheBoxDuringNameEntryOnly) {
  // A local type named plain Frame would hide the Frame() called in the loop below.
  struct Frame_ {
    const char* what;
    int key, chr;
    std::string text;
  };
  // The rows run in order on one box, so each expected text builds on the row before. Left changes
  // no text but puts the cursor before the last 'k', which is why Delete then has something to
  // remove.
  const Frame_ kFrames[] = {
      {"a letter key", HGEK_K, 'k', "Player3k"},
      {"Shift alone", HGEK_SHIFT, 0, "Player3k"},
      {"Escape", HGEK_ESCAPE, 0, "Player3k"},
      {"a mouse click", HGEK_LBUTTON, 0, "Player3k"},
      {"Tab", HGEK_TAB, 0, "Player3k"},
      {"Shift going down with the letter it types", HGEK_SHIFT, 'K', "Player3kK"},
      {"nothing", 0, 0, "Player3kK"},
      {"Backspace", HGEK_BACKSPACE, 0, "Player3k"},
      {"Left", HGEK_LEFT, 0, "Player3k"},
      {"Delete", HGEK_DELETE, 0, "Player3"},
  };
  pEditBox = new cGuiEditBox(1, 310, 300, 200, small_, "Player3");
  bNameEntry = true;
  for (const Frame_& f : kFrames) {
    fake.key = f.key;
    fake.chr = f.chr;
    Frame();
    // Stops the test before the dereference below, should a key such as Escape or the mouse click
    // have closed the box.
    ASSERT_NE(pEditBox, nullptr) << f.what;
    EXPECT_EQ(pEditBox->GetText(), f.text) << f.what;
  }
  // Outside name entry the box is neither fed nor drawn.
  bNameEntry = false;
  fake.key = HGEK_Z;
  fake.chr = 'z';
  Frame();
  EXPECT_STREQ(pEditBox->GetText(), "Player3");
  fake.ClearDrawn();
  cGuiManager::Render();
  EXPECT_TRUE(fake.lines.empty());
  bNameEntry = true;
  fake.ClearDrawn();
  cGuiManager::Render();
  EXPECT_EQ(fake.lines.size(), 4u);
}

TEST_F(EditBoxTest, EnterCreatesThePlayerAfterTheBoxHasReturned) {
  struct Case {
    const char* what;
    std::string typed;
  };
  const Case kCases[] = {{"a name", "Ann"}, {"an empty name", ""}};
  for (const Case& c : kCases) {
    // Each case needs a new box, since Enter ends the previous one.
    pEditBox = new cGuiEditBox(1, 310, 300, 200, small_, "");
    bNameEntry = true;
    for (char ch : c.typed) {
      fake.key = Typed(ch).key;
      fake.chr = ch;
      Frame();
    }
    // A different name is put in first, so the check below passes only if Enter really writes the
    // name, even an empty one.
    std::snprintf(szPlayerName, sizeof szPlayerName, "%s", "someone else");
    fake.key = HGEK_ENTER;
    Frame();  // the box is deleted by the main menu; nothing touches it after
    EXPECT_EQ(pEditBox, nullptr) << c.what;
    EXPECT_FALSE(bNameEntry) << c.what;
    EXPECT_EQ(nScreen, SCREEN_MAIN) << c.what;
    EXPECT_STREQ(szPlayerName, c.typed.c_str()) << c.what;
  }
}

}  // namespace
