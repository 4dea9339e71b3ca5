// Settings names are built as strings: a hand-edited slot or level number of
// any size still names its own section.
#include "menus/settings.h"

#include "frame/global.h"
#include "frame/gui_manager.h"

std::string PlayerSection(int slot) { return "Player" + std::to_string(slot); }
std::string LevelSection(int level) { return "Level" + std::to_string(level); }
std::string PerlKey(int level) { return "PerlLev" + std::to_string(level); }

std::string StoredPlayerName(int slot) {
  const std::string section = PlayerSection(slot);
  const char* name = hge->Ini_GetString(section.c_str(), "Name", section.c_str());
  std::string kept = name ? name : "";
  if (kept.size() > static_cast<size_t>(kPlayerNameMax)) kept.resize(kPlayerNameMax);
  return kept;
}

int StoredLostLevel() {
  return hge->Ini_GetInt(PlayerSection(nActivePlayer).c_str(), "LostLevel", 1);
}

int StoredPerls(int level) {
  return hge->Ini_GetInt(PlayerSection(nActivePlayer).c_str(), PerlKey(level).c_str(), 0);
}
