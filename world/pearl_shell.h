// Pearl shells and treasure chests.
#pragma once

class hgeAnimation;

struct cZhem {
  hgeAnimation* pFull;   // owned
  hgeAnimation* pEmpty;  // owned; null for a chest
  hgeAnimation* pAnim;   // one of the two
  float fX, fY;
  int nKind;  // 1, 2, 3 shells; 10 a chest
  float fSparkAlpha[5];
  float fSparkAngle[5];
  bool bSparkUp[5];
  int nValue;  // points still inside; 0 once emptied
  bool bOpen;
  float fTimer;  // time left closed

  bool Update();
  void Render();
  void Release();

  static bool Init();
  static void ReInit();
};
