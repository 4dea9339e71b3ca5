// The statue puzzles played through the harness: the autopilot reads the
// tips away and solves the picture on a chapter's pearls, the flames and the
// summoned idol rise, and the statistics open ten seconds after the solve;
// with too few pearls, or too little air, the level is lost with one panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/image.h"
#include "tests/scenarios/playtest_run.h"

namespace {

// The active profile's pearls, the same on every pearl level of the chapter.
void GivePearls(const TempGame& game, int chapter, int each) {
  std::string ini = game.Read("Ini") + "\n[Player1]\n";
  const int first = chapter == 1 ? 1 : 15, goldFish = chapter == 1 ? 7 : 21;
  for (int level = first; level < first + 13; ++level)
    if (level != goldFish) ini += "PerlLev" + std::to_string(level) + "=" + std::to_string(each) + "\n";
  game.Write("Ini", ini);
}

// The level's idol stands beside the frame, as a plant, so it fades out once
// the summoned one appears.
void WriteIdolLevel(const TempGame& game, int level) {
  const int idol = level == 14 ? 47 : 58;
  game.Write("Maps/MAP" + std::to_string(level) + ".lua",
             "Flora(660, 400, " + std::to_string(idol) + ", 0.5, 0, 0)\n");
}

struct Chapter {
  int level, chapter;
};

class PuzzleWon : public ::testing::TestWithParam<Chapter> {};

// 22 pearls on each of the twelve levels give 66 turns, more than any
// shuffle needs (15 swaps and 48 quarter turns at the worst).
TEST_P(PuzzleWon, TheAutopilotSolvesItOnTheChaptersPearls) {
  const Chapter c = GetParam();
  TempGame game;
  GivePearls(game, c.chapter, 22);
  WriteIdolLevel(game, c.level);
  PlaytestRun run = RunPlaytest(game, {"--level", std::to_string(c.level), "--autopilot", "--until",
                                       "won", "--frames", "8000"});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["until"], "won") << Diagnose(run);
  EXPECT_EQ(run.dump["levels_won"], std::to_string(c.level));
  EXPECT_EQ(run.dump["bHelpOpen"], "0");
}

INSTANTIATE_TEST_SUITE_P(BothChapters, PuzzleWon, ::testing::Values(Chapter{14, 1}, Chapter{28, 2}),
                         [](const ::testing::TestParamInfo<Chapter>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// Frames of the fire puzzle's win, read from a first run: the frame of the
// solve (the pieces' last move ends, the flames are loaded) is where the
// statistics open less ten seconds.
TEST(PuzzlePlaytest, AfterTheSolveTheFlamesAndTheIdolRiseAndTheStatisticsFollow) {
  TempGame game;
  GivePearls(game, 1, 22);
  WriteIdolLevel(game, 14);
  PlaytestRun first = RunPlaytest(game, {"--level", "14", "--autopilot", "--until", "won", "--frames", "8000"});
  ASSERT_EQ(first.dump["until"], "won") << Diagnose(first);
  const int won = std::stoi(first.dump["frames"]);
  const int solved = won - 1000;  // 10 s at 0.01 s a frame
  ASSERT_GT(solved, 100);

  const std::string before = game.Path("before.png"), idols = game.Path("idols.png"),
                    flames = game.Path("flames.png");
  PlaytestRun run = RunPlaytest(
      game, {"--level", "14", "--autopilot", "--frames", std::to_string(won + 5), "--shot",
             std::to_string(solved - 30) + ":" + before, "--shot", std::to_string(solved + 320) + ":" + idols,
             "--shot", std::to_string(solved + 400) + ":" + flames});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["result"], "won") << "the same play again: the seed is the same";
  EXPECT_EQ(run.dump["levels_won"], "14");

  Image a, b, c;
  ASSERT_TRUE(ReadShot(before, &a));
  ASSERT_TRUE(ReadShot(idols, &b));
  ASSERT_TRUE(ReadShot(flames, &c));
  // The placed idol beside the frame is gone three seconds after the solve.
  EXPECT_GT(ChangedPixels(a, b, 620, 340, 700, 460), 1500) << "the placed idol faded out";
  // The summoned idol stands over the right of the frame, fully there.
  EXPECT_GT(ChangedPixels(a, b, 520, 180, 640, 560), 3000) << "the summoned idol";
  // The flames burn from 3.5 s: at (537, 270), right of the frame.
  EXPECT_GT(ChangedPixels(b, c, 537, 280, 601, 398), 400) << "the right flame";
}

TEST(PuzzlePlaytest, TooFewPearlsLoseAsSoonAsTheTipsAreGone) {
  TempGame game;
  game.Write("Ini", game.Read("Ini") + "\n[Player1]\nPerlLev1=3\n");  // no turn at all
  PlaytestRun run = RunPlaytest(game, {"--level", "14", "--until", "lost", "--frames", "400"},
                                "60 tap SPACE\n80 tap SPACE\n");
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["until"], "lost");
  EXPECT_NEAR(std::stoi(run.dump["frames"]), 81, 1) << "the first world update after the tips";
  EXPECT_EQ(run.dump["buttons"], "23,25,21,37") << "one panel over the menu button";
  EXPECT_EQ(run.dump["bPause"], "1");
}

TEST(PuzzlePlaytest, TheAirIsTheClock) {
  TempGame game;
  game.WithoutTips(14);
  GivePearls(game, 1, 22);
  game.ReplaceIniSection("Level14", "SpeedVozduh=20\n");  // 5 s of air
  PlaytestRun run = RunPlaytest(game, {"--level", "14", "--until", "lost", "--frames", "1000"});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["until"], "lost");
  EXPECT_NEAR(std::stoi(run.dump["frames"]), 495, 5) << "air below 1 after 4.95 s";
  EXPECT_EQ(run.dump["buttons"], "23,25,21,37");
}

}  // namespace
