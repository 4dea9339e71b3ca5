// SDL keys and text into the engine's key codes and 8-bit characters.
#include <gtest/gtest.h>

#include "engine/hge.h"
#include "engine/key_map.h"

namespace {

TEST(KeyMapTest, KeysBecomeVirtualKeyCodes) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode symbol;
    int key;
  } cases[] = {
      {SDL_SCANCODE_A, SDLK_a, HGEK_A},
      {SDL_SCANCODE_Q, SDLK_a, HGEK_A},  // a French layout: the letter printed on the key wins
      {SDL_SCANCODE_Z, SDLK_z, HGEK_Z},
      {SDL_SCANCODE_A, 0x0444, HGEK_A},  // a Cyrillic layout: the key's place
      {SDL_SCANCODE_0, SDLK_0, HGEK_0},
      {SDL_SCANCODE_1, SDLK_AMPERSAND, HGEK_1},
      {SDL_SCANCODE_9, SDLK_9, HGEK_9},
      {SDL_SCANCODE_KP_1, SDLK_KP_1, HGEK_NUMPAD1},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, HGEK_NUMPAD0},
      {SDL_SCANCODE_F1, SDLK_F1, HGEK_F1},
      {SDL_SCANCODE_F12, SDLK_F12, HGEK_F12},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, HGEK_ESCAPE},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, HGEK_ENTER},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, HGEK_ENTER},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, HGEK_BACKSPACE},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, HGEK_DELETE},
      {SDL_SCANCODE_TAB, SDLK_TAB, HGEK_TAB},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, HGEK_SPACE},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, HGEK_LEFT},
      {SDL_SCANCODE_UP, SDLK_UP, HGEK_UP},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, HGEK_RIGHT},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, HGEK_DOWN},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, HGEK_SHIFT},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, HGEK_SHIFT},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, HGEK_CTRL},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, HGEK_CTRL},
      {SDL_SCANCODE_LALT, SDLK_LALT, HGEK_ALT},
      {SDL_SCANCODE_RALT, SDLK_RALT, HGEK_ALT},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, HGEK_MINUS},
      {SDL_SCANCODE_MUTE, SDLK_MUTE, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.scancode, c.symbol), c.key) << c.scancode;
}

TEST(KeyMapTest, TextBecomesCodePage1251Characters) {
  struct Case {
    const char* utf8;
    std::vector<int> chars;
  } cases[] = {
      {"Ab 1!", {'A', 'b', ' ', '1', '!'}},
      {"\xD0\x90\xD1\x8F", {0xC0, 0xFF}},   // А я
      {"\xD0\x81\xD1\x91", {0xA8, 0xB8}},   // Ё ё
      {"\xE2\x84\x96", {0xB9}},             // №
      {"\xF0\x9F\x90\x9F" "x", {'x'}},      // a fish emoji has no 8-bit form
      {"\xC3\xA9", {}},                     // é is not in the game's fonts
      {"a\x80" "b", {'a', 'b'}},            // stray continuation byte
      {"\xD0" "z", {'z'}},                  // cut-short sequence
      {"\t\n", {}},                         // control characters are not typed text
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CharsFromUtf8(c.utf8), c.chars) << c.utf8;
  EXPECT_TRUE(CharsFromUtf8(nullptr).empty());
}

TEST(KeyMapTest, CharactersHaveTheirKeys) {
  struct Case {
    char c;
    int key;
  } cases[] = {{'a', HGEK_A}, {'Z', HGEK_Z}, {'0', HGEK_0}, {' ', HGEK_SPACE}, {'-', HGEK_MINUS},
               {'.', HGEK_PERIOD}, {'\t', 0}, {'\x7f', 0}};
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyForChar(c.c), c.key) << c.c;
}

}  // namespace
