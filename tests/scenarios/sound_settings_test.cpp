// The game with the forged music, on the silent audio driver and with no
// audio device at all, and with hand-edited volumes out of range: it starts,
// plays the menus, shuts down in order and leaves the settings file as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/playtest_run.h"

namespace {

TEST(SoundSettings, OutOfRangeVolumesPlayWithOrWithoutADeviceAndStayAsWritten) {
  const char* drivers[] = {"dummy", "no_such_driver"};
  const char* volumes[] = {"VolumeSound=250\nVolumeMusic=-5\n", "VolumeSound=-40\nVolumeMusic=1000\n"};
  for (const char* driver : drivers)
    for (const char* music : volumes) {
      SCOPED_TRACE(std::string(driver) + ": " + music);
      TempGame game;
      const std::string ini =
          "[Init]\nTitle=Pearl Diver\nFullScreen=0\nScreenX=800\nScreenY=600\n\n[Music]\n" +
          std::string(music);
      game.Write("Ini", ini);

      // Well past the intro pictures: the music has been fading in on the menu.
      PlaytestRun run = RunPlaytest(game, {"--frames", "200", "--delta", "0.1"}, "", driver);

      ASSERT_EQ(run.status, 0) << Diagnose(run);
      EXPECT_EQ(run.dump["ended"], "running") << Diagnose(run);
      EXPECT_EQ(run.dump["frames"], "200");
      std::string missing;
      EXPECT_TRUE(ContainsInOrder(run.log, {"cSoundManager::Init()", "cSoundManager::ReInit()"},
                                  &missing))
          << missing << "\n" << Diagnose(run);
      EXPECT_EQ(game.Read("Ini"), ini);
    }
}

}  // namespace
