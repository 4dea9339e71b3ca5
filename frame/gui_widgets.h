// The four GUI control records that live in the GUI manager's pools: buttons,
// sliders, check boxes and floating texts. Each has Update (false: release me),
// Render and Release (frees what it owns, then gives its node back).
#pragma once

#include "engine/hge.h"
#include "engine/vector.h"

class hgeFont;
class hgeSprite;
class hgeAnimation;

// Floating-text types.
enum {
  TXT_STATIC = 1,   // stays until the screen is cleared
  TXT_MESSAGE = 2,  // fades in and out
  TXT_SCORE = 3,    // a score pop-up that moves with the world
};

// Check box and slider numbers.
enum {
  CHK_FULLSCREEN = 1,
  SLD_SOUND = 1,
  SLD_MUSIC = 2,
};

// Longest caption or floating text kept, without its terminator.
const int kGuiTextMax = 255;

struct cGuiButton {
  int nId;
  int nX, nY;           // text: centre and top of the caption; picture: its centre
  int nWidth, nHeight;  // hover size; measured from the font for a caption
  bool bHover;
  // The caption (pointing at this button's own copy in szCaption), or null
  // for a picture button.
  const char* szText;
  HTEXTURE* pTexture;   // slot in hTextures the picture comes from, not owned
  hgeAnimation* pAnim;  // the picture, owned
  hgeFont* pFont;       // not owned; may be null
  int nFont;            // index of pFont in pFonts, -1 when it is none of them
  bool bDead;
  char szCaption[kGuiTextMax + 1];

  // Drawing and the click dispatch live with the menus.
  bool Update();
  void Render();
  void Release();
};

struct cGuiSlider {
  int nId;
  int nX, nY;           // centre of the bar's top edge
  int nWidth, nHeight;  // the bar
  int nKnobWidth, nKnobHeight;
  bool bHover;
  bool bDrag;
  int nMin, nMax;  // 0 and nWidth
  int nKnob;       // knob offset from the bar's left end
  hgeSprite* pBar;   // owned
  hgeSprite* pKnob;  // owned
  bool bDead;

  // nKnob as a percentage of the bar; 0 for a bar without width.
  int Percent() const;
  bool Update();
  void Render();
  void Release();
};

struct cGuiCheckBox {
  int nId;
  int nX, nY;  // centre of the box's top edge
  int nWidth, nHeight;
  bool bHover;
  hgeSprite* pOff;  // owned
  hgeSprite* pOn;   // owned
  bool bDead;
  bool bChecked;

  bool Update();
  void Render();
  void Release();
};

struct cGuiText {
  int nType;  // TXT_*
  hgeFont* pFont;  // not owned; may be null
  hgeVector vPos;  // TXT_SCORE: a world position
  int nAlign;      // HGETEXT_LEFT, HGETEXT_RIGHT, HGETEXT_CENTER
  char szText[kGuiTextMax + 1];
  DWORD dwColor;
  float fScale;
  float fAge;  // seconds since creation
  bool bDead;
  // The alpha as a float: a fade step smaller than one unit still counts,
  // so fades run at the same speed whatever the frame rate.
  float fAlpha;

  void SetText(const char* text);
  bool Update();
  void Render();
  void Release();
};

// Seconds before a new check box takes clicks and a new slider can be dragged.
extern float fCheckBoxDelay;
extern float fSliderDelay;
