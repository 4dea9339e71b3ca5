// The menu flow, played in-process on the headless back end with the staged
// game: for each row a screen is built (with its settings), the mouse moves
// onto one button and clicks it, and then the screen, the live buttons, the
// sounds that played and the changes to the settings file are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/edit_box.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "menus/splash.h"
#include "tests/menus/in_game.h"
#include "tests/scenarios/playtest_run.h"
#include "world/diver.h"
#include "world/obj_manager.h"

using namespace menus_test;

namespace {

using Ini = std::map<std::string, std::string>;

// The sounds a click can make, each a WAV of its own length.
struct Sound {
  const char* name;
  const char* file;
  // The lengths have to differ, because a playing sound is recognised by its length alone. They
  // also have to outlast a row: four frames of 0.05 s make 0.2 s, so a sound started by a click is
  // still playing when the row is looked at.
  double seconds;
};
const Sound kSounds[] = {
    {"hover", "Sounds/2.wav", 20.0},
    {"click", "Sounds/3.wav", 21.0},
    {"idols", "Sounds/Idols.ogg", 22.0},
    {"statistics", "Sounds/Statistics.ogg", 23.0},
    {"level", "Sounds/LevelIntro.ogg", 24.0},
};

// Rows call this from their setup, before the settings file is read for comparison, so these
// values do not count among a row's writes.
void Set(const char* section, const char* key, int value) { hge->Ini_SetInt(section, key, value); }

void InLevel(int level) { Global::InitLevel(level); }

// LevelMenu takes no argument: the chapter reaches it through nChapter, which therefore has to be
// set first.
void LevelScreen(int chapter) {
  nChapter = chapter;
  cMenu::LevelMenu();
}

// One click and what must hold after it. The rows share one game and one settings file, so a row
// inherits the active player, the LostLevel values and, without a setup, the very screen that the
// row before it left.
struct Row {
  const char* what;
  // Null means that the click falls on the screen left by the previous row, so such a row cannot
  // be moved or run by itself.
  std::function<void()> setup;  // builds the screen the click happens on
  int button;
  int screen;                   // nScreen afterwards
  // The order counts too, since the two lists are compared as joined text.
  std::vector<int> live;        // live buttons afterwards, newest first
  std::vector<std::string> sounds;  // sorted
  // Keys are written "section/key" in lower case, as in "init/activplayer". An empty map demands
  // that the click leaves the settings file as it was.
  Ini writes;                   // the settings file's changes
  // Null when there is nothing more to check. It runs while the game is still up, so it may read
  // the game's globals and pools.
  std::function<std::string()> also;  // further checks: "" when all hold
};

// Moving onto the button gives "hover" and pressing it "click", so a working button yields both.
// In these lists the names must stay in alphabetical order, because the sounds seen are sorted
// before the comparison.
const std::vector<std::string> kClickSounds = {"click", "hover"};
const std::vector<std::string> kChapterSounds = {"click", "hover", "idols"};
const std::vector<std::string> kLevelSounds = {"click", "hover", "level"};
const std::vector<int> kMain = {6, 5, 4, 3, 2, 1};
const std::vector<int> kChapters = {34, 33, 31};
const std::vector<int> kPause = {23, 22, 25, 24, 21};
// Id 21 stands three times because the labels of this screen share it.
const std::vector<int> kOptions = {27, 21, 21, 21, 15};

// A chapter has 14 shells, and the shell of level n is button 99 + n. For firstLevel 1 the ids
// after 30 and 31 run from 113 down to 100, for firstLevel 15 from 127 down to 114.
std::vector<int> LevelScreenButtons(int firstLevel) {
  std::vector<int> ids = {30, 31};
  for (int n = firstLevel + 13; n >= firstLevel; --n) ids.push_back(99 + n);
  return ids;
}

// Success is the empty string, so several checks can be joined with + and the result is empty just
// when all of them hold.
std::string Expect(bool ok, const std::string& what) { return ok ? "" : what; }

// The -1 keeps a missing emitter pool apart from a pool with nothing active, which some rows
// expect as 0.
int Emitters() { return pEmitters ? pEmitters->Active() : -1; }

int ButtonX(int id) {
  cGuiButton* b = LiveButton(id);
  return b ? b->nX : -1;
}

// A button that is not live and one without text both give "", so a check against a caption fails
// for either instead of reading a null pointer.
std::string Caption(int id) {
  cGuiButton* b = LiveButton(id);
  return b && b->szText ? b->szText : "";
}

// The order is part of the test. "Choosing slot 3" makes player 3 the active one, which is why the
// later rows set LostLevel under Player3, and "The current shell" relies on the LostLevel 1 set
// for "A locked shell" two rows earlier.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"Play with level 1 open", [] { Set("Player1", "LostLevel", 1); cMenu::MainMenu(); }, 1,
       SCREEN_CHAPTERS, kChapters, kChapterSounds, {},
       [] { return Expect(nChapter == 1, "nChapter " + std::to_string(nChapter)); }},
      {"Play with every level won", [] { Set("Player1", "LostLevel", 29); cMenu::MainMenu(); }, 1,
       SCREEN_CHAPTERS, kChapters, kChapterSounds, {},
       [] { return Expect(nChapter == 3, "nChapter " + std::to_string(nChapter)); }},
      {"Trophies with no chapter won", [] { Set("Player1", "LostLevel", 1); cMenu::MainMenu(); }, 2,
       SCREEN_TROPHIES, {31}, kClickSounds, {}, nullptr},
      {"Trophies with chapter 1 won", [] { Set("Player1", "LostLevel", 20); cMenu::MainMenu(); }, 2,
       SCREEN_TROPHIES, {33, 31}, kClickSounds, {},
       [] { return Expect(ButtonX(33) == 700, "fire statue not at x 700"); }},
      {"Trophies with both chapters won", [] { Set("Player1", "LostLevel", 29); cMenu::MainMenu(); },
       2, SCREEN_TROPHIES, {34, 33, 31}, kClickSounds, {},
       [] { return Expect(ButtonX(33) == 750, "fire statue not at x 750"); }},
      {"Options from the main menu", [] { cMenu::MainMenu(); }, 3, SCREEN_SUBMENU, kOptions,
       kClickSounds, {},
       [] {
         return Expect(pSliders->Active() == 2 && pCheckBoxes->Active() == 1,
                       "not two sliders and one check box");
       }},
      {"Accept in the menus", [] { cMenu::OptionsMenu(false); }, 27, SCREEN_MAIN, kMain, kClickSounds,
       {}, [] { return Expect(Emitters() == 1, "not one bubble curtain on a main menu again"); }},
      {"The options heading neither sounds nor acts", [] { cMenu::OptionsMenu(false); }, 15,
       SCREEN_SUBMENU, kOptions, {}, {}, nullptr},
      {"A label neither sounds nor acts", [] { cMenu::OptionsMenu(false); }, 21, SCREEN_SUBMENU,
       kOptions, {}, {}, nullptr},
      {"About", [] { cMenu::MainMenu(); }, 4, SCREEN_ABOUT, {16}, kClickSounds, {},
       [] { return Expect(cGuiManager::TextExists(TXT_STATIC), "no credit captions"); }},
      {"Back from the credits", [] { cMenu::AboutMenu(); }, 16, SCREEN_MAIN, kMain, kClickSounds, {},
       nullptr},
      {"Change player", [] { cMenu::MainMenu(); }, 6, SCREEN_SUBMENU, {16, 17, 15, 14, 13, 12, 11, 10},
       kClickSounds, {}, nullptr},
      {"Choosing slot 3", [] { cMenu::PlayerMenu(); }, 12, SCREEN_MAIN, kMain, kClickSounds,
       {{"init/activplayer", "3"}},
       [] { return Expect(nActivePlayer == 3, "nActivePlayer " + std::to_string(nActivePlayer)); }},
      {"Back from the players", [] { cMenu::PlayerMenu(); }, 16, SCREEN_MAIN, kMain, kClickSounds, {},
       nullptr},
      {"Create new player", [] { cMenu::PlayerMenu(); }, 17, SCREEN_SUBMENU, {20, 18, 14, 13, 12, 11, 10},
       kClickSounds, {}, [] { return Expect(bNameEntry, "no name entry"); }},
      {"Select slot only sounds", nullptr, 18, SCREEN_SUBMENU, {20, 18, 14, 13, 12, 11, 10},
       kClickSounds, {}, nullptr},
      {"Slot 2 during the name entry", nullptr, 11, SCREEN_SUBMENU, {20, 19}, kClickSounds, {},
       [] {
         // pEditBox is tested first so that GetText is not called on a null box. The slot buttons
         // start at id 10 for slot 1, so button 11 means slot 2.
         return Expect(pEditBox && nNewPlayerSlot == 2 && std::string(pEditBox->GetText()) == "Player2",
                       "no name box for slot 2 with its name");
       }},
      {"Enter your name only sounds", nullptr, 19, SCREEN_SUBMENU, {20, 19}, kClickSounds, {}, nullptr},
      {"Cancel the name entry", nullptr, 20, SCREEN_MAIN, kMain, kClickSounds, {},
       [] { return Expect(!pEditBox && !bNameEntry, "the name entry goes on"); }},
      {"Fire door", [] { Set("Player3", "LostLevel", 1); cMenu::ChapterMenu(); }, 33, SCREEN_LEVELS,
       LevelScreenButtons(1), kClickSounds, {},
       [] { return Expect(nChapter == 1, "nChapter " + std::to_string(nChapter)); }},
      {"Closed earth door", [] { Set("Player3", "LostLevel", 14); cMenu::ChapterMenu(); }, 34,
       SCREEN_CHAPTERS, kChapters, kClickSounds, {}, nullptr},
      {"Open earth door", [] { Set("Player3", "LostLevel", 15); cMenu::ChapterMenu(); }, 34,
       SCREEN_LEVELS, LevelScreenButtons(15), kClickSounds, {},
       [] { return Expect(nChapter == 2, "nChapter " + std::to_string(nChapter)); }},
      {"Menu from the chapters", [] { cMenu::ChapterMenu(); }, 31, SCREEN_MAIN, kMain, kClickSounds,
       {}, nullptr},
      {"A locked shell", [] { Set("Player3", "LostLevel", 1); LevelScreen(1); }, 101, SCREEN_LEVELS,
       LevelScreenButtons(1), kClickSounds, {}, nullptr},
      {"Chapters from the levels", [] { LevelScreen(1); }, 30, SCREEN_CHAPTERS, kChapters,
       kChapterSounds, {}, nullptr},
      {"The current shell", [] { LevelScreen(1); }, 100, SCREEN_GAME, {37}, kLevelSounds, {},
       [] { return Expect(nLevel == 1 && !bPause, "not playing level 1"); }},
      {"A won shell", [] { Set("Player3", "LostLevel", 5); LevelScreen(1); }, 102, SCREEN_GAME, {37},
       kLevelSounds, {}, [] { return Expect(nLevel == 3, "nLevel " + std::to_string(nLevel)); }},
      {"The in-level menu button", [] { InLevel(3); }, 37, SCREEN_GAME, kPause, kClickSounds, {},
       [] {
         return Expect(bPause && !bMouseReleased &&
                           Caption(23) == "Exit to menu",
                       "not paused with \"Exit to menu\"");
       }},
      {"Continue", nullptr, 24, SCREEN_GAME, {37}, kClickSounds, {},
       [] { return Expect(!bPause, "not resumed"); }},
      {"Options from the pause menu", [] { InLevel(3); bPause = true; cMenu::PauseMenu(); }, 22,
       SCREEN_PANEL, kOptions, kClickSounds, {}, [] { return Expect(bPause, "the level runs on"); }},
      {"Accept in a level", nullptr, 27, SCREEN_GAME, kPause, kClickSounds, {},
       [] { return Expect(bPause && nLevel == 3, "not the paused level 3"); }},
      {"Restart", nullptr, 25, SCREEN_GAME, {37}, kLevelSounds, {},
       [] { return Expect(!bPause && nLevel == 3, "not level 3 afresh"); }},
      {"Exit to menu", [] { InLevel(3); bPause = true; cMenu::PauseMenu(); }, 23, SCREEN_MAIN, kMain,
       kClickSounds, {},
       [] {
         // Both checks run and their messages are joined, so one failure does not hide the other.
         return Expect(nLevel == 0 && !bPause, "still in the level") +
                Expect(Emitters() == 0, "a bubble curtain after Exit to menu");
       }},
      {"Next after level 7", [] { InLevel(7); cMenu::ShowStatistics(STAT_GOLDFISH); }, 32, SCREEN_GAME,
       {37}, kLevelSounds, {}, [] { return Expect(nLevel == 8, "nLevel " + std::to_string(nLevel)); }},
      {"Next after level 14", [] { InLevel(14); cMenu::ShowStatistics(STAT_PUZZLE); }, 32,
       SCREEN_CHAPTERS, kChapters, kChapterSounds, {},
       [] { return Expect(nLevel == 0, "nLevel " + std::to_string(nLevel)); }},
      {"Menu from the statistics", [] { InLevel(5); cMenu::ShowStatistics(STAT_GOLDFISH); }, 31,
       SCREEN_MAIN, kMain, kClickSounds, {},
       [] {
         return Expect(nLevel == 0, "still in the level") +
                Expect(Emitters() == 1, "not one bubble curtain after the menu button");
       }},
  };
  return rows;
}

// What the frames recorded for one row. The comparisons wait until the run is over, because a
// gtest ASSERT inside the frame callback would leave just the callback and the game would play on.
struct Seen {
  bool clicked = false;  // the button was there to click
  // No screen is expected to be -1, so a row that was not looked at cannot pass by its defaults.
  int screen = -1;
  std::vector<int> live;
  std::vector<std::string> sounds;
  Ini writes;
  std::string also;
};

// Frames of one row: build, move onto the button, press, release, look.
enum { kBuild, kMove, kPress, kRelease, kLook, kRowFrames = kLook };

}  // namespace

// Row i takes four frames starting at frame 2 + 4 * i, and its result is read at the start of the
// frame after them, which is also the build frame of row i + 1. The callback runs before the
// game's own frame, so input given in one step shows its effect in the next.
TEST(MenuFlow, EachButtonLeadsToItsScreenWithItsSoundsAndSettings) {
  TempGame game;
  // No level opens with its tips: a click would turn a page instead.
  game.Write("Data/String/HelpLevel.str", "; no tips in this test\n");
  for (const Sound& s : kSounds) game.Write(s.file, SilentWav(s.seconds));

  const std::vector<Row>& rows = Rows();
  std::vector<Seen> seen(rows.size());
  std::map<int, std::string> soundByLength;
  Ini before;
  // Frames 0 and 1 are taken by removing the splash and by measuring the sounds.
  const int kFirstRow = 2;

  headless::Config config;
  config.delta = 0.05;
  // The last row is looked at in frame kFirstRow + rows * kRowFrames, one past its own four, so
  // some spare frames are needed; the callback stops the run there.
  config.frames = kFirstRow + static_cast<int>(rows.size()) * kRowFrames + 5;
  config.before_frame = [&](int frame) {
    if (frame == 0) {
      cSplash::Destroy();  // straight to the menus: the splash has tests of its own
      return;
    }
    if (frame == 1) {
      // The sounds are played one at a time, with the others stopped, so the length reported
      // belongs to the file just started.
      for (const Sound& s : kSounds) {
        StopSounds();
        cSoundManager::PlaySound(s.file);
        for (int length : PlayingLengths()) soundByLength[length] = s.name;
      }
      StopSounds();
      return;
    }
    const int step = (frame - kFirstRow) % kRowFrames;
    // Frame 6 gives step 0 and index 1: row 0 is looked at, then row 1 is built. Frame 9 is the
    // release of row 1.
    const size_t index = static_cast<size_t>((frame - kFirstRow) / kRowFrames);
    // The upper bound includes rows.size(), since the last row is looked at when there is no next
    // row to build.
    if (step == kBuild && index > 0 && index <= rows.size()) {
      // The previous row's click has played out: look at it.
      Seen& s = seen[index - 1];
      s.screen = nScreen;
      s.live = LiveButtons();
      for (int length : PlayingLengths())
        s.sounds.push_back(soundByLength.count(length) ? soundByLength[length] : "unknown");
      std::sort(s.sounds.begin(), s.sounds.end());
      // This has to come before the next setup, which may write settings of its own.
      s.writes = IniChanges(before, ReadIni("Ini"));
      if (rows[index - 1].also) s.also = rows[index - 1].also();
    }
    // After the last look index equals rows.size(), so the run must end before rows[index] is
    // read.
    if (index >= rows.size()) {
      headless::Stop();
      return;
    }
    const Row& row = rows[index];
    float x = 0, y = 0;
    switch (step) {
      case kBuild:
        headless::MouseMove(2, 2);  // over no button of any screen
        if (row.setup) row.setup();
        break;
      case kMove:
        // Building a screen may have started sounds, and those of the previous row still play;
        // both would be counted for this click.
        StopSounds();
        before = ReadIni("Ini");
        // If the button is missing the mouse stays in the corner, the press hits nothing, and the
        // row is reported through `clicked`.
        seen[index].clicked = ButtonCentre(row.button, &x, &y);
        if (seen[index].clicked) headless::MouseMove(x, y);
        break;
      case kPress:
        headless::KeyDown(HGEK_LBUTTON);
        break;
      case kRelease:
        // Away again, so the new screen's buttons are not hovered.
        headless::MouseMove(2, 2);
        headless::KeyUp(HGEK_LBUTTON);
        break;
    }
  };
  RunInGame(game.Dir(), config);

  ASSERT_EQ(headless::GetFacts().message_box, "") << "the game did not start";
  // A sound that did not play, or two of equal length, would leave the map smaller than the list.
  ASSERT_EQ(soundByLength.size(), std::size(kSounds)) << "the sounds cannot be told apart";
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const Seen& s = seen[i];
    SCOPED_TRACE(row.what);
    // A missing button ends the whole test here, as later rows may build on the screen this click
    // should have opened.
    ASSERT_TRUE(s.clicked) << "no live button " << row.button;
    EXPECT_EQ(s.screen, row.screen);
    EXPECT_EQ(Join(s.live), Join(row.live));
    EXPECT_EQ(s.sounds, row.sounds);
    EXPECT_EQ(s.writes, row.writes);
    EXPECT_EQ(s.also, "");
  }
}
