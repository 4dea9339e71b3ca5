#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/backend.h"
#include "engine/image.h"
#include "engine/key_map.h"

namespace {

// A stalled frame (a dragged window, a debugger) must not throw the world
// forward by seconds: the game moves everything by the delta.
constexpr double kMaxDelta = 0.1;
// With vertical sync asked for, frames are still held to at most this many a
// second: where the driver does not wait for the display (a virtual X server,
// some software renderers) the loop would otherwise spin.
constexpr int kVsyncCap = 250;

double Seconds() {
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void SleepUntil(double deadline) {
  double now = Seconds();
  if (deadline <= now) return;
  double wait = deadline - now;
  timespec ts;
  ts.tv_sec = static_cast<time_t>(wait);
  ts.tv_nsec = static_cast<long>((wait - static_cast<double>(ts.tv_sec)) * 1e9);
  nanosleep(&ts, nullptr);
}

class SdlBackend final : public engine::Backend {
public:
  const char* Name() const override { return "window"; }

  bool Open(const engine::VideoConfig& config, std::string* error) override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      *error = std::string("can't start SDL video: ") + SDL_GetError();
      return false;
    }
    width_ = config.width;
    height_ = config.height;
    windowed_ = config.windowed;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (windowed_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    int w = width_, h = height_;
    if (!windowed_) DesktopSize(&w, &h);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
      *error = std::string("can't open a window: ") + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      *error = std::string("can't make a renderer: ") + SDL_GetError();
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    SetFrameLimit(config.fps);
    SetHideMouse(config.hide_mouse);
    SDL_StartTextInput();
    return true;
  }

  void Close() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user of SDL (sound closes first) also lets go of what SDL
    // holds for the whole process, such as its desktop bus connection.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  SDL_Renderer* Renderer() override { return renderer_; }

  void SetWindowed(bool windowed) override {
    windowed_ = windowed;
    if (!window_) return;
    if (windowed) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, width_, height_);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
      int w, h;
      DesktopSize(&w, &h);
      SDL_Rect bounds;
      int display = SDL_GetWindowDisplayIndex(window_);
      if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0)
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, w, h);
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }

  void SetTitle(const char* title) override {
    if (window_) SDL_SetWindowTitle(window_, title);
  }

  void SetIcon(const Image& icon) override {
    if (!window_ || icon.width <= 0 || icon.height <= 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.argb.data()), icon.width,
                                                        icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }

  void SetHideMouse(bool hide) override { SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE); }

  void SetFrameLimit(int fps) override {
    fps_ = fps;
    if (renderer_) SDL_RenderSetVSync(renderer_, fps == HGEFPS_VSYNC ? 1 : 0);
  }

  void WarpMouse(float x, float y) override {
    if (!window_ || !renderer_) return;
    int wx, wy;
    SDL_RenderLogicalToWindow(renderer_, x, y, &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
  }

  int LockFlags() override {
    SDL_Keymod m = SDL_GetModState();
    int f = 0;
    if (m & KMOD_CAPS) f |= HGEINP_CAPSLOCK;
    if (m & KMOD_NUM) f |= HGEINP_NUMLOCK;
    if (m & KMOD_SCROLL) f |= HGEINP_SCROLLLOCK;
    return f;
  }

  void BeginLoop() override {
    last_frame_ = Seconds();
    deadline_ = last_frame_;
  }

  bool BeginFrame(engine::InputSink* sink, double* delta) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Dispatch(sink, e);
    double now = Seconds();
    *delta = now - last_frame_;
    if (*delta > kMaxDelta) *delta = kMaxDelta;
    last_frame_ = now;
    return true;
  }

  void EndFrame() override {
    int fps = fps_ == HGEFPS_VSYNC ? kVsyncCap : fps_;
    if (fps <= 0) return;  // unlimited
    // The next frame starts one period after this one was due, or now when
    // this one ran late: a slow frame is not followed by a burst of quick ones.
    deadline_ += 1.0 / fps;
    double now = Seconds();
    if (now > deadline_)
      deadline_ = now;
    else
      SleepUntil(deadline_);
  }

  void PresentScene() override {
    if (renderer_) SDL_RenderPresent(renderer_);
  }

  uint32_t ClockSeed() override {
    return static_cast<uint32_t>(SDL_GetPerformanceCounter() ^ (static_cast<uint64_t>(time(nullptr)) << 20));
  }

  void MessageBox(const char* text, const char* caption, bool error) override {
    Uint32 flags = error ? SDL_MESSAGEBOX_ERROR : 0;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, window_) != 0) engine::MessageBoxToStderr(text, caption, error);
  }

  void OpenUrl(const std::string& url) override {
    if (!engine::SpawnOpener(url)) std::fprintf(stderr, "Can't start xdg-open for %s\n", url.c_str());
  }

  [[noreturn]] void Exit(int code) override {
    // Give the desktop back its own mode before leaving; nothing else runs.
    if (window_) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_DestroyWindow(window_);
    }
    _exit(code);
  }

private:
  // A full-screen window is made at the desktop's size: without a window
  // manager to resize it, it would otherwise keep the game's size while SDL
  // letterboxes for the whole desktop.
  void DesktopSize(int* w, int* h) {
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      *w = mode.w;
      *h = mode.h;
    } else {
      *w = width_;
      *h = height_;
    }
  }

  void Dispatch(engine::InputSink* sink, const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: sink->OnQuit(); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int key = VirtualKeyFromSdl(e.key.keysym.scancode, e.key.keysym.sym);
        if (key) sink->OnKey(key, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
      }
      case SDL_TEXTINPUT:
        for (int c : CharsFromUtf8(e.text.text)) sink->OnText(c);
        break;
      case SDL_MOUSEMOTION: Move(sink, e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int key = e.button.button == SDL_BUTTON_LEFT     ? HGEK_LBUTTON
                  : e.button.button == SDL_BUTTON_RIGHT  ? HGEK_RBUTTON
                  : e.button.button == SDL_BUTTON_MIDDLE ? HGEK_MBUTTON
                                                         : 0;
        Move(sink, e.button.x, e.button.y);
        if (key) sink->OnMouseButton(key, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL: {
        int steps = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        sink->OnWheel(steps);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: sink->OnFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: sink->OnFocus(false); break;
          case SDL_WINDOWEVENT_ENTER: sink->OnMouseOver(true); break;
          case SDL_WINDOWEVENT_LEAVE: sink->OnMouseOver(false); break;
          default: break;
        }
        break;
      default: break;
    }
  }

  void Move(engine::InputSink* sink, int x, int y) {
    // The renderer has mapped the position into the logical screen; the
    // letterbox bars fall outside it and are held at its edge.
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (fx < 0) fx = 0;
    if (fy < 0) fy = 0;
    if (fx > width_ - 1) fx = static_cast<float>(width_ - 1);
    if (fy > height_ - 1) fy = static_cast<float>(height_ - 1);
    sink->OnMouseMove(fx, fy);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 800;
  int height_ = 600;
  bool windowed_ = false;
  int fps_ = 0;
  double last_frame_ = 0.0;
  double deadline_ = 0.0;
};

SdlBackend g_sdl_backend;

}  // namespace

void hgeUseSdlBackend() { engine::InstallBackend(&g_sdl_backend); }
