// The end-of-level statistics: the level's total, the record and the
// profile's progress saved at once, then the panel's lines revealed one by
// one with a puff each.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/font.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "menus/menu.h"
#include "menus/screen_kit.h"
#include "menus/settings.h"
#include "world/diver.h"
#include "world/obj_manager.h"
#include "world/puzzle.h"

namespace {

const DWORD kTitleColour = 0xC8E6E6E6;
const DWORD kLineColour = 0xC8FFFFFF;
const float kFirstLine = 0.1f;
const float kNextLine = 0.5f;

float fStatTimer;
int nStatMode;
int nStatStep;
float fStatTotal;
bool bNewRecord;

// "Caption\nnumber"; 128 bytes hold any caption here and any 32-bit number.
char szStatScore[128];
char szStatLife[128];
char szStatTotal[128];
char szStatPerls[128];
char szStatTurns[128];

void SetLine(char (&line)[128], const char* caption, int number) {
  std::snprintf(line, sizeof line, "%s\n%d", caption, number);
}

// One row of the reveal: what shows at a step of a mode.
struct Line {
  int mode;
  int step;
  const char* text;  // a title, or null for one of the number lines
  const char* numbers;
  int textY;
  int puffY;
  bool recordLine;
};

const Line kLines[] = {
    {STAT_PEARLS, 4, "Statistics", nullptr, 224, 224, false},
    {STAT_PEARLS, 3, nullptr, szStatScore, 275, 275, false},
    {STAT_PEARLS, 2, nullptr, szStatLife, 335, 395, false},
    {STAT_PEARLS, 1, nullptr, szStatTotal, 395, 465, true},
    {STAT_PEARLS, 0, nullptr, szStatPerls, 455, 505, false},
    {STAT_GOLDFISH, 4, "You Win!", nullptr, 224, 224, false},
    {STAT_GOLDFISH, 3, nullptr, szStatScore, 275, 275, false},
    {STAT_GOLDFISH, 2, nullptr, szStatLife, 335, 335, false},
    {STAT_GOLDFISH, 1, nullptr, szStatTotal, 455, 465, true},
    {STAT_GOLDFISH, 0, nullptr, szStatPerls, 515, 505, false},
    {STAT_PUZZLE, 1, "You Win!", nullptr, 224, 224, false},
    {STAT_PUZZLE, 0, nullptr, szStatTurns, 335, 335, true},
};

const Line* FindLine(int mode, int step) {
  for (const Line& line : kLines)
    if (line.mode == mode && line.step == step) return &line;
  return nullptr;
}

void FillLines(int mode) {
  if (mode == STAT_PUZZLE) {
    fStatTotal = static_cast<float>(nPuzzleTurns) * 1000.0f;
    SetLine(szStatTurns, "Turns score", static_cast<int>(fStatTotal));
    return;
  }
  // A diver who lost his last life in the frame he won must not score below
  // his score: the life counts from 0 to 100 only.
  const float life = std::clamp(fLife, 0.0f, 100.0f);
  const float lifeScore = static_cast<float>(nScore) * life / 100.0f;
  fStatTotal = static_cast<float>(nScore) + lifeScore;
  SetLine(szStatScore, "Score", nScore);
  SetLine(szStatLife, "Life score", static_cast<int>(lifeScore));
  SetLine(szStatTotal, "Total", static_cast<int>(fStatTotal));
  SetLine(szStatPerls, mode == STAT_GOLDFISH ? "Collected gold fishes" : "Collected pearls",
          nPerlCount);
}

// The record, the level's count and the progress go to the file before the
// first line shows, so nothing depends on the reveal being seen.
void SaveRecord() {
  bNewRecord = static_cast<float>(nBestScore) < fStatTotal;
  if (!bNewRecord) return;
  const std::string section = LevelSection(nLevel);
  hge->Ini_SetString(section.c_str(), "BestPlayer", szPlayerName);
  hge->Ini_SetInt(section.c_str(), "BestScore", static_cast<int>(fStatTotal));
}

void SavePerls() {
  hge->Ini_SetInt(PlayerSection(nActivePlayer).c_str(), PerlKey(nLevel).c_str(), nPerlCount);
}

void SaveProgress() {
  if (StoredLostLevel() < nLevel + 1)
    hge->Ini_SetInt(PlayerSection(nActivePlayer).c_str(), "LostLevel", nLevel + 1);
}

void ShowLine(const Line& line) {
  const bool title = line.text != nullptr;
  cGuiManager::AddText(TXT_STATIC, 410, static_cast<float>(line.textY), pFonts[title ? 0 : 1],
                       title ? line.text : line.numbers, title ? kTitleColour : kLineColour,
                       HGETEXT_CENTER, 1.0f);
  if (line.mode == STAT_PEARLS && title) cSoundManager::PlaySound("Sounds/Statistics.ogg");
  // The particle systems move with the scroll: take it off the screen point.
  SpawnPuff(410 - vScroll.x, static_cast<float>(line.puffY) - vScroll.y);
  if (line.recordLine && bNewRecord)
    cGuiManager::AddText(TXT_STATIC, 410, 535, pFonts[1], "New Record!", kLineColour,
                         HGETEXT_CENTER, 1.0f);
}

}  // namespace

void cMenu::ShowStatistics(int mode) {
  bPause = true;
  cGuiManager::Clear();
  nScreen = SCREEN_PANEL;
  fStatTimer = kFirstLine;
  bStatActive = true;
  nStatMode = mode;
  nStatStep = mode == STAT_PUZZLE ? 1 : 4;
  FillLines(mode);
  // The record, the count and the progress of one win reach the file together.
  hge->Ini_BeginBatch();
  SaveRecord();
  SavePerls();
  AddNextButton();
  AddMenuButton();
  SaveProgress();
  hge->Ini_EndBatch();
}

void cMenu::UpdateStatistics() {
  if (!bStatActive) return;
  fStatTimer -= fDeltaTime;
  if (fStatTimer >= 0) return;
  fStatTimer = kNextLine;
  // The puzzle's title step is followed at once by its score.
  do {
    const Line* line = FindLine(nStatMode, nStatStep);
    if (!line) return;
    ShowLine(*line);
    --nStatStep;
  } while (nStatMode == STAT_PUZZLE && nStatStep == 0);
}
