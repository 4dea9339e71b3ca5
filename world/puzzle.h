// The statue picture puzzle of levels 14 and 28: a 4 x 4 grid of shuffled,
// turned pieces; a left click swaps two pieces, a right click turns one by a
// quarter. Every move spends one of the level's turns. Screen pixels only.
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"

class hgeSprite;

struct cPuzzlePiece {
  bool bHover;  // the mouse is strictly inside the piece this frame
  hgeVector vPos;
  hgeVector vTarget;
  hgeVector vDir;
  int nWidth, nHeight;
  float fSpeed;  // pixels or degrees per second; 0 at rest
  float fAngle;  // degrees
  float fTargetAngle;
  hgeVector vHome;
  bool bPlaced;   // has rested on its home cell: no more swaps
  bool bUpright;  // ... with angle 0: no more turns either
  bool bDrawPlain;
  float fBlinkTimer;
  int nBlinkCount;
  int nFrame;  // picture cell 0..15

  bool Update();
  void Render();
  void Release();
};

extern int nPuzzleTurns;     // turns left
extern float fSolvedTime;    // seconds since the solve
extern bool bPuzzleBlink;    // after the solve: the frame drawn over the pieces
extern hgeSprite* pPuzzleFrame;
extern bool bPuzzleSolved;   // every piece placed and upright, turns left
extern bool bPuzzleReady;    // no piece slides or turns: clicks count
extern cPuzzlePiece* pFirstPiece;   // the selected piece, or null
extern cPuzzlePiece* pSecondPiece;  // its partner during a swap, or null

class cPuzzle {
public:
  static void Init(int level, int pieces, int width, int height);
  static void Update();
  static void Render();
  static cPuzzlePiece* FindPiece(int frame);
  static void LoadFlames();
  static void FreeFlames();
  static void FreeRes();
};
