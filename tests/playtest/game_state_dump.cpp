/*
 * Turns the game's globals into dump text and into win or loss events. SeenButtons walks the
 * button pool once for the dump's list, the lose test and the aiming of clicks, so all three agree
 * on which buttons count. LevelWatch compares each frame with the one before it, so frames must
 * reach it in rising order. GameStateDump puts the watch's result beside values read at the moment
 * of the call, so it has to run while the game's objects still exist.
 */
#include "tests/playtest/game_state_dump.h"

#include <cstdio>
#include <cstring>

#include "engine/animation.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "menus/splash.h"
#include "world/bonus.h"
#include "world/col_lin.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/fish.h"
#include "world/flag.h"
#include "world/help.h"
#include "world/obj_manager.h"
#include "world/pearl_shell.h"
#include "world/statics.h"

namespace {

std::string Join(const std::vector<int>& values) {
  std::string out;
  for (int v : values) {
    if (!out.empty()) out += ',';
    out += std::to_string(v);
  }
  return out;
}

// Floats of the dump: three decimals.
std::string Num(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  return buf;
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

std::string LiveButtons() {
  std::vector<int> ids;
  for (const SeenButton& b : SeenButtons()) ids.push_back(b.id);
  return Join(ids);
}

template <class T>
int Live(cPool<T>* pool) {
  // A pool that does not exist counts as 0, so the dump also works outside a level.
  return pool ? pool->Active() : 0;
}

std::string Pools() {
  return "walls:" + std::to_string(Live(pWalls)) + ",plants:" + std::to_string(Live(pFloras)) +
         ",lines:" + std::to_string(Live(pColLins)) + ",emitters:" + std::to_string(Live(pEmitters)) +
         ",fishes:" + std::to_string(Live(pFishes)) + ",shells:" + std::to_string(Live(pZhems)) +
         ",bonuses:" + std::to_string(Live(pBonuses));
}

// The flag stands still on the first frame of its turn until the quota is
// met, then turns (the turn playing, or stopped past its first frame), then waves.
const char* FlagState() {
  const hgeAnimation* current = exitFlag.pCurrent;
  if (!current) return "none";
  // The wave is tested before the frame number, so a waving flag that is on its first frame is not
  // taken for a waiting one.
  if (current == exitFlag.pWave) return "waving";
  if (current->GetFrame() == 0 && !current->IsPlaying()) return "waiting";
  return "turning";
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

LevelWatch::Event LevelWatch::Observe(int frame) {
  // This lets the run's end offer its last frame again without counting a win twice. Before any
  // frame, number -1 is turned away too, since last_frame_ starts at -1.
  if (frame <= last_frame_) return kNothing;
  last_frame_ = frame;
  // The count of starts is compared, not nLevel, so a restart of the same level is noticed as
  // well. The result is cleared before the tests below, so an end seen in this same frame still
  // stands.
  if (nLevelStarts != starts_seen_) {
    starts_seen_ = nLevelStarts;
    start_frames_.push_back(frame);
    result_ = kNothing;
  }
  Event event = kNothing;
  const bool stats = bStatActive, lose = LoseCaptionShown(SeenButtons());
  // Only the change from false to true counts, as the statistics stay open for many frames: false,
  // true, true, false, true gives two wins.
  if (stats && !stats_before_) {
    event = kWon;
    won_.push_back(nLevel);
  }
  // Should both ends turn up in one frame, the loss is what gets returned, though the win is
  // already in won_.
  if (lose && !lose_before_) event = kLost;
  stats_before_ = stats;
  lose_before_ = lose;
  // The returned event belongs to this frame alone, while result_ keeps it until the next level
  // start.
  if (event != kNothing) result_ = event;
  return event;
}

const char* LevelWatch::Result() const {
  switch (result_) {
    case kWon: return "won";
    case kLost: return "lost";
    case kNothing: break;
  }
  return "none";
}

std::string LevelWatch::LevelsWon() const { return Join(won_); }

std::string GameStateDump(const LevelWatch& watch) {
  std::string out;
  // Values go in as they are, so none may hold a line break; the texts have already been through
  // OneLine.
  auto line = [&](const char* key, const std::string& value) { out += std::string(key) + "=" + value + "\n"; };
  line("nScreen", std::to_string(nScreen));
  line("nLevel", std::to_string(nLevel));
  line("bPause", bPause ? "1" : "0");
  line("bHelpOpen", bHelpOpen ? "1" : "0");
  line("buttons", LiveButtons());
  line("texts", LiveTexts());
  line("nPerlCount", std::to_string(nPerlCount));
  line("nNadoSobrat", std::to_string(nNadoSobrat));
  line("nScore", std::to_string(nScore));
  line("fLife", Num(fLife));
  line("fVozduh", Num(fVozduh));
  line("man", Num(vManPos.x) + "," + Num(vManPos.y));
  line("result", watch.Result());
  line("levels_won", watch.LevelsWon());
  line("pools", Pools());
  line("flag", Num(exitFlag.vPos.x) + "," + Num(exitFlag.vPos.y) + "," + FlagState());
  return out;
}

std::vector<SeenButton> SeenButtons() {
  std::vector<SeenButton> seen;
  if (!pButtons) return seen;
  pButtons->ForEach([&](cGuiButton& b) {
    if (b.bDead) return;
    // A caption hangs from its anchor (its top edge); a picture is centred on it.
    const float y = static_cast<float>(b.nY) + (b.szText ? b.nHeight / 2.0f : 0.0f);
    // With nY 100 and nHeight 20, a caption is aimed at y 110 and a picture at y 100.
    seen.push_back({b.nId, static_cast<float>(b.nX), y, b.szText ? b.szText : ""});
  });
  return seen;
}

bool LoseCaptionShown(const std::vector<SeenButton>& seen) {
  for (const SeenButton& b : seen)
    if (b.id == BTN_CAPTION && b.caption == "You lose!") return true;
  return false;
}

// SeenButtons lists the newest first, so the first match is the newest. Either pointer may be
// null, and both targets keep their values when nothing matches.
bool FindLiveButtonCentre(int id, float* x, float* y) {
  for (const SeenButton& b : SeenButtons()) {
    if (b.id != id) continue;
    if (x) *x = b.x;
    if (y) *y = b.y;
    return true;
  }
  return false;
}

void StartLevel(int level) {
  // As if the intro pictures had run out.
  delete pSplash;
  // The pointer is cleared so that no later test of pSplash finds the freed object.
  pSplash = nullptr;
  // Level 14 is the last of chapter 1 and 15 the first of chapter 2. The chapter must be set
  // before its pearls are looked up and the level is started.
  nChapter = level <= 14 ? 1 : 2;
  nChapterPerls = cGuiManager::ChapterPerls(nChapter);
  cMenu::StartLevel(level);
}
