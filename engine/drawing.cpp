// Drawing: quads, triangles and lines collected into batches and handed to
// SDL_RenderGeometryRaw, one call per run of one texture and blend mode.
#include <cmath>
#include <cstring>

#include "engine/engine_impl.h"

namespace engine {

namespace {

constexpr int kMaxBatchQuads = 8192;  // 32768 vertices: 16-bit indices suffice
constexpr float kMaxCoordinate = 1e6f;

SDL_BlendMode BlendFor(int blend) {
  // Colour-add modes have no SDL equivalent; they draw as their multiply twins.
  return (blend & BLEND_ALPHABLEND) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
}

inline SDL_Color ToSdl(DWORD c) {
  SDL_Color s;
  s.r = static_cast<Uint8>(c >> 16);
  s.g = static_cast<Uint8>(c >> 8);
  s.b = static_cast<Uint8>(c);
  s.a = static_cast<Uint8>(c >> 24);
  return s;
}

inline bool Sane(const hgeVertex& v) {
  // Also false for NaN. Wild positions from a broken script draw nothing
  // rather than reach the rasterizer.
  return std::fabs(v.x) <= kMaxCoordinate && std::fabs(v.y) <= kMaxCoordinate;
}

// Also maps NaN to 0.
inline float Unit(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

}  // namespace

void Engine::ResetDrawing() {
  if (batch_vertices_.empty()) {
    batch_vertices_.resize(kMaxBatchQuads * 4);
    batch_colors_.resize(kMaxBatchQuads * 4);
    quad_indices_.resize(kMaxBatchQuads * 6);
    quad_indices_split_.resize(kMaxBatchQuads * 6);
    batch_indices_.resize(kMaxBatchQuads * 6);
    for (int q = 0; q < kMaxBatchQuads; ++q) {
      uint16_t b = static_cast<uint16_t>(q * 4);
      uint16_t* i = &quad_indices_[q * 6];
      i[0] = b, i[1] = static_cast<uint16_t>(b + 1), i[2] = static_cast<uint16_t>(b + 2);
      i[3] = b, i[4] = static_cast<uint16_t>(b + 2), i[5] = static_cast<uint16_t>(b + 3);
      uint16_t* j = &quad_indices_split_[q * 6];
      j[0] = b, j[1] = static_cast<uint16_t>(b + 1), j[2] = static_cast<uint16_t>(b + 3);
      j[3] = static_cast<uint16_t>(b + 1), j[4] = static_cast<uint16_t>(b + 2), j[5] = static_cast<uint16_t>(b + 3);
    }
  }
  batch_quads_ = 0;
  batch_tex_ = 0;
  in_scene_ = false;
}

void Engine::Flush() {
  int n = batch_quads_;
  if (!n) return;
  batch_quads_ = 0;
  if (!rasterize_ || !renderer_) return;
  RasterScope timed(backend_);
  Texture* t = batch_tex_ ? Lookup(batch_tex_) : nullptr;
  SDL_Texture* gpu = t ? Upload(t) : nullptr;
  if (gpu) {
    if (t->gpu_blend != batch_blend_) {
      SDL_SetTextureBlendMode(gpu, batch_blend_);
      t->gpu_blend = batch_blend_;
    }
    int filter = texture_filter_ ? 1 : 0;
    if (t->gpu_filter != filter) {
      SDL_SetTextureScaleMode(gpu, filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      t->gpu_filter = filter;
    }
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, batch_blend_);
  }
  // SDL's software renderer draws quads split as (0 1 2) (0 2 3) as
  // rectangle blits where it can, which is far quicker, but those blits lose
  // additive blending without a texture and mis-clip small scaled textures.
  // Split the other way, the same quads go through its triangle filler.
  // Quads off whole pixels always take the filler (see AddPrimitive).
  const uint16_t* indices = (!gpu && batch_blend_ == SDL_BLENDMODE_ADD) || clip_on_ ? quad_indices_split_.data()
                                                                                  : batch_indices_.data();
  const hgeVertex* v = batch_vertices_.data();
  SDL_RenderGeometryRaw(renderer_, gpu, &v->x, sizeof(hgeVertex), batch_colors_.data(), sizeof(SDL_Color),
                        &v->tx, sizeof(hgeVertex), n * 4, indices, n * 6, 2);
}

void Engine::AddPrimitive(const hgeVertex* v, int count, HTEXTURE tex, int blend) {
  if (!in_scene_ || clip_empty_) return;
  for (int i = 0; i < count; ++i)
    if (!Sane(v[i])) return;
  if (tex && !Lookup(tex)) tex = 0;  // freed or never made: draws untextured
  SDL_BlendMode mode = BlendFor(blend);
  if (batch_quads_ && (tex != batch_tex_ || mode != batch_blend_ || batch_quads_ == kMaxBatchQuads)) Flush();
  batch_tex_ = tex;
  batch_blend_ = mode;
  int base = batch_quads_ * 4;
  hgeVertex* dst = &batch_vertices_[base];
  std::memcpy(dst, v, sizeof(hgeVertex) * count);
  if (count == 3) dst[3] = dst[2];  // a triangle rides as a quad with a degenerate half
  // SDL refuses a whole call when one texture coordinate leaves 0..1, which
  // would blank every quad of the batch for one rounding slip.
  for (int i = 0; i < 4; ++i) {
    dst[i].tx = Unit(dst[i].tx);
    dst[i].ty = Unit(dst[i].ty);
  }
  // The software renderer's blits snap to whole pixels, so neighbouring quads
  // that meet on a fractional edge (a distortion mesh) would leave a blank
  // seam between them. Every corner is snapped here by one rule, so shared
  // corners stay shared whichever path a quad takes: upright rectangles keep
  // the blit, any other shape goes through the triangle filler (a waving mesh
  // mixes both, row by row).
  if (software_renderer_) {
    for (int i = 0; i < 4; ++i) {
      dst[i].x = std::floor(dst[i].x + 0.5f);
      dst[i].y = std::floor(dst[i].y + 0.5f);
    }
  }
  bool whole = true;
  for (int i = 0; i < 4 && whole; ++i) whole = dst[i].x == std::floor(dst[i].x) && dst[i].y == std::floor(dst[i].y);
  const uint16_t* order = whole ? &quad_indices_[batch_quads_ * 6] : &quad_indices_split_[batch_quads_ * 6];
  std::memcpy(&batch_indices_[batch_quads_ * 6], order, 6 * sizeof(uint16_t));
  SDL_Color* col = &batch_colors_[base];
  col[0] = ToSdl(dst[0].col);
  col[1] = ToSdl(dst[1].col);
  col[2] = ToSdl(dst[2].col);
  col[3] = ToSdl(dst[3].col);
  ++batch_quads_;
}

bool Engine::Gfx_BeginScene(HTEXTURE target) {
  if (!initiated_) {
    SetError("Gfx_BeginScene: System_Initiate wasn't called");
    return false;
  }
  if (target) {
    SetError("Gfx_BeginScene: drawing into a texture is not supported");
    return false;
  }
  if (in_scene_) {
    SetError("Gfx_BeginScene: a scene is already being drawn");
    return false;
  }
  if (batch_vertices_.empty()) ResetDrawing();
  rasterize_ = backend_->RasterizeScene();
  in_scene_ = true;
  batch_quads_ = 0;
  if (rasterize_ && renderer_) {
    RasterScope timed(backend_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (clip_on_) SDL_RenderSetClipRect(renderer_, &clip_);
  }
  return true;
}

void Engine::Gfx_EndScene() {
  if (!in_scene_) return;
  Flush();
  in_scene_ = false;
  backend_->PresentScene();
}

void Engine::Gfx_Clear(DWORD color) {
  if (!in_scene_) return;
  Flush();
  if (!rasterize_ || !renderer_) return;
  RasterScope timed(backend_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(GETR(color)), static_cast<Uint8>(GETG(color)),
                         static_cast<Uint8>(GETB(color)), static_cast<Uint8>(GETA(color)));
  SDL_RenderClear(renderer_);
}

void Engine::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) {
  // A one pixel wide quad along the line, through pixel centres, so lines
  // share the batches of everything else.
  float dx = x2 - x1, dy = y2 - y1;
  float len = std::sqrt(dx * dx + dy * dy);
  float nx, ny;
  if (len > 1e-6f) {
    nx = -dy / len * 0.5f;
    ny = dx / len * 0.5f;
  } else {
    nx = 0.0f, ny = 0.5f;
    x2 = x1 + 1.0f;
  }
  x1 += 0.5f, y1 += 0.5f, x2 += 0.5f, y2 += 0.5f;
  hgeVertex v[4];
  v[0] = {x1 + nx, y1 + ny, z, color, 0, 0};
  v[1] = {x2 + nx, y2 + ny, z, color, 0, 0};
  v[2] = {x2 - nx, y2 - ny, z, color, 0, 0};
  v[3] = {x1 - nx, y1 - ny, z, color, 0, 0};
  AddPrimitive(v, 4, 0, BLEND_DEFAULT);
}

void Engine::Gfx_RenderTriple(const hgeTriple* triple) {
  if (triple) AddPrimitive(triple->v, 3, triple->tex, triple->blend);
}

void Engine::Gfx_RenderQuad(const hgeQuad* quad) {
  if (quad) AddPrimitive(quad->v, 4, quad->tex, quad->blend);
}

void Engine::Gfx_SetClipping(int x, int y, int w, int h) {
  if (in_scene_) Flush();
  clip_empty_ = false;
  if (x == 0 && y == 0 && w == 0 && h == 0) {
    clip_on_ = false;
  } else {
    long long x0 = x, y0 = y, x1 = static_cast<long long>(x) + w, y1 = static_cast<long long>(y) + h;
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > screen_width_) x1 = screen_width_;
    if (y1 > screen_height_) y1 = screen_height_;
    clip_on_ = true;
    clip_.x = static_cast<int>(x0);
    clip_.y = static_cast<int>(y0);
    clip_.w = static_cast<int>(x1 > x0 ? x1 - x0 : 0);
    clip_.h = static_cast<int>(y1 > y0 ? y1 - y0 : 0);
    clip_empty_ = clip_.w == 0 || clip_.h == 0;
  }
  if (in_scene_ && rasterize_ && renderer_) SDL_RenderSetClipRect(renderer_, clip_on_ ? &clip_ : nullptr);
}

}  // namespace engine
