// Placeholder for the real intro sequence: shows nothing, but takes its
// pictures' time, so the frame loop's splash phase runs as it will.
#include "menus/splash.h"

#include "frame/global.h"

cSplash* pSplash;

cSplash::cSplash(float displayTime, float, const char* file1, const char* file2,
                 const char* file3, const char* file4, const char* file5)
    : nCurrent(0), fTimer(displayTime), fDisplayTime(displayTime), bDone(false) {
  const char* files[5] = {file1, file2, file3, file4, file5};
  for (int i = 0; i < 5; ++i)
    if (files[i]) nCurrent = i + 1;
  bDone = nCurrent == 0;  // nothing to show: never hold the frame loop
}

cSplash::~cSplash() {}

void cSplash::Update() {
  if (nCurrent == 0) return;
  fTimer -= fDeltaTime;
  if (fTimer < 0) {
    --nCurrent;
    fTimer = fDisplayTime;
    if (nCurrent == 0) bDone = true;
  }
}

void cSplash::Render() {}
