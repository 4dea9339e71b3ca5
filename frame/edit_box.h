// The one-line box in which a new player types a name. The GUI manager drives
// it directly (it never has a container): Update, KeyClick and Render.
#pragma once

#include "engine/gui_object.h"

class hgeFont;

class cGuiEditBox : public hgeGUIObject {
public:
  static const int kMaxLength = 63;

  // The box's left edge at x and top at y, w wide; `text` (cut to 63
  // characters) is the starting text, the cursor after it.
  cGuiEditBox(int id, float x, float y, float w, hgeFont* font, const char* text);

  void Render() override;
  // Cursor blink.
  void Update(float dt) override;
  void Focus(bool focused) override { bFocused = focused; }
  // Editing keys by key code (Backspace, Delete, Left, Right, Enter); any
  // other key inserts its typed character `chr` when that is printable ASCII
  // and the text still fits. Enter only raises a flag (TakeEnter): the player
  // is created by the caller, after this returns, since that deletes the box.
  bool KeyClick(int key, int chr) override;

  const char* GetText() const { return szText; }
  int GetCursor() const { return nCursor; }
  bool IsCursorOn() const { return bCursorOn; }
  // True once after Enter was pressed.
  bool TakeEnter();

private:
  bool Fits(const char* text) const;

  hgeFont* pFont;
  bool bFocused = false;
  int nCursor = 0;
  char szText[kMaxLength + 1];
  float fCursorTime = 0.0f;
  bool bCursorOn = false;
  bool bEntered = false;
};
