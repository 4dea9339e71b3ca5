// Check boxes, sliders and floating texts; the release of a button.
#include "frame/gui_widgets.h"

#include <cstring>

#include "engine/animation.h"
#include "engine/font.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "world/diver.h"

// Runs pooled check boxes, sliders and floating texts. Update works from the shared mouse position
// and frame time, and returns false for a dead record or a text faded to nothing, which asks for
// its Release. Release deletes the owned pictures before giving the record back. A click or drag
// takes effect at once, on the window mode or the volumes.
float fCheckBoxDelay;
float fSliderDelay;

namespace {

bool LeftButtonWentDown() { return hge->Input_KeyDown(HGEK_LBUTTON); }

}  // namespace

// Buttons ------------------------------------------------------------------

void cGuiButton::Release() {
  // The picture goes first: once the record is back in the pool it may be reused, so nothing may
  // touch it afterwards.
  delete pAnim;
  pAnim = nullptr;
  if (pButtons) pButtons->ReleaseRecord(this);
}

// Check boxes --------------------------------------------------------------

bool cGuiCheckBox::Update() {
  if (bDead) return false;
  // Counted on through 0 itself: a delay that lands exactly on 0 (frame times
  // that add up to one second) would otherwise never let a click in.
  if (fCheckBoxDelay >= 0) fCheckBoxDelay -= fDeltaTime;
  // nX is the centre but nY the top edge, so only the width is halved. A box at nX 400, 32 wide,
  // reacts strictly between 384 and 416.
  const int half = nWidth / 2;
  bHover = nX - half < fMouseX && fMouseX < nX + half && nY < fMouseY && fMouseY < nY + nHeight;
  if (bHover && fCheckBoxDelay < 0 && LeftButtonWentDown()) {
    cSoundManager::PlaySound("Sounds/2.wav");
    bChecked = !bChecked;
    if (nId == CHK_FULLSCREEN) {
      hge->Ini_SetInt("Init", "FullScreen", bChecked ? 1 : 0);
      hge->System_SetState(HGE_WINDOWED, !bChecked);
    }
  }
  return true;
}

void cGuiCheckBox::Render() {
  hgeSprite* picture = bChecked ? pOn : pOff;
  if (!picture) return;
  picture->SetColor(bHover ? 0xFFFFFFFF : 0xC8FFFFFF);
  picture->Render(static_cast<float>(nX), static_cast<float>(nY));
}

void cGuiCheckBox::Release() {
  delete pOff;
  delete pOn;
  pOff = pOn = nullptr;
  if (pCheckBoxes) pCheckBoxes->ReleaseRecord(this);
}

// Sliders ------------------------------------------------------------------

int cGuiSlider::Percent() const { return nWidth > 0 ? nKnob * 100 / nWidth : 0; }

bool cGuiSlider::Update() {
  if (bDead) return false;
  if (fSliderDelay >= 0) fSliderDelay -= fDeltaTime;  // through 0, as for check boxes
  // The bar widened by half a knob on each side; the knob's height plays no part.
  const int reach = nWidth / 2 + nKnobWidth / 2;
  bHover = nX - reach < fMouseX && fMouseX < nX + reach && nY < fMouseY && fMouseY < nY + nHeight;
  // The held state counts here, so a press begun beside the bar starts a drag once the mouse
  // reaches it. bDrag survives leaving the bar, but the knob moves only while hovered.
  if (bHover && hge->Input_GetKeyState(HGEK_LBUTTON)) {
    if (!bDrag) cSoundManager::PlaySound("Sounds/2.wav");
    bDrag = true;
  }
  if (hge->Input_KeyUp(HGEK_LBUTTON)) bDrag = false;
  if (bHover && bDrag && fSliderDelay < 0) {
    // Offset from the bar's left end, rounded. With nX 400, nWidth 200 and the mouse at 450 it is
    // 150, or 75 percent; positions in the half-knob margins are clamped.
    int knob = static_cast<int>(fMouseX - nX + nWidth / 2 + 0.5f);
    if (knob > nMax) knob = nMax;
    if (knob < nMin) knob = nMin;
    nKnob = knob;
    if (nId == SLD_SOUND) cSoundManager::SetVolumeSound(Percent());
    if (nId == SLD_MUSIC) cSoundManager::SetVolumeMusic(Percent());
  }
  return true;
}

void cGuiSlider::Render() {
  const float x = static_cast<float>(nX), y = static_cast<float>(nY);
  if (pBar) pBar->Render(x, y);
  if (pKnob) pKnob->Render(x - nWidth / 2 + nKnob, y);
  // The label drawn before leaves the font's colour; the percentage takes it.
  if (pFonts[1]) pFonts[1]->printf(x + 105, y + 2, HGETEXT_CENTER, "%i", Percent());
}

void cGuiSlider::Release() {
  delete pBar;
  delete pKnob;
  pBar = pKnob = nullptr;
  if (pSliders) pSliders->ReleaseRecord(this);
}

// Floating texts -----------------------------------------------------------

void cGuiText::SetText(const char* text) {
  // Clearing all 256 bytes and copying at most 255 cuts long text but keeps it terminated. Null
  // gives an empty text; text must not point into szText.
  std::memset(szText, 0, sizeof szText);
  if (text) std::strncpy(szText, text, kGuiTextMax);
}

bool cGuiText::Update() {
  if (bDead) return false;
  const float dt = fDeltaTime;
  if (nType == TXT_MESSAGE) {
    fAge += dt;
    // Only fAge is hurried, not the alpha rates. From alpha 0 a message lasts about 3.8 seconds;
    // with the diver swimming throughout it stops rising near 133 and is gone after about 1.5.
    if (fManSpeed > 0) fAge += 2 * dt;  // gone three times as fast while the diver swims
    if (fAge < 2.0f) fAlpha += 200 * dt;
    if (fAge > 2.5f) fAlpha -= 200 * dt;
  } else if (nType == TXT_SCORE) {
    fAge += dt;
    if (fAge < 1.0f) {
      // Starting at 50 keeps a new pop-up from counting as faded out below; it then peaks after
      // about half a second.
      if (fAlpha < 50) fAlpha = 50;
      fAlpha += 400 * dt;
      if (fAlpha >= 255) fAge = 1.0f;  // the fade-out starts next frame
    } else {
      fAlpha -= 400 * dt;
    }
  } else {
    return true;
  }
  // Clamped before SETA, since 256 shifted into the top byte would wrap to 0.
  if (fAlpha > 255) fAlpha = 255;
  if (fAlpha < 0) fAlpha = 0;
  const int alpha = static_cast<int>(fAlpha);
  if (alpha == 0) return false;
  dwColor = SETA(dwColor, alpha);
  if (nType == TXT_SCORE) fScale += dt;
  return true;
}

void cGuiText::Render() {
  if (!pFont) return;
  pFont->SetScale(fScale);
  pFont->SetColor(dwColor);
  if (nType == TXT_SCORE) {
    const float x = vPos.x + vScroll.x;
    pFont->Render(x, vPos.y, nAlign, szText);
    // The additive passes brighten the text. The font is shared, so blend mode and scale are put
    // back afterwards.
    pFont->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
    for (int i = 0; i < 3; ++i) pFont->Render(x, vPos.y, nAlign, szText);
    pFont->SetBlendMode(BLEND_DEFAULT);
  } else if (pFont == pFonts[0]) {
    pFont->Render(vPos.x, vPos.y, nAlign, szText);
    pFont->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
    for (int i = 0; i < 2; ++i) pFont->Render(vPos.x, vPos.y, nAlign, szText);
    pFont->SetBlendMode(BLEND_DEFAULT);
    if (nType == TXT_MESSAGE)
      for (int i = 0; i < 2; ++i) pFont->Render(vPos.x, vPos.y, nAlign, szText);
  } else {
    pFont->Render(vPos.x, vPos.y, nAlign, szText);
  }
  pFont->SetScale(1.0f);
}

void cGuiText::Release() {
  if (pTexts) pTexts->ReleaseRecord(this);
}

bool cGuiManager::TextExists(int type) {
  if (!pTexts) return false;
  return pTexts->Find([type](const cGuiText& t) { return t.nType == type; }) != nullptr;
}
