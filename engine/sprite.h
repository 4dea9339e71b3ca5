// A textured rectangle cut from a texture and drawn as one quad.
//
// The texture rectangle is given in texels (fractions allowed); the sprite's
// size is that rectangle's size. The hot spot, in sprite pixels from the
// rectangle's top-left corner, is the point placed at the drawing position and
// the pivot of rotation and scale. Texture handle 0 is accepted: the quad is
// then drawn untextured (texture coordinates 0..1 over the rectangle), and no
// size is ever divided by zero.
#pragma once

#include "engine/hge.h"
#include "engine/rect.h"

class hgeSprite {
public:
  hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
  hgeSprite(const hgeSprite& other);
  hgeSprite& operator=(const hgeSprite& other);
  virtual ~hgeSprite();

  // Hot spot at (x, y), unrotated, unscaled.
  void Render(float x, float y);
  // Hot spot at (x, y), turned by `rot` radians (clockwise on screen) and scaled
  // about the hot spot. vscale 0 means "same as hscale"; hscale 0 draws nothing.
  void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
  // The whole sprite stretched over the screen rectangle (x1, y1)-(x2, y2).
  void RenderStretch(float x1, float y1, float x2, float y2);
  // Corners top-left, top-right, bottom-right, bottom-left.
  void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

  virtual void SetTexture(HTEXTURE tex);
  // New texture rectangle; the sprite takes its size.
  virtual void SetTextureRect(float x, float y, float w, float h);
  // Colour (ARGB) of corner i (0 top-left, 1 top-right, 2 bottom-right,
  // 3 bottom-left), or of all four with i = -1. Other values are ignored.
  void SetColor(DWORD col, int i = -1);
  void SetZ(float z, int i = -1);
  void SetBlendMode(int blend);
  void SetHotSpot(float x, float y);
  // Mirrors the picture left to right (bX) and/or top to bottom (bY). With
  // bHotSpot the hot spot is mirrored as well (x -> width - x); otherwise it
  // stays where it was given, so the mirrored picture moves around it.
  void SetFlip(bool bX, bool bY, bool bHotSpot = false);

  HTEXTURE GetTexture() const { return tex_; }
  void GetTextureRect(float* x, float* y, float* w, float* h) const;
  DWORD GetColor(int i = 0) const;
  float GetZ(int i = 0) const;
  int GetBlendMode() const { return quad_.blend; }
  // The hot spot as given to SetHotSpot (not mirrored by SetFlip).
  void GetHotSpot(float* x, float* y) const;
  void GetFlip(bool* bX, bool* bY) const;
  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  // Screen rectangle that Render(x, y) covers.
  hgeRect* GetBoundingBox(float x, float y, hgeRect* rect) const;
  // Screen rectangle holding what RenderEx(x, y, rot, hscale, vscale) covers.
  hgeRect* GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale, hgeRect* rect) const;

protected:
  // Texture coordinates of the quad from the rectangle, texture size and flips.
  void UpdateTexCoords();
  // The hot spot used for drawing (mirrored when asked).
  float DrawHotX() const;
  float DrawHotY() const;

  HGE* hge_;
  hgeQuad quad_;
  HTEXTURE tex_;
  float tx_, ty_, width_, height_;
  float texWidth_, texHeight_;
  float hotX_, hotY_;
  bool flipX_, flipY_, flipHotSpot_;
};
