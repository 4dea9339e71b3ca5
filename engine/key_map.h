// Translations from SDL's keyboard and text events into the engine's key
// codes (Windows virtual-key numbers) and 8-bit characters (code page 1251,
// the game's text encoding).
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <string>
#include <vector>

// The HGEK_* code of a key, or 0 for keys the engine has no code for. Letters
// and digits follow the keyboard layout (the key's symbol), everything else
// its position.
int VirtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode symbol);
// The 8-bit characters of UTF-8 text: ASCII, and Cyrillic letters and the
// number sign as code page 1251 has them; anything else is dropped, as is
// malformed UTF-8.
std::vector<int> CharsFromUtf8(const char* text);
// The key that types an ASCII character (letters, digits, space, punctuation
// of a US keyboard), or 0.
int VirtualKeyForChar(char c);
