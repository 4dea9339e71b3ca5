// The drawing of one GUI button, cGuiButton::Render (the record is declared in
// frame/gui_widgets.h; its clicks are in clicks.cpp), and the information
// texts of the hovered level shell, chapter door or trophy statue.
#include <string>

#include "engine/animation.h"
#include "engine/font.h"
#include "frame/edit_box.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "menus/menu.h"
#include "menus/screen_kit.h"

namespace {

// Colours are ARGB with alpha in the top byte, so 0x9BFFFFFF is white at 155/255, about 61
// percent. In the additive glow passes that alpha scales how much light is added.
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kLightGrey = 0xC8E6E6E6;
const DWORD kHoverYellow = 0x96E6E600;  // a hovered small caption
const DWORD kDarkGlow = 0xFF646464;     // the glow of a big caption not hovered
const DWORD kYellow = 0xFFFFFF00;
const DWORD kBlack = 0xFF000000;
const DWORD kSlightlyFaded = 0xDCFFFFFF;
const DWORD kFaded = 0x9BFFFFFF;
const DWORD kDoorGlow = 0x64FFFFFF;
const DWORD kMenuButtonGlow = 0x1EFFFFFF;
const int kBlendGlow = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;

bool IsLabel(int id) {
  return id == BTN_HEADING || id == BTN_SELECT_SLOT || id == BTN_ENTER_NAME || id == BTN_CAPTION;
}
// The five player slots have consecutive ids starting at BTN_PLAYER_SLOT; the click dispatch tests
// the same range, so both must change together.
bool IsSlot(int id) { return id >= BTN_PLAYER_SLOT && id < BTN_PLAYER_SLOT + 5; }
bool IsDoor(int id) { return id == BTN_FIRE_IDOL || id == BTN_EARTH_IDOL; }

// Texts are drawn as they are: a name holding '%' shows as typed.
void Text(hgeFont* font, int x, int y, int align, const char* text) {
  font->Render(static_cast<float>(x), static_cast<float>(y), align, text);
}

// White twice, then a glow pass: dark grey unless hovered.
void BigCaption(const cGuiButton& b, int align) {
  b.pFont->SetColor(kWhite);
  Text(b.pFont, b.nX, b.nY, align, b.szText);
  Text(b.pFont, b.nX, b.nY, align, b.szText);
  // A hovered caption keeps the white set above, so its glow adds full light; otherwise the glow
  // adds grey 0x64, about 39 percent.
  if (!b.bHover) b.pFont->SetColor(kDarkGlow);
  b.pFont->SetBlendMode(kBlendGlow);
  Text(b.pFont, b.nX, b.nY, align, b.szText);
  // The font object outlives this caption, so additive blending must not leak into the next text
  // drawn with it.
  b.pFont->SetBlendMode(BLEND_DEFAULT);
}

DWORD LabelColour(const cGuiButton& b) {
  if (b.nId == BTN_CAPTION) return kWhite;
  if (b.nId == BTN_SELECT_SLOT) return kLightGrey;
  return b.bHover ? kHoverYellow : kLightGrey;
}

void DrawCaption(const cGuiButton& b) {
  if (!b.pFont) return;
  if (IsSlot(b.nId)) {
    // The name box takes the slots' place from the frame it is made.
    if (!pEditBox) BigCaption(b, HGETEXT_CENTER);
    return;
  }
  // With left alignment nX is the start of the text, otherwise its middle.
  const int align = std::string(b.szText) == "FullScreen?" ? HGETEXT_LEFT : HGETEXT_CENTER;
  if (IsLabel(b.nId)) {
    if (b.nFont == 1) {
      b.pFont->SetColor(LabelColour(b));
      Text(b.pFont, b.nX, b.nY, align, b.szText);
    } else if (b.nFont == 0) {
      // A label in font 0 gets a single white pass and a glow that ignores the hover. A label
      // whose nFont is neither 0 nor 1 draws nothing.
      b.pFont->SetColor(kWhite);
      Text(b.pFont, b.nX, b.nY, align, b.szText);
      b.pFont->SetBlendMode(kBlendGlow);
      Text(b.pFont, b.nX, b.nY, align, b.szText);
      b.pFont->SetBlendMode(BLEND_DEFAULT);
    }
    return;
  }
  if (b.nFont == 1) {
    b.pFont->SetColor(b.bHover ? kHoverYellow : kLightGrey);
    Text(b.pFont, b.nX, b.nY, align, b.szText);
  } else {
    BigCaption(b, align);
  }
}

// The order of the tests matters: hover wins over everything, and the trophy-screen test must
// precede the id range, which ends at BTN_EARTH_IDOL and would otherwise fade that statue. The
// range also relies on the numeric order of the button ids.
DWORD PictureColour(const cGuiButton& b) {
  if (b.bHover) return kWhite;
  if (IsDoor(b.nId) && nScreen == SCREEN_TROPHIES) return kWhite;
  if (b.nId >= BTN_CHAPTERS && b.nId <= BTN_EARTH_IDOL) return kSlightlyFaded;
  if (b.nId == BTN_GAME_MENU) return kWhite;
  return kFaded;
}

// Draws the current frame again additively over the picture already there, so brightness grows
// with each pass: two passes at alpha 0x64 add about 78 percent. The glow colour stays set on the
// animation; DrawPicture sets its own before drawing.
void Glow(hgeAnimation* anim, float x, float y, DWORD colour, int passes) {
  anim->SetColor(colour);
  anim->SetBlendMode(kBlendGlow);
  for (int i = 0; i < passes; ++i) anim->Render(x, y);
  anim->SetBlendMode(BLEND_DEFAULT);
}

void DrawPicture(const cGuiButton& b) {
  hgeAnimation* anim = b.pAnim;
  const float x = static_cast<float>(b.nX), y = static_cast<float>(b.nY);
  anim->SetColor(PictureColour(b));
  // Ids from BTN_LEVEL_FIRST up are level shells, drawn at 70 percent size and never given a glow.
  if (b.nId >= BTN_LEVEL_FIRST) {
    anim->RenderEx(x, y, 0, 0.7f, 0.7f);
    return;
  }
  anim->Render(x, y);
  if (!b.bHover) return;
  if (IsDoor(b.nId)) Glow(anim, x, y, kDoorGlow, nScreen == SCREEN_TROPHIES ? 1 : 2);
  if (b.nId == BTN_GAME_MENU) Glow(anim, x, y, kMenuButtonGlow, 1);
}

// Font 1 at scale 0.9 for one line, then back to 1.0.
void ShellText(hgeFont* font, DWORD colour, int x, int y, int align, const char* text) {
  font->SetScale(0.9f);
  font->SetColor(colour);
  Text(font, x, y, align, text);
  font->SetScale(1.0f);
}

// The shell's state is read from its picture: texture slot 9 means open, otherwise the animation
// frame decides. A locked shell has one frame, so 0 is also its last; testing 0 first makes it
// closed. A frame in between gives null, and no status line is drawn.
const char* ShellStatus(const cGuiButton& b) {
  if (b.pTexture == &hTextures[9]) return "Level is open";
  const int frame = b.pAnim ? b.pAnim->GetFrame() : 0;
  const int last = b.pAnim ? b.pAnim->GetFrames() - 1 : 0;
  if (frame == 0) return "Level is closed";
  if (frame == last) return "Level is uncomplete";
  return nullptr;
}

const char* ShellGoal(int level) {
  if (level == 7 || level == 21) return "CATCH GOLD FISHES";
  if (level == 14) return "SUMMON FIRE SPIRIT";
  if (level == 28) return "SUMMON EARTH SPIRIT";
  return "COLLECT PEARLS";
}

void ShellInfo(const cGuiButton& b) {
  hgeFont* font = pFonts[1];
  if (!font) return;
  // Shell ids run on from BTN_LEVEL_FIRST, which is level 1; StartShellLevel uses the same
  // formula.
  const int level = b.nId - (BTN_LEVEL_FIRST - 1);
  // Guards the array: a level outside 1 to kLevels gives null, and the texts below fall back to
  // "D" and 0.
  const ShownLevel* shown = level >= 1 && level <= kLevels ? &shownLevels[level] : nullptr;

  if (const char* status = ShellStatus(b)) ShellText(font, kLightGrey, 625, 188, HGETEXT_CENTER, status);
  const std::string caption = "Level " + std::to_string(level);
  ShellText(font, kLightGrey, 625, 158, HGETEXT_CENTER, caption.c_str());
  const std::string record = "Best Player:   " + (shown ? shown->bestPlayer : std::string("D")) +
                             "\nRecord:           " + std::to_string(shown ? shown->bestScore : 0);
  ShellText(font, kLightGrey, 480, 353, HGETEXT_LEFT, record.c_str());
  ShellText(font, kWhite, 625, 258, HGETEXT_CENTER, ShellGoal(level));
  // The two spirit levels have no catch to count.
  if (level == 14 || level == 28) return;
  const std::string count = "Here you have collected\n" + std::to_string(shown ? shown->perls : 0) +
                            (level == 7 || level == 21 ? " gold fishes" : " pearls");
  ShellText(font, kLightGrey, 625, 413, HGETEXT_CENTER, count.c_str());
}

void DoorInfo(const cGuiButton& b) {
  const bool fire = b.nId == BTN_FIRE_IDOL;
  if (nScreen == SCREEN_TROPHIES) {
    hgeFont* font = pFonts[1];
    if (!font) return;
    font->SetScale(1.0f);
    font->SetColor(kBlack);
    Text(font, 400, 210, HGETEXT_CENTER, fire ? "Fire spirit statue" : "Earth spirit statue");
    return;
  }
  hgeFont* font = pFonts[3];
  if (!font) return;
  // The limit of 15 matches the click on this door, which opens chapter 2 only when the stored
  // level is above 14.
  const char* text = fire                    ? "Play Fire spirit chapter"
                     : nShownLostLevel >= 15 ? "Play Earth spirit chapter"
                                             : "Play Earth spirit chapter\n(closed)";
  font->SetScale(1.0f);
  font->SetColor(kYellow);
  Text(font, 400, 400, HGETEXT_CENTER, text);
}

}  // namespace

// Text takes precedence over a picture when a button has both. The hover flag comes from Update,
// and the information texts are drawn after the button itself.
void cGuiButton::Render() {
  if (szText)
    DrawCaption(*this);
  else if (pAnim)
    DrawPicture(*this);

  if (!bHover) return;
  bGuiHover = true;
  if (pFonts[1]) pFonts[1]->SetColor(kWhite);
  if (nId >= BTN_LEVEL_FIRST)
    ShellInfo(*this);
  else if (IsDoor(nId))
    DoorInfo(*this);
}
