// The help window. Level 3's three chest pictures are cells of one texture,
// so pictures are freed texture by texture, each once.
#include "world/help.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/font.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/sound_manager.h"
#include "frame/string_tables.h"
#include "frame/texture_manager.h"
#include "world/diver.h"
#include "world/obj_manager.h"

bool bHelpOpen;
int nHelpPage;
int nHelpPages;

namespace {

const int kSlots = 20;
const int kBlendAdd = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;
const DWORD kWhite = 0xFFFFFFFF;

hgeVector vHelpPos;
HTEXTURE hHelpFrame;
hgeSprite* pHelpFrame;
const char* pHelpText;  // owned by the string-table cache
hgeFont* pHelpFont;
HTEXTURE hHelpTextures[kSlots];
hgeSprite* pHelpSprites[kSlots];

// A picture of its own texture; level 7's row serves level 21 too.
struct TipPicture {
  int level, slot;
  const char* file;
  int w, h;
};
const TipPicture kPictures[] = {
    {1, 0, "shell_zhem1.dds", 64, 64}, {1, 1, "fire_idol.dds", 220, 256},
    {1, 2, "earth_idol.dds", 120, 256}, {1, 3, "Air_p.dds", 268, 96},
    {2, 0, "Akula.dds", 256, 128},     {2, 1, "Life_p.dds", 268, 96},
    {3, 0, "star.dds", 64, 64},        {4, 0, "gems.dds", 64, 64},
    {4, 1, "shell_zhem2.dds", 64, 64}, {5, 0, "Meduza.dds", 64, 128},
    {6, 0, "Clock.dds", 64, 64},       {7, 0, "GoldFish.dds", 64, 32},
    {8, 0, "aqualung.dds", 64, 64},    {8, 1, "shell_zhem3.dds", 64, 64},
    {9, 0, "Murena.dds", 308, 140},    {10, 0, "lasta.dds", 64, 64},
    {12, 0, "Ezh.dds", 96, 96},        {16, 0, "Octopus.dds", 112, 60},
};
// Level 3's slots 1 to 3: three 64 x 64 cells side by side.
const int kChestLevel = 3;
const char* const kChestFile = "Chests.dds";

// Where a picture is drawn: offset from the window's corner; glow 0 = none.
struct TipPlacement {
  int level, page, slot;
  float x, y;
  DWORD glow;
};
const TipPlacement kPlacements[] = {
    {1, 1, 1, 100, 195, 0},          {1, 1, 2, 450, 195, 0},  {1, 3, 3, 40, 190, 0},
    {1, 4, 0, 40, 225, 0},           {2, 1, 0, 80, 120, 0x50FFFFFF},
    {2, 2, 1, 40, 350, 0},           {3, 1, 0, 40, 265, 0},   {3, 2, 1, 100, 175, 0},
    {3, 2, 2, 200, 175, 0},          {3, 2, 3, 300, 175, 0},  {4, 1, 0, 40, 140, 0},
    {4, 2, 1, 40, 215, 0},           {5, 1, 0, 400, 120, 0x32FFFFFF},
    {6, 1, 0, 40, 140, 0},           {7, 1, 0, 45, 160, 0},   {8, 1, 0, 40, 150, 0},
    {8, 3, 1, 40, 215, 0},           {9, 1, 0, 50, 150, 0x50FFFFFF},
    {10, 1, 0, 40, 150, 0},          {12, 1, 0, 400, 40, 0x50FFFFFF},
    {16, 1, 0, 500, 110, 0x50FFFFFF},
};

int PictureRow(int level) { return level == 21 ? 7 : level; }

// Leading digits like atoi, but a count beyond the int range is held at its
// end instead of overflowing.
int PageCount(const char* text) {
  const long n = std::strtol(text, nullptr, 10);
  return static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
}

const char* PageText(int level, int page) {
  char key[48];
  std::snprintf(key, sizeof key, "Level%d_%d", level, page);
  return GetTableString("HelpLevel", key);
}

void LoadPicture(int slot, float x, float w, float h, HTEXTURE tex) {
  hHelpTextures[slot] = tex;
  pHelpSprites[slot] = new hgeSprite(tex, x, 0, w, h);
}

void LoadPictures(int level) {
  const int row = PictureRow(level);
  hge->Resource_AttachPack("Data/Tips.mg");
  for (const TipPicture& p : kPictures)
    if (p.level == row && !pHelpSprites[p.slot])
      LoadPicture(p.slot, 0, static_cast<float>(p.w), static_cast<float>(p.h),
                  hge->Texture_Load(p.file));
  if (row == kChestLevel && !pHelpSprites[1] && !pHelpSprites[2] && !pHelpSprites[3]) {
    const HTEXTURE chests = hge->Texture_Load(kChestFile);
    for (int slot = 1; slot <= 3; ++slot)
      LoadPicture(slot, static_cast<float>(64 * (slot - 1)), 64, 64, chests);
  }
  hge->Resource_RemoveAllPacks();
}

void FreePictures() {
  for (int i = 0; i < kSlots; ++i) {
    delete pHelpSprites[i];
    pHelpSprites[i] = nullptr;
    const HTEXTURE tex = hHelpTextures[i];
    if (!tex) continue;
    for (int j = i; j < kSlots; ++j)
      if (hHelpTextures[j] == tex) hHelpTextures[j] = 0;
    hge->Texture_Free(tex);
  }
}

void FreeFrame() {
  delete pHelpFrame;
  pHelpFrame = nullptr;
  if (hHelpFrame) hge->Texture_Free(hHelpFrame);
  hHelpFrame = 0;
}

// The page nHelpPage of level nLevel; the window stays closed without a
// page count.
void ShowPage() {
  vHelpPos = hgeVector(50, 80);
  pHelpFont = pFonts[3];
  bHelpOpen = true;
  char key[32];
  std::snprintf(key, sizeof key, "Level%d_kolHelp", nLevel);
  const char* count = GetTableString("HelpLevel", key);
  nHelpPages = count ? PageCount(count) : 0;
  if (!count) bHelpOpen = false;
  pHelpText = nHelpPages != 0 ? PageText(nLevel, nHelpPage + 1) : nullptr;
  LoadPictures(nLevel);
}

void ShowChapterTitle() {
  char title[64];
  std::snprintf(title, sizeof title, "Chapter of the %s%d",
                nLevel <= 14 ? "Fire spirit\nLevel \xB9" : "Earth spirit\nLevel \xB9", nLevel);
  cGuiManager::AddText(TXT_MESSAGE, 400, 150, pFonts[0], title, 0x0AFFFFFF, HGETEXT_CENTER, 1.0f);
}

void Close() {
  // The click that closed the window must not also send the diver there.
  if (inputEvent.type == INPUT_MBUTTONDOWN) {
    bMouseReleased = false;
    vManTarget = vManPos;
  }
  bHelpOpen = false;
  FreePictures();
  ShowChapterTitle();
}

void RenderPicture(const TipPlacement& at) {
  hgeSprite* sprite = pHelpSprites[at.slot];
  if (!sprite) return;
  const float x = vHelpPos.x + at.x, y = vHelpPos.y + at.y;
  if (!at.glow) {
    sprite->Render(x, y);
    return;
  }
  sprite->SetBlendMode(BLEND_DEFAULT);
  sprite->SetColor(kWhite);
  sprite->Render(x, y);
  sprite->SetBlendMode(kBlendAdd);
  sprite->SetColor(at.glow);
  sprite->Render(x, y);
  sprite->SetBlendMode(BLEND_DEFAULT);
  sprite->SetColor(kWhite);
}

}  // namespace

void cHelp::LoadRes() {
  FreeFrame();
  hge->Resource_AttachPack("Data/Another.mg");
  hHelpFrame = hge->Texture_Load("FONs/FrameHelp3.dds");
  pHelpFrame = new hgeSprite(hHelpFrame, 0, 0, 700, 512);
  nHelpPage = 0;
  hge->Resource_RemoveAllPacks();
}

void cHelp::Show() {
  ShowPage();
  // Neither an event left from the frame that started the level nor the
  // latch of the press that closed the last window may act on this one.
  if (bHelpOpen) cGuiManager::ForgetHelpInput();
}

void cHelp::Next() {
  cSoundManager::PlaySound("Sounds/mousedown.ogg");
  if (nHelpPage + 1 < nHelpPages) {
    ++nHelpPage;
    ShowPage();
    return;
  }
  Close();
}

void cHelp::Render() {
  if (!bHelpOpen) return;
  if (pHelpFrame) pHelpFrame->Render(vHelpPos.x, vHelpPos.y);
  if (pHelpText) {
    if (pHelpFont) {
      pHelpFont->SetColor(kWhite);
      pHelpFont->Render(vHelpPos.x + 50, vHelpPos.y + 30, HGETEXT_LEFT, pHelpText);
    }
    const int row = PictureRow(nLevel);
    for (const TipPlacement& at : kPlacements)
      if (at.level == row && at.page == nHelpPage + 1) RenderPicture(at);
  }
  if (hgeFont* font = pFonts[2]) {
    font->SetColor(0xFFFFFF00);
    font->Render(vHelpPos.x + 350, vHelpPos.y + 450, HGETEXT_CENTER, "Press any key...");
  }
}

void cHelp::FreeRes() {
  FreeFrame();
  bHelpOpen = false;
  pHelpText = nullptr;
  FreePictures();
}
