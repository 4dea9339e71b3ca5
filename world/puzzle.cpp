// Placeholder for the statue puzzle: no pieces, nothing drawn.
#include "world/puzzle.h"

#include "world/obj_manager.h"

int nPuzzleTurns;
float fSolvedTime;
bool bPuzzleBlink;
hgeSprite* pPuzzleFrame;

void cObjManager::AddPuzzlePiece(float, float, int, int, int, int) {}

bool cPuzzlePiece::Update() { return true; }
void cPuzzlePiece::Render() {}
void cPuzzlePiece::Release() {
  if (pPuzzlePieces) pPuzzlePieces->ReleaseRecord(this);
}

void cPuzzle::Init(int, int, int, int) {}
void cPuzzle::Update() {}
void cPuzzle::Render() {}
cPuzzlePiece* cPuzzle::FindPiece(int) { return nullptr; }
void cPuzzle::LoadFlames() {}
void cPuzzle::FreeFlames() {}
void cPuzzle::FreeRes() {}
