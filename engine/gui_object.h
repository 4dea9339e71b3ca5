// Base of an on-screen control. The default operations do nothing (the
// mouse and key handlers report "not handled"); a control overrides what it
// needs. Each control holds one engine reference for its whole life.
#pragma once

#include "engine/hge.h"
#include "engine/rect.h"

class hgeGUI;  // a container of controls; the game drives its controls itself

class hgeGUIObject {
public:
  hgeGUIObject() : hge(hgeCreate(HGE_VERSION)) {}
  hgeGUIObject(const hgeGUIObject&) = delete;
  hgeGUIObject& operator=(const hgeGUIObject&) = delete;

  virtual ~hgeGUIObject() {
    if (hge) hge->Release();
  }
  virtual void Render() {}
  virtual void Update(float /*dt*/) {}
  virtual void Enter() {}
  virtual void Leave() {}
  virtual void Reset() {}
  virtual bool IsDone() { return true; }
  virtual void Focus(bool /*bFocused*/) {}
  virtual void MouseOver(bool /*bOver*/) {}
  virtual bool MouseMove(float /*x*/, float /*y*/) { return false; }
  virtual bool MouseLButton(bool /*bDown*/) { return false; }
  virtual bool MouseRButton(bool /*bDown*/) { return false; }
  virtual bool MouseWheel(int /*nNotches*/) { return false; }
  virtual bool KeyClick(int /*key*/, int /*chr*/) { return false; }
  virtual void SetColor(DWORD col) { color = col; }

  int id = 0;
  bool bStatic = false;
  bool bVisible = true;
  bool bEnabled = true;
  hgeRect rect;
  DWORD color = 0xFFFFFFFF;
  hgeGUI* gui = nullptr;
  hgeGUIObject* next = nullptr;
  hgeGUIObject* prev = nullptr;

protected:
  HGE* hge;
};
