// The engine object: the counted singleton, states, log, the frame loop, the
// timer and the random numbers.
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "engine/engine_impl.h"
#include "engine/hge_testing.h"
#include "engine/image.h"
#include "engine/platform.h"

namespace engine {

// The one real engine, or null when there is none. hgeCreate makes it and Release clears it when
// the last reference goes.
Engine* Engine::instance = nullptr;
// When set, hgeCreate hands this object out instead of the real engine. It is not owned or deleted
// here.
static HGE* g_testing_fake = nullptr;

// Publishes the number of frames it took to fill a second, not a running average. At 0.016 s a
// frame, 62 frames add up to 992000 us; the 63rd reaches 1008000, so the rate becomes 63 and 8000
// us carry over.
void FpsCounter::Frame(double delta_seconds) {
  if (delta_seconds < 0) delta_seconds = 0;
  // Whole microseconds, so a fixed delta of 0.01 s makes exactly one second in 100 frames.
  acc_us_ += static_cast<long long>(delta_seconds * 1e6 + 0.5);
  ++frames_;
  if (acc_us_ >= 1000000) {
    fps_ = frames_;
    frames_ = 0;
    // The remainder, not a subtraction, keeps the sum below one second even after a long stall:
    // 2500000 us leaves 500000 and publishes once.
    acc_us_ %= 1000000;
  }
}

// The file lookup reports through Log, so the callback holds this object's address. The seed comes
// from CurrentBackend(), because backend_ is still null until System_Initiate.
Engine::Engine()
    : files_([this](const std::string& line) { Log(line); }) {
  random_.Seed(CurrentBackend()->ClockSeed());
}

// Shutting down comes first, since System_Shutdown still writes a line through Log and needs the
// log file open.
Engine::~Engine() {
  if (initiated_) System_Shutdown();
  if (log_) std::fclose(log_);
}

// Gives back one reference taken by hgeCreate. The last one deletes the engine, so the caller's
// pointer is dead afterwards, and a later hgeCreate builds a fresh engine with default states.
void Engine::Release() {
  if (--refs > 0) return;
  if (instance == this) instance = nullptr;
  delete this;
}

void Engine::Log(const std::string& line) {
  // A log that could not be opened (a read-only game folder) still leaves
  // its lines somewhere: a failed settings write must be told.
  std::FILE* out = log_ ? log_ : log_path_.empty() ? nullptr : stderr;
  if (!out) return;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);  // a crash or F12 keeps every line
}

void Engine::SetError(const std::string& text) {
  error_ = text;
  Log(text);
}

// Formats into a stack buffer first and goes to the heap only for long lines. The early return
// matches the case in which Log would drop the line, which saves the formatting.
void Engine::System_Log(const char* format, ...) {
  if (!format || (!log_ && log_path_.empty())) return;
  char small[512];
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so the second pass needs its own copy, and every way out
  // must end that copy.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(copy);
    return;
  }
  // n leaves out the closing zero: 511 characters fit in the 512 bytes, while 512 would be cut and
  // take the second pass with a 513 byte buffer.
  if (static_cast<size_t>(n) < sizeof small) {
    va_end(copy);
    Log(std::string(small, static_cast<size_t>(n)));
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, copy);
  va_end(copy);
  Log(std::string(big.data(), static_cast<size_t>(n)));
}

// The pointer goes into error_, so it holds only until the next error or a successful
// System_Initiate changes the text.
const char* Engine::System_GetErrorMessage() { return error_.c_str(); }

void Engine::System_MessageBox(const char* text, const char* caption, bool error) {
  Platform_MessageBox(text ? text : "", caption ? caption : "", error);
}

void Engine::System_Exit(int code) {
  // No shut-down steps: the back end gives the desktop its mode back and leaves.
  CurrentBackend()->Exit(code);
  _exit(code);  // not reached: every back end leaves
}

// Opens the back end with the states set so far. A second call while running changes nothing and
// returns true; after a failed Open the engine stays uninitiated, so the call can be repeated.
bool Engine::System_Initiate() {
  if (initiated_) return true;
  Backend* backend = CurrentBackend();
  VideoConfig config;
  config.width = screen_width_;
  config.height = screen_height_;
  config.windowed = windowed_;
  config.hide_mouse = hide_mouse_;
  config.fps = fps_;
  config.title = title_;
  std::string error;
  if (!backend->Open(config, &error)) {
    SetError("System_Initiate: " + error);
    return false;
  }
  backend_ = backend;
  renderer_ = backend->Renderer();
  SDL_RendererInfo info;
  // The renderer may be null, which counts as not software. AddPrimitive reads this flag to decide
  // whether corners snap to whole pixels.
  software_renderer_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  initiated_ = true;
  error_.clear();
  time_ = 0.0;
  delta_ = 0.0;
  fps_counter_.Reset();
  System_Log("Engine started: %s, %d x %d, %s", backend->Name(), screen_width_, screen_height_,
             windowed_ ? "windowed" : "full screen");
  // The icon is optional: one that can't be read or decoded does not fail the start.
  if (!icon_path_.empty()) {
    std::vector<uint8_t> bytes;
    if (ReadFile(icon_path_.c_str(), &bytes)) {
      Image icon;
      std::string why;
      if (DecodeImage(bytes.data(), bytes.size(), &icon, &why))
        backend->SetIcon(icon);
      else
        System_Log("Can't read the icon %s: %s", icon_path_.c_str(), why.c_str());
    }
  }
  return true;
}

// GPU textures must go before Close, because SDL textures belong to their renderer. The states,
// the log and the attached packs stay, so System_Initiate can follow again.
void Engine::System_Shutdown() {
  if (!initiated_) return;
  ResetDrawing();
  DropGpuTextures();
  backend_->Close();
  backend_ = nullptr;
  renderer_ = nullptr;
  initiated_ = false;
  events_.clear();
  std::memset(key_state_, 0, sizeof key_state_);
  EndInputFrame();
  Log("Engine shut down");
}

// Runs the game until the frame function returns true, a quit is accepted, the back end stops or
// the engine is shut down, and returns true for all of these. False means that the loop was not
// entered, which includes a call from inside a running loop.
bool Engine::System_Start() {
  if (!initiated_) {
    SetError("System_Start: System_Initiate wasn't called");
    return false;
  }
  if (!frame_func_) {
    SetError("System_Start: no frame function");
    return false;
  }
  if (in_loop_) return false;
  in_loop_ = true;
  quit_requested_ = false;
  // Settings changed outside the game are seen from the next frame on.
  ini_.CheckOncePerFrame(true);
  backend_->BeginLoop();
  bool normal = true;
  for (;;) {
    double delta = 0.0;
    // Raised before BeginFrame, which receives this object as its input sink, so events queued
    // during that call carry the new number.
    ++pump_;
    if (!backend_->BeginFrame(this, &delta)) {
      normal = false;
      break;
    }
    if (quit_requested_) {
      quit_requested_ = false;
      // An exit function that returns false refuses the quit, and the frame goes on as usual. The
      // flag is cleared first, so the same request is not asked about again.
      if (!exit_func_ || exit_func_()) break;
    }
    // Written this way round so that NaN also becomes 0; it would otherwise stay in time_ for good
    // and reach the integer conversion in FpsCounter::Frame.
    if (!(delta >= 0)) delta = 0;
    delta_ = delta;
    time_ += delta;
    fps_counter_.Frame(delta);
    ini_.NewFrame();
    if (backend_->CallFrameFunc(frame_func_)) break;
    // System_Shutdown sets backend_ to null, so the loop must leave before it is used again. The
    // same test follows the render function.
    if (!initiated_) break;  // the frame function shut the engine down
    if (render_func_) backend_->CallRenderFunc(render_func_);
    if (!initiated_) break;
    // Comes after both callbacks, so the frame and render functions see the same frame's input.
    EndInputFrame();
    backend_->EndFrame();
  }
  if (initiated_) backend_->EndLoop(normal);
  EndInputFrame();
  ini_.CheckOncePerFrame(false);
  in_loop_ = false;
  return true;
}

void Engine::System_SetState(hgeBoolState state, bool value) {
  switch (state) {
    case HGE_WINDOWED:
      if (windowed_ == value) return;
      windowed_ = value;
      if (initiated_) backend_->SetWindowed(value);
      break;
    case HGE_ZBUFFER: zbuffer_ = value; break;
    case HGE_TEXTUREFILTER:
      if (texture_filter_ == value) return;
      // Flush applies the filter to the whole batch, so quads already queued must be drawn before
      // the value changes.
      if (in_scene_) Flush();
      texture_filter_ = value;
      break;
    case HGE_USESOUND: use_sound_ = value; break;
    case HGE_HIDEMOUSE:
      hide_mouse_ = value;
      if (initiated_) backend_->SetHideMouse(value);
      break;
    case HGE_SHOWSPLASH: show_splash_ = value; break;
    case HGE_DONTSUSPEND: dont_suspend_ = value; break;
  }
}

void Engine::System_SetState(hgeFuncState state, hgeCallback value) {
  switch (state) {
    case HGE_FRAMEFUNC: frame_func_ = value; break;
    case HGE_RENDERFUNC: render_func_ = value; break;
    case HGE_FOCUSLOSTFUNC: focus_lost_func_ = value; break;
    case HGE_FOCUSGAINFUNC: focus_gain_func_ = value; break;
    case HGE_EXITFUNC: exit_func_ = value; break;
  }
}

void Engine::System_SetState(hgeIntState state, int value) {
  switch (state) {
    case HGE_SCREENWIDTH:
      // The window and renderer are made at System_Initiate; later sizes are ignored.
      if (!initiated_ && value > 0 && value <= 16384) screen_width_ = value;
      break;
    case HGE_SCREENHEIGHT:
      if (!initiated_ && value > 0 && value <= 16384) screen_height_ = value;
      break;
    case HGE_SCREENBPP:
      if (!initiated_ && (value == 16 || value == 32)) screen_bpp_ = value;
      break;
    case HGE_FPS:
      fps_ = value < HGEFPS_VSYNC ? HGEFPS_UNLIMITED : value;
      if (initiated_) backend_->SetFrameLimit(fps_);
      break;
  }
}

// A null value counts as an empty string.
void Engine::System_SetState(hgeStringState state, const char* value) {
  std::string v = value ? value : "";
  switch (state) {
    case HGE_TITLE:
      title_ = v;
      if (initiated_) backend_->SetTitle(title_.c_str());
      break;
    case HGE_INIFILE:
      ini_path_ = v;
      if (!v.empty()) ini_.Open(v, [this](const std::string& line) { Log(line); });
      break;
    case HGE_LOGFILE:
      if (log_) {
        std::fclose(log_);
        log_ = nullptr;
      }
      // The path is kept even if the open below fails: a path without an open file is what makes
      // Log turn to standard error.
      log_path_ = v;
      if (!v.empty()) log_ = std::fopen(v.c_str(), "w");  // a fresh log every run
      if (!v.empty() && !log_)
        std::fprintf(stderr, "Can't open the log file %s: %s; its lines go to standard error\n", v.c_str(),
                     std::strerror(errno));
      break;
    case HGE_ICON: icon_path_ = v; break;
  }
}

bool Engine::System_GetState(hgeBoolState state) {
  switch (state) {
    case HGE_WINDOWED: return windowed_;
    case HGE_ZBUFFER: return zbuffer_;
    case HGE_TEXTUREFILTER: return texture_filter_;
    case HGE_USESOUND: return use_sound_;
    case HGE_HIDEMOUSE: return hide_mouse_;
    case HGE_SHOWSPLASH: return show_splash_;
    case HGE_DONTSUSPEND: return dont_suspend_;
  }
  return false;
}

hgeCallback Engine::System_GetState(hgeFuncState state) {
  switch (state) {
    case HGE_FRAMEFUNC: return frame_func_;
    case HGE_RENDERFUNC: return render_func_;
    case HGE_FOCUSLOSTFUNC: return focus_lost_func_;
    case HGE_FOCUSGAINFUNC: return focus_gain_func_;
    case HGE_EXITFUNC: return exit_func_;
  }
  return nullptr;
}

int Engine::System_GetState(hgeIntState state) {
  switch (state) {
    case HGE_SCREENWIDTH: return screen_width_;
    case HGE_SCREENHEIGHT: return screen_height_;
    case HGE_SCREENBPP: return screen_bpp_;
    case HGE_FPS: return fps_;
  }
  return 0;
}

const char* Engine::System_GetState(hgeStringState state) {
  switch (state) {
    case HGE_TITLE: return title_.c_str();
    case HGE_INIFILE: return ini_path_.c_str();
    case HGE_LOGFILE: return log_path_.c_str();
    case HGE_ICON: return icon_path_.c_str();
  }
  return "";
}

// Seed 0 asks for a clock seed; other values are passed on as unsigned, so -1 becomes 0xFFFFFFFF.
void Engine::Random_Seed(int seed) {
  if (seed == 0)
    random_.Seed(CurrentBackend()->ClockSeed());
  else
    random_.Seed(static_cast<uint32_t>(seed));
}

int Engine::Random_Int(int min, int max) { return random_.Int(min, max); }
float Engine::Random_Float(float min, float max) { return random_.Float(min, max); }

// Time is summed as a double and narrowed only here. A float sum past 131072 s would move in steps
// of 1/64 s and lose short frames.
float Engine::Timer_GetTime() { return static_cast<float>(time_); }
float Engine::Timer_GetDelta() { return static_cast<float>(delta_); }
int Engine::Timer_GetFPS() { return fps_counter_.Fps(); }

}  // namespace engine

void hgeInstallForTesting(HGE* fake) { engine::g_testing_fake = fake; }

// Each successful call on the real engine takes one reference, to be matched by one Release. A
// wrong version gives null, even with a test object installed, and the test object is not counted.
HGE* hgeCreate(int version) {
  if (version != HGE_VERSION) return nullptr;
  if (engine::g_testing_fake) return engine::g_testing_fake;
  if (!engine::Engine::instance) engine::Engine::instance = new engine::Engine();
  ++engine::Engine::instance->refs;
  return engine::Engine::instance;
}
