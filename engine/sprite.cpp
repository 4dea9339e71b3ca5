/*
 * Keeps one textured quad ready and draws it where asked. Texture coordinates, colours, depth and
 * blend mode stay in quad_ between draws; a draw writes only the corner positions and passes the
 * quad to the engine. Corners run top left, top right, bottom right, bottom left, and texture
 * coordinates, corner indices and Render4V all share that order. A change of texture, rectangle or
 * flip has to be followed by UpdateTexCoords, while the hot spot is worked out anew at each draw.
 * The bounding boxes repeat the sums of the drawing methods and must change with them.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
    : hge_(hgeCreate(HGE_VERSION)),
      quad_(),
      tex_(tex),
      tx_(x),
      ty_(y),
      width_(w),
      height_(h),
      texWidth_(0.0f),
      texHeight_(0.0f),
      hotX_(0.0f),
      hotY_(0.0f),
      flipX_(false),
      flipY_(false),
      flipHotSpot_(false) {
  // Without an engine or a texture the size stays 0, which UpdateTexCoords takes as unknown.
  if (tex_ != 0 && hge_ != nullptr) {
    texWidth_ = static_cast<float>(hge_->Texture_GetWidth(tex_));
    texHeight_ = static_cast<float>(hge_->Texture_GetHeight(tex_));
  }
  quad_.tex = tex_;
  quad_.blend = BLEND_DEFAULT;
  for (hgeVertex& v : quad_.v) {
    v.z = 0.5f;
    v.col = 0xFFFFFFFF;
  }
  UpdateTexCoords();
}

// Each sprite holds its own engine reference; copies take a new one.
hgeSprite::hgeSprite(const hgeSprite& other) : hge_(hgeCreate(HGE_VERSION)) { *this = other; }

// Copies everything but hge_: each sprite releases its own reference in the destructor, so sharing
// one would release it twice.
hgeSprite& hgeSprite::operator=(const hgeSprite& other) {
  if (this == &other) return *this;
  quad_ = other.quad_;
  tex_ = other.tex_;
  tx_ = other.tx_;
  ty_ = other.ty_;
  width_ = other.width_;
  height_ = other.height_;
  texWidth_ = other.texWidth_;
  texHeight_ = other.texHeight_;
  hotX_ = other.hotX_;
  hotY_ = other.hotY_;
  flipX_ = other.flipX_;
  flipY_ = other.flipY_;
  flipHotSpot_ = other.flipHotSpot_;
  return *this;
}

hgeSprite::~hgeSprite() {
  if (hge_ != nullptr) hge_->Release();
}

// When the hot spot flips too, it is measured from the other side: width 32 and hot spot 10 give
// 22, so the same point of the picture stays at the drawing position.
float hgeSprite::DrawHotX() const { return (flipX_ && flipHotSpot_) ? width_ - hotX_ : hotX_; }
float hgeSprite::DrawHotY() const { return (flipY_ && flipHotSpot_) ? height_ - hotY_ : hotY_; }

void hgeSprite::UpdateTexCoords() {
  // Without a texture size there is nothing to divide by: map 0..1 over the rectangle.
  float u1 = 0.0f, v1 = 0.0f, u2 = 1.0f, v2 = 1.0f;
  // The rectangle is in texture pixels, the quad wants fractions: x 32 and width 16 in a texture
  // 64 wide give 0.5 to 0.75.
  if (texWidth_ > 0.0f && texHeight_ > 0.0f) {
    u1 = tx_ / texWidth_;
    v1 = ty_ / texHeight_;
    u2 = (tx_ + width_) / texWidth_;
    v2 = (ty_ + height_) / texHeight_;
  }
  // Flipping swaps the texture edges only; the corners keep their places on the screen.
  if (flipX_) std::swap(u1, u2);
  if (flipY_) std::swap(v1, v2);
  quad_.v[0].tx = u1;
  quad_.v[0].ty = v1;
  quad_.v[1].tx = u2;
  quad_.v[1].ty = v1;
  quad_.v[2].tx = u2;
  quad_.v[2].ty = v2;
  quad_.v[3].tx = u1;
  quad_.v[3].ty = v2;
}

void hgeSprite::Render(float x, float y) {
  float x1 = x - DrawHotX();
  float y1 = y - DrawHotY();
  float x2 = x1 + width_;
  float y2 = y1 + height_;
  Render4V(x1, y1, x2, y1, x2, y2, x1, y2);
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
  if (hscale == 0.0f) return;
  // A vertical scale of 0 means "as the horizontal one", while a horizontal scale of 0 draws
  // nothing.
  if (vscale == 0.0f) vscale = hscale;
  // Corners relative to the hot spot, scaled, then turned about it.
  float hx = DrawHotX(), hy = DrawHotY();
  // With width 20, hot spot 5 and scale 2 the left edge is at -10 and the right edge at 30.
  float l = -hx * hscale, t = -hy * vscale;
  float r = (width_ - hx) * hscale, b = (height_ - hy) * vscale;
  if (rot == 0.0f) {
    Render4V(x + l, y + t, x + r, y + t, x + r, y + b, x + l, y + b);
    return;
  }
  float c = std::cos(rot), s = std::sin(rot);
  // With y growing downward a positive angle turns clockwise: at pi/2 the offset (1, 0) becomes
  // (0, 1), from right to down.
  auto px = [&](float cx, float cy) { return x + cx * c - cy * s; };
  auto py = [&](float cx, float cy) { return y + cx * s + cy * c; };
  Render4V(px(l, t), py(l, t), px(r, t), py(r, t), px(r, b), py(r, b), px(l, b), py(l, b));
}

void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
  Render4V(x1, y1, x2, y1, x2, y2, x1, y2);
}

// Every draw ends here. The positions overwrite those of the last draw, so nothing may count on
// them staying in quad_.
void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  if (hge_ == nullptr) return;
  quad_.v[0].x = x0;
  quad_.v[0].y = y0;
  quad_.v[1].x = x1;
  quad_.v[1].y = y1;
  quad_.v[2].x = x2;
  quad_.v[2].y = y2;
  quad_.v[3].x = x3;
  quad_.v[3].y = y3;
  hge_->Gfx_RenderQuad(&quad_);
}

void hgeSprite::SetTexture(HTEXTURE tex) {
  tex_ = tex;
  quad_.tex = tex;
  // Cleared first, so that going to no texture does not keep the old one's size. The texture
  // rectangle stays as it was and is only divided by the new size.
  texWidth_ = texHeight_ = 0.0f;
  if (tex_ != 0 && hge_ != nullptr) {
    texWidth_ = static_cast<float>(hge_->Texture_GetWidth(tex_));
    texHeight_ = static_cast<float>(hge_->Texture_GetHeight(tex_));
  }
  UpdateTexCoords();
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h) {
  tx_ = x;
  ty_ = y;
  width_ = w;
  height_ = h;
  UpdateTexCoords();
}

void hgeSprite::SetColor(DWORD col, int i) {
  // -1 sets all four corners; an index outside 0 to 3 is otherwise ignored.
  if (i == -1) {
    for (hgeVertex& v : quad_.v) v.col = col;
  } else if (i >= 0 && i < 4) {
    quad_.v[i].col = col;
  }
}

void hgeSprite::SetZ(float z, int i) {
  if (i == -1) {
    for (hgeVertex& v : quad_.v) v.z = z;
  } else if (i >= 0 && i < 4) {
    quad_.v[i].z = z;
  }
}

void hgeSprite::SetBlendMode(int blend) { quad_.blend = blend; }

void hgeSprite::SetHotSpot(float x, float y) {
  hotX_ = x;
  hotY_ = y;
}

void hgeSprite::SetFlip(bool bX, bool bY, bool bHotSpot) {
  flipX_ = bX;
  flipY_ = bY;
  flipHotSpot_ = bHotSpot;
  UpdateTexCoords();
}

void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
  if (x) *x = tx_;
  if (y) *y = ty_;
  if (w) *w = width_;
  if (h) *h = height_;
}

// An index out of range, -1 included, reads corner 0, which speaks for all four only while they
// are equal.
DWORD hgeSprite::GetColor(int i) const { return (i >= 0 && i < 4) ? quad_.v[i].col : quad_.v[0].col; }

float hgeSprite::GetZ(int i) const { return (i >= 0 && i < 4) ? quad_.v[i].z : quad_.v[0].z; }

void hgeSprite::GetHotSpot(float* x, float* y) const {
  if (x) *x = hotX_;
  if (y) *y = hotY_;
}

void hgeSprite::GetFlip(bool* bX, bool* bY) const {
  if (bX) *bX = flipX_;
  if (bY) *bY = flipY_;
}

// Covers what Render draws at (x, y); a flip matters only when it moves the hot spot. Returns the
// caller's rect, or null when given none.
hgeRect* hgeSprite::GetBoundingBox(float x, float y, hgeRect* rect) const {
  if (rect == nullptr) return nullptr;
  float x1 = x - DrawHotX(), y1 = y - DrawHotY();
  rect->Set(x1, y1, x1 + width_, y1 + height_);
  return rect;
}

hgeRect* hgeSprite::GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale,
                                      hgeRect* rect) const {
  if (rect == nullptr) return nullptr;
  // Scale 0 leaves the rectangle clean, as RenderEx then draws nothing; it also keeps old contents
  // out of the box grown below.
  rect->Clear();
  if (hscale == 0.0f) return rect;
  if (vscale == 0.0f) vscale = hscale;
  float hx = DrawHotX(), hy = DrawHotY();
  float l = -hx * hscale, t = -hy * vscale;
  float r = (width_ - hx) * hscale, b = (height_ - hy) * vscale;
  float c = std::cos(rot), s = std::sin(rot);
  const float cx[4] = {l, r, r, l};
  const float cy[4] = {t, t, b, b};
  // The upright box around the turned corners: a 10 by 10 sprite at pi/4 needs about 14.1 each
  // way. Encapsulate sorts the edges, so negative scales work too.
  for (int i = 0; i < 4; ++i) rect->Encapsulate(x + cx[i] * c - cy[i] * s, y + cx[i] * s + cy[i] * c);
  return rect;
}
