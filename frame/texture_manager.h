// The texture manager: the background picture, the ground strip, the fonts,
// the global GUI, HUD and effect textures and sprites, and the level's
// decoration sprites, all read by index.
#pragma once

#include "engine/hge.h"

class hgeFont;
class hgeSprite;
class hgeDistortionMesh;

extern HTEXTURE hFonTextures[5];  // [0] the background picture, [1] the ground strip
extern hgeSprite* pFonSprites[5];  // [0] the ground strip
extern hgeDistortionMesh* pBackground;  // the background picture, 32 x 30 nodes
extern hgeFont* pFonts[5];  // [0] DsEraser28, [1] DsEraser18, [2] FranklinFont1, [3] Font2
extern HTEXTURE hTextures[30];
extern hgeSprite* pSprites[30];

// Decoration kinds 0..58 (stones, wrecks, plants, the two idols); a kind is
// loaded on first use in a level and freed when the level ends.
const int kDecorationKinds = 59;
extern hgeSprite* pStatics[100];
extern HTEXTURE hStaticTextures[100];

class cTextureManager {
public:
  // True when every essential picture and font loaded.
  static bool Init();
  // Releases the global fonts, sprites and textures (the Quit button).
  static void ReInit();
  // A random background picture for the level; always true.
  static bool InitLevel(int level);
  // The menu picture back; the level's decorations freed.
  static void ReInitLevel();
  // Replaces the background picture (a new mesh every time).
  static void SetBackground(const char* file);
  // Makes sure the decoration kind's sprite exists; always true. Kinds
  // outside 0..58 load nothing.
  static bool LoadStatic(int kind);
  // The last step of the shut-down: frees whatever is still held (the globals
  // when Quit did not run, the mesh and its picture, the decorations).
  static void ReleaseAtExit();
};
