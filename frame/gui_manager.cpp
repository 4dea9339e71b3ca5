// The GUI manager: the widget pools, the frame's input, the help window's page
// turning, the name box, and the drawing of the menu panel, the welcome line,
// the widgets and the chapter pearl total.
#include "frame/gui_manager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/animation.h"
#include "engine/font.h"
#include "engine/sprite.h"
#include "frame/cursor.h"
#include "frame/edit_box.h"
#include "frame/global.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "menus/menu.h"
#include "menus/settings.h"
#include "world/help.h"
#include "world/obj_manager.h"

cPool<cGuiButton>* pButtons;
cPool<cGuiSlider>* pSliders;
cPool<cGuiCheckBox>* pCheckBoxes;
cPool<cGuiText>* pTexts;

float fMouseX, fMouseY;
hgeInputEvent inputEvent;
bool bGuiHover;
int nChapterPerls;
int nActivePlayer;
char szPlayerName[64];
cGuiEditBox* pEditBox;

// Set when an event turned a help page; a key or button release clears it,
// so a held key (its repeats) turns no further pages.
static bool bHelpKeyLatch;

namespace {

const DWORD kWhite = 0xFFFFFFFF;
const int kBlendGlow = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;

int FontIndex(hgeFont* font) {
  if (!font) return -1;
  for (int i = 0; i < 5; ++i)
    if (pFonts[i] == font) return i;
  return -1;
}

// Keys the name box never sees.
bool KeptFromNameBox(int key) {
  switch (key) {
    case HGEK_SHIFT:
    case HGEK_CTRL:
    case HGEK_ALT:
    case HGEK_ESCAPE:
    case HGEK_TAB:
    case HGEK_LBUTTON:
    case HGEK_RBUTTON:
    case HGEK_MBUTTON:
      return true;
  }
  return false;
}

template <class T, class Fn>
void Each(cPool<T>* pool, Fn&& fn) {
  if (pool) pool->ForEach(fn);
}

template <class T>
void UpdateAll(cPool<T>* pool) {
  if (pool) pool->Walk([](T& w) { return w.Update(); }, [](T& w) { w.Release(); });
}

// Each record through its own Release, which frees what it owns (the pool's
// ReleaseAll would strand the pictures).
template <class T>
void ReleaseEach(cPool<T>* pool) {
  if (pool) pool->Walk([](T&) { return false; }, [](T& w) { w.Release(); });
}

// What the widgets own holds engine references; the records themselves stay
// in their lists, so the last screen can still be read after shut-down.
void FreeWidgetPictures() {
  Each(pButtons, [](cGuiButton& b) {
    delete b.pAnim;
    b.pAnim = nullptr;
  });
  Each(pSliders, [](cGuiSlider& s) {
    delete s.pBar;
    delete s.pKnob;
    s.pBar = s.pKnob = nullptr;
  });
  Each(pCheckBoxes, [](cGuiCheckBox& c) {
    delete c.pOff;
    delete c.pOn;
    c.pOff = c.pOn = nullptr;
  });
}

void ReadPlayerName() {
  szPlayerName[0] = '\0';
  if (nActivePlayer < 1 || nActivePlayer > 5) return;
  std::snprintf(szPlayerName, sizeof szPlayerName, "%s", StoredPlayerName(nActivePlayer).c_str());
}

void HandleHelpEvent() {
  const int type = inputEvent.type;
  if (type != INPUT_MBUTTONUP && type != INPUT_MOUSEMOVE && !bHelpKeyLatch) {
    cHelp::Next();
    bHelpKeyLatch = true;
  }
  if (type == INPUT_KEYUP || type == INPUT_MBUTTONUP) bHelpKeyLatch = false;
}

void UpdateNameBox() {
  pEditBox->Update(fDeltaTime);
  int key = hge->Input_GetKey();
  if (KeptFromNameBox(key)) key = 0;
  // A character typed in the same frame as Shift still counts.
  const int chr = hge->Input_GetChar();
  pEditBox->KeyClick(key, chr);
  // Creating the player opens the main menu, which deletes the box: only
  // once the box's own handler has returned.
  if (pEditBox->TakeEnter()) cMenu::CreatePlayer();
}

void DrawWelcome() {
  hgeFont* font = pFonts[0];
  if (!font) return;
  font->SetColor(kWhite);
  font->printf(410, 245, HGETEXT_CENTER, "Welcome, %s", szPlayerName);
  font->SetBlendMode(kBlendGlow);
  font->printf(410, 245, HGETEXT_CENTER, "Welcome, %s", szPlayerName);
  font->SetBlendMode(BLEND_DEFAULT);
}

void DrawPearlTotal() {
  hgeFont* font = pFonts[1];
  if (!font) return;
  font->SetScale(0.9f);
  font->SetColor(kWhite);
  font->printf(625, 285, HGETEXT_CENTER, "      Select level!\n\nTotal of the\ncollected pearls-%d",
               nChapterPerls);
  font->SetScale(1.0f);
}

void DrawChapterTitle() {
  hgeFont* font = pFonts[0];
  if (!font) return;
  font->SetScale(1.0f);
  font->SetColor(kWhite);
  for (int i = 0; i < 4; ++i) font->Render(400, 70, HGETEXT_CENTER, "Select chapter.");
  font->SetBlendMode(kBlendGlow);
  for (int i = 0; i < 3; ++i) font->Render(400, 70, HGETEXT_CENTER, "Select chapter.");
  font->SetBlendMode(BLEND_DEFAULT);
}

}  // namespace

bool cGuiManager::Init() {
  // The pools are made once for the run; a second start begins empty.
  if (!pButtons) pButtons = new cPool<cGuiButton>(kMaxButtons);
  if (!pSliders) pSliders = new cPool<cGuiSlider>(kMaxSliders);
  if (!pCheckBoxes) pCheckBoxes = new cPool<cGuiCheckBox>(kMaxCheckBoxes);
  if (!pTexts) pTexts = new cPool<cGuiText>(kMaxTexts);
  ReleaseEach(pButtons);
  ReleaseEach(pSliders);
  ReleaseEach(pCheckBoxes);
  ReleaseEach(pTexts);
  nActivePlayer = hge->Ini_GetInt("Init", "ActivPlayer", 1);
  ReadPlayerName();
  cMenu::MainMenu();
  return true;
}

void cGuiManager::ReInit() {
  delete pEditBox;
  pEditBox = nullptr;
  // At shut-down: nothing the widgets own may outlive the engine.
  FreeWidgetPictures();
}

void cGuiManager::Update() {
  hge->Input_GetMousePos(&fMouseX, &fMouseY);

  if (!hge->Input_GetEvent(&inputEvent)) inputEvent = hgeInputEvent();
  if (inputEvent.type != 0 && bHelpOpen) HandleHelpEvent();

  cMenu::UpdateStatistics();

  if (pEditBox && bNameEntry) UpdateNameBox();

  UpdateAll(pButtons);
  UpdateAll(pSliders);
  UpdateAll(pCheckBoxes);
  UpdateAll(pTexts);
}

void cGuiManager::ForgetHelpInput() {
  hgeInputEvent event;
  while (hge->Input_GetEvent(&event)) {
  }
  bHelpKeyLatch = false;
}

int cGuiManager::ChapterPerls(int chapter) {
  int first, last, goldFish;
  if (chapter == 1) {
    first = 1, last = 13, goldFish = 7;
  } else if (chapter == 2) {
    first = 15, last = 27, goldFish = 21;
  } else {
    return 0;
  }
  // Hand-edited counts may be anything: the sum stops at the int range
  // instead of wrapping round.
  long long total = 0;
  for (int level = first; level <= last; ++level)
    if (level != goldFish) total += StoredPerls(level);
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void cGuiManager::Render() {
  hgeSprite* panel = pSprites[3];
  if (panel) {
    if (nLevel == 0 && nScreen < SCREEN_LEVELS) panel->Render(238, 220);
    if (nScreen == SCREEN_PANEL) panel->Render(238, 220);
  }

  // Under the buttons.
  if (pEditBox && bNameEntry) pEditBox->Render();

  if (nScreen == SCREEN_MAIN) DrawWelcome();

  bGuiHover = false;
  Each(pButtons, [](cGuiButton& b) { b.Render(); });

  if (!bGuiHover) {
    nChapterPerls = ChapterPerls(nChapter);
    if (nScreen == SCREEN_LEVELS) DrawPearlTotal();
    if (pCursor && !pCursor->IsPlaying()) pCursor->SetFrame(0);
  } else if (pCursor && !pCursor->IsPlaying()) {
    // Over a button the pointer's little animation keeps repeating.
    pCursor->Play();
  }

  if (nScreen == SCREEN_CHAPTERS) DrawChapterTitle();

  Each(pSliders, [](cGuiSlider& s) { s.Render(); });
  Each(pCheckBoxes, [](cGuiCheckBox& c) { c.Render(); });
  Each(pTexts, [](cGuiText& t) { t.Render(); });
}

void cGuiManager::Clear() {
  Each(pButtons, [](cGuiButton& b) { b.bDead = true; });
  Each(pSliders, [](cGuiSlider& s) { s.bDead = true; });
  Each(pCheckBoxes, [](cGuiCheckBox& c) { c.bDead = true; });
  Each(pTexts, [](cGuiText& t) { t.bDead = true; });
}

void cGuiManager::AddButton(int id, int x, int y, int w, int h, const char* text,
                            HTEXTURE* texture, hgeFont* font, int frames, int fps, int tx, int ty) {
  cGuiButton* b = pButtons ? pButtons->TakeRecord() : nullptr;
  if (!b) return;
  b->nId = id;
  b->nX = x;
  b->nY = y;
  b->nWidth = w;
  b->nHeight = h;
  b->bHover = false;
  b->bDead = false;
  b->pTexture = texture;
  b->pFont = font;
  b->nFont = FontIndex(font);
  b->pAnim = nullptr;
  b->szText = nullptr;
  if (text) {
    // The button's own copy: the caller's buffer may change or go away.
    std::snprintf(b->szCaption, sizeof b->szCaption, "%s", text);
    b->szText = b->szCaption;
    b->nWidth = font ? static_cast<int>(font->GetStringWidth(b->szText)) : 0;
    b->nHeight = font ? static_cast<int>(font->GetHeight()) : 0;
  } else if (texture) {
    b->pAnim = new hgeAnimation(*texture, frames, static_cast<float>(fps), static_cast<float>(tx),
                                static_cast<float>(ty), static_cast<float>(w),
                                static_cast<float>(h));
    b->pAnim->SetHotSpot(static_cast<float>(w / 2), static_cast<float>(h / 2));
    b->pAnim->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  }
}

void cGuiManager::AddCheckBox(int id, int x, int y, int w, int h, HTEXTURE* off, HTEXTURE* on,
                              bool checked) {
  cGuiCheckBox* c = pCheckBoxes ? pCheckBoxes->TakeRecord() : nullptr;
  if (!c) return;
  c->nId = id;
  c->nX = x;
  c->nY = y;
  c->nWidth = w;
  c->nHeight = h;
  c->bHover = false;
  c->bDead = false;
  c->bChecked = checked;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  c->pOff = new hgeSprite(off ? *off : 0, 0, 0, fw, fh);
  c->pOff->SetHotSpot(static_cast<float>(w / 2), 0);
  c->pOn = new hgeSprite(on ? *on : 0, 0, 0, fw, fh);
  c->pOn->SetHotSpot(static_cast<float>(w / 2), 0);
  fCheckBoxDelay = 1.0f;
}

void cGuiManager::AddSlider(int id, int x, int y, int w, int h, int knobW, int knobH,
                            HTEXTURE* bar, HTEXTURE* knob, int percent) {
  cGuiSlider* s = pSliders ? pSliders->TakeRecord() : nullptr;
  if (!s) return;
  s->nId = id;
  s->nX = x;
  s->nY = y;
  s->nWidth = w;
  s->nHeight = h;
  s->nKnobWidth = knobW;
  s->nKnobHeight = knobH;
  s->bHover = false;
  s->bDrag = false;
  s->bDead = false;
  s->nMin = 0;
  s->nMax = w;
  // A hand-edited volume outside 0..100 must not put the knob off the bar.
  percent = std::clamp(percent, 0, 100);
  s->nKnob = w > 0 ? percent * w / 100 : 0;
  s->pBar = new hgeSprite(bar ? *bar : 0, 0, 0, static_cast<float>(w), static_cast<float>(h));
  s->pBar->SetHotSpot(static_cast<float>(w / 2), 0);
  s->pKnob = new hgeSprite(knob ? *knob : 0, 0, 0, static_cast<float>(knobW),
                           static_cast<float>(knobH));
  s->pKnob->SetHotSpot(static_cast<float>(knobW / 2), 0);
  fSliderDelay = 1.0f;
}

void cGuiManager::AddText(int type, float x, float y, hgeFont* font, const char* text,
                          DWORD color, int align, float scale) {
  cGuiText* t = pTexts ? pTexts->TakeRecord() : nullptr;
  if (!t) return;
  t->nType = type;
  t->pFont = font;
  t->vPos = hgeVector(x, y);
  t->nAlign = align;
  t->dwColor = color;
  t->fAlpha = static_cast<float>(GETA(color));
  t->fScale = scale;
  t->fAge = 0;
  t->bDead = false;
  t->SetText(text);
}

cGuiButton* cGuiManager::FindButton(int id) {
  if (!pButtons) return nullptr;
  return pButtons->Find([id](const cGuiButton& b) { return b.nId == id; });
}

bool cGuiManager::ButtonExists(int id) { return FindButton(id) != nullptr; }
