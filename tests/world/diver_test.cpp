// The diver: steering (top speed, braking, the dead zone around him), the
// limits and the scroll, air and life over time, and the lose panel.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/gui_manager.h"
#include "tests/world/world_fixture.h"

namespace {

// The fixture pins the figures that the tests' constants come from: a world that ends at x 2000, a
// scroll that goes no lower than -1200, and 2 units of air a second. A test that needs other
// values sets them before it starts the level.
class DiverTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    fake.SetIni("Level1", "MaxPosX", "2000");
    fake.SetIni("Level1", "MinScrX", "-1200");
    fake.SetIni("Level1", "SpeedVozduh", "2.0");
    NoSpawns(1);
  }
  // Gives each listed spawn time a value far beyond the length of these tests, so that nothing
  // random swims into the diver and changes his speed, air or life.
  void NoSpawns(int level) {
    const std::string section = "Level" + std::to_string(level);
    for (const char* key : {"TimeTropicFish", "TimeGoldFish", "TimeAkula", "TimeMeduza", "TimeEzh", "TimeBonus"})
      fake.SetIni(section, key, "32000");
  }
  // Counts the live buttons with exactly this text, so a panel put up twice would show as 2. Dead
  // buttons are skipped because they can still be in the pool, and a null text must be skipped
  // before the std::string is built from it.
  int CaptionCount(const char* text) {
    int n = 0;
    pButtons->ForEach([&](cGuiButton& b) {
      if (!b.bDead && b.szText && std::string(b.szText) == text) ++n;
    });
    return n;
  }
};

TEST_F(DiverTest, StandsStillAtTheStartUntilThePlayerPresses) {
  StartLevel(1);
  WorldFrames(50);
  EXPECT_FLOAT_EQ(vManPos.x, 384);
  EXPECT_FLOAT_EQ(vManPos.y, 100);
  EXPECT_FLOAT_EQ(vScroll.x, 0);
}

TEST_F(DiverTest, ReachesTopSpeedInAFifthOfASecondAndBrakesInTwoFifths) {
  StartLevel(1);
  Hold(784, 100);  // 400 px to his right
  // Frames are 0.01 s long, so the 20th one completes the fifth of a second; after 19 he must
  // still be short of 150.
  WorldFrames(19);
  EXPECT_LT(fManSpeed, 150);
  WorldFrame();
  EXPECT_FLOAT_EQ(fManSpeed, 150);
  WorldFrames(30);
  EXPECT_FLOAT_EQ(fManSpeed, 150) << "the top speed holds outside flipper mode";
  // While the button is held, the target moves along with the scroll and stays 400 px ahead of
  // him. He can arrive only once it is let go.
  Release();
  // Let him arrive, then count the braking frames.
  int frames = 0;
  // The cap keeps a diver who never arrives from hanging the run; the assertion after the loop
  // then reports it. The 400 px take about 270 frames at top speed.
  while (!bManArrived && frames < 1000) {
    WorldFrame();
    ++frames;
  }
  ASSERT_TRUE(bManArrived);
  const hgeVector dir = vManDir;
  int braking = 0;
  while (fManSpeed > 0 && braking < 1000) {
    WorldFrame();
    ++braking;
  }
  EXPECT_EQ(braking, 40) << "150 px/s less 3.75 a frame";
  EXPECT_EQ(vManDir, dir) << "he keeps his last direction";
  // One more frame shows that braking ends at 0 and does not carry on below it.
  WorldFrame();
  EXPECT_FLOAT_EQ(fManSpeed, 0);
}

// The dead zone is a square, not a circle: a press at (-20, 20) is 28 px away and is ignored,
// while (21, 0) is nearer but counts. Exceeding 20 on one axis is enough.
TEST_F(DiverTest, APressWithinTwentyPixelsOfHimIsIgnored) {
  struct Case {
    float dx, dy;
    bool moves;
  };
  const Case cases[] = {{20, 0, false}, {0, 20, false}, {-20, 20, false}, {21, 0, true},
                        {0, 21, true},  {-21, -5, true}, {20, 21, true}};
  for (const Case& c : cases) {
    StartLevel(1);
    // Body, position and target all start at one point, so a changed target can only come from the
    // press. At x 384 the scroll is 0, which makes screen and world coordinates equal.
    pManBody->SetPos(neV3(384, 300, 0));
    vManPos = hgeVector(384, 300);
    vManTarget = vManPos;
    Hold(384 + c.dx, 300 + c.dy);
    WorldFrame();
    // The release gets a frame of its own, so that the next case begins with a new press.
    Release();
    WorldFrame();
    const bool moved = vManTarget != hgeVector(384, 300);
    EXPECT_EQ(moved, c.moves) << "press at +" << c.dx << ", +" << c.dy;
  }
}

TEST_F(DiverTest, HoldingTheButtonDragsTheTargetAndAResumeClickWaitsForTheRelease) {
  StartLevel(1);
  // The press is read with the scroll of the frame before.
  auto held = [this](float x, float y) {
    // The scroll has to be saved before the frame runs, since that frame moves it. The value
    // returned is the world point that the press should have become: screen x less the old scroll.
    const float sx = vScroll.x;
    Hold(x, y);
    WorldFrame();
    return hgeVector(x - sx, y);
  };
  // EXPECT_EQ takes vManTarget by reference, so the comparison sees the value left by the frame
  // that held() runs.
  EXPECT_EQ(vManTarget, held(600, 300));
  WorldFrames(30);
  EXPECT_EQ(vManTarget, held(650, 350)) << "dragged";
  Release();
  WorldFrame();
  // A menu button that resumed the game swallowed the click.
  bMouseReleased = false;
  const hgeVector before = vManTarget;
  held(100, 500);
  EXPECT_EQ(vManTarget, before);
  // Only a frame with the button up lets presses count again; the same press at (100, 500) is then
  // accepted.
  Release();
  WorldFrame();
  EXPECT_EQ(vManTarget, held(100, 500));
}

TEST_F(DiverTest, IsHeldInsideTheWorldsLimits) {
  struct Case {
    float x, y, wantX, wantY;
  };
  // The limits are x -384 to 2000 and y 100 to 600. The last two cases stand exactly on a corner
  // and must not be moved.
  const Case cases[] = {{384, 40, 384, 100},    {384, 700, 384, 600}, {-500, 300, -384, 300},
                        {2100, 300, 2000, 300}, {-384, 100, -384, 100}, {2000, 600, 2000, 600}};
  StartLevel(1);
  for (const Case& c : cases) {
    pManBody->SetPos(neV3(c.x, c.y, 0));
    pManBody->SetVelocity(neV3(0, 0, 0));
    fManSpeed = 0;
    bManArrived = true;  // no steering
    WorldFrame();
    EXPECT_FLOAT_EQ(vManPos.x, c.wantX) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(vManPos.y, c.wantY) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(BodyPos().x, c.wantX) << "the body is put back too";
    EXPECT_FLOAT_EQ(BodyPos().y, c.wantY);
  }
}

TEST_F(DiverTest, TheScrollFollowsHimBetweenItsLimits) {
  struct Case {
    float x, scroll;
  };
  // The scroll is 384 - x, kept within -1200 and 384. For x 1000 that gives -616; x 1584 just
  // reaches -1200, and x -200 would give 584 but is held at 384.
  const Case cases[] = {{384, 0}, {0, 384}, {-200, 384}, {1000, -616}, {1584, -1200}, {2000, -1200}};
  StartLevel(1);
  for (const Case& c : cases) {
    pManBody->SetPos(neV3(c.x, 300, 0));
    pManBody->SetVelocity(neV3(0, 0, 0));
    fManSpeed = 0;
    bManArrived = true;  // no steering
    WorldFrame();
    EXPECT_FLOAT_EQ(vScroll.x, c.scroll) << "diver at x " << c.x;
    EXPECT_FLOAT_EQ(vScroll.y, 0);
  }
}

TEST_F(DiverTest, AirRunsOutThenLifeDrainsUntilTheLevelIsLostOnce) {
  StartLevel(1);
  WorldFrames(1000);  // 10 s at 2 per second
  EXPECT_NEAR(fVozduh, 80, 0.05);
  EXPECT_FLOAT_EQ(fLife, 100);
  WorldFrames(4000);  // 50 s: the tank has fallen below 1 and reads empty
  EXPECT_FLOAT_EQ(fVozduh, 0);
  EXPECT_TRUE(bAlarmMusic);
  const float life = fLife;
  WorldFrames(100);
  // The air rate is 2 a second, so one second without air costs 2 * 1.5 = 3 life.
  EXPECT_NEAR(life - fLife, 3.0, 0.05) << "life drains at 1.5 times the air rate";
  EXPECT_FALSE(bPause);
  int frames = 0;
  while (!bPause && frames < 10000) {
    WorldFrame();
    ++frames;
  }
  ASSERT_TRUE(bPause);
  EXPECT_LT(fLife, 1);
  // One frame takes 0.03 life. Adding it back must give at least 1, or the loss came a frame or
  // more late.
  EXPECT_GE(fLife + 3.0f * 0.01f, 1) << "lost in the first frame below 1";
  // Running on after the loss shows that the panel is put up once and not again in later frames.
  WorldFrames(200);
  EXPECT_EQ(CaptionCount("You lose!"), 1);
  EXPECT_EQ(CaptionCount("Restart"), 1);
  EXPECT_EQ(CaptionCount("Exit to Menu"), 1);
  const cGuiButton* caption = cGuiManager::FindButton(BTN_CAPTION);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->nX, 415);
  EXPECT_EQ(caption->nY, 264);
  EXPECT_TRUE(cGuiManager::ButtonExists(BTN_RESTART));
  EXPECT_TRUE(cGuiManager::ButtonExists(BTN_EXIT_TO_MENU));
}

TEST_F(DiverTest, AirHoldsWhileACaptionIsUpOrInAqualungMode) {
  fake.SetIni("Bonus", "TimeAqualung", "5");
  StartLevel(1);
  cGuiManager::AddText(TXT_STATIC, 400, 300, pFonts[1], "Caption", 0xFFFFFFFF, 2, 1.0f);
  WorldFrames(100);
  EXPECT_FLOAT_EQ(fVozduh, 100);
  // The caption has to go first, or it would hold the air by itself and the aqualung half would
  // prove nothing.
  cGuiManager::Clear();
  Frame();
  cMan::TakeAqualung();
  WorldFrames(400);
  EXPECT_FLOAT_EQ(fVozduh, 100);
  EXPECT_EQ(nManMode, MAN_AQUALUNG);
  // This makes 6 s since the pickup, so about one second of normal breathing has lowered the air.
  WorldFrames(200);  // the aqualung ran out at 5 s
  EXPECT_EQ(nManMode, MAN_NORMAL);
  EXPECT_LT(fVozduh, 100);
}

TEST_F(DiverTest, TheAlarmStartsBelowTwentyAndStopsAtTwenty) {
  StartLevel(1);
  fVozduh = 20.0f + 2.0f * 0.01f;  // exactly 20 after one frame
  WorldFrame();
  EXPECT_FALSE(bAlarmMusic);
  WorldFrame();
  EXPECT_TRUE(bAlarmMusic);
  fVozduh = 60;
  WorldFrame();
  EXPECT_FALSE(bAlarmMusic);
}

TEST_F(DiverTest, ALevelStartsAtRestWhateverTheLastOneLeftInTheBody) {
  StartLevel(1);
  Hold(784, 300);
  WorldFrames(60);
  // The old speed must be real for the check to mean anything: at over 100 px/s, one step of 1/45
  // s would carry him more than 2 px, far outside the 0.01 allowed below.
  ASSERT_GT(pManBody->GetVelocity().Length(), 100);
  // Restart while swimming; a long load frame then advances the simulator.
  StartLevel(1);
  EXPECT_FLOAT_EQ(pManBody->GetVelocity().Length(), 0);
  fDeltaTime = 1.0f / 45;
  Release();
  fake.keysHeld.clear();
  // The simulator is stepped directly, without a whole frame, so only a velocity left in the body
  // could move him.
  cTokamak::Update();
  EXPECT_NEAR(BodyPos().x, 384, 0.01);
  EXPECT_NEAR(BodyPos().y, 100, 0.01);
}

TEST_F(DiverTest, ABodyGoneWithTheSimulatorIsNotTouched) {
  StartLevel(1);
  Hold(784, 300);
  WorldFrames(10);
  // Quit releases the physics first; the shut-down then ends the level.
  cTokamak::ReInit();
  cObjManager::ReInitLevel();
  StartLevel(1);
  // With the simulator gone there is no body to create, and the update has to run with pManBody
  // null.
  cMan::Update();
  EXPECT_EQ(pManBody, nullptr);
  EXPECT_FALSE(bManBodyCreated);
  ASSERT_TRUE(cTokamak::Init());
}

TEST_F(DiverTest, TheComboMeterRisesFallsAndAFullOneGivesFlippers) {
  fake.SetIni("Bonus", "TimeLasta", "3");
  fake.SetIni("Bonus", "MaxSpeed", "300");
  StartLevel(1);
  fComboSpeed = 30;  // one pearl
  WorldFrames(100);
  EXPECT_GT(fCombo, 15);
  EXPECT_LT(fCombo, 30);
  WorldFrames(1000);
  EXPECT_FLOAT_EQ(fCombo, 0);
  EXPECT_FLOAT_EQ(fComboSpeed, 0);
  // A frame at speed 30 adds 0.3, which would take the meter past 200; it is capped there, its
  // speed is cleared and the flippers start with the top speed from the ini.
  fCombo = 199.9f;
  fComboSpeed = 30;
  WorldFrame();
  EXPECT_FLOAT_EQ(fCombo, 200);
  EXPECT_FLOAT_EQ(fComboSpeed, 0);
  EXPECT_EQ(nManMode, MAN_LASTA);
  EXPECT_EQ(nManMaxSpeed, 300);
}

TEST_F(DiverTest, AfterAHitHeBlinksHiddenFirst) {
  StartLevel(1);
  fBlinkTime = 4.0f;
  // With the step timer at 0 the first frame switches at once to hidden. He stays hidden for
  // frames 1 to 3 and shows on the 4th. The 500 frames after that outlast the 4 s blink.
  fBlinkStep = 0;
  WorldFrame();
  EXPECT_TRUE(bBlinkHide);
  WorldFrames(2);  // 0.02 s hidden
  EXPECT_TRUE(bBlinkHide);
  WorldFrame();
  EXPECT_FALSE(bBlinkHide);
  WorldFrames(500);
  EXPECT_FALSE(bBlinkHide) << "shown at the end";
}

TEST_F(DiverTest, APuzzleLevelHasNoDiverButItsAirRuns) {
  // The diver's side of a puzzle level, without the puzzle's own rules.
  fake.SetIni("Level14", "SpeedVozduh", "10");
  nLevel = 14;
  cMan::InitLevel(14, 32000, 32000);
  EXPECT_FALSE(bManActive);
  cGuiManager::AddText(TXT_STATIC, 400, 300, pFonts[1], "Caption", 0xFFFFFFFF, 2, 1.0f);
  // Updating only the diver leaves the puzzle out. 500 updates of 0.01 s at 10 a second use 50
  // air; falling from 50 to below 1 takes about 490 more.
  for (int i = 0; i < 500; ++i) cMan::Update();
  EXPECT_NEAR(fVozduh, 50, 0.1) << "a caption does not hold this clock";
  EXPECT_EQ(vManPos, hgeVector(32000, 32000));
  int frames = 0;
  while (!bPause && frames < 1000) {
    cMan::Update();
    ++frames;
  }
  EXPECT_TRUE(bPause);
  EXPECT_NEAR(frames, 490, 2) << "lost once the air is below 1";
  EXPECT_EQ(CaptionCount("You lose!"), 1);
}

}  // namespace
