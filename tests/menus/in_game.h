// Helpers for menu tests that run the real game in-process on the headless
// back end: sounds told apart by their length, the settings file read back
// as a map, and the live buttons as the player sees them.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>

#include "app/game_main.h"
#include "engine/headless/headless.h"
#include "frame/gui_manager.h"
#include "frame/sound_manager.h"

namespace menus_test {

// Runs the game in-process in the folder `dir` on the headless back end.
inline void RunInGame(const std::string& dir, const headless::Config& config) {
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  headless::Install(config);
  GameMain();
  headless::Uninstall();
  std::filesystem::current_path(old);
}

// A silent PCM WAV of `seconds` (8 kHz, 8-bit mono): its length names it.
inline std::string SilentWav(double seconds) {
  const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate);
  std::string w;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    w += static_cast<char>(v & 0xFF);
    w += static_cast<char>(v >> 8);
  };
  w += "RIFF";
  u32(36 + samples);
  w += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate);  // bytes per second
  u16(1);     // block align
  u16(8);     // bits
  w += "data";
  u32(samples);
  w.append(samples, static_cast<char>(0x80));
  return w;
}

// The effect sounds playing now, by length in sample frames.
inline std::vector<int> PlayingLengths() {
  std::vector<int> lengths;
  if (pSounds)
    pSounds->ForEach([&](cSoundStream& s) {
      if (s.pStream) lengths.push_back(s.pStream->getLength());
    });
  return lengths;
}

// Stops every effect sound, so the next ones can be counted from nothing.
inline void StopSounds() {
  if (pSounds)
    pSounds->Walk([](cSoundStream&) { return false; }, [](cSoundStream& s) { s.ReleaseSound(); });
}

// "section/key" (lower case) -> value, as the file holds them.
inline std::map<std::string, std::string> ReadIni(const std::string& path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  std::string line, section;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = lower(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq != std::string::npos) keys[section + "/" + lower(line.substr(0, eq))] = line.substr(eq + 1);
  }
  return keys;
}

// What changed from `before` to `after`: the new values ("<gone>" when removed).
inline std::map<std::string, std::string> IniChanges(const std::map<std::string, std::string>& before,
                                                     const std::map<std::string, std::string>& after) {
  std::map<std::string, std::string> changes;
  for (const auto& kv : after) {
    auto it = before.find(kv.first);
    if (it == before.end() || it->second != kv.second) changes[kv.first] = kv.second;
  }
  for (const auto& kv : before)
    if (!after.count(kv.first)) changes[kv.first] = "<gone>";
  return changes;
}

inline std::vector<int> LiveButtons() {
  std::vector<int> ids;
  if (pButtons)
    pButtons->ForEach([&](cGuiButton& b) {
      if (!b.bDead) ids.push_back(b.nId);
    });
  return ids;
}

inline cGuiButton* LiveButton(int id) {
  cGuiButton* found = nullptr;
  if (pButtons)
    pButtons->ForEach([&](cGuiButton& b) {
      if (!found && !b.bDead && b.nId == id) found = &b;
    });
  return found;
}

// Where a player clicks a button: a caption hangs from its anchor, a picture
// is centred on it.
inline bool ButtonCentre(int id, float* x, float* y) {
  cGuiButton* b = LiveButton(id);
  if (!b) return false;
  *x = static_cast<float>(b->nX);
  *y = static_cast<float>(b->nY) + (b->szText ? b->nHeight / 2.0f : 0.0f);
  return true;
}

inline std::string Join(const std::vector<int>& ids) {
  std::ostringstream s;
  for (size_t i = 0; i < ids.size(); ++i) s << (i ? "," : "") << ids[i];
  return s.str();
}

}  // namespace menus_test
