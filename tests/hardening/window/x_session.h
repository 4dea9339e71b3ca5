// A virtual X server of our own (Xvfb, no window manager) and a client that
// does what a player and a window manager would: finds the game's window,
// moves the mouse, clicks and types through XTest, asks the window to close
// as a window manager's close button does, and takes pictures of the screen.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image.h"

typedef struct _XDisplay Display;

class XSession {
public:
  // Starts Xvfb with one screen of this size; Ok() tells whether it runs.
  XSession(int width, int height);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Ok() const { return display_ != nullptr; }
  const std::string& Error() const { return error_; }
  const std::string& Name() const { return name_; }  // ":N", for DISPLAY

  // The top-level window that the process `pid` shows, or 0 after `seconds`.
  unsigned long WaitForWindow(pid_t pid, double seconds);
  struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
    bool viewable = false;
  };
  Geometry WindowGeometry(unsigned long window);

  // Input, in screen pixels.
  void MoveMouse(int x, int y);
  void Click(int x, int y);
  void TapKey(const char* keysym_name);  // "space", "Escape", "F12", ...
  void Focus(unsigned long window);
  // What a window manager sends when the title bar's close button is pressed.
  void AskToClose(unsigned long window);

  // The whole screen, opaque ARGB.
  Image Screenshot();

private:
  pid_t server_ = -1;
  Display* display_ = nullptr;
  std::string name_;
  std::string error_;
  int width_, height_;
};

// Sleeps, in seconds.
void Pause(double seconds);
