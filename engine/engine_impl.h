// The engine object behind hgeCreate. Split over several files by service:
// engine.cpp (life cycle, states, log, loop, timer), input.cpp, drawing.cpp,
// textures.cpp, resources.cpp (packs and settings).
#pragma once

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/files.h"
#include "engine/hge.h"
#include "engine/ini.h"
#include "engine/random.h"

namespace engine {

// Frame counting for Timer_GetFPS: frames of the last whole second.
class FpsCounter {
public:
  void Reset() { acc_us_ = 0, frames_ = 0, fps_ = 0; }
  void Frame(double delta_seconds);
  int Fps() const { return fps_; }

private:
  // Microseconds gathered towards the next second; Frame leaves it below 1000000.
  long long acc_us_ = 0;
  int frames_ = 0;
  // Stays 0 until the first whole second has passed, then holds its value between updates.
  int fps_ = 0;
};

// The game sees this object as HGE, while the back end feeds it input through InputSink; that base
// is private, so only the engine itself can hand it out, as System_Start does for BeginFrame.
// Drawing calls only queue quads in the batch fields, and Flush turns them into one SDL call.
class Engine final : public HGE, private InputSink {
public:
  Engine();
  ~Engine() override;

  static Engine* instance;
  // Starts at 0 because hgeCreate adds the first reference itself, right after making the object.
  int refs = 0;

  // The file lookup, for GameFiles().
  FileSystem& Files() { return files_; }

  void Release() override;

  bool System_Initiate() override;
  void System_Shutdown() override;
  bool System_Start() override;
  const char* System_GetErrorMessage() override;
  // The hidden this pointer is argument 1, so the format is argument 2 and its values begin at 3.
  __attribute__((format(printf, 2, 3))) void System_Log(const char* format, ...) override;
  void System_MessageBox(const char* text, const char* caption, bool error) override;
  [[noreturn]] void System_Exit(int code) override;

  void System_SetState(hgeBoolState state, bool value) override;
  void System_SetState(hgeFuncState state, hgeCallback value) override;
  void System_SetState(hgeIntState state, int value) override;
  void System_SetState(hgeStringState state, const char* value) override;
  bool System_GetState(hgeBoolState state) override;
  hgeCallback System_GetState(hgeFuncState state) override;
  int System_GetState(hgeIntState state) override;
  const char* System_GetState(hgeStringState state) override;

  bool Resource_AttachPack(const char* filename, const char* password) override;
  void Resource_RemovePack(const char* filename) override;
  void Resource_RemoveAllPacks() override;
  void* Resource_Load(const char* filename, DWORD* size) override;
  void Resource_Free(void* res) override;

  void Ini_SetInt(const char* section, const char* name, int value) override;
  int Ini_GetInt(const char* section, const char* name, int def_val) override;
  void Ini_SetFloat(const char* section, const char* name, float value) override;
  float Ini_GetFloat(const char* section, const char* name, float def_val) override;
  void Ini_SetString(const char* section, const char* name, const char* value) override;
  const char* Ini_GetString(const char* section, const char* name, const char* def_val) override;
  void Ini_BeginBatch() override;
  void Ini_EndBatch() override;

  void Random_Seed(int seed) override;
  int Random_Int(int min, int max) override;
  float Random_Float(float min, float max) override;

  float Timer_GetTime() override;
  float Timer_GetDelta() override;
  int Timer_GetFPS() override;

  void Input_GetMousePos(float* x, float* y) override;
  void Input_SetMousePos(float x, float y) override;
  int Input_GetMouseWheel() override;
  bool Input_IsMouseOver() override;
  bool Input_KeyDown(int key) override;
  bool Input_KeyUp(int key) override;
  bool Input_GetKeyState(int key) override;
  const char* Input_GetKeyName(int key) override;
  int Input_GetKey() override;
  int Input_GetChar() override;
  bool Input_GetEvent(hgeInputEvent* event) override;

  bool Gfx_BeginScene(HTEXTURE target) override;
  void Gfx_EndScene() override;
  void Gfx_Clear(DWORD color) override;
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override;
  void Gfx_RenderTriple(const hgeTriple* triple) override;
  void Gfx_RenderQuad(const hgeQuad* quad) override;
  void Gfx_SetClipping(int x, int y, int w, int h) override;

  HTEXTURE Texture_Create(int width, int height) override;
  HTEXTURE Texture_Load(const char* filename, DWORD size, bool bMipmap) override;
  void Texture_Free(HTEXTURE tex) override;
  int Texture_GetWidth(HTEXTURE tex, bool bOriginal) override;
  int Texture_GetHeight(HTEXTURE tex, bool bOriginal) override;
  DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) override;
  void Texture_Unlock(HTEXTURE tex) override;

private:
  // InputSink
  void OnKey(int key, bool down, bool repeat) override;
  void OnMouseButton(int key, bool down) override;
  void OnMouseMove(float x, float y) override;
  void OnWheel(int steps) override;
  void OnText(int chr) override;
  void OnMouseOver(bool over) override;
  void OnFocus(bool gained) override;
  void OnQuit() override;

  void Log(const std::string& line);
  void SetError(const std::string& text);

  // input.cpp
  void PushEvent(int type, int key, int wheel);
  int EventFlags() const;
  void EndInputFrame();
  void ReleaseHeldKeys();

  // drawing.cpp
  struct Texture;
  // Draws and empties the queue with the filter and clipping in force at that moment, so it must
  // run before either of them changes and before a clear.
  void Flush();
  // Takes 3 or 4 vertices and queues them as one quad. Outside a scene, or with a position too
  // large or NaN, the whole primitive is dropped.
  void AddPrimitive(const hgeVertex* v, int count, HTEXTURE tex, int blend);
  // Allocates the batch arrays once, then forgets queued quads without drawing them and leaves the
  // scene.
  void ResetDrawing();

  // textures.cpp
  Texture* Lookup(HTEXTURE tex);
  // May give null, in which case Flush draws the batch untextured.
  SDL_Texture* Upload(Texture* t);
  HTEXTURE AddTexture(int width, int height, std::vector<uint32_t> pixels);
  void DropGpuTextures();

  // resources.cpp
  bool ReadFile(const char* filename, std::vector<uint8_t>* out);

  // States
  bool windowed_ = false;
  bool zbuffer_ = false;
  bool texture_filter_ = true;
  bool use_sound_ = false;
  bool hide_mouse_ = true;
  bool show_splash_ = false;
  bool dont_suspend_ = false;
  hgeCallback frame_func_ = nullptr;
  hgeCallback render_func_ = nullptr;
  hgeCallback focus_lost_func_ = nullptr;
  hgeCallback focus_gain_func_ = nullptr;
  hgeCallback exit_func_ = nullptr;
  // The size is fixed once the engine is initiated; System_SetState then ignores new values.
  // Clipping rectangles are cut to it.
  int screen_width_ = 800;
  int screen_height_ = 600;
  int screen_bpp_ = 32;
  int fps_ = HGEFPS_UNLIMITED;
  std::string title_;
  std::string ini_path_;
  // Non-empty with log_ null means that the file could not be opened, and Log then writes to
  // standard error.
  std::string log_path_;
  std::string icon_path_;

  std::string error_;
  std::FILE* log_ = nullptr;

  Backend* backend_ = nullptr;  // set while initiated
  // Can be null even while initiated, so drawing code tests it before each use. It comes from the
  // back end and is dropped at shutdown.
  SDL_Renderer* renderer_ = nullptr;
  bool software_renderer_ = false;  // rectangles snap to whole pixels to keep its fast blits
  bool initiated_ = false;
  bool in_loop_ = false;

  // Timer
  double time_ = 0.0;
  // Length of the current frame in seconds; System_Start keeps it at 0 or above.
  double delta_ = 0.0;
  FpsCounter fps_counter_;

  RandomGenerator random_;

  // Files and settings
  FileSystem files_;
  IniFile ini_;
  std::string ini_string_;

  // Input
  struct QueuedEvent {
    hgeInputEvent event;
    unsigned long long pump;  // the pump that queued it (text joins key-downs of its own pump)
  };
  std::deque<QueuedEvent> events_;
  // Counts BeginFrame calls; it is not reset when a new loop starts.
  unsigned long long pump_ = 0;
  bool key_state_[256] = {};
  bool key_went_down_[256] = {};
  bool key_went_up_[256] = {};
  int frame_key_ = 0;
  int frame_char_ = 0;
  int frame_wheel_ = 0;
  float mouse_x_ = 0.0f;
  float mouse_y_ = 0.0f;
  bool mouse_over_ = true;
  bool quit_requested_ = false;

  // Drawing
  bool in_scene_ = false;
  // The back end's answer for the current scene, asked once in Gfx_BeginScene. When false, quads
  // are still queued but Flush throws them away.
  bool rasterize_ = false;
  // Texture and blend mode hold for the whole queue; AddPrimitive flushes before queuing a quad
  // that differs in either. Handle 0 means untextured.
  HTEXTURE batch_tex_ = 0;
  SDL_BlendMode batch_blend_ = SDL_BLENDMODE_BLEND;
  // Quads waiting, from 0 to 8192. Quad q owns vertices q * 4 to q * 4 + 3 and indices q * 6 to q
  // * 6 + 5, so quad 2 starts at vertex 8 and index 12.
  int batch_quads_ = 0;
  std::vector<hgeVertex> batch_vertices_;
  std::vector<SDL_Color> batch_colors_;
  std::vector<uint16_t> quad_indices_;        // each quad as (0 1 2) (0 2 3)
  std::vector<uint16_t> quad_indices_split_;  // each quad as (0 1 3) (1 2 3)
  std::vector<uint16_t> batch_indices_;       // this batch's quads, each split as it needs
  bool clip_on_ = false;
  // Set when the clipping rectangle has no area left after being cut to the screen; AddPrimitive
  // then queues nothing.
  bool clip_empty_ = false;
  SDL_Rect clip_ = {0, 0, 0, 0};

  // Textures: slot i has handle (generation << 16) | (i + 1).
  struct Texture {
    // In generation 1, slot 2 has the handle (1 << 16) | 3 = 65539. The + 1 on the slot leaves
    // handle 0 free to mean no texture.
    uint16_t generation = 1;
    bool used = false;
    bool locked = false;
    bool lock_writes = false;
    bool dirty = true;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // ARGB, the CPU copy
    // Belongs to the renderer, so System_Shutdown drops these before the back end closes.
    SDL_Texture* gpu = nullptr;
    // The filter last given to SDL: 1 linear, 0 nearest. The -1 matches neither, so the first
    // Flush with this texture sets it; gpu_blend works the same way.
    int gpu_filter = -1;
    int gpu_blend = -1;
    bool gpu_failed = false;
  };
  // A Texture pointer into this vector lasts only until the vector grows, so keep the handle and
  // look it up again.
  std::vector<Texture> textures_;
  std::vector<int> free_slots_;
};

}  // namespace engine
