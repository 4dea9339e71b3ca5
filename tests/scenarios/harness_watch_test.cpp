// The harness's own view of a run, played in-process on the staged game: the
// direct level start and how the level watch reads a level's end from the
// stand-in statistics and the lose panel.
//
// Once the world and the menus exist these join through `playtest` itself:
// a level won by the autopilot (`--until won`, result and levels_won), lost to
// air (`--until lost`), Restart and Next after each (result back to none),
// Exit to Menu after a loss (result stays), and `--level 1 --bench` on the
// crowded benchmark level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/headless/headless.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "menus/menu.h"
#include "menus/splash.h"
#include "tests/menus/in_game.h"
#include "tests/playtest/game_state_dump.h"
#include "tests/scenarios/playtest_run.h"
#include "world/obj_manager.h"

namespace {

// Runs the game in `game` for `frames` frames with `level` started in frame 0;
// `act` runs before each frame's frame function, `look` after each whole
// frame with what the watch saw in it.
void Play(const TempGame& game, int level, int frames, const std::function<void(int)>& act,
          const std::function<void(int, LevelWatch&, LevelWatch::Event)>& look) {
  LevelWatch watch;
  headless::Config config;
  config.frames = frames;
  config.start_frame = [level] { StartLevel(level); };
  config.before_frame = act;
  config.after_frame = [&](int frame) { look(frame, watch, watch.Observe(frame)); };
  menus_test::RunInGame(game.Dir(), config);
}

void AddLosePanel() {
  cGuiManager::AddButton(BTN_CAPTION, 415, 264, 0, 0, "You lose!", nullptr, pFonts[1], 1, 10, 0, 0);
  cGuiManager::AddButton(BTN_RESTART, 410, 326, 0, 0, "Restart", nullptr, pFonts[1], 1, 10, 0, 0);
  cGuiManager::AddButton(BTN_EXIT_TO_MENU, 410, 386, 0, 0, "Exit to Menu", nullptr, pFonts[1], 1, 10, 0, 0);
}

struct StartCase {
  int level, chapter, perls;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << "level " << c.level; }

// One run per process: the game keeps its pools for the whole run.
class HarnessLevelStart : public ::testing::TestWithParam<StartCase> {};

// The start in frame 0 ends the intro and picks the chapter of the level with
// the active profile's pearl total of that chapter (the gold-fish levels
// left out); frame 1 is already in the level.
TEST_P(HarnessLevelStart, EndsTheIntroAndTakesTheChapterFromTheLevel) {
  const StartCase& c = GetParam();
  TempGame game;
  std::string ini = game.Read("Ini");
  ini += "\n[Player1]\nPerlLev1=5\nPerlLev13=7\nPerlLev7=100\nPerlLev14=1000\nPerlLev15=30\nPerlLev21=9\n";
  game.Write("Ini", ini);
  bool splash = true;
  int level = -1, screen = -1, chapter = -1, perls = -1;
  std::vector<int> starts;
  Play(game, c.level, 3, [](int) {},
       [&](int frame, LevelWatch& watch, LevelWatch::Event) {
         if (frame != 1) return;
         splash = pSplash != nullptr;
         level = nLevel, screen = nScreen, chapter = nChapter, perls = nChapterPerls;
         starts = watch.LevelStartFrames();
       });
  ASSERT_EQ(headless::GetFacts().message_box, "") << "the game did not start";
  EXPECT_FALSE(splash);
  EXPECT_EQ(level, c.level);
  EXPECT_EQ(screen, SCREEN_GAME);
  EXPECT_EQ(chapter, c.chapter);
  EXPECT_EQ(perls, c.perls);
  EXPECT_EQ(starts, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Levels, HarnessLevelStart,
                         ::testing::Values(StartCase{1, 1, 12}, StartCase{14, 1, 12}, StartCase{15, 2, 30},
                                           StartCase{28, 2, 30}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// Won from the frame the statistics open, lost from the frame a "You lose!"
// caption appears, none again at each level start; a caption with other text
// is no loss, and every win is listed, repeats included.
TEST(HarnessLevelWatch, ReadsEachEndFromTheFrameItHappens) {
  TempGame game;
  const std::map<int, std::function<void()>> acts = {
      {3, [] { Global::AddPauseMenu(); }},                 // "-=Pause=-" on button 21
      {5, [] { cMenu::ShowStatistics(STAT_PEARLS); }},     // won
      {8, [] { Global::ReInitLevel(); Global::InitLevel(3); }},  // Restart
      {12, [] { AddLosePanel(); }},                        // lost
      {16, [] { cGuiManager::Clear(); cMenu::MainMenu(); }},   // Exit to Menu: stays lost
      {20, [] { Global::InitLevel(4); }},
      {23, [] { cMenu::ShowStatistics(STAT_PEARLS); }},
      {26, [] { Global::InitLevel(4); }},
      {28, [] { cMenu::ShowStatistics(STAT_PEARLS); }},
  };
  std::map<int, LevelWatch::Event> events;
  std::map<int, std::string> results;
  std::string won;
  std::vector<int> starts;
  Play(game, 3, 31,
       [&](int frame) {
         auto act = acts.find(frame);
         if (act != acts.end()) act->second();
       },
       [&](int frame, LevelWatch& watch, LevelWatch::Event event) {
         if (event != LevelWatch::kNothing) events[frame] = event;
         results[frame] = watch.Result();
         won = watch.LevelsWon();
         starts = watch.LevelStartFrames();
       });
  ASSERT_EQ(headless::GetFacts().message_box, "") << "the game did not start";

  const std::map<int, LevelWatch::Event> expected_events = {
      {5, LevelWatch::kWon}, {12, LevelWatch::kLost}, {23, LevelWatch::kWon}, {28, LevelWatch::kWon}};
  EXPECT_EQ(events, expected_events);
  const std::vector<std::pair<int, const char*>> expected_results = {
      {0, "none"}, {4, "none"}, {5, "won"}, {7, "won"}, {8, "none"}, {11, "none"}, {12, "lost"},
      {16, "lost"}, {19, "lost"}, {20, "none"}, {23, "won"}, {26, "none"}, {30, "won"}};
  for (const auto& r : expected_results) EXPECT_EQ(results[r.first], r.second) << "frame " << r.first;
  EXPECT_EQ(won, "3,4,4");
  EXPECT_EQ(starts, (std::vector<int>{0, 8, 20, 26}));
}

}  // namespace
