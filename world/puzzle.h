// The statue picture puzzle of levels 14 and 28.
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"

class hgeSprite;

struct cPuzzlePiece {
  bool bHover;
  hgeVector vPos;
  hgeVector vTarget;
  hgeVector vDir;
  int nWidth, nHeight;
  float fSpeed;
  float fAngle;  // degrees
  float fTargetAngle;
  hgeVector vHome;
  bool bPlaced;
  bool bUpright;
  bool bDrawPlain;
  float fBlinkTimer;
  int nBlinkCount;
  int nFrame;

  bool Update();
  void Render();
  void Release();
};

extern int nPuzzleTurns;     // turns left
extern float fSolvedTime;    // seconds since the solve
extern bool bPuzzleBlink;    // after the solve: the frame drawn over the pieces
extern hgeSprite* pPuzzleFrame;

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
