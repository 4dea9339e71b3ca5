// The intro sequence. Its pictures are loose files, loaded when it is made
// and freed with it.
#include "menus/splash.h"

#include "engine/sprite.h"
#include "frame/global.h"

cSplash* pSplash;

void cSplash::Destroy() {
  delete pSplash;
  pSplash = nullptr;
}

cSplash::cSplash(float displayTime, float fadeTime, const char* file1, const char* file2,
                 const char* file3, const char* file4, const char* file5)
    : szFiles{file1, file2, file3, file4, file5},
      pPictures{},
      hPictures{},
      nCurrent(0),
      fTimer(displayTime),
      fDisplayTime(displayTime),
      fFadeTime(fadeTime),
      bDone(false) {
  for (int i = 0; i < kPictures; ++i) {
    if (!szFiles[i]) continue;
    // A picture that cannot be loaded leaves a sprite of size 0: its time
    // passes with the scene behind showing.
    hPictures[i] = hge->Texture_Load(szFiles[i], 0, false);
    const float w = static_cast<float>(hge->Texture_GetWidth(hPictures[i], true));
    const float h = static_cast<float>(hge->Texture_GetHeight(hPictures[i], true));
    pPictures[i] = new hgeSprite(hPictures[i], 0, 0, w, h);
    nCurrent = i + 1;
  }
}

cSplash::~cSplash() {
  for (int i = 0; i < kPictures; ++i) {
    delete pPictures[i];
    pPictures[i] = nullptr;
    if (hPictures[i]) hge->Texture_Free(hPictures[i]);
    hPictures[i] = 0;
    szFiles[i] = nullptr;
  }
}

void cSplash::Update() {
  if (nCurrent == 0) return;
  // A key or a mouse press skips to the fade-out; moving the mouse or letting
  // a button go does not.
  hgeInputEvent event = hgeInputEvent();
  if (hge->Input_GetEvent(&event) && event.type != INPUT_MBUTTONUP &&
      event.type != INPUT_MOUSEMOVE && fTimer > fFadeTime)
    fTimer = fFadeTime;
  // The engine's first second passes with the first picture at its start.
  if (hge->Timer_GetFPS() >= 1) fTimer -= fDeltaTime;
  if (fTimer < 0) {
    --nCurrent;
    fTimer = fDisplayTime;
    if (nCurrent == 0) bDone = true;
  }
}

int cSplash::Brightness() const {
  float b = 255.0f;
  if (fTimer < fFadeTime)
    b = fTimer * 255.0f / fFadeTime;
  else if (fDisplayTime - fTimer < fFadeTime)
    b = (fDisplayTime - fTimer) * 255.0f / fFadeTime;
  return static_cast<int>(b);
}

void cSplash::Render() {
  if (nCurrent == 0) return;
  hgeSprite* picture = pPictures[nCurrent - 1];
  if (!picture) return;
  const DWORD b = static_cast<DWORD>(Brightness());
  picture->SetColor(ARGB(255, b, b, b));
  picture->Render(0, 0);
}
