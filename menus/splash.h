// The intro sequence: up to five full-screen pictures, each faded in from
// black and out to black, the last given shown first. Any key or mouse press
// moves the current picture on to its fade-out.
#pragma once

#include "engine/hge.h"

class hgeSprite;

class cSplash {
public:
  cSplash(float displayTime, float fadeTime, const char* file1, const char* file2,
          const char* file3, const char* file4, const char* file5);
  ~cSplash();
  // Deletes the sequence in pSplash, if any, and its pictures.
  static void Destroy();

  cSplash(const cSplash&) = delete;
  cSplash& operator=(const cSplash&) = delete;

  void Update();
  void Render();
  bool IsDone() const { return bDone; }
  // The picture index showing, 1..5, or 0 once finished.
  int Current() const { return nCurrent; }
  // The current picture's brightness, 0..255.
  int Brightness() const;

private:
  static const int kPictures = 5;
  const char* szFiles[kPictures];
  hgeSprite* pPictures[kPictures];
  HTEXTURE hPictures[kPictures];
  int nCurrent;  // picture index 1..5 while pictures remain, 0 when finished
  float fTimer;  // time left for the current picture
  float fDisplayTime;
  float fFadeTime;
  bool bDone;
};

extern cSplash* pSplash;  // the sequence, or null once it has finished
