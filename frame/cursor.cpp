// The mouse pointer: seven 64 x 64 frames from (64, 0) at 10 frames a second,
// played once per run.
#include "frame/cursor.h"

#include "engine/animation.h"
#include "frame/global.h"
#include "frame/gui_manager.h"

HTEXTURE hCursorTexture;
hgeAnimation* pCursor;

namespace {
const char kCursorFile[] = "Data/Cursors/cursor_1.dds";
const float kScale = 0.7f;
}  // namespace

void cCursor::LoadRes() {
  // Frees the previous texture and animation first, so loading twice leaks neither.
  FreeRes();
  hCursorTexture = hge->Texture_Load(kCursorFile);
  pCursor = new hgeAnimation(hCursorTexture, 7, 10, 64, 0, 64, 64);
  // Without looping the animation stops by itself, which cGuiManager::Render polls with IsPlaying
  // to rewind it or play it again.
  pCursor->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  pCursor->SetHotSpot(0, 0);
}

void cCursor::FreeRes() {
  delete pCursor;
  // Null makes Update and Render do nothing and a repeated FreeRes harmless.
  pCursor = nullptr;
  if (hCursorTexture) hge->Texture_Free(hCursorTexture);
  hCursorTexture = 0;
}

void cCursor::Update() {
  if (pCursor) pCursor->Update(fDeltaTime);
}

void cCursor::Render() {
  if (pCursor) pCursor->RenderEx(fMouseX, fMouseY, 0, kScale, kScale);
}
