// Placeholder for the buttons' own drawing and click dispatch, which the
// menus work replaces: a caption is drawn plainly, a picture as it is, and a
// click does nothing yet.
#include "engine/animation.h"
#include "engine/font.h"
#include "frame/gui_manager.h"

bool cGuiButton::Update() { return !bDead; }

void cGuiButton::Render() {
  const float x = static_cast<float>(nX), y = static_cast<float>(nY);
  if (szText) {
    if (!pFont) return;
    pFont->SetColor(0xFFFFFFFF);
    pFont->Render(x, y, HGETEXT_CENTER, szText);
  } else if (pAnim) {
    pAnim->Render(x, y);
  }
}
