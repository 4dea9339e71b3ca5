// The spawner's timers: the first of each kind 1 s into a level, "never" for
// an interval of exactly 32000, a full reload without the overshoot, and the
// menus' aquarium.
#include <gtest/gtest.h>

#include <string>

#include "tests/world/world_fixture.h"

extern float fTimeTropicFish, fTimeGoldFish, fTimeAkula, fTimeMeduza, fTimeEzh, fTimeBonus;

namespace {

class SpawnerTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    fake.SetIni("Level2", "MaxPosX", "2000");
    fake.SetIni("Level2", "MinScrX", "-1200");
  }
  void Set(const char* key, const char* value) { fake.SetIni("Level2", key, value); }
  // Random draws of the spawner over `frames` world steps.
  std::vector<std::string> DrawsOver(int frames) {
    fake.draws.clear();
    for (int i = 0; i < frames; ++i) cObjManager::Spawn();
    return fake.draws;
  }
};

TEST_F(SpawnerTest, EachKindFiresFirstOneSecondIntoTheLevel) {
  struct Case {
    const char* key;
    float* timer;
  };
  const Case cases[] = {{"TimeTropicFish", &fTimeTropicFish}, {"TimeGoldFish", &fTimeGoldFish},
                        {"TimeAkula", &fTimeAkula},           {"TimeMeduza", &fTimeMeduza},
                        {"TimeEzh", &fTimeEzh},               {"TimeBonus", &fTimeBonus}};
  for (const Case& c : cases) {
    for (const Case& other : cases) Set(other.key, "32000");
    Set(c.key, "7.5");
    StartLevel(2);
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(DrawsOver(100).empty()) << "nothing in the first second";
    EXPECT_NEAR(*c.timer, 0, 1e-4);
    EXPECT_FALSE(DrawsOver(1).empty());
    EXPECT_FLOAT_EQ(*c.timer, 7.5f) << "reloaded with the whole interval";
  }
}

TEST_F(SpawnerTest, AnIntervalOfExactly32000NeverSpawns) {
  for (const char* key : {"TimeTropicFish", "TimeGoldFish", "TimeAkula", "TimeMeduza", "TimeEzh", "TimeBonus"})
    Set(key, "32000");
  StartLevel(2);
  EXPECT_TRUE(DrawsOver(3000).empty());
  EXPECT_GT(fTimeAkula, 31900) << "reloaded once, at 1 s, and counting down since";
}

TEST_F(SpawnerTest, AFiringTimerDropsItsOvershootAndReadsTheSettingAgain) {
  for (const char* key : {"TimeTropicFish", "TimeGoldFish", "TimeMeduza", "TimeEzh", "TimeBonus"}) Set(key, "32000");
  Set("TimeAkula", "2");
  StartLevel(2);
  fDeltaTime = 0.3f;  // a long frame: 1.0 - 0.3 x 4 = -0.2
  DrawsOver(4);
  EXPECT_FLOAT_EQ(fTimeAkula, 2.0f);
  Set("TimeAkula", "5");  // a changed setting counts from the next firing
  DrawsOver(7);           // 2.0 - 2.1
  EXPECT_FLOAT_EQ(fTimeAkula, 5.0f);
}

TEST_F(SpawnerTest, WithoutKeysSharksAndJellyfishComeEvery35Seconds) {
  StartLevel(2);
  DrawsOver(101);
  EXPECT_FLOAT_EQ(fTimeAkula, 35.0f);
  EXPECT_FLOAT_EQ(fTimeMeduza, 35.0f);
  EXPECT_FLOAT_EQ(fTimeEzh, 1.0f);
}

TEST_F(SpawnerTest, TheBonusKindFollowsTheLevel) {
  // The fake's draws are the middle of each range; the kinds come out as
  // the level's table maps them. Only the kind draw differs between levels.
  struct Case {
    int level;
    std::vector<std::string> draws;
  };
  const Case cases[] = {
      {1, {"-400..2384"}},         {3, {"-400..2384"}},         {4, {"0..1", "-400..2384"}},
      {6, {"0..2", "-400..2384"}}, {9, {"0..3", "-400..2384"}}, {12, {"0..4", "-400..2384"}},
      {7, {"0..1", "100..500"}},   {21, {"0..1", "100..500"}},
  };
  // The plants streamed on the chase levels redraw a repeated kind: the
  // draws must vary.
  int n = 0;
  fake.randomInt = [&n](int a, int b) { return a + (n++ % (b - a + 1)); };
  for (const Case& c : cases) {
    const std::string section = "Level" + std::to_string(c.level);
    for (const char* key : {"TimeTropicFish", "TimeGoldFish", "TimeAkula", "TimeMeduza", "TimeEzh"})
      fake.SetIni(section, key, "32000");
    fake.SetIni(section, "MaxPosX", "2000");
    fake.SetIni(section, "TimeBonus", "3");
    StartLevel(c.level);
    fDeltaTime = 1.01f;
    fake.draws.clear();
    cObjManager::Spawn();
    // The chase levels also stream a plant every frame: only the bonus's draws count.
    std::vector<std::string> draws(fake.draws.begin(),
                                   fake.draws.begin() + std::min(fake.draws.size(), c.draws.size()));
    EXPECT_EQ(draws, c.draws) << "level " << c.level;
    fDeltaTime = 0.01f;
  }
}

TEST_F(SpawnerTest, TheAquariumGetsAFishEveryTwoSecondsExceptOnStillScreens) {
  nLevel = 0;
  nScreen = SCREEN_MAIN;
  fTimeTropicFish = 1.0f;
  fake.draws.clear();
  for (int i = 0; i < 500; ++i) cObjManager::Spawn();  // 5 s: at 1 s and 3 s
  int sides = 0;
  for (const std::string& d : fake.draws) sides += d == "0..1";
  EXPECT_EQ(sides, 2);
  nScreen = SCREEN_LEVELS;
  const float before = fTimeTropicFish;
  fake.draws.clear();
  for (int i = 0; i < 500; ++i) cObjManager::Spawn();
  EXPECT_TRUE(fake.draws.empty());
  EXPECT_FLOAT_EQ(fTimeTropicFish, before);
}

}  // namespace
