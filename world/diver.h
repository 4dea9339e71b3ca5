// The diver: the player's figure, steered with the mouse. Its state is a set
// of globals that the rest of the world reads directly.
#pragma once

#include "engine/vector.h"

class hgeAnimation;
class neRigidBody;

enum {
  MAN_NORMAL = 0,
  MAN_AQUALUNG = 1,  // no air is used
  MAN_LASTA = 2,     // flippers: another top speed
};

extern hgeVector vManPos;
extern hgeVector vManTarget;
extern hgeVector vManDir;  // unit vector toward the target, kept after arrival
extern float fManSpeed;
extern int nManMaxSpeed;
extern bool bManArrived;
extern int nManMode;
extern float fTimeAqualung, fTimeLasta;
extern float fVozduh;       // air, 0..100
extern float fSpeedVozduh;  // air used per second
extern float fLife;         // life, 0..100
extern bool bAlarmMusic;
extern int nScore;
extern float fCombo;  // 0..200
extern float fComboSpeed;
extern float fBlinkTime;  // seconds in which no creature can hit
extern float fBlinkStep;
extern bool bBlinkHide;
extern bool bManRight;
extern bool bManActive;  // false on the puzzle levels
extern hgeVector vManMin, vManMax;
extern hgeVector vScrollMin, vScrollMax;
extern neRigidBody* pManBody;
extern bool bManBodyCreated;
// The left button went up since the last click a menu button or the help
// window consumed; the diver takes a new target only while it is set.
extern bool bMouseReleased;

// The diver is within +-r of (x, y) on both axes, edges included.
bool DiverWithin(float x, float y, float r);

extern hgeAnimation *pManAnimR, *pManAnimL, *pAkvaAnimR, *pAkvaAnimL, *pLastaAnimR, *pLastaAnimL;

class cMan {
public:
  // The six animations, made once for the run; false when a sheet is missing.
  static bool LoadRes(int mode);
  // Frees the animations and their sheets (only a failed start-up does).
  static void FreeRes();
  static void InitLevel(int level, int x, int y);
  static bool Update();
  static void Render();
  static void TakeAqualung();
  static void TakeLasta();
  static void PlusLive();
  static void PlusVozduh();
  // Pauses the world and shows "You lose!" with Restart and Exit to Menu.
  static void ShowLosePanel();
  // Advances the animation of the current facing and mode at the rate its
  // speed gives.
  static void AdvanceAnimation();
  // `to` shows the frame `from` shows (nothing when either is missing).
  static void CarryFrame(hgeAnimation* to, const hgeAnimation* from);
};
