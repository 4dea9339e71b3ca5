// Input: key and button states per frame, the event queue, typed characters,
// the mouse. Back ends feed it through the InputSink calls.
#include <cstring>

#include "engine/engine_impl.h"

namespace engine {

namespace {

// Enough for a burst of typing between two reads; the oldest go first.
constexpr size_t kMaxQueuedEvents = 256;

bool IsMouseKey(int key) { return key == HGEK_LBUTTON || key == HGEK_RBUTTON || key == HGEK_MBUTTON; }

// Guards each key number a caller passes before it is used as an index into the key tables. Zero
// is refused as well, because frame_key_ uses 0 to say that no key was pressed.
bool ValidKey(int key) { return key > 0 && key < 256; }

}  // namespace

// Reads the key states as they are at the moment of the call. Callers change key_state_ before
// they push, so the event for pressing Shift already carries HGEINP_SHIFT and the one for
// releasing it does not.
int Engine::EventFlags() const {
  int flags = 0;
  if (key_state_[HGEK_SHIFT]) flags |= HGEINP_SHIFT;
  if (key_state_[HGEK_CTRL]) flags |= HGEINP_CTRL;
  if (key_state_[HGEK_ALT]) flags |= HGEINP_ALT;
  if (backend_) flags |= backend_->LockFlags();
  return flags;
}

void Engine::PushEvent(int type, int key, int wheel) {
  // A run of mouse moves keeps only the newest position: a reader taking one
  // event a frame would otherwise fall ever further behind the mouse.
  if (type == INPUT_MOUSEMOVE && !events_.empty() && events_.back().event.type == INPUT_MOUSEMOVE) {
    // Only the last entry is merged, so a click between two moves keeps its place in the order.
    // Moves to x = 10, 20 and 30 in a row leave one entry at 30; its pump number stays that of the
    // first move.
    events_.back().event.x = mouse_x_;
    events_.back().event.y = mouse_y_;
    events_.back().event.flags = EventFlags();
    return;
  }
  // When nobody reads the queue, the 257th event pushes out the first. A reader can therefore meet
  // a release whose press was dropped.
  if (events_.size() >= kMaxQueuedEvents) events_.pop_front();
  QueuedEvent q;
  q.event.type = type;
  q.event.key = key;
  q.event.flags = EventFlags();
  q.event.chr = 0;
  q.event.wheel = wheel;
  q.event.x = mouse_x_;
  q.event.y = mouse_y_;
  // Lets OnText tell the events of the current pump from older ones still waiting to be read.
  q.pump = pump_;
  events_.push_back(q);
}

void Engine::OnKey(int key, bool down, bool repeat) {
  if (!ValidKey(key)) return;
  // Mouse buttons sent as keys are passed on, so they queue button events and not key events. The
  // repeat flag is dropped on this path.
  if (IsMouseKey(key)) {
    OnMouseButton(key, down);
    return;
  }
  if (down) {
    // A repeat for a key that is not marked as held counts as a fresh press. This happens when
    // ReleaseHeldKeys cleared the key on losing focus while it stayed physically down; clearing
    // repeat keeps HGEINP_REPEAT off that event.
    if (!repeat || !key_state_[key]) {
      key_went_down_[key] = true;
      key_state_[key] = true;
      repeat = false;
    }
    // Repeats count as this frame's key (a held Backspace keeps deleting)
    // but not as a key going down.
    if (!frame_key_) frame_key_ = key;
    PushEvent(INPUT_KEYDOWN, key, 0);
    // The last entry is the key press just queued, since PushEvent merges mouse moves only and
    // appends everything else.
    if (repeat) events_.back().event.flags |= HGEINP_REPEAT;
  } else {
    key_state_[key] = false;
    key_went_up_[key] = true;
    PushEvent(INPUT_KEYUP, key, 0);
  }
}

void Engine::OnMouseButton(int key, bool down) {
  if (!IsMouseKey(key)) return;
  if (down) {
    // The state must change before PushEvent, which takes its flags and position from the members.
    key_state_[key] = true;
    key_went_down_[key] = true;
    if (!frame_key_) frame_key_ = key;
    PushEvent(INPUT_MBUTTONDOWN, key, 0);
  } else {
    key_state_[key] = false;
    key_went_up_[key] = true;
    PushEvent(INPUT_MBUTTONUP, key, 0);
  }
}

void Engine::OnMouseMove(float x, float y) {
  if (x != x || y != y) return;  // NaN
  mouse_x_ = x;
  mouse_y_ = y;
  PushEvent(INPUT_MOUSEMOVE, 0, 0);
}

void Engine::OnWheel(int steps) {
  if (!steps) return;
  // Steps add up for polling while each call also queues its own event: +1 and then +2 read as 3
  // from Input_GetMouseWheel, but as two separate events. Opposite steps cancel out in the sum.
  frame_wheel_ += steps;
  PushEvent(INPUT_MOUSEWHEEL, 0, steps);
}

void Engine::OnText(int chr) {
  // Brings a character that arrived as a negative signed char back into range: -64 becomes 0xC0.
  chr &= 0xFF;
  if (chr < 0x20 || chr == 0x7F) return;
  // Only the first character of a frame can be polled; later ones reach a reader through the event
  // queue.
  if (!frame_char_) frame_char_ = chr;
  // The character belongs to the key that went down just before it.
  for (auto it = events_.rbegin(); it != events_.rend() && it->pump == pump_; ++it) {
    if (it->event.type == INPUT_KEYDOWN) {
      // A key press keeps its first character. Further text for the same press changes nothing in
      // the queue, and text with no key press in this pump is seen through frame_char_ only.
      if (it->event.chr == 0) it->event.chr = chr;
      return;
    }
  }
}

void Engine::OnMouseOver(bool over) { mouse_over_ = over; }

void Engine::ReleaseHeldKeys() {
  // Keys released while another window had the focus never send their
  // release; forget them so nothing stays held (the diver steering on).
  for (int k = 1; k < 256; ++k) {
    if (key_state_[k]) {
      key_state_[k] = false;
      // Code that polls Input_KeyUp sees the release, but no INPUT_KEYUP event is queued for it.
      key_went_up_[k] = true;
    }
  }
}

void Engine::OnFocus(bool gained) {
  // Keys are let go before the callback runs, so the callback already finds them up.
  if (!gained) ReleaseHeldKeys();
  hgeCallback f = gained ? focus_gain_func_ : focus_lost_func_;
  if (f) f();
}

void Engine::OnQuit() { quit_requested_ = true; }

// Clears what belongs to one frame only. Held keys, the mouse position and unread events carry
// over. Run it after the frame's code has polled, or that code misses the presses.
void Engine::EndInputFrame() {
  std::memset(key_went_down_, 0, sizeof key_went_down_);
  std::memset(key_went_up_, 0, sizeof key_went_up_);
  frame_key_ = 0;
  frame_char_ = 0;
  frame_wheel_ = 0;
}

void Engine::Input_GetMousePos(float* x, float* y) {
  if (x) *x = mouse_x_;
  if (y) *y = mouse_y_;
}

void Engine::Input_SetMousePos(float x, float y) {
  if (x != x || y != y) return;
  mouse_x_ = x;
  mouse_y_ = y;
  // The stored position changes even without a back end, and no move event is queued here.
  if (backend_) backend_->WarpMouse(x, y);
}

int Engine::Input_GetMouseWheel() { return frame_wheel_; }
bool Engine::Input_IsMouseOver() { return mouse_over_; }
bool Engine::Input_KeyDown(int key) { return ValidKey(key) && key_went_down_[key]; }
bool Engine::Input_KeyUp(int key) { return ValidKey(key) && key_went_up_[key]; }
bool Engine::Input_GetKeyState(int key) { return ValidKey(key) && key_state_[key]; }
int Engine::Input_GetKey() { return frame_key_; }
int Engine::Input_GetChar() { return frame_char_; }

bool Engine::Input_GetEvent(hgeInputEvent* event) {
  if (events_.empty()) return false;
  if (event) *event = events_.front().event;
  // The event is used up even when the caller passes null, which makes that a way to skip one.
  events_.pop_front();
  return true;
}

const char* Engine::Input_GetKeyName(int key) {
  static const struct {
    int key;
    const char* name;
  } kNames[] = {
      {HGEK_LBUTTON, "Left Mouse Button"}, {HGEK_RBUTTON, "Right Mouse Button"},
      {HGEK_MBUTTON, "Middle Mouse Button"}, {HGEK_BACKSPACE, "Backspace"}, {HGEK_TAB, "Tab"},
      {HGEK_ENTER, "Enter"}, {HGEK_SHIFT, "Shift"}, {HGEK_CTRL, "Ctrl"}, {HGEK_ALT, "Alt"},
      {HGEK_PAUSE, "Pause"}, {HGEK_CAPSLOCK, "Caps Lock"}, {HGEK_ESCAPE, "Escape"},
      {HGEK_SPACE, "Space"}, {HGEK_PGUP, "Page Up"}, {HGEK_PGDN, "Page Down"}, {HGEK_END, "End"},
      {HGEK_HOME, "Home"}, {HGEK_LEFT, "Left Arrow"}, {HGEK_UP, "Up Arrow"},
      {HGEK_RIGHT, "Right Arrow"}, {HGEK_DOWN, "Down Arrow"}, {HGEK_INSERT, "Insert"},
      {HGEK_DELETE, "Delete"}, {HGEK_LWIN, "Left Win"}, {HGEK_RWIN, "Right Win"},
      {HGEK_APPS, "Application"}, {HGEK_MULTIPLY, "Numpad *"}, {HGEK_ADD, "Numpad +"},
      {HGEK_SUBTRACT, "Numpad -"}, {HGEK_DECIMAL, "Numpad ."}, {HGEK_DIVIDE, "Numpad /"},
      {HGEK_NUMLOCK, "Num Lock"}, {HGEK_SCROLLLOCK, "Scroll Lock"}, {HGEK_SEMICOLON, "Semicolon"},
      {HGEK_EQUALS, "Equals"}, {HGEK_COMMA, "Comma"}, {HGEK_MINUS, "Minus"},
      {HGEK_PERIOD, "Period"}, {HGEK_SLASH, "Slash"}, {HGEK_GRAVE, "Grave"},
      {HGEK_LBRACKET, "Left Bracket"}, {HGEK_BACKSLASH, "Backslash"},
      {HGEK_RBRACKET, "Right Bracket"}, {HGEK_APOSTROPHE, "Apostrophe"},
  };
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* const kNumpad[] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4",
                                        "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9"};
  static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  // These range lookups need the codes of each group to be consecutive and in the order of the
  // name tables. The names are static strings, so the caller must not free them.
  if (key >= HGEK_A && key <= HGEK_Z) return kLetters[key - HGEK_A];
  if (key >= HGEK_0 && key <= HGEK_9) return kDigits[key - HGEK_0];
  if (key >= HGEK_NUMPAD0 && key <= HGEK_NUMPAD9) return kNumpad[key - HGEK_NUMPAD0];
  if (key >= HGEK_F1 && key <= HGEK_F12) return kF[key - HGEK_F1];
  for (const auto& n : kNames)
    if (n.key == key) return n.name;
  return "?";
}

}  // namespace engine
