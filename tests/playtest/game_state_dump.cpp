#include "tests/playtest/game_state_dump.h"

#include <string>

#include "frame/gui_manager.h"
#include "frame/level.h"
#include "world/help.h"
#include "world/obj_manager.h"

namespace {

// The live (unmarked) buttons' ids, newest first: "37,25,24".
std::string LiveButtons() {
  std::string ids;
  if (!pButtons) return ids;
  pButtons->ForEach([&](cGuiButton& b) {
    if (b.bDead) return;
    if (!ids.empty()) ids += ',';
    ids += std::to_string(b.nId);
  });
  return ids;
}

// The live floating texts, newest first, as TYPE:TEXT joined by '|', with a
// line break written "\n": "2:Chapter of the Fire spirit\nLevel 1".
std::string LiveTexts() {
  std::string texts;
  if (!pTexts) return texts;
  pTexts->ForEach([&](cGuiText& t) {
    if (t.bDead) return;
    if (!texts.empty()) texts += '|';
    texts += std::to_string(t.nType) + ':' + OneLine(t.szText);
  });
  return texts;
}

}  // namespace

std::string OneLine(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

void WriteGameStateDump(std::FILE* out) {
  std::fprintf(out, "nScreen=%d\n", nScreen);
  std::fprintf(out, "nLevel=%d\n", nLevel);
  std::fprintf(out, "bPause=%d\n", bPause ? 1 : 0);
  std::fprintf(out, "bHelpOpen=%d\n", bHelpOpen ? 1 : 0);
  std::fprintf(out, "buttons=%s\n", LiveButtons().c_str());
  std::fprintf(out, "texts=%s\n", LiveTexts().c_str());
}

bool FindLiveButtonCentre(int id, float* x, float* y) {
  if (!pButtons) return false;
  cGuiButton* live = nullptr;
  pButtons->ForEach([&](cGuiButton& b) {
    if (!live && !b.bDead && b.nId == id) live = &b;
  });
  if (!live) return false;
  // A caption hangs from its anchor (its top edge); a picture is centred on it.
  if (x) *x = static_cast<float>(live->nX);
  if (y) *y = static_cast<float>(live->nY) + (live->szText ? live->nHeight / 2.0f : 0.0f);
  return true;
}
