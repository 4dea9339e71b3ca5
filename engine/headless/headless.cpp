/*
 * Runs the engine loop without a window: scenes are drawn by SDL's software renderer into a memory
 * surface, input comes from a queue, and time moves by a fixed configured step. Install clears the
 * one shared backend and hands it to the engine; the free functions then queue events on it or
 * read its results. Each frame takes the queued input, runs the game's callbacks and, when that
 * frame is wanted, rasterizes the scene and may write it as a PNG. Results outlive the surface and
 * stay readable until the next Install.
 */
#include "engine/headless/headless.h"

#include <SDL.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdio>

#include "engine/backend.h"
#include "engine/image.h"

namespace headless {

namespace {

// One record for all kinds: `key` holds the key code, or the steps for a wheel event; `x` and `y`
// serve moves, and `text` serves typed characters.
struct Injected {
  enum Kind { kKeyDown, kKeyUp, kKeyRepeat, kMove, kWheel, kText, kQuit } kind;
  explicit Injected(Kind k) : kind(k) {}
  int key = 0;
  float x = 0, y = 0;
  std::string text;
};

using engine::ThreadCpuMs;

class HeadlessBackend final : public engine::Backend {
public:
  Config config;
  Facts facts;
  std::vector<Injected> pending;
  std::vector<double> frame_ms, render_ms, raster_ms;
  Image last_frame;  // taken when the renderer closes
  bool stop = false;

  // Clears the results and restarts frame numbering; the surface and renderer are left to Open and
  // Close.
  void Reset(const Config& c) {
    config = c;
    facts = Facts();
    pending.clear();
    frame_ms.clear();
    render_ms.clear();
    raster_ms.clear();
    last_frame = Image();
    stop = false;
    frames_started_ = 0;
    current_frame_ = -1;
  }

  const char* Name() const override { return "headless"; }

  bool Open(const engine::VideoConfig& video, std::string* error) override {
    rasterized_ = false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, video.width, video.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
      *error = std::string("can't make the off-screen surface: ") + SDL_GetError();
      return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      *error = std::string("can't make the software renderer: ") + SDL_GetError();
      // Open leaves nothing half made: without a renderer the surface goes too, so Close finds
      // only null pointers.
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
      return false;
    }
    return true;
  }

  void Close() override {
    // Must come before the renderer and surface are destroyed, as the copy flushes one and reads
    // the other. If no scene was rasterized, `last_frame` is not touched.
    if (rasterized_) CopyFrame(&last_frame);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
  }

  SDL_Renderer* Renderer() override { return renderer_; }

  void BeginLoop() override { facts.ended = Ended::kRunning; }

  bool BeginFrame(engine::InputSink* sink, double* delta) override {
    // A negative limit means no limit. With a limit of 3, frames 0, 1 and 2 run and the fourth
    // call ends the loop.
    if (stop || (config.frames >= 0 && frames_started_ >= config.frames)) return false;
    current_frame_ = frames_started_++;
    // Runs before the queue is taken, so input queued by this hook arrives in the same frame. The
    // hook may also call Stop, hence the second test.
    if (config.before_frame) config.before_frame(current_frame_);
    if (stop) return false;
    // Moved out first: a sink call may lead to more injections.
    std::vector<Injected> events;
    // Events queued while these are being delivered wait for the next frame.
    events.swap(pending);
    for (const Injected& e : events) {
      switch (e.kind) {
        case Injected::kKeyDown: sink->OnKey(e.key, true, false); break;
        case Injected::kKeyUp: sink->OnKey(e.key, false, false); break;
        case Injected::kKeyRepeat: sink->OnKey(e.key, true, true); break;
        case Injected::kMove: sink->OnMouseMove(e.x, e.y); break;
        case Injected::kWheel: sink->OnWheel(e.key); break;
        case Injected::kText:
          // Goes byte by byte as unsigned, so codes above 127 do not turn negative.
          for (unsigned char c : e.text) sink->OnText(c);
          break;
        case Injected::kQuit: sink->OnQuit(); break;
      }
    }
    *delta = config.delta;
    return true;
  }

  bool CallFrameFunc(hgeCallback f) override {
    ++facts.frames;
    // On frame 0 a configured `start_frame` runs in place of the game's callback, and the loop
    // goes on as if that had returned false.
    const bool start = current_frame_ == 0 && config.start_frame;
    const double t0 = config.time_callbacks ? ThreadCpuMs() : 0.0;
    bool r = false;
    if (start)
      config.start_frame();
    else
      r = f();
    if (config.time_callbacks) frame_ms.push_back(ThreadCpuMs() - t0);
    return r;
  }

  void CallRenderFunc(hgeCallback f) override {
    if (!config.time_callbacks) {
      f();
      return;
    }
    // Both sums are filled while `f` runs and then taken off its time: 10 ms in all with 6 of
    // rasterizing and 1 of picture writing is stored as 3. Each call adds one entry to both lists,
    // so their indexes match.
    raster_acc_ = 0.0;
    shot_acc_ = 0.0;
    double t0 = ThreadCpuMs();
    f();
    // Writing the harness's pictures is no part of the game's frame.
    render_ms.push_back(ThreadCpuMs() - t0 - raster_acc_ - shot_acc_);
    raster_ms.push_back(raster_acc_);
  }

  bool TimesRaster() override { return config.time_callbacks; }
  void AddRasterTime(double ms) override { raster_acc_ += ms; }

  void EndFrame() override {
    if (config.after_frame) config.after_frame(current_frame_);
  }

  // The count of started frames is kept, so a second loop without a new Install goes on numbering
  // where this one stopped.
  void EndLoop(bool normal) override {
    facts.ended = normal ? Ended::kStopped : Ended::kRunning;
    current_frame_ = -1;
    if (config.on_loop_end) config.on_loop_end();
  }

  bool RasterizeScene() override {
    // The answer is remembered because PresentScene must skip the same scenes.
    scene_rasterized_ = config.rasterize_all || config.shots.count(current_frame_) > 0;
    return scene_rasterized_;
  }

  void PresentScene() override {
    if (!scene_rasterized_ || !renderer_) return;
    {
      engine::RasterScope timed(this);
      // SDL may hold draw commands back; flushing makes the pixels current and keeps that work
      // inside the timed scope.
      SDL_RenderFlush(renderer_);
    }
    rasterized_ = true;
    auto shot = config.shots.find(current_frame_);
    if (shot != config.shots.end()) {
      const double t0 = config.time_callbacks ? ThreadCpuMs() : 0.0;
      WriteShot(shot->second);
      if (config.time_callbacks) shot_acc_ += ThreadCpuMs() - t0;
    }
  }

  uint32_t ClockSeed() override { return config.seed; }

  void MessageBox(const char* text, const char* caption, bool error) override {
    facts.message_box = text;
    engine::MessageBoxToStderr(text, caption, error);
  }

  void OpenUrl(const std::string& url) override { facts.opened = url; }

  [[noreturn]] void Exit(int code) override {
    facts.ended = Ended::kF12;
    if (config.on_exit) config.on_exit();
    // _exit runs no destructors or exit handlers and does not flush stdio, so buffered output
    // would be lost without these calls.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
  }

  bool CopyFrame(Image* out) {
    if (!surface_) return false;
    if (renderer_) SDL_RenderFlush(renderer_);
    out->width = surface_->w;
    out->height = surface_->h;
    out->argb.resize(static_cast<size_t>(surface_->w) * surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
      // Rows are stepped by `pitch`, in bytes, as a surface row may be longer than its pixels.
      // Alpha is forced to 255 so the copy is opaque.
      const uint32_t* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
      for (int x = 0; x < surface_->w; ++x) out->argb[static_cast<size_t>(y) * surface_->w + x] = row[x] | 0xFF000000u;
    }
    return true;
  }

  bool Live() const { return surface_ != nullptr && rasterized_; }

private:
  void WriteShot(const std::string& path) {
    Image frame;
    if (!CopyFrame(&frame)) return;
    // Reorders each pixel into the byte order the PNG writer expects: 0xFF102030 becomes 10 20 30
    // FF.
    std::vector<uint8_t> rgba(frame.argb.size() * 4);
    for (size_t i = 0; i < frame.argb.size(); ++i) {
      uint32_t p = frame.argb[i];
      rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
      rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
      rgba[i * 4 + 2] = static_cast<uint8_t>(p);
      rgba[i * 4 + 3] = 0xFF;
    }
    if (!stbi_write_png(path.c_str(), frame.width, frame.height, 4, rgba.data(), frame.width * 4))
      std::fprintf(stderr, "Can't write the picture %s\n", path.c_str());
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int frames_started_ = 0;
  int current_frame_ = -1;
  double raster_acc_ = 0.0;  // this render's rasterizer time
  double shot_acc_ = 0.0;    // this render's picture writing
  bool scene_rasterized_ = false;
  bool rasterized_ = false;  // a scene reached this surface
};

HeadlessBackend g_backend;

void Push(Injected e) { g_backend.pending.push_back(std::move(e)); }

void PushKey(Injected::Kind kind, int key) {
  Injected e(kind);
  e.key = key;
  Push(e);
}

}  // namespace

void Install(const Config& config) {
  g_backend.Reset(config);
  engine::InstallBackend(&g_backend);
}

// Only detaches the backend; facts, times and the last frame can still be read.
void Uninstall() { engine::InstallBackend(nullptr); }

void KeyDown(int key) { PushKey(Injected::kKeyDown, key); }

void KeyUp(int key) { PushKey(Injected::kKeyUp, key); }

void KeyRepeat(int key) { PushKey(Injected::kKeyRepeat, key); }

void MouseMove(float x, float y) {
  Injected e(Injected::kMove);
  e.x = x;
  e.y = y;
  Push(e);
}

void Wheel(int steps) {
  Injected e(Injected::kWheel);
  e.key = steps;
  Push(e);
}

void Text(const std::string& chars) {
  Injected e(Injected::kText);
  e.text = chars;
  Push(e);
}

void Quit() { Push(Injected(Injected::kQuit)); }

// Looked at only in BeginFrame, so a frame already under way finishes. The flag holds until the
// next Install.
void Stop() { g_backend.stop = true; }

const char* EndedName(Ended ended) {
  switch (ended) {
    case Ended::kFailed: return "failed";
    case Ended::kRunning: return "running";
    case Ended::kStopped: return "stopped";
    case Ended::kF12: return "f12";
  }
  // Reached only by a value outside the enum.
  return "failed";
}

const Facts& GetFacts() { return g_backend.facts; }

// Prefers the live surface once a scene has reached it, else the copy saved by Close. With neither
// it returns false and leaves `out` alone.
bool LastFrame(Image* out) {
  if (g_backend.Live()) return g_backend.CopyFrame(out);
  if (g_backend.last_frame.argb.empty()) return false;
  *out = g_backend.last_frame;
  return true;
}

// These lists stay empty unless `time_callbacks` is set. The references show the live lists, which
// grow with each timed call and are emptied by Install.
const std::vector<double>& FrameFuncTimes() { return g_backend.frame_ms; }
const std::vector<double>& RenderFuncTimes() { return g_backend.render_ms; }
const std::vector<double>& RasterTimes() { return g_backend.raster_ms; }

}  // namespace headless
