// The exit flag: waiting for the quota, the one-second turn, the wave, the
// win within 60 pixels, the chase levels' win on the quota, and its load and
// release.
#include <vector>

#include "engine/animation.h"
#include "tests/world/scenery_fixture.h"

namespace {

// The one pack that should be attached while the flag's sheets load.
const std::vector<std::string> kDynamics = {"Data/Dynamics.mg"};

// Puts both flag sheets into the fake engine and sets the quota to 5 pearls. The flag, the
// counters and the win state are globals, so a test that plays several cases must reset them
// itself.
class FlagTest : public SceneryTest {
protected:
  void SetUp() override {
    SceneryTest::SetUp();
    fake.AddPicture("FlagRotate.dds", 1024, 128);
    fake.AddPicture("FlagAnim.dds", 1024, 256);
    nNadoSobrat = 5;
  }
  // Flag updates for `seconds`, as the world update makes them.
  static void Run(float seconds) {
    for (int i = 0, n = Frames(seconds); i < n; ++i) exitFlag.Update();
  }
  static std::string State() { return exitFlag.StateName(); }
  // Winning has no flag of its own here: it is read from the statistics window being active.
  static bool Won() { return bStatActive; }
};

TEST_F(FlagTest, WaitsForTheQuotaThenTurnsForASecondAndWaves) {
  exitFlag.Init(600, 320);
  EXPECT_EQ(State(), "waiting");
  nPerlCount = 4;
  // Twenty seconds at 4 of 5 pearls show that time alone never starts the turn.
  Run(20);
  EXPECT_EQ(State(), "waiting");
  EXPECT_EQ(exitFlag.pCurrent->GetFrame(), 0);

  nPerlCount = 5;
  // A single update is enough to notice the quota and start turning. The turn shows ten frames a
  // second, so 0.95 s later it is on frame 9, and another 0.1 s carries it past its end and into
  // the wave.
  exitFlag.Update();
  EXPECT_EQ(State(), "turning");
  Run(0.95f);
  EXPECT_EQ(State(), "turning");
  EXPECT_EQ(exitFlag.pCurrent->GetFrame(), 9);
  Run(0.1f);
  EXPECT_EQ(State(), "waving");
  EXPECT_EQ(exitFlag.pCurrent, exitFlag.pWave);
  EXPECT_TRUE(exitFlag.pWave->IsPlaying());
  // It waves on and on; a pearl more changes nothing; the diver far away
  // has not won.
  nPerlCount = 9;
  Run(10);
  EXPECT_EQ(State(), "waving");
  EXPECT_TRUE(exitFlag.pWave->IsPlaying());
  EXPECT_FALSE(Won());
}

// The reach is a square, tested on each axis by itself: (60, 60) wins although it is about 85
// pixels away in a straight line. The limit of 60 is included and 60.5 is already outside.
TEST_F(FlagTest, TheDiverWinsWithin60PixelsOfTheWavingFlag) {
  struct Case {
    float dx, dy;
    bool wins;
  };
  const Case kCases[] = {
      {0, 0, true},   {60, 60, true},   {-60, -60, true}, {60, -60, true},  {61, 0, false},
      {0, 61, false}, {-61, 0, false},  {0, -61, false},  {61, 61, false},  {60.5f, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    // A win in the previous case leaves the pause and the statistics window on, so both are
    // cleared along with the flag.
    exitFlag.ReInit();
    bPause = bStatActive = false;
    // The diver is sent away before the flag is made, or the place from the previous case could
    // win as soon as the wave begins.
    PlaceDiver(-3000, -3000);
    exitFlag.Init(600, 320);
    nPerlCount = 5;
    // 1.1 s covers the whole one-second turn with a little to spare.
    Run(1.1f);
    ASSERT_EQ(State(), "waving");
    ASSERT_FALSE(Won());
    PlaceDiver(600 + c.dx, 320 + c.dy);
    exitFlag.Update();
    EXPECT_EQ(Won(), c.wins);
    EXPECT_EQ(bPause, c.wins) << "the win stops the world";
  }
}

TEST_F(FlagTest, TouchingTheFlagBeforeItWavesWinsNothing) {
  exitFlag.Init(600, 320);
  PlaceDiver(600, 320);
  nPerlCount = 4;
  Run(5);
  EXPECT_FALSE(Won()) << "waiting";
  // The diver waits at the flag while it turns, and wins the moment it waves.
  nPerlCount = 5;
  Run(0.95f);
  EXPECT_EQ(State(), "turning");
  EXPECT_FALSE(Won());
  // About 0.05 s of the turn is left here, so the win should come within 10 updates. The limit of
  // 100 in the loop keeps a failing test from running forever.
  int frames = 0;
  while (!Won() && frames < 100) {
    exitFlag.Update();
    ++frames;
  }
  EXPECT_TRUE(Won());
  EXPECT_EQ(State(), "waving");
  EXPECT_LE(frames, 10);
}

// The quota is met when the count is at least as large, so 0 of 0 already counts.
TEST_F(FlagTest, AQuotaOfZeroStartsTheTurnAtTheFirstUpdate) {
  nNadoSobrat = 0;
  exitFlag.Init(600, 320);
  exitFlag.Update();
  EXPECT_EQ(State(), "turning");
}

// The diver stands far off in each case, so a win can come from the count alone. With a quota of
// 25, 24 is too few while 25 and 30 both win, and a quota of 0 wins at the first update.
TEST_F(FlagTest, TheChaseLevelsEndAsSoonAsTheQuotaIsMet) {
  struct Case {
    int level;
    int quota, caught;
    bool placed;  // a flag placed by the script changes nothing there
    bool wins;
  };
  const Case kCases[] = {
      {7, 0, 0, false, true},  {21, 0, 0, true, true},  {7, 25, 24, true, false},
      {7, 25, 25, false, true}, {21, 25, 30, true, true}, {21, 25, 0, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.caught << "/" << c.quota);
    exitFlag.ReInit();
    bPause = bStatActive = false;
    nLevel = c.level;
    nNadoSobrat = c.quota;
    nPerlCount = c.caught;
    if (c.placed) exitFlag.Init(600, 320);
    PlaceDiver(-3000, -3000);
    exitFlag.Update();
    EXPECT_EQ(Won(), c.wins);
    if (c.placed) {
      EXPECT_EQ(State(), "waiting") << "the chase has no flag to turn";
    }
  }
}

TEST_F(FlagTest, ALevelWithoutAFlagIsNeverWon) {
  // The quota is met from the start, so the missing flag is the one thing that holds back the win.
  nNadoSobrat = 0;
  PlaceDiver(0, 0);
  Run(5);
  EXPECT_EQ(State(), "none");
  EXPECT_FALSE(Won());
  fake.ClearDrawn();
  exitFlag.Render();
  EXPECT_TRUE(fake.quads.empty());
}

TEST_F(FlagTest, LoadsOnceALevelMovesOnASecondCallAndFreesAtTheEnd) {
  fake.attachCalls.clear();
  exitFlag.Init(600, 320);
  // The second Init finds the sheets loaded and changes the position alone; the load counts below
  // stay at 1.
  exitFlag.Init(900, 250);
  EXPECT_EQ(fake.LoadsOf("FlagRotate.dds"), 1);
  EXPECT_EQ(fake.LoadsOf("FlagAnim.dds"), 1);
  EXPECT_EQ(fake.PacksAtLoad("FlagRotate.dds"), kDynamics);
  EXPECT_EQ(fake.PacksAtLoad("FlagAnim.dds"), kDynamics);
  EXPECT_TRUE(fake.packs.empty());
  EXPECT_EQ(exitFlag.vPos, hgeVector(900, 250));

  // Drawn at its place plus the scroll, about the middle of its 100 x 120 frame.
  vScroll = hgeVector(-300, 0);
  fake.ClearDrawn();
  exitFlag.Render();
  ASSERT_EQ(fake.quads.size(), 1u);
  EXPECT_EQ(fake.quads[0].tex, fake.HandleOf("FlagRotate.dds"));
  // The centre is at 900 - 300 = 600 on the screen and 250 down, so the frame covers 550 to 650 by
  // 190 to 310.
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].x, 600 - 50);
  EXPECT_FLOAT_EQ(fake.quads[0].v[0].y, 250 - 60);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].x, 600 + 50);
  EXPECT_FLOAT_EQ(fake.quads[0].v[2].y, 250 + 60);

  // The handles are noted before the release, so that the frees can be matched to these very
  // textures.
  const HTEXTURE rotate = fake.HandleOf("FlagRotate.dds"), wave = fake.HandleOf("FlagAnim.dds");
  exitFlag.ReInit();
  EXPECT_EQ(fake.FreesOf(rotate), 1);
  EXPECT_EQ(fake.FreesOf(wave), 1);
  EXPECT_EQ(State(), "none");
  EXPECT_EQ(exitFlag.vPos, hgeVector(900, 250)) << "the place stays until the next Init";
  exitFlag.ReInit();
  EXPECT_EQ(fake.FreesOf(rotate), 1) << "a second release frees nothing";

  // A restart makes it anew, waiting again.
  exitFlag.Init(100, 200);
  EXPECT_EQ(fake.LoadsOf("FlagRotate.dds"), 2);
  EXPECT_EQ(State(), "waiting");
}

// The wave starts at x 100, the second cell of its sheet, not at the left edge. Play() returns the
// animation to its first frame, because the 1.1 s run may already have moved it on.
TEST_F(FlagTest, TheWaveIsDrawnFromItsOwnSheetOneFrameIn) {
  nNadoSobrat = 0;
  exitFlag.Init(400, 300);
  Run(1.1f);
  ASSERT_EQ(State(), "waving");
  float x, y, w, h;
  exitFlag.pWave->Play();
  exitFlag.pWave->GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 120);
  fake.ClearDrawn();
  exitFlag.Render();
  ASSERT_EQ(fake.quads.size(), 1u);
  EXPECT_EQ(fake.quads[0].tex, fake.HandleOf("FlagAnim.dds"));
}

}  // namespace
