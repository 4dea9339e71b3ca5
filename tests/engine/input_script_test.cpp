// The harness's input scripts: which lines are refused, and what the game
// sees frame by frame when a script plays.
#include <map>

#include "engine/headless/input_script.h"
#include "tests/engine/headless_engine.h"

namespace {

TEST(InputScriptTest, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* script;
    const char* error_start;
  } cases[] = {
      {"x move 1 2", "line 1:"},
      {"-1 tap A", "line 1:"},
      {"5", "line 1:"},
      {"5 jump", "line 1:"},
      {"5 tap", "line 1:"},
      {"5 tap A B", "line 1:"},
      {"5 tap F13", "line 1:"},
      {"5 tap ESC", "line 1:"},
      {"5 down", "line 1:"},
      {"5 move 1", "line 1:"},
      {"5 move a b", "line 1:"},
      {"5 move nan 1", "line 1:"},
      {"5 click 1 2 3", "line 1:"},
      {"5 wheel 0", "line 1:"},
      {"5 wheel up", "line 1:"},
      {"5 button", "line 1:"},
      {"5 button seven", "line 1:"},
      {"5 quit now", "line 1:"},
      {"5 text", "line 1:"},
      {"5 text   # only a comment", "line 1:"},
      {"5 text \"open", "line 1:"},
      {"5 text \"a\" b", "line 1:"},
      {"5 text \"\"", "line 1:"},
      {"# a comment\n\n   \n3 tap A\n4 tapp A\n", "line 5:"},
      {"0 tap A\r\n1 tap Q\r\nzz\r\n", "line 3:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    headless::InputScript s;
    std::string error;
    EXPECT_FALSE(s.Parse(c.script, &error));
    // With position 0, rfind can match only at the very start, making this a starts-with test.
    EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << error;
  }
}

TEST(InputScriptTest, GoodLinesParse) {
  // Beyond the verbs, these lines pin the lexical rules: key names in either case, trailing
  // comments, a # kept as text inside quotes, backslash-escaped quotes, a CRLF ending and a last
  // line of spaces.
  const char* good =
      "# every verb\n"
      "0 move 10 20\n"
      "0 down lbutton   # lower case is fine\n"
      "1 up LBUTTON\n"
      "2 tap F12\n"
      "3 click 1.5 2.5\n"
      "4 rclick 0 0\n"
      "5 text Hello world  # comment\n"
      "6 text \"# and  \\\"quotes\\\" \"\n"
      "7 wheel -3\n"
      "8 button 37\n"
      "9 quit\r\n"
      "   \n";
  headless::InputScript s;
  std::string error;
  EXPECT_TRUE(s.Parse(good, &error)) << error;
  EXPECT_FALSE(s.Empty());
  for (const char* key : {"LBUTTON", "RBUTTON", "MBUTTON", "ESCAPE", "ENTER", "BACKSPACE", "DELETE", "LEFT", "RIGHT",
                          "UP", "DOWN", "SPACE", "SHIFT", "F1", "F10", "F12", "A", "z", "0", "9"})
    EXPECT_NE(headless::KeyFromName(key), 0) << key;
  EXPECT_EQ(headless::KeyFromName("F0"), 0);
  EXPECT_EQ(headless::KeyFromName("F01"), 0);
  EXPECT_EQ(headless::KeyFromName(""), 0);
}

// What the game sees in one frame.
struct Seen {
  bool a_down, a_up, a_held;
  bool l_down, l_up, l_held;
  int chr;
  int wheel;
  float x, y;
};

// Play parses a script, applies it from the before-frame hook and records one Seen per frame
// function call, so index i in the result is frame i and its size tells how many frames ran.
class ScriptPlayTest : public HeadlessEngine {
protected:
  // Plays `text` for `frames` frames; `buttons` are the live GUI buttons.
  std::vector<Seen> Play(const std::string& text, int frames, std::map<int, std::pair<float, float>> buttons = {}) {
    std::string error;
    EXPECT_TRUE(script_.Parse(text, &error)) << error;
    headless::Config c;
    c.frames = frames;
    // The hook runs ahead of the frame function, so events applied for frame n are seen in frame
    // n. It holds its own copy of the buttons; find captures by reference, so Apply must not keep
    // it past the call.
    c.before_frame = [this, buttons](int frame) {
      auto find = [&](int id, float* x, float* y) {
        auto it = buttons.find(id);
        if (it == buttons.end()) return false;
        *x = it->second.first, *y = it->second.second;
        return true;
      };
      if (!script_.Apply(frame, find, &failure_)) headless::Stop();
    };
    Start(c);
    std::vector<Seen> seen;
    Run([&] {
      Seen s;
      s.a_down = hge->Input_KeyDown(HGEK_A), s.a_up = hge->Input_KeyUp(HGEK_A), s.a_held = hge->Input_GetKeyState(HGEK_A);
      s.l_down = hge->Input_KeyDown(HGEK_LBUTTON), s.l_up = hge->Input_KeyUp(HGEK_LBUTTON);
      s.l_held = hge->Input_GetKeyState(HGEK_LBUTTON);
      s.chr = hge->Input_GetChar();
      s.wheel = hge->Input_GetMouseWheel();
      hge->Input_GetMousePos(&s.x, &s.y);
      seen.push_back(s);
      return false;
    });
    return seen;
  }
  // Members rather than locals of Play, because the hook reaches them through this and the tests
  // read failure_ after Play returns.
  headless::InputScript script_;
  std::string failure_;
};

TEST_F(ScriptPlayTest, TapsAndClicksReleaseOnTheNextFrameBeforeItsOwnEvents) {
  std::vector<Seen> s = Play(
      "0 move 100 200\n"
      "0 tap A\n"
      "1 down A   # pressed again right after the tap's release\n"
      "1 click 10 20\n"
      "3 up A\n"
      "4 wheel -2\n",
      6);
  ASSERT_EQ(s.size(), 6u);
  EXPECT_TRUE(s[0].a_down && s[0].a_held && !s[0].a_up);
  EXPECT_EQ(s[0].x, 100.0f);
  EXPECT_EQ(s[0].y, 200.0f);
  EXPECT_TRUE(s[1].a_up && s[1].a_down && s[1].a_held);  // up first, then down
  EXPECT_TRUE(s[1].l_down && s[1].l_held);
  EXPECT_EQ(s[1].x, 10.0f);
  // The click's release arrives by itself, but a plain down lasts until its own up line: A stays
  // held through frame 2 without a new press, until frame 3 lets go.
  EXPECT_TRUE(s[2].l_up && !s[2].l_held && s[2].a_held && !s[2].a_down);
  EXPECT_TRUE(s[3].a_up && !s[3].a_held);
  EXPECT_EQ(s[4].wheel, -2);
  EXPECT_EQ(s[5].wheel, 0);
}

TEST_F(ScriptPlayTest, TextTypesOneCharacterAFrame) {
  std::vector<Seen> s = Play("2 text \"aa #\"\n", 8);
  std::vector<int> chars;
  for (const Seen& f : s) chars.push_back(f.chr);
  EXPECT_EQ(chars, (std::vector<int>{0, 0, 'a', 'a', ' ', '#', 0, 0}));
  // The letter's key goes down with it and up a frame later.
  EXPECT_TRUE(s[2].a_down && !s[2].a_up);
  EXPECT_TRUE(s[3].a_up && s[3].a_down);
  EXPECT_TRUE(s[4].a_up && !s[4].a_held);
}

TEST_F(ScriptPlayTest, ButtonClicksTheLiveButtonAndAMissingOneStopsTheRun) {
  // Only id 37 is live. Frame 1 clicks at its position and frame 2 releases; the lookup of 99
  // fails before frame 3, leaving frames 0 to 2.
  std::vector<Seen> s = Play("1 button 37\n3 button 99\n", 10, {{37, {760, 568}}});
  ASSERT_EQ(s.size(), 3u);  // frame 3 never runs
  EXPECT_TRUE(s[1].l_down);
  EXPECT_EQ(s[1].x, 760.0f);
  EXPECT_EQ(s[1].y, 568.0f);
  EXPECT_TRUE(s[2].l_up);
  EXPECT_NE(failure_.find("no live button 99"), std::string::npos) << failure_;
  EXPECT_NE(failure_.find("line 2"), std::string::npos) << failure_;
}

TEST_F(ScriptPlayTest, QuitIsTheCloseButton) {
  std::vector<Seen> s = Play("4 quit\n", 10);
  // The quit comes before frame 4, so frames 0 to 3 have run and the limit of 10 is not reached.
  EXPECT_EQ(s.size(), 4u);
  EXPECT_EQ(headless::GetFacts().ended, headless::Ended::kStopped);
}

}  // namespace
