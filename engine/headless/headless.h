// The headless back end: no window; an off-screen software renderer; a fixed
// frame delta; input injected by the caller (the harness, a test); no frame
// pacing. Every frame's batches are built, but only frames somebody looks at
// (a shot, or all frames when asked) are rasterized.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct Image;

namespace headless {

struct Config {
  double delta = 0.01;       // seconds per frame
  int frames = 1000;         // frames to run before System_Start returns; < 0: no limit
  unsigned seed = 1;         // what the engine's clock seed becomes
  bool rasterize_all = false;
  bool time_callbacks = false;  // keep CPU times of the frame and render functions
  // Called before each frame's frame function with the frame number (from 0);
  // input injected here belongs to that frame.
  std::function<void(int frame)> before_frame;
  // When set, frame 0 runs this in place of the frame function (timed as
  // one); its render runs as usual. The harness starts a level there.
  std::function<void()> start_frame;
  // Called after each whole frame (frame and render functions) with its number.
  std::function<void(int frame)> after_frame;
  // Called when the frame loop has ended, before System_Start returns (so
  // before the game's shut-down).
  std::function<void()> on_loop_end;
  // Frames to write as PNG pictures: frame number -> file path.
  std::map<int, std::string> shots;
  // Called by System_Exit just before the process ends.
  std::function<void()> on_exit;
};

// Installs the back end for the process with a fresh set of facts. Call
// before the engine is initiated.
void Install(const Config& config);
void Uninstall();

// Input, delivered at the start of the next frame (or now, inside before_frame).
void KeyDown(int key);  // HGEK_* codes; the mouse buttons 1, 2, 4 press buttons
void KeyUp(int key);
void KeyRepeat(int key);  // the keyboard's repeat of a held key
void MouseMove(float x, float y);
void Wheel(int steps);
void Text(const std::string& chars);  // typed 8-bit characters (no keys)
void Quit();                          // the window's close button
// Ends the loop before the next frame, as the frame limit does.
void Stop();

enum class Ended {
  kFailed,   // System_Start never ran
  kRunning,  // the frame limit was reached with the game still running
  kStopped,  // the game ended its loop (frame function, or Quit)
  kF12,      // System_Exit
};
const char* EndedName(Ended ended);  // "failed", "running", "stopped", "f12"

struct Facts {
  int frames = 0;  // frame functions run
  Ended ended = Ended::kFailed;
  std::string message_box;  // the text of the last message box
  std::string opened;       // the last URL Platform_OpenUrl was asked to open
};
const Facts& GetFacts();

// The last rasterized frame (ARGB, opaque), also after the engine shut down.
// False when no frame was rasterized yet.
bool LastFrame(Image* out);

// CPU milliseconds per frame (time_callbacks), one entry a frame: the frame
// function; the render function without the rasterizer's share; and that
// share (the renderer's drawing calls and the scene's flush).
const std::vector<double>& FrameFuncTimes();
const std::vector<double>& RenderFuncTimes();
const std::vector<double>& RasterTimes();

}  // namespace headless
