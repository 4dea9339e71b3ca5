// The screens around the levels, played as a person plays them: a look at
// each new screen before the click, one key at a time in the name box, the
// statistics read to the end. What it sees: the live buttons with their
// captions and pictures (a level shell's picture tells won, open or locked),
// the welcome line, the name box's text, the lose caption, the HUD.
#include "tests/playtest/autopilot_menus.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/headless/headless.h"
#include "frame/edit_box.h"
#include "frame/gui_manager.h"
#include "frame/global.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "menus/splash.h"
#include "tests/playtest/game_state_dump.h"
#include "world/diver.h"
#include "world/help.h"
#include "world/obj_manager.h"
#include "world/puzzle.h"

const char AutopilotMenus::kPlayerName[] = "Autopilot";

namespace {

constexpr int kLook = 50;              // frames to take in a new screen before clicking
constexpr int kReadStatistics = 250;   // frames: every line is up by then
constexpr int kKeyEvery = 4;           // frames between two keys typed
constexpr int kRetry = 300;            // frames after a click that changed nothing
constexpr int kLastLevel = 28;
constexpr int kTries = 5;              // losses of one level before it gives up the game

// ---- Input: one press at a time, let go the next frame -------------------

int releaseKey = 0;
int releaseAt = -1;

void Press(int key, int frame) {
  headless::KeyDown(key);
  releaseKey = key;
  releaseAt = frame + 1;
}

void Click(float x, float y, int frame) {
  headless::MouseMove(x, y);
  Press(HGEK_LBUTTON, frame);
}

// ---- What is on the screen -----------------------------------------------

const SeenButton* Find(const std::vector<SeenButton>& seen, int id) {
  for (const SeenButton& b : seen)
    if (b.id == id) return &b;
  return nullptr;
}

// The live buttons' ids, so a new screen can be told from the last one.
std::string Signature(const std::vector<SeenButton>& seen) {
  std::string s;
  for (const SeenButton& b : seen) s += std::to_string(b.id) + ",";
  return s;
}

// The picture of a level shell: five frames for the level to play now.
bool OpenShell(int id) {
  bool open = false;
  if (!pButtons) return false;
  pButtons->ForEach([&](cGuiButton& b) {
    if (!b.bDead && b.nId == id && b.pAnim && b.pAnim->GetFrames() == 5) open = true;
  });
  return open;
}

// ---- Memory ----------------------------------------------------------------

std::string screen;        // the signature of the screen in view
int screenSince = -1;      // the frame it came into view
int lastWon = 0;           // the last level won in this run, 0 before any
bool chapterDone[2] = {};  // a level screen showed no level to play
bool gameDone = false;
int losses = 0;            // of the level being played, in a row
bool fromMenus = false;    // it came through the main menu: the game is its to end
bool scriptFirst = false;  // an input script leads to the first level
int clickedAt = -1;        // the frame of the last click, so a screen gets one

// The level being played, for the journal.
int levelStarts = -1;
float levelTime = 0;
bool ended = false;

void Journal(const char* result) {
  const bool puzzle = nLevel == 14 || nLevel == 28;
  std::printf("autopilot: level=%d result=%s time=%.2f life=%.1f air=%.1f pearls=%d quota=%d score=%d turns=%d\n",
              nLevel, result, static_cast<double>(levelTime), static_cast<double>(puzzle ? 0 : fLife),
              static_cast<double>(fVozduh), nPerlCount, nNadoSobrat, nScore, puzzle ? nPuzzleTurns : 0);
  std::fflush(stdout);
}

void WatchLevel(const std::vector<SeenButton>& seen) {
  if (nLevelStarts != levelStarts) {
    levelStarts = nLevelStarts;
    levelTime = 0;
    ended = false;
  }
  if (nLevel <= 0 || ended) return;
  if (nScreen == SCREEN_GAME && !bPause && !bHelpOpen) levelTime += fDeltaTime;
  if (Find(seen, BTN_NEXT)) {
    ended = true;
    losses = 0;
    lastWon = nLevel;
    chapterDone[0] = chapterDone[1] = false;
    Journal("won");
  } else if (LoseCaptionShown(seen)) {
    ended = true;
    Journal("lost");
    if (++losses >= kTries && fromMenus) {
      gameDone = true;
      std::printf("autopilot: gave up on level %d after %d tries\n", nLevel, losses);
      std::fflush(stdout);
    }
  }
}

// ---- The screens -----------------------------------------------------------

// The profile slot for a new player: the first that holds no player yet
// (it shows its own default name), else the last.
int EmptySlot(const std::vector<SeenButton>& seen) {
  for (int slot = 1; slot <= 5; ++slot) {
    const SeenButton* b = Find(seen, BTN_PLAYER_SLOT + slot - 1);
    if (b && b->caption == "Player" + std::to_string(slot)) return slot;
  }
  return 5;
}

// The name box: the old text erased key by key, the name typed letter by
// letter, Enter.
int typedAt = -100;
void TypeName(int frame) {
  if (frame - typedAt < kKeyEvery) return;
  typedAt = frame;
  const std::string text = pEditBox->GetText(), name = AutopilotMenus::kPlayerName;
  if (text == name)
    Press(HGEK_ENTER, frame);
  else if (name.compare(0, text.size(), text) != 0)
    Press(HGEK_BACKSPACE, frame);
  else
    headless::Text(name.substr(text.size(), 1));
}

// The chapter of the level to play next, when the autopilot knows it.
int WantedChapter() {
  if (lastWon > 0) return lastWon < 14 ? 1 : 2;
  return chapterDone[0] ? 2 : 1;
}

bool ClickButton(const std::vector<SeenButton>& seen, int id, int frame) {
  const SeenButton* b = Find(seen, id);
  if (!b) return false;
  Click(b->x, b->y, frame);
  clickedAt = frame;
  return true;
}

// One click for the screen in view.
void Choose(const std::vector<SeenButton>& seen, int frame) {
  if (Find(seen, BTN_NEXT)) {
    ClickButton(seen, BTN_NEXT, frame);
  } else if (LoseCaptionShown(seen)) {
    ClickButton(seen, gameDone ? BTN_EXIT_TO_MENU : BTN_RESTART, frame);
  } else if (Find(seen, BTN_SELECT_SLOT)) {
    ClickButton(seen, BTN_PLAYER_SLOT + EmptySlot(seen) - 1, frame);
  } else if (Find(seen, BTN_CREATE_PLAYER)) {
    ClickButton(seen, BTN_CREATE_PLAYER, frame);
  } else if (Find(seen, BTN_PLAY)) {
    fromMenus = fromMenus || levelStarts == 0;
    if (gameDone) ClickButton(seen, BTN_QUIT, frame);
    else if (std::strcmp(szPlayerName, AutopilotMenus::kPlayerName) == 0) ClickButton(seen, BTN_PLAY, frame);
    else ClickButton(seen, BTN_CHANGE_PLAYER, frame);
  } else if (Find(seen, BTN_FIRE_IDOL) && Find(seen, BTN_MENU)) {
    if (gameDone || lastWon == kLastLevel || (chapterDone[0] && chapterDone[1])) {
      gameDone = true;
      ClickButton(seen, BTN_MENU, frame);
    } else {
      ClickButton(seen, WantedChapter() == 1 ? BTN_FIRE_IDOL : BTN_EARTH_IDOL, frame);
    }
  } else if (Find(seen, BTN_CHAPTERS)) {
    // The level screen: the shell of the level to play shows its pearl.
    int chapter = 0;
    for (const SeenButton& b : seen)
      if (b.id >= BTN_LEVEL_FIRST) {
        chapter = b.id - BTN_LEVEL_FIRST < 14 ? 1 : 2;
        if (OpenShell(b.id)) {
          ClickButton(seen, b.id, frame);
          return;
        }
      }
    if (chapter) chapterDone[chapter - 1] = true;
    ClickButton(seen, BTN_CHAPTERS, frame);
  }
}

}  // namespace

void AutopilotMenus::LeaveFirstScreensToScript() { scriptFirst = true; }

bool AutopilotMenus::Frame(int frame) {
  if (frame == releaseAt) headless::KeyUp(releaseKey);
  const std::vector<SeenButton> seen = SeenButtons();
  WatchLevel(seen);
  if (scriptFirst && nLevelStarts == 0) return false;
  if (pSplash) return true;  // the intro plays
  const bool stats = Find(seen, BTN_NEXT) != nullptr;
  if (!pEditBox && nLevel > 0 && !stats && !LoseCaptionShown(seen)) {
    screen.clear();
    return false;
  }
  const std::string now = Signature(seen) + (pEditBox ? "name box" : "");
  if (now != screen) {
    screen = now;
    screenSince = frame;
  }
  // A click that changed nothing (it missed, or the door is shut): look again.
  if (clickedAt >= screenSince && frame - clickedAt > kRetry) screenSince = frame;
  if (frame - screenSince < (stats ? kReadStatistics : kLook)) return true;
  if (pEditBox) TypeName(frame);
  else if (clickedAt < screenSince) Choose(seen, frame);
  return true;
}
