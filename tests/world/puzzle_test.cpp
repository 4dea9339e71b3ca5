// The statue puzzle driven as the world drives it: the pieces' walk and the
// puzzle's update once a frame while the world runs, with the mouse and the
// buttons that went down in that frame. The shuffle's random draws are
// scripted, so each test starts from a layout it knows.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "frame/level.h"
#include "menus/menu.h"
#include "tests/frame/gui_fake_engine.h"
#include "world/diver.h"
#include "world/obj_manager.h"
#include "world/puzzle.h"

namespace {

const int kAdd = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;

hgeVector Centre(int cell) { return hgeVector(112.0f + 96 * (cell % 4), 200.0f + 96 * (cell / 4)); }

hgeVector QuadCentre(const hgeQuad& q) {
  return hgeVector((q.v[0].x + q.v[1].x + q.v[2].x + q.v[3].x) / 4,
                   (q.v[0].y + q.v[1].y + q.v[2].y + q.v[3].y) / 4);
}

bool Near(const hgeVector& a, const hgeVector& b) {
  return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

// The shuffle's 200 draws: these exchanges of list positions (from 1), then
// exchanges of position 1 with itself; then one quarter-turn count per cell.
std::deque<int> Script(const std::vector<std::pair<int, int>>& exchanges,
                       const std::vector<int>& quarters = {}) {
  std::deque<int> draws;
  for (const auto& e : exchanges) {
    draws.push_back(e.first);
    draws.push_back(e.second);
  }
  while (draws.size() < 200) draws.push_back(1);
  for (int cell = 0; cell < 16; ++cell)
    draws.push_back(cell < static_cast<int>(quarters.size()) ? quarters[cell] : 0);
  return draws;
}

// Every piece at home and upright but cells 7 and 8, which hold each other's
// picture: the reversed list put back in order but for its middle pair.
std::deque<int> NearlySolved() {
  return Script({{1, 16}, {2, 15}, {3, 14}, {4, 13}, {5, 12}, {6, 11}, {7, 10}});
}

class PuzzleTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!pPuzzlePieces) pPuzzlePieces = new cPool<cPuzzlePiece>(100);
    saved_idols_[0] = pStatics[47];
    saved_idols_[1] = pStatics[58];
    saved_chapter_ = nChapter;
    fake.AddTexture("Puzzle/Ramka1_2.jpg", 512, 512);
    fake.AddTexture("Puzzle/Ramka1_3.jpg", 512, 512);
    picture_ = fake.AddTexture("Puzzle/puzzle1_2.jpg", 384, 384);
    fake.AddTexture("Puzzle/puzzle1_3.jpg", 384, 384);
    flame_ = fake.AddTexture("FX/Flame.dds", 512, 512);
    fireIdolTex_ = fake.AddTexture("Flora/fire_idol.dds", 512, 512);
    earthIdolTex_ = fake.AddTexture("Flora/earth_idol.dds", 512, 512);
    fireIdol_.reset(new hgeSprite(fireIdolTex_, 0, 0, 512, 512));
    earthIdol_.reset(new hgeSprite(earthIdolTex_, 0, 0, 512, 512));
    // Decorations turn about their centre.
    fireIdol_->SetHotSpot(256, 256);
    earthIdol_->SetHotSpot(256, 256);
    pStatics[47] = fireIdol_.get();
    pStatics[58] = earthIdol_.get();
    fake.randomInt = [this](int min, int) {
      if (draws_.empty()) return min;
      const int v = draws_.front();
      draws_.pop_front();
      return v;
    };
    // No widget of the menu the GUI opened with.
    cGuiManager::Clear();
    Frame();
    nChapter = 1;
    SetPearls(41);  // ten turns
    fDeltaTime = 0.01f;
  }
  void TearDown() override {
    pPuzzlePieces->ReleaseEach([](cPuzzlePiece& p) { p.Release(); });
    cPuzzle::FreeRes();
    pStatics[47] = saved_idols_[0];
    pStatics[58] = saved_idols_[1];
    nChapter = saved_chapter_;
    cGuiManager::Clear();
    Frame();
    bPause = false;
    bStatActive = false;
    nScreen = SCREEN_MAIN;
    nLevel = 0;
    GuiTest::TearDown();
  }

  // The chapter's pearls, split over two of its levels.
  void SetPearls(int total) {
    fake.SetIni("Player1", "PerlLev1", std::to_string(total / 2));
    fake.SetIni("Player1", "PerlLev5", std::to_string(total - total / 2));
  }

  void Start(std::deque<int> draws, int level = 14) {
    pPuzzlePieces->ReleaseEach([](cPuzzlePiece& p) { p.Release(); });
    cPuzzle::FreeRes();
    nLevel = level;
    draws_ = std::move(draws);
    cPuzzle::Init(level, 16, 96, 96);
  }

  // One world step, as the frame runs it: nothing while paused.
  void Step() {
    if (!bPause) {
      pPuzzlePieces->Walk([](cPuzzlePiece& p) { return p.Update(); },
                          [](cPuzzlePiece& p) { p.Release(); });
      cPuzzle::Update();
    }
    fake.EndFrame();
  }
  void Press(float x, float y, int button) {
    fMouseX = fake.mouseX = x;
    fMouseY = fake.mouseY = y;
    fake.keysPressed = {button};
    Step();
  }
  void Click(int cell, int button = HGEK_LBUTTON) { Press(Centre(cell).x, Centre(cell).y, button); }
  // Steps until no piece slides or turns.
  void Settle() {
    for (int i = 0; i < 200 && !bPuzzleReady; ++i) Step();
    ASSERT_TRUE(bPuzzleReady) << "the pieces never came to rest";
  }
  // Swaps two cells and waits for the pieces to arrive.
  void Swap(int a, int b) {
    Click(a);
    Click(b);
    Settle();
  }

  static cPuzzlePiece* PieceAt(int cell) {
    return pPuzzlePieces->Find([cell](const cPuzzlePiece& p) { return p.vPos == Centre(cell); });
  }

  // What the scene draws of the puzzle: the pieces, then the flames and idol.
  void Draw() {
    fake.ClearDrawn();
    pPuzzlePieces->ForEach([](cPuzzlePiece& p) { p.Render(); });
    cPuzzle::Render();
  }
  // Additive passes drawn over the piece at this cell.
  int GlowPassesAt(int cell) const {
    int n = 0;
    for (const hgeQuad& q : fake.QuadsOn(picture_))
      if (q.blend == kAdd && Near(QuadCentre(q), Centre(cell))) ++n;
    return n;
  }
  int LiveButtons(int id) const {
    int n = 0;
    pButtons->ForEach([&](cGuiButton& b) {
      if (b.nId == id && !b.bDead) ++n;
    });
    return n;
  }

  std::deque<int> draws_;
  HTEXTURE picture_ = 0, flame_ = 0, fireIdolTex_ = 0, earthIdolTex_ = 0;
  std::unique_ptr<hgeSprite> fireIdol_, earthIdol_;
  hgeSprite* saved_idols_[2] = {};
  int saved_chapter_ = 0;
};

TEST_F(PuzzleTest, TheShuffleLaysOutItsDrawsCellByCell) {
  // Positions 1 and 16 exchanged, then 2 and 3; cell 0 turned three quarters,
  // cell 1 one quarter.
  fake.draws.clear();
  Start(Script({{1, 16}, {2, 3}}, {3, 1}));
  std::vector<std::string> want(200, "1..16");
  want.insert(want.end(), 16, "0..3");
  EXPECT_EQ(fake.draws, want) << "the 200 exchange draws, then one angle per cell in row order";

  const int frames[16] = {0, 13, 14, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 15};
  for (int cell = 0; cell < 16; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    cPuzzlePiece* p = PieceAt(cell);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nFrame, frames[cell]);
    EXPECT_EQ(p->fAngle, cell == 0 ? 270.0f : cell == 1 ? 90.0f : 0.0f);
    EXPECT_EQ(p->fTargetAngle, p->fAngle);
    EXPECT_EQ(p->vHome, Centre(p->nFrame)) << "home is the cell of its picture";
    EXPECT_FALSE(p->bPlaced);
  }
  EXPECT_EQ(nPuzzleTurns, 10) << "41 pearls give 10 turns";
  EXPECT_TRUE(bPuzzleReady);
  EXPECT_EQ(pFirstPiece, nullptr);
}

TEST_F(PuzzleTest, LeftClicksSelectDeselectAndSwapForOneTurn) {
  Start(Script({}));  // cell i shows picture 15 - i: nothing at home
  Click(5);
  EXPECT_EQ(pFirstPiece, PieceAt(5));
  Click(5);
  EXPECT_EQ(pFirstPiece, nullptr) << "a second click on the chosen piece lets it go";
  EXPECT_EQ(nPuzzleTurns, 10) << "for free";

  Click(5);
  cPuzzlePiece* a = PieceAt(5);
  cPuzzlePiece* b = PieceAt(10);
  Click(10);
  EXPECT_EQ(nPuzzleTurns, 9);
  EXPECT_FALSE(bPuzzleReady);
  EXPECT_EQ(pSecondPiece, b);
  Step();
  EXPECT_GT(a->vPos.x, Centre(5).x) << "sliding toward the other cell";
  EXPECT_LT(b->vPos.y, Centre(10).y);
  Settle();
  EXPECT_EQ(a->vPos, Centre(10));
  EXPECT_EQ(b->vPos, Centre(5));
  EXPECT_EQ(a->vDir, hgeVector(0, 0));
  EXPECT_EQ(a->fSpeed, 0.0f);
  EXPECT_EQ(pFirstPiece, nullptr);
  EXPECT_EQ(pSecondPiece, nullptr);
  Step();  // the home check of the piece that came to rest first in the walk
  EXPECT_TRUE(a->bPlaced && a->bUpright) << "picture 10 reached cell 10 upright";
  EXPECT_TRUE(b->bPlaced && b->bUpright);

  // Locked pieces ignore both buttons.
  Click(5);
  EXPECT_EQ(pFirstPiece, nullptr);
  Click(5, HGEK_RBUTTON);
  EXPECT_TRUE(bPuzzleReady);
  EXPECT_EQ(nPuzzleTurns, 9);
}

TEST_F(PuzzleTest, ClicksWhileAPieceMovesAreIgnored) {
  Start(Script({}));
  Click(0);
  cPuzzlePiece* first = PieceAt(0);
  Click(1);  // a swap starts
  Click(2);
  Click(3, HGEK_RBUTTON);
  EXPECT_EQ(pFirstPiece, first) << "still the swap's pair, nothing new chosen";
  EXPECT_EQ(nPuzzleTurns, 9);
  Settle();
  EXPECT_EQ(PieceAt(3)->fAngle, 0.0f);

  Click(4, HGEK_RBUTTON);  // a turn starts
  Click(5);
  Click(6, HGEK_RBUTTON);
  EXPECT_EQ(pFirstPiece, nullptr);
  EXPECT_EQ(nPuzzleTurns, 8);
  Settle();
  EXPECT_EQ(PieceAt(4)->fAngle, 90.0f);
  EXPECT_EQ(PieceAt(6)->fAngle, 0.0f);
}

TEST_F(PuzzleTest, TheMouseOnACommonEdgeHoversNeitherPiece) {
  Start(Script({}));
  struct Case {
    float x, y;
    cPuzzlePiece* want;
  } cases[] = {
      {160, 200, nullptr},      // between cells 0 and 1
      {112, 248, nullptr},      // between cells 0 and 4
      {160, 248, nullptr},      // the corner of four cells
      {64, 200, nullptr},       // the grid's left edge
      {160.5f, 200, PieceAt(1)},
      {159.5f, 247.5f, PieceAt(0)},
  };
  for (const Case& c : cases) {
    Press(c.x, c.y, HGEK_LBUTTON);
    EXPECT_EQ(pFirstPiece, c.want) << c.x << ", " << c.y;
    if (pFirstPiece) Press(c.x, c.y, HGEK_LBUTTON);  // let it go again
  }
  EXPECT_EQ(nPuzzleTurns, 10);
}

TEST_F(PuzzleTest, ARightClickTurnsAQuarterClockwiseAndDropsTheSelection) {
  Start(Script({}));
  Click(2);
  ASSERT_NE(pFirstPiece, nullptr);
  Click(3, HGEK_RBUTTON);
  cPuzzlePiece* p = PieceAt(3);
  EXPECT_EQ(pFirstPiece, nullptr);
  EXPECT_EQ(nPuzzleTurns, 9);
  EXPECT_EQ(p->fTargetAngle, 90.0f);
  Step();
  EXPECT_FLOAT_EQ(p->fAngle, 5.0f) << "500 degrees a second";
  Settle();
  EXPECT_EQ(p->fAngle, 90.0f);
  EXPECT_EQ(p->fSpeed, 0.0f);

  // Both buttons in one frame: the left press wins.
  fMouseX = Centre(7).x;
  fMouseY = Centre(7).y;
  fake.keysPressed = {HGEK_LBUTTON, HGEK_RBUTTON};
  Step();
  EXPECT_EQ(pFirstPiece, PieceAt(7));
  EXPECT_EQ(nPuzzleTurns, 9);
}

TEST_F(PuzzleTest, APieceAtHomeButTurnedCanOnlyBeTurnedUntilUpright) {
  // Cell 0 starts on its home turned by 270 degrees, cell 15 at home upright.
  Start(Script({{1, 16}}, {3}));
  Step();
  cPuzzlePiece* turned = PieceAt(0);
  cPuzzlePiece* locked = PieceAt(15);
  EXPECT_TRUE(turned->bPlaced) << "placed by its first update";
  EXPECT_FALSE(turned->bUpright);
  EXPECT_TRUE(locked->bPlaced && locked->bUpright);

  Click(0);
  EXPECT_EQ(pFirstPiece, nullptr) << "a placed piece cannot be swapped";
  Click(15, HGEK_RBUTTON);
  EXPECT_TRUE(bPuzzleReady) << "an upright piece cannot be turned";
  EXPECT_EQ(nPuzzleTurns, 10);

  Click(0, HGEK_RBUTTON);
  EXPECT_EQ(nPuzzleTurns, 9);
  Settle();
  EXPECT_EQ(turned->fAngle, 0.0f) << "270 + 90 comes round to 0";
  EXPECT_EQ(turned->fTargetAngle, 0.0f);
  EXPECT_TRUE(turned->bUpright);
  Click(0, HGEK_RBUTTON);
  EXPECT_EQ(nPuzzleTurns, 9);
}

TEST_F(PuzzleTest, APiecePlacedAndUprightBlinksFiveTimesInASecond) {
  Start(Script({{1, 16}}));  // cells 0 and 15 at home, upright
  Draw();
  EXPECT_EQ(GlowPassesAt(15), 0) << "a new piece does not blink";
  std::vector<bool> lit;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    Draw();
    lit.push_back(GlowPassesAt(15) == 2);
  }
  int flashes = 0, litFrames = 0;
  for (size_t i = 0; i < lit.size(); ++i) {
    if (lit[i]) ++litFrames;
    if (lit[i] && (i == 0 || !lit[i - 1])) ++flashes;
  }
  EXPECT_EQ(flashes, 5);
  EXPECT_NEAR(litFrames, 52, 4) << "about half of the second";
  EXPECT_FALSE(lit.front()) << "the first phase is plain";
  EXPECT_FALSE(lit.back()) << "plain again once the blink is over";
  EXPECT_EQ(GlowPassesAt(5), 0) << "pieces away from home do not blink";
}

TEST_F(PuzzleTest, PiecesAreDrawnWithTheirCellTurnedAndTheSelectionGlows) {
  Start(Script({{2, 3}}, {0, 1}));  // cell 1 shows picture 13 turned by 90 degrees
  Click(4);
  Draw();
  std::vector<hgeQuad> quads = fake.QuadsOn(picture_);
  const hgeQuad* turned = nullptr;
  int plain = 0;
  for (const hgeQuad& q : quads) {
    if (q.blend != BLEND_DEFAULT) continue;
    ++plain;
    EXPECT_EQ(q.v[0].col, 0xFFFFFFFFu);
    if (Near(QuadCentre(q), Centre(1))) turned = &q;
  }
  EXPECT_EQ(plain, 16);
  ASSERT_NE(turned, nullptr);
  // Picture cell 13 is column 1 of row 3 of the 384 x 384 picture.
  EXPECT_FLOAT_EQ(turned->v[0].tx, 0.25f);
  EXPECT_FLOAT_EQ(turned->v[0].ty, 0.75f);
  // A quarter turn clockwise takes the picture's top-left corner to the top right.
  EXPECT_NEAR(turned->v[0].x, Centre(1).x + 48, 0.01);
  EXPECT_NEAR(turned->v[0].y, Centre(1).y - 48, 0.01);

  EXPECT_EQ(GlowPassesAt(4), 1) << "the chosen piece has a glow";
  for (const hgeQuad& q : quads)
    if (q.blend == kAdd) {
      EXPECT_EQ(q.v[0].col, 0x37FFFFFFu);
    }
  EXPECT_EQ(GlowPassesAt(0), 0);
}

TEST_F(PuzzleTest, SolvingRaisesFlamesAndTheIdolThenOpensTheStatistics) {
  Start(NearlySolved());
  fake.loadedFiles.clear();
  Swap(7, 8);
  Step();
  ASSERT_TRUE(bPuzzleSolved);
  EXPECT_EQ(nPuzzleTurns, 9);
  float t = fSolvedTime;
  EXPECT_LT(t, 0.05f);

  struct Check {
    float at;        // seconds after the solve
    bool flames;     // drawn at all
    bool rising;     // from the first animation's frames
    int idolAlpha;   // -1: not checked
    int frameOnTop;  // -1: not checked
  };
  const Check checks[] = {
      {0.15f, false, false, 27, true},  {0.45f, false, false, -1, false},
      {1.0f, false, false, 71, -1},     {3.4f, false, false, 193, -1},
      {3.6f, true, true, 203, -1},      {4.2f, true, true, 234, -1},
      {4.8f, true, false, 255, -1},     {9.9f, true, false, 255, -1},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE("at " + std::to_string(c.at) + " s");
    while (fSolvedTime < c.at - 0.001f) Step();
    Draw();
    std::vector<hgeQuad> flames = fake.QuadsOn(flame_);
    if (!c.flames) {
      EXPECT_TRUE(flames.empty());
    } else {
      ASSERT_EQ(flames.size(), 4u) << "two places, normal then additive";
      EXPECT_NEAR(flames[0].v[0].x, 203, 0.01);
      EXPECT_NEAR(flames[1].v[0].x, 537, 0.01);
      EXPECT_NEAR(flames[0].v[0].y, 270, 0.01);
      EXPECT_EQ(flames[0].blend, BLEND_DEFAULT);
      EXPECT_EQ(flames[2].blend, kAdd);
      EXPECT_EQ(flames[0].v[0].ty < 0.5f, c.rising) << "the rising frames lie in the top half";
    }
    std::vector<hgeQuad> idol = fake.QuadsOn(fireIdolTex_);
    ASSERT_EQ(idol.size(), 1u);
    EXPECT_TRUE(Near(QuadCentre(idol[0]), hgeVector(400, 370)));
    if (c.idolAlpha >= 0) {
      EXPECT_NEAR(static_cast<int>(GETA(idol[0].v[0].col)), c.idolAlpha, 1);
    }
    if (c.frameOnTop != -1) {
      EXPECT_EQ(bPuzzleBlink, c.frameOnTop == 1);
    }
    EXPECT_FALSE(bStatActive);
  }
  while (fSolvedTime <= 10.0f && !bPause) Step();
  EXPECT_TRUE(bStatActive) << "the statistics open in the first update after 10 s";
  EXPECT_TRUE(bPause);
  EXPECT_GT(fSolvedTime, 10.0f);
  EXPECT_LT(fSolvedTime, 10.02f);
  int flameLoads = 0;
  for (const std::string& f : fake.loadedFiles) flameLoads += f == "FX/Flame.dds";
  EXPECT_EQ(flameLoads, 1);
}

TEST_F(PuzzleTest, TheEarthPuzzleHasNoFlamesAndSummonsTheEarthIdol) {
  Start(NearlySolved(), 28);
  Swap(7, 8);
  Step();
  ASSERT_TRUE(bPuzzleSolved);
  while (fSolvedTime < 5.0f) Step();
  Draw();
  EXPECT_TRUE(fake.QuadsOn(flame_).empty());
  EXPECT_TRUE(fake.QuadsOn(fireIdolTex_).empty());
  ASSERT_EQ(fake.QuadsOn(earthIdolTex_).size(), 1u);
}

TEST_F(PuzzleTest, SolvingTheFirePuzzleAgainRaisesTheFlamesFromTheStart) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    bPause = false;
    Start(NearlySolved());
    EXPECT_FALSE(bPuzzleSolved);
    EXPECT_EQ(fSolvedTime, 0.0f);
    Swap(7, 8);
    Step();
    while (fSolvedTime < 3.5f) Step();
    Draw();
    std::vector<hgeQuad> flames = fake.QuadsOn(flame_);
    ASSERT_FALSE(flames.empty());
    EXPECT_EQ(flames[0].v[0].tx, 0.0f) << "the rising flame, at its first frame";
    EXPECT_EQ(flames[0].v[0].ty, 0.0f);
    while (!bPause) Step();
  }
}

TEST_F(PuzzleTest, AMissingFlamePictureStillWins) {
  fake.textures[flame_].name = "";  // no picture by that name
  Start(NearlySolved());
  fake.loadedFiles.clear();
  Swap(7, 8);
  for (int i = 0; i < 1200 && !bPause; ++i) Step();
  EXPECT_TRUE(bPuzzleSolved);
  EXPECT_TRUE(bStatActive);
  int flameLoads = 0;
  for (const std::string& f : fake.loadedFiles) flameLoads += f == "FX/Flame.dds";
  EXPECT_EQ(flameLoads, 1) << "the flames are loaded once, at the solve";
}

TEST_F(PuzzleTest, NoTurnsLosesAtTheFirstUpdateWithOnePanel) {
  SetPearls(3);
  Start(Script({}));
  EXPECT_EQ(nPuzzleTurns, 0);
  Step();
  EXPECT_TRUE(bPause);
  EXPECT_EQ(LiveButtons(BTN_CAPTION), 1) << "one panel, though all 16 pieces saw 0 turns";
  EXPECT_EQ(LiveButtons(BTN_RESTART), 1);
  EXPECT_EQ(LiveButtons(BTN_EXIT_TO_MENU), 1);
  struct Want {
    int id, x, y;
    const char* text;
  } wants[] = {{BTN_CAPTION, 415, 264, "You lose!"},
               {BTN_RESTART, 410, 326, "Restart"},
               {BTN_EXIT_TO_MENU, 410, 386, "Exit to Menu"}};
  for (const Want& w : wants) {
    cGuiButton* b = cGuiManager::FindButton(w.id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->nX, w.x);
    EXPECT_EQ(b->nY, w.y);
    EXPECT_STREQ(b->szText, w.text);
    EXPECT_EQ(b->pFont, pFonts[1]);
    EXPECT_EQ(b->pAnim, nullptr);
  }

  // Continue from the pause menu: the turns are still spent, so the level
  // is lost again at once, again with one panel.
  cGuiManager::Clear();
  Frame();
  bPause = false;
  Step();
  EXPECT_TRUE(bPause);
  EXPECT_EQ(LiveButtons(BTN_CAPTION), 1);
}

TEST_F(PuzzleTest, AMoveSpendingTheLastTurnLosesEvenWhenItCompletesThePicture) {
  SetPearls(4);  // one turn
  Start(NearlySolved());
  Click(7);
  Click(8);
  EXPECT_EQ(nPuzzleTurns, 0);
  EXPECT_TRUE(bPause) << "lost in the frame of the move";
  EXPECT_EQ(LiveButtons(BTN_CAPTION), 1);
  for (int i = 0; i < 100; ++i) Step();
  EXPECT_FALSE(bPuzzleSolved);
  EXPECT_FALSE(bStatActive);
}

TEST_F(PuzzleTest, AfterTheSolveTheAirStillRunsAndCanLoseTheLevel) {
  // The puzzle level's diver is its clock: 6 s of air at 1 a second.
  const bool active = bManActive;
  const float air = fVozduh, speed = fSpeedVozduh;
  bManActive = false;
  fVozduh = 6;
  fSpeedVozduh = 1;
  Start(NearlySolved());
  auto frame = [this] {
    if (!bPause) cMan::Update();  // the diver steps before the pieces
    Step();
  };
  Click(7);
  Click(8);
  while (!bPuzzleSolved && !bPause) frame();
  ASSERT_TRUE(bPuzzleSolved);
  for (int i = 0; i < 1200 && !bPause; ++i) frame();
  EXPECT_TRUE(bPause);
  EXPECT_LT(fSolvedTime, 6.0f);
  EXPECT_EQ(LiveButtons(BTN_CAPTION), 1) << "lost to the air";
  EXPECT_FALSE(bStatActive) << "the statistics never open";
  bManActive = active;
  fVozduh = air;
  fSpeedVozduh = speed;
}

TEST_F(PuzzleTest, FreeingTheLevelForgetsTheSolve) {
  Start(NearlySolved());
  Swap(7, 8);
  Step();
  ASSERT_TRUE(bPuzzleSolved);
  pPuzzlePieces->ReleaseEach([](cPuzzlePiece& p) { p.Release(); });
  cPuzzle::FreeRes();
  EXPECT_FALSE(bPuzzleSolved);
  EXPECT_EQ(pPuzzleFrame, nullptr);
  Draw();
  EXPECT_TRUE(fake.quads.empty()) << "no flames or idol once the level is gone";
  cPuzzle::FreeRes();  // a second time finds nothing to free
}

}  // namespace
