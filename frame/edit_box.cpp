// The player-name box.
#include "frame/edit_box.h"

#include <cstring>

#include "engine/font.h"

namespace {

// A key press that typed no character arrives with chr 0 and fails this test.
bool Printable(int chr) { return chr >= 0x20 && chr <= 0x7E; }

float TextWidth(hgeFont* font, const char* text) {
  return font ? font->GetStringWidth(text, false) : 0.0f;
}

}  // namespace

cGuiEditBox::cGuiEditBox(int id_, float x, float y, float w, hgeFont* font, const char* text)
    : pFont(font) {
  id = id_;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  color = 0xFFFFFFFF;
  std::memset(szText, 0, sizeof szText);
  // strncpy writes no terminator when the text has 63 characters or more; the zeroed 64th byte
  // supplies it.
  if (text) std::strncpy(szText, text, kMaxLength);
  nCursor = static_cast<int>(std::strlen(szText));
  float height = font ? font->GetHeight() : 0.0f;
  // The frame is wider than asked: x 100 and w 200 give 98 to 304, and Fits allows text up to that
  // full 206.
  rect.Set(x - 2, y - 2, x + w + 4, y + height + 4);
}

bool cGuiEditBox::Fits(const char* text) const {
  return std::strlen(text) <= static_cast<size_t>(kMaxLength) &&
         TextWidth(pFont, text) <= rect.x2 - rect.x1;
}

void cGuiEditBox::Update(float dt) {
  fCursorTime += dt;
  if (fCursorTime > 0.3f) {
    // The timer restarts from zero without carrying the excess, so a long frame flips the cursor
    // just once.
    fCursorTime = 0.0f;
    bCursorOn = !bCursorOn;
  }
}

void cGuiEditBox::Render() {
  const DWORD white = 0xFFFFFFFF;
  hge->Gfx_RenderLine(rect.x1, rect.y1, rect.x2, rect.y1, white, 0.5f);
  hge->Gfx_RenderLine(rect.x2, rect.y1, rect.x2, rect.y2, white, 0.5f);
  hge->Gfx_RenderLine(rect.x2, rect.y2, rect.x1, rect.y2, white, 0.5f);
  hge->Gfx_RenderLine(rect.x1, rect.y2, rect.x1, rect.y1, white, 0.5f);

  const float centre = (rect.x1 + rect.x2) / 2 + 2;
  if (pFont) {
    pFont->SetColor(white);
    pFont->Render(centre, rect.y1 + 2, HGETEXT_CENTER, szText);
  }
  if (bCursorOn) {
    char before[kMaxLength + 1];
    std::memcpy(before, szText, static_cast<size_t>(nCursor));
    before[nCursor] = '\0';
    // Centred text starts half its width left of the centre: with centre 200, text 60 wide and 20
    // of it before the cursor, the line stands at 190.
    float x = centre - TextWidth(pFont, szText) / 2 + TextWidth(pFont, before);
    hge->Gfx_RenderLine(x, rect.y1 + 2, x, rect.y2 - 2, white, 0.5f);
  }
}

bool cGuiEditBox::TakeEnter() {
  bool entered = bEntered;
  bEntered = false;
  return entered;
}

bool cGuiEditBox::KeyClick(int key, int chr) {
  const int length = static_cast<int>(std::strlen(szText));
  switch (key) {
    case HGEK_BACKSPACE:
      if (nCursor > 0) {
        // The tail moves with its terminator: in "abc" with the cursor at 2, two bytes shift left
        // and leave "ac".
        std::memmove(szText + nCursor - 1, szText + nCursor, static_cast<size_t>(length - nCursor + 1));
        --nCursor;
      }
      return false;
    case HGEK_ENTER:
      bEntered = true;
      return false;
    case HGEK_LEFT:
      if (nCursor > 0) --nCursor;
      return false;
    case HGEK_RIGHT:
      if (nCursor < length) ++nCursor;
      return false;
    case HGEK_DELETE:
      if (nCursor < length)
        std::memmove(szText + nCursor, szText + nCursor + 1, static_cast<size_t>(length - nCursor));
      return false;
    default:
      break;
  }
  // Only what the keyboard typed goes in: key codes are not characters.
  if (!Printable(chr) || length >= kMaxLength) return false;
  // The new text is built aside, so one that is too wide leaves szText and the cursor as they
  // were. At most 62 characters are present here, so one more and the terminator fit in 64 bytes.
  char candidate[kMaxLength + 1];
  std::memcpy(candidate, szText, static_cast<size_t>(nCursor));
  candidate[nCursor] = static_cast<char>(chr);
  std::memcpy(candidate + nCursor + 1, szText + nCursor, static_cast<size_t>(length - nCursor + 1));
  if (!Fits(candidate)) return false;
  // Copies the old characters, the new one and the terminator, hence length + 2.
  std::memcpy(szText, candidate, static_cast<size_t>(length + 2));
  ++nCursor;
  return false;
}
