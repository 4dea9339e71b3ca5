// The texture manager: global pictures, fonts and sprites loaded once at
// start-up, the background picture swapped per screen and level, and the
// decoration sprites loaded per level on first use.
#include "frame/texture_manager.h"

#include <cstdio>

#include "engine/distortion_mesh.h"
#include "engine/font.h"
#include "engine/sprite.h"
#include "frame/global.h"

HTEXTURE hFonTextures[5];
hgeSprite* pFonSprites[5];
hgeDistortionMesh* pBackground;
hgeFont* pFonts[5];
HTEXTURE hTextures[30];
hgeSprite* pSprites[30];
hgeSprite* pStatics[100];
HTEXTURE hStaticTextures[100];

namespace {

const char kMenuPicture[] = "FONs/FonMenu2.jpg";
const char kGroundPicture[] = "FONs/Ground1.dds";
const char kAnotherPack[] = "Data/Another.mg";
const char kStaticsPack[] = "Data/Statics.mg";
const char* const kStartPacks[] = {"Data/Dynamics.mg", kAnotherPack, "Data/Tips.mg"};

const int kMeshCols = 32;
const int kMeshRows = 30;

const char* const kFontFiles[4] = {
    "Fonts/DsEraser28.fnt",
    "Fonts/DsEraser18.fnt",
    "Fonts/FranklinFont1.fnt",
    "Fonts/Font2.fnt",
};

// Slots 18, 19 and 29 stay empty.
struct TextureSlot {
  int slot;
  const char* file;
};
const TextureSlot kTextureSlots[] = {
    {0, "Particles/particles.png"},  {1, "FONs/Panel.dds"},
    {2, "FONs/tabl2.dds"},           {3, "FONs/mainmenu2.dds"},
    {4, "FONs/Air_p.dds"},           {5, "GUI/Slider1.png"},
    {6, "GUI/Slider2.png"},          {7, "FONs/Life_p.dds"},
    {8, "Bonus/shell_zhem1.dds"},    {9, "Bonus/shell_no_zhem.dds"},
    {10, "Enemies/GoldFishAnim.dds"}, {11, "GUI/Full1.png"},
    {12, "GUI/Full2.png"},           {13, "GUI/Buttons.dds"},
    {14, "FX/bubble.dds"},           {15, "FX/Rays.dds"},
    {16, "FONs/Temno.dds"},          {17, "FX/circle.tga"},
    {20, "fire_idol.dds"},           {21, "earth_idol.dds"},
    {22, "Bonus/Chests.dds"},        {23, "Bonus/shell_zhem2.dds"},
    {24, "Bonus/shell_zhem3.dds"},   {25, "GUI/game_menu.dds"},
    {26, "fire_idol.tga"},           {27, "earth_idol.tga"},
    {28, "FONs/Combo_p.dds"},
};

// Start-up fails without these slots of hTextures; the air bar (4) and the
// effects from 14 on only draw less when missing.
const int kEssentialTextures[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13};

struct SpriteSlot {
  int slot;
  int texture;  // slot in hTextures
  float x, y, w, h;
  float hotX, hotY;
  bool additive;
  bool mirrored;  // left to right, hot spot kept
};
const SpriteSlot kSpriteSlots[] = {
    {0, 14, 0, 0, 32, 32, 16, 16, true, false},     // bubbles
    {1, 1, 0, 0, 800, 100, 0, 0, false, false},     // HUD panel
    {2, 2, 0, 0, 200, 199, 0, 0, false, false},     // pause table
    {3, 3, 0, 0, 328, 356, 0, 0, false, false},     // menu panel
    {4, 4, 0, 0, 268, 96, 0, 0, false, false},      // air bar
    {5, 8, 0, 128, 64, 64, 32, 32, false, false},   // HUD pearl icon
    {6, 10, 0, 0, 64, 32, 32, 16, false, true},     // HUD gold-fish icon
    {7, 7, 0, 0, 268, 93, 268, 0, false, false},    // life bar
    {10, 15, 0, 0, 128, 128, 4, 64, true, false},   // light rays
    {11, 16, 0, 0, 80, 60, 0, 0, false, false},     // dim and fade layers
    {12, 17, 0, 0, 64, 64, 32, 32, true, false},    // burst rings
    {15, 0, 96, 96, 32, 32, 16, 16, true, false},   // octopus sleep bubbles
    {16, 28, 0, 0, 512, 100, 256, 0, false, false}, // combo bar
};

// Sprite size 0 x 0 means the picture's own size.
struct Decoration {
  const char* file;
  int w, h;
};
const Decoration kDecorations[kDecorationKinds] = {
    {"Stones/1.dds", 175, 93},        {"Stones/2.dds", 283, 161},
    {"Stones/3.dds", 233, 139},       {"Stones/4.dds", 173, 91},
    {"Stones/5.dds", 258, 269},       {"Stones/6.dds", 148, 151},
    {"Stones/7.dds", 485, 170},       {"Stones/8.dds", 361, 459},
    {"Stones/9.dds", 465, 512},       {"Stones/10.dds", 512, 256},
    {"Stones/11.dds", 191, 429},      {"Stones/12.dds", 128, 256},
    {"Stones/13.dds", 256, 512},      {"Stones/14.dds", 275, 194},
    {"Stones/15.dds", 405, 435},      {"Stones/16.dds", 164, 442},
    {"Stones/17.dds", 443, 353},      {"Stones/18.dds", 315, 161},
    {"Stones/19.dds", 191, 391},      {"Stones/20.dds", 253, 359},
    {"Stones/21.dds", 162, 140},      {"Stones/22.dds", 498, 393},
    {"Stones/Ship1.dds", 394, 405},   {"Stones/Ship2.dds", 390, 381},
    {"Stones/Ship3.dds", 800, 258},   {"Stones/Ship4.dds", 763, 445},
    {"Stones/Ship5.dds", 455, 267},   {"Flora/1.dds", 256, 256},
    {"Flora/2.dds", 256, 256},        {"Flora/3.dds", 256, 64},
    {"Flora/4.dds", 256, 256},        {"Flora/5.dds", 256, 64},
    {"Flora/6.dds", 256, 256},        {"Flora/7.dds", 256, 128},
    {"Flora/8.dds", 256, 128},        {"Flora/9.dds", 256, 64},
    {"Flora/10.dds", 256, 128},       {"Flora/11.dds", 256, 256},
    {"Flora/12.dds", 256, 256},       {"Flora/13.dds", 256, 256},
    {"Flora/14.dds", 128, 256},       {"Flora/15.dds", 128, 256},
    {"Flora/16.dds", 128, 256},       {"Flora/17.dds", 128, 256},
    {"Flora/18.dds", 128, 256},       {"Flora/19.dds", 128, 256},
    {"Flora/20.dds", 128, 256},       {"Flora/fire_idol.dds", 512, 512},
    {"Flora/21.dds", 256, 256},       {"Flora/22.dds", 256, 256},
    {"Flora/23.dds", 0, 0},           {"Flora/24.dds", 0, 0},
    {"Flora/25.dds", 0, 0},           {"Flora/26.dds", 0, 0},
    {"Flora/27.dds", 0, 0},           {"Flora/28.dds", 0, 0},
    {"Flora/29.dds", 0, 0},           {"Flora/30.dds", 0, 0},
    {"Flora/earth_idol.dds", 512, 512},
};

// Set by ReInit (Quit): the global pictures are gone and no frame will be
// drawn again, so the background is no longer replaced, only freed.
bool bReleased = false;

template <typename T, int N>
void DeleteAll(T* (&slots)[N]) {
  for (T*& p : slots) {
    delete p;
    p = nullptr;
  }
}

template <int N>
void FreeAll(HTEXTURE (&slots)[N]) {
  for (HTEXTURE& t : slots) {
    if (t) hge->Texture_Free(t);
    t = 0;
  }
}

void MakeBackgroundMesh() {
  pBackground = new hgeDistortionMesh(kMeshCols, kMeshRows);
  pBackground->SetTexture(hFonTextures[0]);
  pBackground->SetTextureRect(0, 0, 800, 600);
}

void FreeBackground() {
  delete pBackground;
  pBackground = nullptr;
  if (hFonTextures[0]) hge->Texture_Free(hFonTextures[0]);
  hFonTextures[0] = 0;
}

void FreeDecorations() {
  // Sprites before the textures they sit on.
  DeleteAll(pStatics);
  FreeAll(hStaticTextures);
}

void FreeGlobals() {
  DeleteAll(pFonSprites);
  FreeAll(hFonTextures);
  // The mesh stays (the rest of the frame may still touch it) but must not
  // point at the picture just freed.
  if (pBackground) pBackground->SetTexture(0);
  DeleteAll(pSprites);
  FreeAll(hTextures);
  DeleteAll(pFonts);
}

void MakeSprites() {
  for (const SpriteSlot& s : kSpriteSlots) {
    hgeSprite* sprite = new hgeSprite(hTextures[s.texture], s.x, s.y, s.w, s.h);
    sprite->SetHotSpot(s.hotX, s.hotY);
    if (s.additive) sprite->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
    if (s.mirrored) sprite->SetFlip(true, false, false);
    pSprites[s.slot] = sprite;
  }
}

bool EssentialsLoaded() {
  if (!hFonTextures[0] || !hFonTextures[1] || !pFonts[0]) return false;
  for (int slot : kEssentialTextures)
    if (!hTextures[slot]) return false;
  return true;
}

}  // namespace

bool cTextureManager::Init() {
  hge->System_Log("cTextureManager::Init()");
  // Init runs once; a second run must not strand the first one's objects.
  FreeGlobals();
  FreeBackground();
  bReleased = false;

  for (const char* pack : kStartPacks) hge->Resource_AttachPack(pack);

  hFonTextures[0] = hge->Texture_Load(kMenuPicture);
  hFonTextures[1] = hge->Texture_Load(kGroundPicture);
  pFonSprites[0] = new hgeSprite(hFonTextures[1], 0, 0, 800, 64);
  pFonSprites[0]->SetHotSpot(0, 0);
  MakeBackgroundMesh();

  // A font that cannot be read is an empty font: it draws and measures nothing.
  for (int i = 0; i < 4; ++i) pFonts[i] = new hgeFont(kFontFiles[i], false);

  for (const TextureSlot& t : kTextureSlots) hTextures[t.slot] = hge->Texture_Load(t.file);
  MakeSprites();

  const bool ok = EssentialsLoaded();
  hge->Resource_RemoveAllPacks();
  return ok;
}

void cTextureManager::ReInit() {
  hge->System_Log("cTextureManager::ReInit()");
  FreeGlobals();
  bReleased = true;
}

bool cTextureManager::InitLevel(int level) {
  ReInitLevel();
  hge->System_Log("cTextureManager::InitLevel(%i)", level);
  hge->Resource_AttachPack(kAnotherPack);
  char path[32];
  std::snprintf(path, sizeof path, "FONs/fon%d.jpg", hge->Random_Int(1, 10));
  SetBackground(path);
  hge->Resource_RemoveAllPacks();
  return true;
}

void cTextureManager::ReInitLevel() {
  hge->System_Log("cTextureManager::ReInitLevel()");
  hge->Resource_AttachPack(kAnotherPack);
  FreeBackground();
  if (!bReleased) {
    hFonTextures[0] = hge->Texture_Load(kMenuPicture);
    MakeBackgroundMesh();
  }
  FreeDecorations();
  hge->Resource_RemoveAllPacks();
}

void cTextureManager::SetBackground(const char* file) {
  FreeBackground();
  if (bReleased) return;
  hge->Resource_AttachPack(kAnotherPack);
  hFonTextures[0] = file ? hge->Texture_Load(file) : 0;
  hge->Resource_RemoveAllPacks();
  // Made even when the picture is missing: the scene then shows a blank mesh.
  MakeBackgroundMesh();
}

bool cTextureManager::LoadStatic(int kind) {
  hge->Resource_AttachPack(kStaticsPack);
  if (kind >= 0 && kind < kDecorationKinds && !pStatics[kind]) {
    const Decoration& d = kDecorations[kind];
    const HTEXTURE tex = hge->Texture_Load(d.file);
    hStaticTextures[kind] = tex;
    float w = static_cast<float>(d.w), h = static_cast<float>(d.h);
    if (d.w == 0) {
      w = static_cast<float>(hge->Texture_GetWidth(tex, true));
      h = static_cast<float>(hge->Texture_GetHeight(tex, true));
    }
    pStatics[kind] = new hgeSprite(tex, 0, 0, w, h);
  }
  // Every loaded decoration is placed, turned and scaled about its middle.
  for (hgeSprite* sprite : pStatics)
    if (sprite) sprite->SetHotSpot(sprite->GetWidth() / 2, sprite->GetHeight() / 2);
  hge->Resource_RemoveAllPacks();
  return true;
}

void cTextureManager::ReleaseAtExit() {
  if (!bReleased) ReInit();
  FreeBackground();
  FreeDecorations();
}
