// Key and button states per frame, the event queue across frames, typed
// characters, the wheel and the close button, on the real engine.
#include <map>
#include <vector>

#include "tests/engine/headless_engine.h"

namespace {

using Inject = std::map<int, std::function<void()>>;

// Play starts the engine, runs it and hands control to two callbacks: inject acts ahead of a frame
// and observe reads the engine inside it. It does not shut the engine down, so a test that plays
// twice calls TearDown in between.
class InputTest : public HeadlessEngine {
protected:
  // Runs `frames` frames with `inject` feeding input before the frame with
  // that number, and `observe` called in each frame function.
  void Play(int frames, const Inject& inject, const std::function<void(int)>& observe) {
    headless::Config c;
    c.frames = frames;
    // The hook owns a copy of the map, so it does not depend on the caller's temporary. Frames
    // without an entry get no input.
    c.before_frame = [inject](int f) {
      auto it = inject.find(f);
      if (it != inject.end()) it->second();
    };
    Start(c);
    int frame = 0;
    Run([&] {
      observe(frame++);
      return false;
    });
  }
};

struct KeyFrame {
  bool down, up, held;
  int key;  // Input_GetKey
};

TEST_F(InputTest, KeyAndButtonStatesFollowTheFrames) {
  for (int key : {HGEK_A, HGEK_LBUTTON}) {
    SCOPED_TRACE(key);
    Inject inject = {
        {0, [key] { headless::KeyDown(key); }},
        {2, [key] { headless::KeyUp(key); }},
        {4, [key] { headless::KeyDown(key), headless::KeyUp(key); }},
    };
    // In row 4 both changes are reported though the key ends up released; held shows the state
    // after the frame's input, so a quick press is not lost.
    const std::vector<KeyFrame> want = {
        {true, false, true, key},    // went down
        {false, false, true, 0},     // held
        {false, true, false, 0},     // went up
        {false, false, false, 0},    // idle
        {true, true, false, key},    // down and up within one frame
        {false, false, false, 0},
    };
    std::vector<KeyFrame> got;
    Play(static_cast<int>(want.size()), inject, [&](int) {
      got.push_back({hge->Input_KeyDown(key), hge->Input_KeyUp(key), hge->Input_GetKeyState(key), hge->Input_GetKey()});
    });
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].down, want[i].down);
      EXPECT_EQ(got[i].up, want[i].up);
      EXPECT_EQ(got[i].held, want[i].held);
      EXPECT_EQ(got[i].key, want[i].key);
    }
    // Ends this pass's engine before the next Start. The test framework calls TearDown once more
    // after the body, so it has to bear repeated calls.
    TearDown();
  }
}

TEST_F(InputTest, GetKeyIsTheFirstKeyDownOfTheFrame) {
  std::vector<int> keys;
  Play(3,
       {{0, [] { headless::KeyDown(HGEK_B), headless::KeyDown(HGEK_A); }},
        {1, [] { headless::KeyUp(HGEK_B); }}},
       [&](int) { keys.push_back(hge->Input_GetKey()); });
  // B went down ahead of A, so B is the answer. Frame 1 has just a release, which does not count
  // as the frame's key.
  EXPECT_EQ(keys, (std::vector<int>{HGEK_B, 0, 0}));
}

TEST_F(InputTest, EventsWaitInOrderAcrossFrames) {
  // Three events in frame 0, read one a frame: none is lost or reordered.
  std::vector<hgeInputEvent> got;
  // The first three events arrive in frame 0 and A's release in frame 1. At one read a frame,
  // frames 0 to 3 each get an event and frame 4 finds the queue empty.
  std::vector<bool> had;
  Play(5,
       {{0,
         [] {
           headless::MouseMove(10, 20);
           headless::KeyDown(HGEK_SHIFT);
           headless::KeyDown(HGEK_A);
         }},
        {1, [] { headless::KeyUp(HGEK_A); }}},
       [&](int) {
         hgeInputEvent e{};
         had.push_back(hge->Input_GetEvent(&e));
         if (had.back()) got.push_back(e);
       });
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(had, (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(got[0].type, INPUT_MOUSEMOVE);
  EXPECT_EQ(got[0].x, 10.0f);
  EXPECT_EQ(got[0].y, 20.0f);
  EXPECT_EQ(got[1].type, INPUT_KEYDOWN);
  EXPECT_EQ(got[1].key, HGEK_SHIFT);
  EXPECT_EQ(got[2].type, INPUT_KEYDOWN);
  EXPECT_EQ(got[2].key, HGEK_A);
  // The flag comes from Shift being down when A is pressed, and the key event also carries the
  // cursor position set by the earlier move.
  EXPECT_TRUE(got[2].flags & HGEINP_SHIFT);
  EXPECT_EQ(got[2].x, 10.0f);
  EXPECT_EQ(got[3].type, INPUT_KEYUP);
  EXPECT_EQ(got[3].key, HGEK_A);
}

TEST_F(InputTest, MouseButtonsAndWheelMakeTheirEvents) {
  std::vector<hgeInputEvent> got;
  std::vector<int> wheel;
  Play(3,
       {{0,
         [] {
           headless::MouseMove(5, 6);
           headless::KeyDown(HGEK_RBUTTON);
           headless::Wheel(2);
           headless::Wheel(-1);
         }},
        {1, [] { headless::KeyUp(HGEK_RBUTTON); }}},
       [&](int) {
         wheel.push_back(hge->Input_GetMouseWheel());
         hgeInputEvent e;
         while (hge->Input_GetEvent(&e)) got.push_back(e);
       });
  // The polled wheel value is the sum of the frame's turns, 2 - 1 = 1, and falls back to 0 in the
  // next frame; the queue keeps the turns as separate events.
  EXPECT_EQ(wheel, (std::vector<int>{1, 0, 0}));
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].type, INPUT_MOUSEMOVE);
  EXPECT_EQ(got[1].type, INPUT_MBUTTONDOWN);
  EXPECT_EQ(got[1].key, HGEK_RBUTTON);
  EXPECT_EQ(got[1].x, 5.0f);
  EXPECT_EQ(got[2].type, INPUT_MOUSEWHEEL);
  EXPECT_EQ(got[2].wheel, 2);
  EXPECT_EQ(got[3].wheel, -1);
  EXPECT_EQ(got[4].type, INPUT_MBUTTONUP);
}

TEST_F(InputTest, ARunOfMouseMovesQueuesOnlyTheLatest) {
  // A reader taking one event a frame must not lag behind the mouse.
  std::vector<hgeInputEvent> got;
  // No move here yields -1, so matching values prove that Input_GetMousePos wrote them.
  float mx = -1, my = -1;
  Play(2,
       {{0,
         [] {
           for (int i = 1; i <= 50; ++i) headless::MouseMove(static_cast<float>(i), static_cast<float>(2 * i));
           headless::KeyDown(HGEK_LBUTTON);
         }}},
       [&](int f) {
         if (f == 0) hge->Input_GetMousePos(&mx, &my);
         hgeInputEvent e;
         while (hge->Input_GetEvent(&e)) got.push_back(e);
       });
  EXPECT_EQ(mx, 50.0f);
  EXPECT_EQ(my, 100.0f);
  ASSERT_EQ(got.size(), 2u);
  // Fifty moves leave one event with the last position, 50 and 100, and it stays ahead of the
  // button press that followed.
  EXPECT_EQ(got[0].type, INPUT_MOUSEMOVE);
  EXPECT_EQ(got[0].x, 50.0f);
  EXPECT_EQ(got[1].type, INPUT_MBUTTONDOWN);
}

TEST_F(InputTest, TypedCharactersJoinTheirKeyDown) {
  struct Seen {
    int chr;        // Input_GetChar
    int event_chr;  // chr of the frame's first key-down event, -1 when none
  };
  std::vector<Seen> seen;
  Play(4,
       {{0, [] { headless::KeyDown(HGEK_A), headless::Text("a"); }},
        {1, [] { headless::Text("Q"); }},  // typed without a key (an input method)
        {2, [] { headless::KeyDown(HGEK_1), headless::Text("!"), headless::Text("?"); }}},
       [&](int) {
         int event_chr = -1;
         hgeInputEvent e;
         // Reads the queue to its end, since a key-down left over would turn up in the next
         // frame's record.
         while (hge->Input_GetEvent(&e))
           if (e.type == INPUT_KEYDOWN && event_chr < 0) event_chr = e.chr;
         seen.push_back({hge->Input_GetChar(), event_chr});
       });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].chr, 'a');
  EXPECT_EQ(seen[0].event_chr, 'a');
  EXPECT_EQ(seen[1].chr, 'Q');
  EXPECT_EQ(seen[1].event_chr, -1);
  EXPECT_EQ(seen[2].chr, '!');  // the first character of the frame
  EXPECT_EQ(seen[2].event_chr, '!');
  EXPECT_EQ(seen[3].chr, 0);
}

TEST_F(InputTest, HeldKeyRepeatsAreEventsAndTheFramesKeyButNotKeyDowns) {
  // Holding Backspace keeps deleting in a text box (Input_GetKey), but a held
  // Escape must not toggle the pause menu again (Input_KeyDown).
  struct Seen {
    bool down;
    int key;
    int events;
    bool repeat_flag;
  };
  std::vector<Seen> seen;
  Play(3,
       {{0, [] { headless::KeyDown(HGEK_BACKSPACE); }},
        {1, [] { headless::KeyRepeat(HGEK_BACKSPACE), headless::KeyRepeat(HGEK_BACKSPACE); }}},
       [&](int) {
         Seen s{hge->Input_KeyDown(HGEK_BACKSPACE), hge->Input_GetKey(), 0, false};
         hgeInputEvent e;
         while (hge->Input_GetEvent(&e)) {
           ++s.events;
           // Overwritten by each event, so it tells about the last one read in the frame.
           s.repeat_flag = (e.flags & HGEINP_REPEAT) != 0;
         }
         seen.push_back(s);
       });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].down);
  EXPECT_FALSE(seen[0].repeat_flag);
  EXPECT_FALSE(seen[1].down);
  EXPECT_EQ(seen[1].key, HGEK_BACKSPACE);
  EXPECT_EQ(seen[1].events, 2);
  EXPECT_TRUE(seen[1].repeat_flag);
  // Backspace is still held in frame 2, but Input_GetKey needs a press or repeat in that very
  // frame.
  EXPECT_EQ(seen[2].key, 0);
}

TEST_F(InputTest, BadKeyCodesAreIgnored) {
  std::vector<bool> ok;
  Play(1, {{0, [] { headless::KeyDown(0), headless::KeyDown(300), headless::KeyDown(-5); }}}, [&](int) {
    hgeInputEvent e;
    ok.push_back(!hge->Input_GetEvent(&e) && !hge->Input_KeyDown(300) && !hge->Input_GetKeyState(-5) &&
                 hge->Input_GetKey() == 0);
  });
  // Comparing with a one-entry vector also proves that the frame function ran once.
  EXPECT_EQ(ok, std::vector<bool>{true});
}

// Globals because ExitFunc is a plain function handed to the engine and cannot capture anything;
// each pass of the test sets them anew.
bool g_allow_exit = true;
int g_exit_asks = 0;
bool ExitFunc() {
  ++g_exit_asks;
  return g_allow_exit;
}

TEST_F(InputTest, CloseButtonEndsTheLoopUnlessTheExitFunctionRefuses) {
  for (bool allow : {true, false}) {
    SCOPED_TRACE(allow);
    g_allow_exit = allow;
    g_exit_asks = 0;
    headless::Config c;
    c.frames = 10;
    c.before_frame = [](int f) {
      if (f == 3) headless::Quit();
    };
    Start(c);
    hge->System_SetState(HGE_EXITFUNC, ExitFunc);
    int frames = 0;
    Run([&] {
      ++frames;
      return false;
    });
    EXPECT_EQ(g_exit_asks, 1);
    // The close request comes before frame 3. Allowed, frames 0 to 2 have run; refused, the loop
    // goes on to its limit of 10, asks no second time and is then still reported as running.
    EXPECT_EQ(frames, allow ? 3 : 10);
    EXPECT_EQ(headless::GetFacts().frames, frames);
    EXPECT_STREQ(headless::EndedName(headless::GetFacts().ended), allow ? "stopped" : "running");
    TearDown();
  }
}

}  // namespace
