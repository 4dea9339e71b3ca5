// The menus played through the harness as a player would: the intro skipped,
// a new player named, the options changed and found again in the next run,
// Escape on each menu screen, and Quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/sound_manager.h"
#include "menus/menu.h"
#include "menus/splash.h"
#include "tests/menus/in_game.h"
#include "tests/scenarios/playtest_run.h"

using namespace menus_test;

namespace {

// At 0.01 s a frame: the engine's first second, then a skip on each picture.
const char kSkipIntro[] =
    "110 tap SPACE\n"
    "170 tap SPACE\n";
const int kMenuUp = 240;  // the main menu takes clicks from here

std::string Script(const std::string& rest) { return std::string(kSkipIntro) + rest; }

}  // namespace

TEST(MenuPlaytest, ANewPlayerIsNamedInSlot3AndStoredWhole) {
  TempGame game;
  game.Write("Ini", game.Read("Ini") + "\n[Player3]\nName=Old\nLostLevel=20\nPerlLev4=9\n");
  const std::string input = Script(
      "240 button 6\n"    // change player
      "270 button 17\n"   // create new player
      "300 button 12\n"   // slot 3
      "330 tap BACKSPACE\n331 tap BACKSPACE\n332 tap BACKSPACE\n"
      "340 text Nemox\n"
      "360 tap BACKSPACE\n"
      "370 tap ENTER\n");
  PlaytestRun run = RunPlaytest(game, {"--frames", "400", "--shot", "320:" + game.Path("box.png")}, input);
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["nScreen"], "0");
  EXPECT_EQ(run.dump["buttons"], "6,5,4,3,2,1");
  const auto ini = ReadIni(game.Path("Ini"));
  EXPECT_EQ(ini.at("init/activplayer"), "3");
  EXPECT_EQ(ini.at("player3/name"), "Nemo") << "the box opened with Old, erased, then typed";
  EXPECT_EQ(ini.at("player3/lostlevel"), "1");
  for (int n = 1; n <= 28; ++n) EXPECT_EQ(ini.at("player3/perllev" + std::to_string(n)), "0") << n;
}

TEST(MenuPlaytest, QuitReleasesInOrderAndEndsTheRun) {
  TempGame game;
  PlaytestRun run = RunPlaytest(game, {"--frames", "400"}, Script("240 button 5\n"));
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["ended"], "stopped");
  EXPECT_EQ(run.dump["frames"], "241") << "the Quit frame is the last";
  std::string missing;
  EXPECT_TRUE(ContainsInOrder(run.log,
                              {"cTokamak::ReInit()", "cSoundManager::ReInit()", "cTextureManager::ReInit()",
                               "cParticleManager::ReInit()", "Global::ReInit()"},
                              &missing))
      << missing << "\n" << Diagnose(run);
}

// First run: the player turns full screen on and the effects down to a
// quarter. Second run: the game starts that way and the options show it.
TEST(MenuPlaytest, OptionsChangedInOneRunAreThereInTheNext) {
  TempGame game;
  const std::string input = Script(
      "240 button 3\n"
      "400 click 490 478\n"  // the full-screen box, once its delay is over
      "420 move 400 346\n"
      "421 down LBUTTON\n"
      "425 move 380 346\n"
      "430 move 368 346\n"
      "435 up LBUTTON\n"
      "450 button 27\n");
  PlaytestRun first = RunPlaytest(game, {"--frames", "470", "--shot", "440:" + game.Path("options.png")}, input);
  ASSERT_EQ(first.status, 0) << Diagnose(first);
  auto ini = ReadIni(game.Path("Ini"));
  EXPECT_EQ(ini.at("init/fullscreen"), "1");
  EXPECT_EQ(ini.at("music/volumesound"), "25");
  EXPECT_EQ(ini.at("music/volumemusic"), "100");

  bool windowed = true, checked = false;
  int knob = -1, volume = -1;
  headless::Config config;
  config.frames = 10;
  config.before_frame = [&](int frame) {
    if (frame == 0) cSplash::Destroy();
    if (frame == 2) cMenu::OptionsMenu(false);
    if (frame == 4) {
      windowed = hge->System_GetState(HGE_WINDOWED);
      pCheckBoxes->ForEach([&](cGuiCheckBox& c) {
        if (!c.bDead) checked = c.bChecked;
      });
      pSliders->ForEach([&](cGuiSlider& s) {
        if (!s.bDead && s.nId == SLD_SOUND) knob = s.nKnob;
      });
      volume = nVolumeSound;
    }
  };
  RunInGame(game.Dir(), config);
  EXPECT_FALSE(windowed) << "the second run starts in full screen";
  EXPECT_TRUE(checked);
  EXPECT_EQ(knob, 32) << "25 % of 128 pixels";
  EXPECT_EQ(volume, 25);
}

struct EscapeRow {
  const char* what;
  std::function<void()> screen;
  int after;  // nScreen after Escape
};

TEST(MenuPlaytest, EscapeOnEachMenuScreen) {
  const EscapeRow rows[] = {
      {"main menu", [] { cMenu::MainMenu(); }, SCREEN_MAIN},
      {"chapter screen", [] { cMenu::ChapterMenu(); }, SCREEN_CHAPTERS},
      {"credits", [] { cMenu::AboutMenu(); }, SCREEN_ABOUT},
      {"options", [] { cMenu::OptionsMenu(false); }, SCREEN_MAIN},
      {"players", [] { cMenu::PlayerMenu(); }, SCREEN_MAIN},
      {"level screen", [] { nChapter = 1; cMenu::LevelMenu(); }, SCREEN_MAIN},
      {"trophies", [] { cMenu::TrophiesMenu(); }, SCREEN_MAIN},
  };
  const int n = static_cast<int>(std::size(rows));
  std::vector<int> seen(n, -1);
  TempGame game;
  headless::Config config;
  config.frames = 10 + 4 * n;
  config.before_frame = [&](int frame) {
    if (frame == 0) cSplash::Destroy();
    const int row = (frame - 4) / 4, step = (frame - 4) % 4;
    if (frame < 4 || row > n) return;
    if (step == 0 && row > 0) seen[row - 1] = nScreen;
    if (row == n) return;
    if (step == 0) rows[row].screen();
    if (step == 1) headless::KeyDown(HGEK_ESCAPE);
    if (step == 2) headless::KeyUp(HGEK_ESCAPE);
  };
  RunInGame(game.Dir(), config);
  for (int i = 0; i < n; ++i) EXPECT_EQ(seen[i], rows[i].after) << rows[i].what;
}

// The window closed while the intro plays: the sequence and its pictures go
// with the shut-down, before the engine does.
TEST(MenuPlaytest, ARunEndedDuringTheIntroFreesIt) {
  TempGame game;
  bool showing = false;
  headless::Config config;
  config.frames = 100;
  config.before_frame = [&](int frame) {
    if (frame == 50) {
      showing = pSplash && !pSplash->IsDone();
      headless::Quit();
    }
  };
  RunInGame(game.Dir(), config);
  ASSERT_TRUE(showing) << "the intro was over before the window closed";
  EXPECT_EQ(pSplash, nullptr);
}
