// The GUI manager: buttons, sliders, check boxes and floating texts in
// fixed pools, updated and drawn once per frame; the frame's mouse and input
// event; the active player profile.
#pragma once

#include "engine/hge.h"
#include "frame/gui_widgets.h"
#include "world/pool.h"

class hgeFont;
class cGuiEditBox;

// Button numbers used across the program.
enum {
  BTN_CAPTION = 21,  // a caption without action
  BTN_PAUSE_OPTIONS = 22,
  BTN_EXIT_TO_MENU = 23,
  BTN_CONTINUE = 24,
  BTN_RESTART = 25,
  BTN_GAME_MENU = 37,  // the in-level menu button
};

// Pool capacities.
enum {
  kMaxButtons = 100,
  kMaxSliders = 10,
  kMaxCheckBoxes = 10,
  kMaxTexts = 10,
};

// The widget pools, made by cGuiManager::Init and kept for the run; null
// before it, when every creator does nothing.
extern cPool<cGuiButton>* pButtons;
extern cPool<cGuiSlider>* pSliders;
extern cPool<cGuiCheckBox>* pCheckBoxes;
extern cPool<cGuiText>* pTexts;

extern float fMouseX, fMouseY;   // the mouse in screen pixels, read once per frame
extern hgeInputEvent inputEvent; // this frame's input event; type 0 when there was none
extern bool bGuiHover;           // some button is under the mouse this frame
extern int nChapterPerls;        // pearls collected in the chosen chapter
extern int nActivePlayer;        // active profile slot 1..5
extern char szPlayerName[64];    // the active player's name
extern cGuiEditBox* pEditBox;    // the player-name box, or null

class cGuiManager {
public:
  // Makes the pools, reads the active profile and opens the main menu.
  static bool Init();
  // Deletes the name box and, at shut-down, the widgets' pictures (the
  // records stay, so the last screen can still be read).
  static void ReInit();
  static void Update();
  static void Render();
  // Drops the queued input events and clears the help window's page latch,
  // so a window that has just opened starts from fresh input.
  static void ForgetHelpInput();
  // Marks every widget; a marked widget goes at its next update.
  static void Clear();
  static void AddButton(int id, int x, int y, int w, int h, const char* text, HTEXTURE* texture,
                        hgeFont* font, int frames, int fps, int tx, int ty);
  static void AddCheckBox(int id, int x, int y, int w, int h, HTEXTURE* off, HTEXTURE* on,
                          bool checked);
  static void AddSlider(int id, int x, int y, int w, int h, int knobW, int knobH, HTEXTURE* bar,
                        HTEXTURE* knob, int percent);
  static void AddText(int type, float x, float y, hgeFont* font, const char* text, DWORD color,
                      int align, float scale);
  // The most recently created button with this number, marked ones included.
  static cGuiButton* FindButton(int id);
  static bool ButtonExists(int id);
  // Whether a floating text of this type is in the list, marked ones included.
  static bool TextExists(int type);
  // The pearls of the active profile's chapter `chapter` (1 or 2; 0 otherwise),
  // without the gold-fish and puzzle levels.
  static int ChapterPerls(int chapter);
};
