// Placeholder for the real diver: loads nothing and stands still.
#include "world/diver.h"

#include "frame/global.h"

hgeVector vManPos, vManTarget, vManDir;
float fManSpeed;
int nManMaxSpeed;
bool bManArrived;
int nManMode;
float fTimeAqualung, fTimeLasta;
float fVozduh, fSpeedVozduh, fLife;
bool bAlarmMusic;
int nScore;
float fCombo, fComboSpeed;
float fBlinkTime, fBlinkStep;
bool bBlinkHide, bManRight, bManActive;
hgeVector vManMin, vManMax, vScrollMin, vScrollMax;
neRigidBody* pManBody;
bool bManBodyCreated;
bool bMouseReleased = true;
hgeAnimation *pManAnimR, *pManAnimL, *pAkvaAnimR, *pAkvaAnimL, *pLastaAnimR, *pLastaAnimL;

bool cMan::LoadRes(int) {
  hge->System_Log("cMan::LoadRes()");
  return true;
}
void cMan::InitLevel(int, int x, int y) {
  vManPos = vManTarget = hgeVector(static_cast<float>(x), static_cast<float>(y));
  fVozduh = fLife = 100;
}
bool cMan::Update() { return true; }
void cMan::Render() {}
void cMan::TakeAqualung() {}
void cMan::TakeLasta() {}
void cMan::PlusLive() {}
void cMan::PlusVozduh() {}
