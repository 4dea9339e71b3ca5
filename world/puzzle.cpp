// The statue picture puzzle. It keeps its own solved flag, so that a flame
// picture that fails to load still wins: the flames are loaded once, at the
// solve, and the statistics follow ten seconds later.
#include "world/puzzle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/animation.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "menus/menu.h"
#include "world/diver.h"
#include "world/obj_manager.h"

// Init loads the pictures and deals shuffled, randomly turned pieces into the shared pool. From
// then on each piece's Update handles its own blinking, motion, arrival and clicks, while
// cPuzzle::Update watches for the moment when no piece is left misplaced or turned. The pieces and
// the board communicate through the globals below: a click clears bPuzzleReady, and the piece that
// finishes its move sets it again, so one move runs at a time. After the solve fSolvedTime drives
// the flames, the idol and the statistics. FreeRes must run before another Init, because loading
// overwrites the old pointers and handles.
int nPuzzleTurns;
float fSolvedTime;
bool bPuzzleBlink;
hgeSprite* pPuzzleFrame;
bool bPuzzleSolved;
bool bPuzzleReady = true;
cPuzzlePiece* pFirstPiece;
cPuzzlePiece* pSecondPiece;

static hgeVector vPuzzleOrigin;  // centre of the top-left cell
static HTEXTURE hPuzzleFrame, hPuzzlePicture;
static hgeAnimation* pPuzzlePieceAnim;  // every picture cell; never played
static HTEXTURE hFlame;
static hgeAnimation *pFlame1, *pFlame2;  // rising once, then burning on
static bool bFlameChain;                 // the rising flame is the one running
static bool bFlamesStarted;
static float fPuzzleBlinkTimer;

namespace {

const int kBlendAdd = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;
const DWORD kWhite = 0xFFFFFFFF;
// White at alpha 55 of 255, so each additive pass brightens a piece only a little and passes can
// be stacked.
const DWORD kGlow = 0x37FFFFFF;
const float kSlideSpeed = 600;  // pixels per second
const float kTurnSpeed = 500;   // degrees per second
const float kDegToRad = 0.017453292f;
const float kFlamesAt = 3.5f;        // seconds after the solve
const float kStatisticsAt = 10.0f;   // seconds after the solve
const float kPuzzleBlinkStep = 0.3f;

// Gives -1, 0 or 1, so that Slide can compare directions axis by axis.
int Sign(float v) { return (v > 0) - (v < 0); }

// The largest n with n * n <= pieces: the grid is square.
int GridSide(int pieces) {
  // Starting at 1 keeps CellCentre from dividing by zero even for no pieces; 16 pieces give 4, and
  // so do 17.
  int side = 1;
  while ((side + 1) * (side + 1) <= pieces) ++side;
  return side;
}

// Cells count along the rows. With side 4 and cells of 100 x 100, cell 6 is column 2, row 1, and
// its centre is (312, 300).
hgeVector CellCentre(int cell, int side, int width, int height) {
  return vPuzzleOrigin + hgeVector(static_cast<float>(cell % side * width),
                                   static_cast<float>(cell / side * height));
}

void LoadPictures(int level, int pieces, int width, int height) {
  const bool earth = level == 28;
  hge->Resource_AttachPack("Data/Another.mg");
  hPuzzleFrame = hge->Texture_Load(earth ? "Puzzle/Ramka1_3.jpg" : "Puzzle/Ramka1_2.jpg");
  hPuzzlePicture = hge->Texture_Load(earth ? "Puzzle/puzzle1_3.jpg" : "Puzzle/puzzle1_2.jpg");
  hge->Resource_RemoveAllPacks();
  pPuzzleFrame = new hgeSprite(hPuzzleFrame, 0, 0, 512, 512);
  pPuzzlePieceAnim = new hgeAnimation(hPuzzlePicture, pieces, 0, 0, 0, static_cast<float>(width),
                                      static_cast<float>(height));
  // The hot spot is the cell's middle, so vPos is a piece's centre and RenderEx turns it in place.
  pPuzzlePieceAnim->SetHotSpot(static_cast<float>(width / 2), static_cast<float>(height / 2));
}

// The picture cells in their shuffled order, cell by cell in row order: a
// reversed list, then 100 random exchanges (positions counted from 1).
std::vector<int> ShuffledCells(int pieces) {
  std::vector<int> list(static_cast<size_t>(pieces));
  for (int i = 0; i < pieces; ++i) list[static_cast<size_t>(i)] = pieces - 1 - i;
  // Exchanges keep the list a permutation, even when both draws are equal, so each picture cell is
  // dealt once and FindPiece has one match per number.
  for (int n = 0; n < 100; ++n) {
    const int a = hge->Random_Int(1, pieces);
    const int b = hge->Random_Int(1, pieces);
    std::swap(list[static_cast<size_t>(a - 1)], list[static_cast<size_t>(b - 1)]);
  }
  return list;
}

void PlacePieces(const std::vector<int>& cells, int side, int width, int height) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const hgeVector at = CellCentre(static_cast<int>(i), side, width, height);
    // Angles start as 0, 90, 180 or 270 and change by quarters, which floats hold exactly;
    // CheckHome relies on that when it compares with 0.
    const int quarter = hge->Random_Int(0, 3);
    cObjManager::AddPuzzlePiece(at.x, at.y, cells[i], width, height, 90 * quarter);
  }
}

void StartBlink(cPuzzlePiece& p) {
  p.fBlinkTimer = 1.0f;
  p.nBlinkCount = 10;
}

// Ten phases of 0.1 s, the drawing inverted at the end of each.
void Blink(cPuzzlePiece& p) {
  if (p.nBlinkCount > 0) {
    // The timer counts tenths of a second: at ten times real speed, 1.0 runs out in 0.1 s.
    p.fBlinkTimer -= 10 * fDeltaTime;
    if (p.fBlinkTimer < 0) {
      --p.nBlinkCount;
      p.fBlinkTimer = 1.0f;
      p.bDrawPlain = !p.bDrawPlain;
    }
  }
  // A blink restarted halfway can end on an odd number of inversions, so the plain drawing is
  // forced at the end.
  if (p.nBlinkCount <= 0) p.bDrawPlain = true;
}

// Copying the target exactly matters: the rest test in HandleClicks and the home test in CheckHome
// compare positions for equality. Null is accepted because Release may have cleared a selection
// pointer.
void StopSlide(cPuzzlePiece* p) {
  if (!p) return;
  p->vDir = hgeVector(0, 0);
  p->fSpeed = 0;
  p->vPos = p->vTarget;
}

// The first of the two swapped pieces to arrive puts both on their cells.
void Slide(cPuzzlePiece& p) {
  const hgeVector next = p.vPos + p.vDir * p.fSpeed * fDeltaTime;
  const hgeVector rest = p.vTarget - next;
  // The piece has arrived when the remaining way no longer points along its direction. Moving
  // right to x 312, a step to 315 leaves -3, whose sign differs from the direction's, so a long
  // frame cannot carry it past the cell.
  const bool arrived = Sign(p.vDir.x) != Sign(rest.x) || Sign(p.vDir.y) != Sign(rest.y) ||
                       next == p.vTarget;
  if (!arrived) {
    p.vPos = next;
    return;
  }
  StopSlide(&p);
  StopSlide(pFirstPiece);
  StopSlide(pSecondPiece);
  // Dropping both pointers also ends the selection glow in Render.
  pFirstPiece = pSecondPiece = nullptr;
  bPuzzleReady = true;
}

void Turn(cPuzzlePiece& p) {
  const float step = p.fSpeed * fDeltaTime;
  if (p.fAngle + step < p.fTargetAngle) {
    p.fAngle += step;
    return;
  }
  // The target is wrapped before it is copied to the angle: 270 + 90 gives 360, which becomes 0,
  // the only value CheckHome accepts as upright.
  p.fSpeed = 0;
  bPuzzleReady = true;
  while (p.fTargetAngle >= 360) p.fTargetAngle -= 360;
  while (p.fTargetAngle < 0) p.fTargetAngle += 360;
  p.fAngle = p.fTargetAngle;
}

// Slide and Turn share fSpeed, which works because a click needs a resting piece and a ready
// board, so a piece never does both at once. Pieces outside the current move fail both tests and
// stay put.
void Move(cPuzzlePiece& p) {
  if (p.vPos != p.vTarget) Slide(p);
  if (p.fTargetAngle != p.fAngle) Turn(p);
}

// Runs only while the board is ready, so a piece sliding across its home does not count. Being
// upright counts only at home; elsewhere a piece at angle 0 can still be turned.
void CheckHome(cPuzzlePiece& p) {
  if (p.vPos != p.vHome) return;
  if (!p.bPlaced) {
    p.bPlaced = true;
    StartBlink(p);
  }
  if (!p.bUpright && p.fAngle == 0) {
    p.bUpright = true;
    StartBlink(p);
  }
}

void SetSlide(cPuzzlePiece& p, const hgeVector& to) {
  p.vTarget = to;
  p.vDir = to - p.vPos;
  p.vDir.Normalize();
  p.fSpeed = kSlideSpeed;
}

// The first click selects, a second on the same piece deselects, and one on another piece starts
// the swap. Only the swap costs a turn.
void LeftClick(cPuzzlePiece& p) {
  if (pFirstPiece == &p) {
    pFirstPiece = nullptr;
    return;
  }
  if (!pFirstPiece) {
    pFirstPiece = &p;
    return;
  }
  pSecondPiece = &p;
  bPuzzleReady = false;
  --nPuzzleTurns;
  const hgeVector firstFrom = pFirstPiece->vPos;
  SetSlide(*pFirstPiece, p.vPos);
  SetSlide(p, firstFrom);
}

void RightClick(cPuzzlePiece& p) {
  // The target may reach 360 here, since Turn only counts upward; it is wrapped on arrival.
  p.fTargetAngle = p.fAngle + 90;
  p.fSpeed = kTurnSpeed;
  pFirstPiece = nullptr;
  bPuzzleReady = false;
  --nPuzzleTurns;
}

// A left press is looked at first; in its frame the right button is not.
void HandleClicks(cPuzzlePiece& p) {
  const bool atRest = p.vPos == p.vTarget && p.fAngle == p.fTargetAngle;
  if (hge->Input_KeyDown(HGEK_LBUTTON)) {
    if (p.bHover && !p.bPlaced && bPuzzleReady && atRest) LeftClick(p);
  } else if (hge->Input_KeyDown(HGEK_RBUTTON)) {
    // A placed piece can still be turned until it is upright, though it can no longer be swapped.
    if (p.bHover && !p.bUpright && bPuzzleReady && atRest) RightClick(p);
  }
}

// Looks for one piece that lacks either flag; finding none, or having no pool, counts as complete.
bool AllInPlace() {
  return !pPuzzlePieces || !pPuzzlePieces->Find([](const cPuzzlePiece& p) {
    return !p.bPlaced || !p.bUpright;
  });
}

void AdvanceFlames() {
  if (!pFlame1 || !pFlame2) return;
  if (!bFlameChain) {
    pFlame2->Update(fDeltaTime);
    return;
  }
  pFlame1->Update(fDeltaTime);
  // The switch comes as soon as the last frame is reached, index 13 of 14. Until StartFlames calls
  // Play, the update leaves the rising flame on its first frame.
  if (pFlame1->GetFrame() == pFlame1->GetFrames() - 1) {
    bFlameChain = false;
    pFlame2->Play();
  }
}

// Only the fire spirit's level has flames.
void StartFlames() {
  // bFlamesStarted limits this to one Play; repeated calls would rewind the flame every frame.
  if (nLevel != 14 || !pFlame1 || bFlamesStarted || fSolvedTime < kFlamesAt) return;
  pFlame1->Play();
  bFlamesStarted = true;
}

void RenderFlames() {
  if (nLevel != 14 || !bFlamesStarted) return;
  hgeAnimation* flame = bFlameChain ? pFlame1 : pFlame2;
  if (!flame) return;
  flame->SetColor(kWhite);
  for (int blend : {static_cast<int>(BLEND_DEFAULT), kBlendAdd}) {
    flame->SetBlendMode(blend);
    flame->Render(203, 270);
    flame->Render(537, 270);
  }
  flame->SetBlendMode(BLEND_DEFAULT);
}

void RenderIdol() {
  hgeSprite* idol = nLevel == 14 ? pStatics[47] : nLevel == 28 ? pStatics[58] : nullptr;
  if (!idol) return;
  // The idol starts at alpha 20 and is opaque after about 4.6 s; clamping keeps later values
  // within a byte.
  const float alpha = std::clamp(20 + 51 * fSolvedTime, 0.0f, 255.0f);
  idol->SetColor(SETA(kWhite, static_cast<int>(alpha)));
  idol->Render(400, 370);
}

}  // namespace

void cObjManager::AddPuzzlePiece(float x, float y, int frame, int width, int height,
                                 int angleDeg) {
  // With no free record the piece is silently left out. vHome is not set here; Init fills it in
  // after the deal.
  cPuzzlePiece* p = pPuzzlePieces ? pPuzzlePieces->TakeRecord() : nullptr;
  if (!p) return;
  p->vPos = p->vTarget = hgeVector(x, y);
  p->vDir = hgeVector(0, 0);
  p->nFrame = frame;
  p->nWidth = width;
  p->nHeight = height;
  p->fSpeed = 0;
  p->fAngle = p->fTargetAngle = static_cast<float>(angleDeg);
  p->bPlaced = p->bUpright = false;
  p->bDrawPlain = true;
  p->nBlinkCount = 0;
  p->fBlinkTimer = 0;
}

bool cPuzzlePiece::Update() {
  const float halfW = static_cast<float>(nWidth / 2), halfH = static_cast<float>(nHeight / 2);
  // The comparisons are strict, so a pointer exactly on the border between two resting pieces
  // hovers over neither.
  bHover = vPos.x - halfW < fMouseX && fMouseX < vPos.x + halfW && vPos.y - halfH < fMouseY &&
           fMouseY < vPos.y + halfH;
  Blink(*this);
  if (!bPuzzleReady) Move(*this);
  // Move may have just made the board ready, so arrival is checked in the same call and before the
  // clicks: a piece that has come home cannot be picked up again.
  if (bPuzzleReady) CheckHome(*this);
  if (!bPuzzleSolved) HandleClicks(*this);
  // Once the panel is up the world is paused: the pieces after this one in
  // the same walk must not add it again.
  if (nPuzzleTurns <= 0 && !bPause) cMan::ShowLosePanel();
  return true;
}

void cPuzzlePiece::Render() {
  if (!pPuzzlePieceAnim) return;
  // All pieces draw through one animation, so frame, blend mode and colour are set anew for each.
  pPuzzlePieceAnim->SetFrame(nFrame);
  const float rot = fAngle * kDegToRad;
  auto pass = [&](int blend, DWORD color) {
    pPuzzlePieceAnim->SetBlendMode(blend);
    pPuzzlePieceAnim->SetColor(color);
    pPuzzlePieceAnim->RenderEx(vPos.x, vPos.y, rot, 1.0f);
  };
  pass(BLEND_DEFAULT, kWhite);
  if (this == pFirstPiece || this == pSecondPiece) pass(kBlendAdd, kGlow);
  if (!bDrawPlain) {
    pass(kBlendAdd, kGlow);
    pass(kBlendAdd, kGlow);
  }
  pPuzzlePieceAnim->SetBlendMode(BLEND_DEFAULT);
}

void cPuzzlePiece::Release() {
  // The pointers are cleared before the record goes back to the pool; otherwise a later slide
  // could move a reused record.
  if (pFirstPiece == this) pFirstPiece = nullptr;
  if (pSecondPiece == this) pSecondPiece = nullptr;
  if (pPuzzlePieces) pPuzzlePieces->ReleaseRecord(this);
}

void cPuzzle::Init(int level, int pieces, int width, int height) {
  // The origin has to be set before PlacePieces and the home loop, which both go through
  // CellCentre.
  vPuzzleOrigin = hgeVector(112, 200);
  bFlamesStarted = false;
  bFlameChain = true;
  // Read from the profile now, so the turns match the stored pearls even
  // when no frame has summed them since they changed.
  nPuzzleTurns = cGuiManager::ChapterPerls(nChapter) / 4;
  pFirstPiece = pSecondPiece = nullptr;
  bPuzzleSolved = false;

  LoadPictures(level, pieces, width, height);
  const int side = GridSide(pieces);
  PlacePieces(ShuffledCells(pieces), side, width, height);
  // Picture cell k belongs on grid cell k, wherever the shuffle has put it.
  for (int k = 0; k < pieces; ++k)
    if (cPuzzlePiece* p = FindPiece(k)) p->vHome = CellCentre(k, side, width, height);

  bPuzzleReady = true;
  fSolvedTime = 0;
  bPuzzleBlink = false;
  fPuzzleBlinkTimer = 0;
}

void cPuzzle::Update() {
  AdvanceFlames();
  if (!bPuzzleSolved) {
    // A piece of this walk may have just spent the last turn and lost.
    if (bPuzzleReady && !bPause && AllInPlace()) {
      // Setting the flag right after the load makes this branch run once per game.
      LoadFlames();
      bPuzzleSolved = true;
    }
    return;
  }
  fSolvedTime += fDeltaTime;
  StartFlames();
  if (fSolvedTime > kStatisticsAt) cMenu::ShowStatistics(STAT_PUZZLE);
  fPuzzleBlinkTimer -= fDeltaTime;
  // The timer starts at 0, so the first update after the solve already flips the frame, then about
  // every 0.3 s.
  if (fPuzzleBlinkTimer < 0) {
    fPuzzleBlinkTimer = kPuzzleBlinkStep;
    bPuzzleBlink = !bPuzzleBlink;
  }
}

void cPuzzle::Render() {
  RenderFlames();
  if (bPuzzleSolved) RenderIdol();
}

cPuzzlePiece* cPuzzle::FindPiece(int frame) {
  if (!pPuzzlePieces) return nullptr;
  return pPuzzlePieces->Find([frame](const cPuzzlePiece& p) { return p.nFrame == frame; });
}

void cPuzzle::LoadFlames() {
  // Freeing first lets a repeated call replace the old flames without leaking them.
  FreeFlames();
  hge->Resource_AttachPack("Data/Another.mg");
  hFlame = hge->Texture_Load("FX/Flame.dds");
  pFlame1 = new hgeAnimation(hFlame, 14, 15, 0, 0, 64, 128);
  // Without looping the rising flame stops on its last frame, which AdvanceFlames waits for; the
  // second flame keeps the default looping mode.
  pFlame1->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  pFlame2 = new hgeAnimation(hFlame, 6, 12, 256, 256, 64, 128);
  pFlame1->SetHotSpot(0, 0);
  pFlame2->SetHotSpot(0, 0);
  hge->Resource_RemoveAllPacks();
}

// Pointers and handle are zeroed, so calling this again, as LoadFlames and FreeRes may, does
// nothing.
void cPuzzle::FreeFlames() {
  delete pFlame1;
  delete pFlame2;
  pFlame1 = pFlame2 = nullptr;
  if (hFlame) hge->Texture_Free(hFlame);
  hFlame = 0;
}

void cPuzzle::FreeRes() {
  delete pPuzzlePieceAnim;
  delete pPuzzleFrame;
  pPuzzlePieceAnim = nullptr;
  pPuzzleFrame = nullptr;
  if (hPuzzlePicture) hge->Texture_Free(hPuzzlePicture);
  if (hPuzzleFrame) hge->Texture_Free(hPuzzleFrame);
  hPuzzlePicture = hPuzzleFrame = 0;
  FreeFlames();
  bPuzzleSolved = false;
  pFirstPiece = pSecondPiece = nullptr;
}
