// Textures: a table of slots with a generation count in each handle, so a
// freed handle (or a made-up one) reads as "no texture" instead of touching
// memory. Every texture keeps its ARGB pixels on the CPU for Texture_Lock; the
// renderer's copy is made on first use and refreshed after a writing lock.
#include <utility>

#include "engine/engine_impl.h"
#include "engine/image.h"

namespace engine {

namespace {
constexpr size_t kMaxSlots = 0xFFFF;
}  // namespace

Engine::Texture* Engine::Lookup(HTEXTURE tex) {
  uint32_t index = (tex & 0xFFFFu);
  if (index == 0 || index > textures_.size()) return nullptr;
  Texture& t = textures_[index - 1];
  if (!t.used || t.generation != (tex >> 16)) return nullptr;
  return &t;
}

SDL_Texture* Engine::Upload(Texture* t) {
  if (!renderer_ || t->gpu_failed) return nullptr;
  if (!t->gpu) {
    t->gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t->width, t->height);
    if (!t->gpu) {
      t->gpu_failed = true;  // logged once; the texture then draws as white
      System_Log("Can't make a %d x %d texture: %s", t->width, t->height, SDL_GetError());
      return nullptr;
    }
    t->gpu_blend = -1;
    t->gpu_filter = -1;
    t->dirty = true;
  }
  if (t->dirty) {
    SDL_UpdateTexture(t->gpu, nullptr, t->pixels.data(), t->width * 4);
    t->dirty = false;
  }
  return t->gpu;
}

void Engine::DropGpuTextures() {
  for (Texture& t : textures_) {
    if (t.gpu) SDL_DestroyTexture(t.gpu);
    t.gpu = nullptr;
    t.gpu_failed = false;
    t.dirty = true;
  }
}

HTEXTURE Engine::AddTexture(int width, int height, std::vector<uint32_t> pixels) {
  size_t index;
  if (!free_slots_.empty()) {
    index = static_cast<size_t>(free_slots_.back());
    free_slots_.pop_back();
  } else {
    if (textures_.size() >= kMaxSlots) {
      System_Log("Too many textures");
      return 0;
    }
    textures_.emplace_back();
    index = textures_.size() - 1;
  }
  Texture& t = textures_[index];
  t.used = true;
  t.locked = false;
  t.lock_writes = false;
  t.dirty = true;
  t.width = width;
  t.height = height;
  t.pixels = std::move(pixels);
  t.gpu = nullptr;
  t.gpu_failed = false;
  return (static_cast<uint32_t>(t.generation) << 16) | static_cast<uint32_t>(index + 1);
}

HTEXTURE Engine::Texture_Create(int width, int height) {
  // The same limits as for pictures: no call may ask for gigabytes.
  if (!ImageSizeAllowed(width, height)) {
    System_Log("Texture_Create: bad size %d x %d", width, height);
    return 0;
  }
  return AddTexture(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0));
}

HTEXTURE Engine::Texture_Load(const char* filename, DWORD size, bool bMipmap) {
  (void)bMipmap;  // one level is all the 2D drawing needs
  std::vector<uint8_t> bytes;
  const uint8_t* data;
  size_t length;
  const char* name;
  if (size) {
    if (!filename) return 0;
    data = reinterpret_cast<const uint8_t*>(filename);
    length = size;
    name = "(picture in memory)";
  } else {
    if (!filename || !*filename) {
      System_Log("Can't load a texture without a file name");
      return 0;
    }
    if (!ReadFile(filename, &bytes)) {
      System_Log("Can't load texture: %s", filename);
      return 0;
    }
    data = bytes.data();
    length = bytes.size();
    name = filename;
  }
  Image image;
  std::string error;
  if (!DecodeImage(data, length, &image, &error)) {
    System_Log("Can't load texture %s: %s", name, error.c_str());
    return 0;
  }
  return AddTexture(image.width, image.height, std::move(image.argb));
}

void Engine::Texture_Free(HTEXTURE tex) {
  Texture* t = Lookup(tex);
  if (!t) return;
  if (in_scene_ && batch_quads_ && batch_tex_ == tex) Flush();
  if (t->gpu) SDL_DestroyTexture(t->gpu);
  t->gpu = nullptr;
  t->pixels.clear();
  t->pixels.shrink_to_fit();
  t->used = false;
  t->locked = false;
  t->width = t->height = 0;
  if (++t->generation == 0) t->generation = 1;
  free_slots_.push_back(static_cast<int>(t - textures_.data()));
}

int Engine::Texture_GetWidth(HTEXTURE tex, bool bOriginal) {
  (void)bOriginal;  // textures are never padded: picture and texture sizes agree
  Texture* t = Lookup(tex);
  return t ? t->width : 0;
}

int Engine::Texture_GetHeight(HTEXTURE tex, bool bOriginal) {
  (void)bOriginal;
  Texture* t = Lookup(tex);
  return t ? t->height : 0;
}

DWORD* Engine::Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) {
  Texture* t = Lookup(tex);
  if (!t) return nullptr;
  size_t offset = 0;
  if (width != 0 && height != 0) {
    // The rows keep the texture's own length: a caller steps by Texture_GetWidth.
    if (left < 0 || top < 0 || width < 0 || height < 0 || left > t->width - width || top > t->height - height)
      return nullptr;
    offset = static_cast<size_t>(top) * t->width + left;
  }
  t->locked = true;
  if (!bReadOnly) {
    t->lock_writes = true;
    t->dirty = true;
  }
  return t->pixels.data() + offset;
}

void Engine::Texture_Unlock(HTEXTURE tex) {
  Texture* t = Lookup(tex);
  if (!t || !t->locked) return;
  if (t->lock_writes) t->dirty = true;
  t->locked = false;
  t->lock_writes = false;
}

}  // namespace engine
