// Scripted input for the headless back end: one event a line, `FRAME VERB ARGS`.
//
//   move X Y      down KEY      up KEY      tap KEY (down at FRAME, up at FRAME+1)
//   click X Y     rclick X Y    (move there, button down at FRAME, up at FRAME+1)
//   text STRING   (one character a frame from FRAME, each a key down and up)
//   wheel N       button ID (click the centre of the live GUI button ID)
//   quit          (the window's close button)
//
// `#` starts a comment. FRAME counts from 0; the events of a frame reach the
// game before that frame's frame function, in the order of the file, after the
// releases that earlier taps and clicks left for that frame. A text STRING may
// be written in double quotes (with \" and \\) to hold '#' or blanks at its ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace headless {

// KEY names: LBUTTON RBUTTON MBUTTON ESCAPE ENTER BACKSPACE DELETE LEFT RIGHT UP
// DOWN SPACE SHIFT CTRL ALT TAB F1..F12 A..Z 0..9 (any case). 0 when unknown.
int KeyFromName(const std::string& name);

class InputScript {
public:
  using FindButton = std::function<bool(int id, float* x, float* y)>;

  // False with `error` ("line N: ...") on the first bad line; nothing is kept then.
  bool Parse(const std::string& text, std::string* error);
  bool Load(const std::string& path, std::string* error);

  // Injects the events of `frame` (call once per frame, in order). False with
  // `error` when a `button` names no live button.
  bool Apply(int frame, const FindButton& find_button, std::string* error);

  bool Empty() const { return actions_.empty(); }

private:
  struct Action {
    enum Kind { kMove, kDown, kUp, kText, kWheel, kButton, kQuit } kind;
    explicit Action(Kind k) : kind(k) {}
    int frame = 0;
    int order = 0;  // releases left by earlier frames go first
    int key = 0;
    float x = 0, y = 0;
    int n = 0;
    int line = 0;
    std::string text;
  };
  // One line's actions, appended to `actions`; false with `why` for a bad line.
  static bool ParseLine(const std::string& line, int line_no, std::vector<Action>* actions, std::string* why);
  void Run(const Action& a);
  std::vector<Action> actions_;
  std::vector<Action> late_;  // releases of `button` clicks, made while running
  size_t next_ = 0;
};

}  // namespace headless
