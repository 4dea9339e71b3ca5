/*
 * Keeps the process-wide back end pointer, with a fallback that answers while the pointer is null.
 * The fallback refuses to open video or begin a frame, and sends messages to standard error.
 */
#include "engine/backend.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace engine {

namespace {

// Used until a back end is installed: no video, messages on standard error.
class NoBackend final : public Backend {
public:
  const char* Name() const override { return "no back end"; }
  bool Open(const VideoConfig&, std::string* error) override {
    *error = "no display back end is installed";
    return false;
  }
  void Close() override {}
  SDL_Renderer* Renderer() override { return nullptr; }
  bool BeginFrame(InputSink*, double*) override { return false; }
  void PresentScene() override {}
  uint32_t ClockSeed() override {
    // The cast keeps the low 32 bits of the tick count, the part that changes fastest.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void MessageBox(const char* text, const char* caption, bool error) override {
    MessageBoxToStderr(text, caption, error);
  }
  void OpenUrl(const std::string& url) override {
    std::fprintf(stderr, "Not opening %s: no back end\n", url.c_str());
  }
  // _exit ends the process without running destructors or atexit handlers.
  [[noreturn]] void Exit(int code) override { _exit(code); }
};

NoBackend g_no_backend;
Backend* g_backend = nullptr;

}  // namespace

Backend* CurrentBackend() { return g_backend ? g_backend : &g_no_backend; }

// Stores the pointer without owning it: the object must outlive its use, and the previous one is
// neither closed nor deleted. Null brings the fallback back.
void InstallBackend(Backend* backend) { g_backend = backend; }

double ThreadCpuMs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  // 2 s and 500000 ns give 2000.5 ms.
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void MessageBoxToStderr(const char* text, const char* caption, bool error) {
  std::fprintf(stderr, "%s%s: %s\n", error ? "Error: " : "", caption, text);
  std::fflush(stderr);
}

}  // namespace engine
