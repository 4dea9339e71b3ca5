/*
 * Three conversions into the engine's numbers: from an SDL key event, from UTF-8 text and from a
 * single ASCII character. They share no state and do not depend on one another, so they can be
 * called in any order. What has no counterpart is reported as 0 by the key lookups and left out of
 * the list by the text conversion. The order of the tests matters in the SDL lookup, where the
 * symbol is tried before the position.
 */
#include "engine/key_map.h"

#include "engine/hge.h"

int VirtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode symbol) {
  // The symbol comes first so that letters follow the layout: on a French keyboard the key at the
  // position of Q has the symbol a and gives HGEK_A.
  if (symbol >= SDLK_a && symbol <= SDLK_z) return HGEK_A + static_cast<int>(symbol - SDLK_a);
  // A keypad key whose symbol is a plain digit must not become a top-row digit; it falls through
  // to the numpad codes below. The range test works because SDL numbers keypad 1 to 9 and then 0.
  if (symbol >= SDLK_0 && symbol <= SDLK_9 && !(scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0))
    return HGEK_0 + static_cast<int>(symbol - SDLK_0);
  // Reached when the symbol is not a Latin letter, as on a Cyrillic layout. The position then
  // decides, so such keys still get a code.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return HGEK_A + (scancode - SDL_SCANCODE_A);
  // SDL places 0 after 9, while the engine's codes place it before 1. Zero therefore has its own
  // case in the switch, here and for the keypad.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return HGEK_1 + (scancode - SDL_SCANCODE_1);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return HGEK_F1 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return HGEK_NUMPAD1 + (scancode - SDL_SCANCODE_KP_1);
  switch (scancode) {
    case SDL_SCANCODE_0: return HGEK_0;
    case SDL_SCANCODE_KP_0: return HGEK_NUMPAD0;
    // Several physical keys share one code here and below, so the engine cannot tell left Shift
    // from right Shift.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return HGEK_ENTER;
    case SDL_SCANCODE_ESCAPE: return HGEK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return HGEK_BACKSPACE;
    case SDL_SCANCODE_TAB: return HGEK_TAB;
    case SDL_SCANCODE_SPACE: return HGEK_SPACE;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return HGEK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return HGEK_CTRL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return HGEK_ALT;
    case SDL_SCANCODE_LGUI: return HGEK_LWIN;
    case SDL_SCANCODE_RGUI: return HGEK_RWIN;
    case SDL_SCANCODE_APPLICATION: return HGEK_APPS;
    case SDL_SCANCODE_PAUSE: return HGEK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK: return HGEK_CAPSLOCK;
    case SDL_SCANCODE_NUMLOCKCLEAR: return HGEK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return HGEK_SCROLLLOCK;
    case SDL_SCANCODE_PAGEUP: return HGEK_PGUP;
    case SDL_SCANCODE_PAGEDOWN: return HGEK_PGDN;
    case SDL_SCANCODE_END: return HGEK_END;
    case SDL_SCANCODE_HOME: return HGEK_HOME;
    case SDL_SCANCODE_LEFT: return HGEK_LEFT;
    case SDL_SCANCODE_UP: return HGEK_UP;
    case SDL_SCANCODE_RIGHT: return HGEK_RIGHT;
    case SDL_SCANCODE_DOWN: return HGEK_DOWN;
    case SDL_SCANCODE_INSERT: return HGEK_INSERT;
    case SDL_SCANCODE_DELETE: return HGEK_DELETE;
    case SDL_SCANCODE_KP_MULTIPLY: return HGEK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return HGEK_ADD;
    case SDL_SCANCODE_KP_MINUS: return HGEK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return HGEK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return HGEK_DIVIDE;
    case SDL_SCANCODE_SEMICOLON: return HGEK_SEMICOLON;
    case SDL_SCANCODE_EQUALS: return HGEK_EQUALS;
    case SDL_SCANCODE_COMMA: return HGEK_COMMA;
    case SDL_SCANCODE_MINUS: return HGEK_MINUS;
    case SDL_SCANCODE_PERIOD: return HGEK_PERIOD;
    case SDL_SCANCODE_SLASH: return HGEK_SLASH;
    case SDL_SCANCODE_GRAVE: return HGEK_GRAVE;
    case SDL_SCANCODE_LEFTBRACKET: return HGEK_LBRACKET;
    case SDL_SCANCODE_BACKSLASH: return HGEK_BACKSLASH;
    case SDL_SCANCODE_RIGHTBRACKET: return HGEK_RBRACKET;
    case SDL_SCANCODE_APOSTROPHE: return HGEK_APOSTROPHE;
    default: return 0;
  }
}

namespace {

int CharFromCodePoint(unsigned long cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  // Code page 1251 holds these letters in one run in Unicode order, so an offset is enough: U+0430
  // is 0x20 past U+0410 and gives 0xE0. The letters Ё and ё lie outside the run and need their own
  // lines.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));  // А..я
  if (cp == 0x0401) return 0xA8;                                                   // Ё
  if (cp == 0x0451) return 0xB8;                                                   // ё
  if (cp == 0x2116) return 0xB9;                                                   // №
  return 0;
}

}  // namespace

std::vector<int> CharsFromUtf8(const char* text) {
  std::vector<int> out;
  if (!text) return out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned long cp;
    int extra;
    // The lead byte gives the sequence length and the top bits of the code point. For the bytes D0
    // 96, 0xD0 & 0x1F is 0x10; shifted by 6 and joined with 0x16 it makes 0x416, which becomes
    // 0xC6.
    if (*p < 0x80) {
      cp = *p, extra = 0;
    } else if ((*p & 0xE0) == 0xC0) {
      cp = *p & 0x1F, extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      cp = *p & 0x0F, extra = 2;
    } else if ((*p & 0xF8) == 0xF0) {
      cp = *p & 0x07, extra = 3;
    } else {
      ++p;  // a stray continuation byte
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      // The terminating zero fails this test too, so a sequence cut off by the end of the text
      // does not read past it.
      if ((*p & 0xC0) != 0x80) {
        ok = false;  // cut short: the byte here starts the next character
        break;
      }
      cp = (cp << 6) | (*p & 0x3F);
      ++p;
    }
    if (!ok) continue;
    int c = CharFromCodePoint(cp);
    if (c) out.push_back(c);
  }
  return out;
}

// Both characters of a key give the same code, and the caller is not told whether Shift is needed:
// '-' and '_' both give HGEK_MINUS. Shifted digits such as '!' are not covered and give 0.
int VirtualKeyForChar(char c) {
  if (c >= 'a' && c <= 'z') return HGEK_A + (c - 'a');
  if (c >= 'A' && c <= 'Z') return HGEK_A + (c - 'A');
  if (c >= '0' && c <= '9') return HGEK_0 + (c - '0');
  switch (c) {
    case ' ': return HGEK_SPACE;
    case '-': case '_': return HGEK_MINUS;
    case '=': case '+': return HGEK_EQUALS;
    case ',': case '<': return HGEK_COMMA;
    case '.': case '>': return HGEK_PERIOD;
    case '/': case '?': return HGEK_SLASH;
    case ';': case ':': return HGEK_SEMICOLON;
    case '\'': case '"': return HGEK_APOSTROPHE;
    case '[': case '{': return HGEK_LBRACKET;
    case ']': case '}': return HGEK_RBRACKET;
    case '\\': case '|': return HGEK_BACKSLASH;
    case '`': case '~': return HGEK_GRAVE;
    default: return 0;
  }
}
