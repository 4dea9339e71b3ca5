// What the engine needs from a platform: a renderer to draw into, input
// events, frame timing and pacing, and the few desktop services (message box,
// opening a web link, leaving at once). The window back end (engine/sdl) and
// the headless back end (engine/headless) implement it; the game cannot tell
// them apart. One back end is installed for the whole process.
#pragma once

#include <cstdint>
#include <string>

#include "engine/hge.h"

struct SDL_Renderer;
struct Image;

namespace engine {

// Where a back end delivers input. Implemented by the engine.
class InputSink {
public:
  virtual void OnKey(int key, bool down, bool repeat) = 0;  // HGEK_* code, not a mouse button
  virtual void OnMouseButton(int key, bool down) = 0;       // HGEK_LBUTTON, _RBUTTON, _MBUTTON
  virtual void OnMouseMove(float x, float y) = 0;           // screen (logical) pixels
  virtual void OnWheel(int steps) = 0;
  virtual void OnText(int chr) = 0;                         // an 8-bit character typed
  virtual void OnMouseOver(bool over) = 0;
  virtual void OnFocus(bool gained) = 0;
  virtual void OnQuit() = 0;                                // the window's close button

protected:
  ~InputSink() = default;
};

struct VideoConfig {
  int width = 800;
  int height = 600;
  bool windowed = false;
  bool hide_mouse = true;
  int fps = HGEFPS_UNLIMITED;
  std::string title;
};

class Backend {
public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;

  // Video. Open creates the renderer; false with `error` set when it cannot.
  virtual bool Open(const VideoConfig& config, std::string* error) = 0;
  virtual void Close() = 0;
  virtual SDL_Renderer* Renderer() = 0;
  virtual void SetWindowed(bool windowed) { (void)windowed; }
  virtual void SetTitle(const char* title) { (void)title; }
  virtual void SetIcon(const Image& icon) { (void)icon; }
  virtual void SetHideMouse(bool hide) { (void)hide; }
  virtual void SetFrameLimit(int fps) { (void)fps; }
  virtual void WarpMouse(float x, float y) { (void)x, (void)y; }
  // HGEINP_CAPSLOCK / _NUMLOCK / _SCROLLLOCK as the keyboard has them now.
  virtual int LockFlags() { return 0; }

  // The frame loop, as System_Start drives it.
  virtual void BeginLoop() {}
  // Delivers this frame's input and gives the frame delta in seconds. False
  // ends the loop before the frame runs (the headless frame limit).
  virtual bool BeginFrame(InputSink* sink, double* delta) = 0;
  virtual bool CallFrameFunc(hgeCallback f) { return f(); }
  virtual void CallRenderFunc(hgeCallback f) { f(); }
  virtual void EndFrame() {}  // frame pacing
  // How the loop ended: `normal` when the game stopped it (frame function or
  // close button), false when BeginFrame refused a frame.
  virtual void EndLoop(bool normal) { (void)normal; }

  // Drawing: whether this frame's scene is rasterized at all (the headless
  // back end skips frames nobody looks at), and the scene's end.
  virtual bool RasterizeScene() { return true; }
  virtual void PresentScene() = 0;
  // The engine reports the CPU time it spends in the renderer's drawing
  // calls when the back end keeps it (the headless bench), apart from the
  // time the game spends building the scene.
  virtual bool TimesRaster() { return false; }
  virtual void AddRasterTime(double ms) { (void)ms; }

  // Desktop services.
  virtual uint32_t ClockSeed() = 0;
  virtual void MessageBox(const char* text, const char* caption, bool error) = 0;
  virtual void OpenUrl(const std::string& url) = 0;  // already checked: http(s) only
  [[noreturn]] virtual void Exit(int code) = 0;
};

// The installed back end; never null (a stand-in without video when none is).
Backend* CurrentBackend();
void InstallBackend(Backend* backend);

// CPU time of the calling thread in milliseconds, for frame timings.
double ThreadCpuMs();

// Adds the CPU time of its scope to the back end's rasterizer time, when the
// back end keeps one; costs nothing otherwise.
class RasterScope {
public:
  explicit RasterScope(Backend* backend)
      : backend_(backend && backend->TimesRaster() ? backend : nullptr), start_(backend_ ? ThreadCpuMs() : 0.0) {}
  ~RasterScope() {
    if (backend_) backend_->AddRasterTime(ThreadCpuMs() - start_);
  }
  RasterScope(const RasterScope&) = delete;
  RasterScope& operator=(const RasterScope&) = delete;

private:
  Backend* backend_;
  double start_;
};

// Message box on standard error, for when no window can show one.
void MessageBoxToStderr(const char* text, const char* caption, bool error);
// Starts `xdg-open URL` without a shell and without waiting; false when it
// could not be started or the URL is not an http(s) address.
bool SpawnOpener(const std::string& url);

}  // namespace engine
