/*
 * Turns a text script of timed input into calls on the headless back end's input functions. Load
 * hands a file's text to Parse, which has ParseLine expand each line into primitive actions, sorts
 * them by frame and replaces the stored script only when the whole text is good. Apply then walks
 * the sorted list with the cursor next_, so it needs rising frame numbers. A button click is the
 * exception: its position is looked up while running, and its release waits in late_ for the next
 * frame.
 */
#include "engine/headless/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/headless/headless.h"
#include "engine/hge.h"
#include "engine/key_map.h"

namespace headless {

namespace {

// Far below the int limit, so adding a character index or the one frame of a release to a frame
// number has ample room.
constexpr int kMaxFrame = 100000000;

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Accepts a whole decimal number from min to max, both included; *out is left alone on failure.
bool ParseInt(const std::string& s, long min, long max, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno || *end || v < min || v > max) return false;
  *out = static_cast<int>(v);
  return true;
}

// strtof also accepts "inf" and "nan" and turns an overflow into infinity; the isfinite test
// rejects all three.
bool ParseCoord(const std::string& s, float* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (*end || !std::isfinite(v) || std::fabs(v) > 1e6f) return false;
  *out = v;
  return true;
}

// Splits off whitespace-separated words; a word starting with '#' ends the line.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) {
    // Only a '#' at the start of a word opens a comment: "a#b" stays one word.
    if (w[0] == '#') break;
    words.push_back(w);
  }
  return words;
}

// The STRING of a text verb: quoted with \" and \\ escapes, or the rest of the
// line up to a comment, trimmed.
bool TextArgument(const std::string& rest, std::string* out, std::string* why) {
  size_t i = rest.find_first_not_of(" \t");
  if (i == std::string::npos) {
    *why = "text needs a string";
    return false;
  }
  if (rest[i] == '"') {
    std::string s;
    for (++i; i < rest.size(); ++i) {
      char c = rest[i];
      // A backslash before any other character is kept as it stands, so \n gives two characters.
      if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
        s += rest[++i];
      } else if (c == '"') {
        // Words drops a comment, so only real text behind the closing quote is an error.
        std::vector<std::string> after = Words(rest.substr(i + 1));
        if (!after.empty()) {
          *why = "text after the closing quote";
          return false;
        }
        if (s.empty()) {
          *why = "text needs a string";
          return false;
        }
        *out = s;
        return true;
      } else {
        s += c;
      }
    }
    *why = "text string without its closing quote";
    return false;
  }
  std::string s = rest.substr(i);
  if (s[0] == '#') {
    *why = "text needs a string";
    return false;
  }
  // A '#' needs a blank before it to open a comment: "C# x" is kept whole, while "hi #x" is cut to
  // "hi " and then trimmed to "hi".
  for (size_t k = 1; k < s.size(); ++k) {
    if (s[k] == '#' && (s[k - 1] == ' ' || s[k - 1] == '\t')) {
      s.resize(k);
      break;
    }
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  *out = s;
  return true;
}

}  // namespace

int KeyFromName(const std::string& name) {
  static const struct {
    const char* name;
    int key;
  } kKeys[] = {
      {"LBUTTON", HGEK_LBUTTON}, {"RBUTTON", HGEK_RBUTTON}, {"MBUTTON", HGEK_MBUTTON},
      {"ESCAPE", HGEK_ESCAPE},   {"ENTER", HGEK_ENTER},     {"BACKSPACE", HGEK_BACKSPACE},
      {"DELETE", HGEK_DELETE},   {"LEFT", HGEK_LEFT},       {"RIGHT", HGEK_RIGHT},
      {"UP", HGEK_UP},           {"DOWN", HGEK_DOWN},       {"SPACE", HGEK_SPACE},
      {"SHIFT", HGEK_SHIFT},     {"CTRL", HGEK_CTRL},       {"ALT", HGEK_ALT},
      {"TAB", HGEK_TAB},
  };
  std::string n = Upper(name);
  if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) return VirtualKeyForChar(n[0]);
  if (n.size() >= 2 && n[0] == 'F') {
    int f;
    // ParseInt alone would let "F+5" and "F05" through, hence the tests of the first digit. F12
    // gives 0x70 + 12 - 1 = 0x7B, which is HGEK_F12.
    if (ParseInt(n.substr(1), 1, 12, &f) && n[1] != '+' && n[1] != '-' && n[1] != '0') return HGEK_F1 + f - 1;
  }
  for (const auto& k : kKeys)
    if (n == k.name) return k.key;
  // No HGEK code is 0, so 0 can stand for an unknown name.
  return 0;
}

// A blank or comment line succeeds and adds nothing. Each verb checks its arguments before its
// first add, so a bad line adds nothing either.
bool InputScript::ParseLine(const std::string& line, int line_no, std::vector<Action>* actions, std::string* why) {
  std::vector<std::string> w = Words(line);
  if (w.empty()) return true;
  auto fail = [&](const std::string& what) {
    *why = what;
    return false;
  };
  int frame;
  if (!ParseInt(w[0], 0, kMaxFrame, &frame)) return fail("bad frame number \"" + w[0] + "\"");
  if (w.size() < 2) return fail("missing verb");
  const std::string verb = w[1];
  // The returned reference points into the vector and is good only until the next add.
  auto add = [&](Action::Kind kind, int at, int order) -> Action& {
    Action a(kind);
    a.frame = at;
    a.order = order;
    a.line = line_no;
    actions->push_back(a);
    return actions->back();
  };
  // The frame and the verb are the two extra words; a comment is already gone from w.
  auto want = [&](size_t n) { return w.size() == n + 2; };
  if (verb == "text") {
    // Works on the raw line, since splitting into words would lose runs of blanks. The frame word
    // is a number, so the first "text" found is the verb.
    size_t at = line.find("text");
    std::string s;
    if (!TextArgument(line.substr(at + 4), &s, why)) return false;
    // "10 text aa" presses and types at frame 10, releases, presses and types at 11, and releases
    // at 12. The release has order 0, so at frame 11 the key goes up before it goes down again. A
    // character without a key sends only its text.
    for (size_t i = 0; i < s.size(); ++i) {
      int f = frame + static_cast<int>(i);
      int key = VirtualKeyForChar(s[i]);
      if (key) add(Action::kDown, f, 1).key = key;
      add(Action::kText, f, 1).text = std::string(1, s[i]);
      if (key) add(Action::kUp, f + 1, 0).key = key;
    }
  } else if (verb == "move" || verb == "click" || verb == "rclick") {
    float x, y;
    if (!want(2)) return fail(verb + " needs X and Y");
    if (!ParseCoord(w[2], &x) || !ParseCoord(w[3], &y)) return fail("bad position");
    // m must be filled in before the adds below, which may move the vector's storage.
    Action& m = add(Action::kMove, frame, 1);
    m.x = x;
    m.y = y;
    if (verb != "move") {
      int button = verb == "click" ? HGEK_LBUTTON : HGEK_RBUTTON;
      add(Action::kDown, frame, 1).key = button;
      add(Action::kUp, frame + 1, 0).key = button;
    }
  } else if (verb == "down" || verb == "up" || verb == "tap") {
    if (!want(1)) return fail(verb + " needs one KEY");
    int key = KeyFromName(w[2]);
    if (!key) return fail("unknown key \"" + w[2] + "\"");
    if (verb == "up") {
      // An explicit up has order 1 and keeps its place in the file, unlike the release of a tap,
      // which goes to the front of its frame.
      add(Action::kUp, frame, 1).key = key;
    } else {
      add(Action::kDown, frame, 1).key = key;
      if (verb == "tap") add(Action::kUp, frame + 1, 0).key = key;
    }
  } else if (verb == "wheel") {
    int n;
    if (!want(1) || !ParseInt(w[2], -1000, 1000, &n) || n == 0) return fail("wheel needs a non-zero step count");
    add(Action::kWheel, frame, 1).n = n;
  } else if (verb == "button") {
    int id;
    if (!want(1) || !ParseInt(w[2], -1000000, 1000000, &id)) return fail("button needs an id");
    // Only the id is stored; where the button is can be known only when the frame comes.
    add(Action::kButton, frame, 1).n = id;
  } else if (verb == "quit") {
    if (!want(0)) return fail("quit takes nothing");
    add(Action::kQuit, frame, 1);
  } else {
    return fail("unknown verb \"" + verb + "\"");
  }
  return true;
}

bool InputScript::Parse(const std::string& text, std::string* error) {
  std::vector<Action> actions;
  int line_no = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    ++line_no;
    // Load reads in binary mode, so lines ending in CR LF arrive with the CR still on.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    if (!ParseLine(line, line_no, &actions, &why)) {
      *error = "line " + std::to_string(line_no) + ": " + why;
      return false;
    }
  }
  // Stable: within a frame and order, the file's order stands.
  std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  // Reached only when every line was good; after a failed Parse an earlier script and its cursor
  // stand unchanged.
  actions_ = std::move(actions);
  late_.clear();
  next_ = 0;
  return true;
}

bool InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = "can't read " + path;
    return false;
  }
  std::ostringstream s;
  s << f.rdbuf();
  if (!Parse(s.str(), error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

void InputScript::Run(const Action& a) {
  switch (a.kind) {
    case Action::kMove: MouseMove(a.x, a.y); break;
    case Action::kDown: KeyDown(a.key); break;
    case Action::kUp: KeyUp(a.key); break;
    case Action::kText: Text(a.text); break;
    case Action::kWheel: Wheel(a.n); break;
    case Action::kQuit: Quit(); break;
    case Action::kButton: break;  // resolved in Apply
  }
}

// Meant to run inside Config::before_frame, where injected input belongs to the frame about to
// run; elsewhere it would wait for the next one.
bool InputScript::Apply(int frame, const FindButton& find_button, std::string* error) {
  // Releases of earlier button clicks first, as for taps and clicks.
  for (auto it = late_.begin(); it != late_.end();) {
    // Not just equality: a release whose frame was skipped is still delivered, so the button does
    // not stay held. Scripted actions of skipped frames are dropped instead.
    if (it->frame <= frame) {
      Run(*it);
      it = late_.erase(it);
    } else {
      ++it;
    }
  }
  while (next_ < actions_.size() && actions_[next_].frame < frame) ++next_;  // frames skipped
  for (; next_ < actions_.size() && actions_[next_].frame == frame; ++next_) {
    const Action& a = actions_[next_];
    if (a.kind != Action::kButton) {
      Run(a);
      continue;
    }
    float x = 0, y = 0;
    // An empty find_button counts as not found. On failure next_ stays on this action, and the
    // rest of the frame's events are not sent.
    if (!find_button || !find_button(a.n, &x, &y)) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "line %d: frame %d: no live button %d", a.line, frame, a.n);
      *error = buf;
      return false;
    }
    // The move goes first so that the press happens at the button's position.
    MouseMove(x, y);
    KeyDown(HGEK_LBUTTON);
    // Kept in late_ so that actions_ is not changed while a refers into it. A click at frame 20 is
    // released at the start of Apply for frame 21, ahead of that frame's scripted events.
    Action up(Action::kUp);
    up.frame = frame + 1;
    up.key = HGEK_LBUTTON;
    late_.push_back(up);
  }
  return true;
}

}  // namespace headless
