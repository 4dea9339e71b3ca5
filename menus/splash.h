// The intro sequence: up to five full-screen pictures, each faded in and out,
// the last given shown first.
#pragma once

class cSplash {
public:
  cSplash(float displayTime, float fadeTime, const char* file1, const char* file2,
          const char* file3, const char* file4, const char* file5);
  ~cSplash();
  cSplash(const cSplash&) = delete;
  cSplash& operator=(const cSplash&) = delete;

  void Update();
  void Render();
  bool IsDone() const { return bDone; }

private:
  int nCurrent;  // picture index 1..5 while pictures remain, 0 when finished
  float fTimer;  // time left for the current picture
  float fDisplayTime;
  bool bDone;
};

extern cSplash* pSplash;  // the sequence, or null once it has finished
