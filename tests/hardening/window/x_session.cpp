/*
 * Runs a private X server as a child process and drives it through one client connection. The
 * constructor forks the server, learns its display number through a pipe and connects. If any step
 * fails, the display pointer stays null and each public method then returns early with an empty
 * result or does nothing. Input methods end in a sync, so the server has processed the request
 * when they return, though the program under test may not have reacted yet. The destructor
 * disconnects first, then stops and reaps the server.
 */
#include "tests/hardening/window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Monotonic, so a change of the system clock cannot stretch or cut short the deadlines built on
// it.
double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Reads the display number Xvfb writes to -displayfd, or -1.
int ReadDisplayNumber(int fd, double seconds) {
  std::string text;
  const double end = Now() + seconds;
  // The number may arrive in pieces, so text is gathered until the newline shows it is whole: "1"
  // then "2\n" gives 12, not 1. Polling in 100 ms slices keeps the deadline checked while nothing
  // arrives.
  while (Now() < end) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[32];
    ssize_t n = read(fd, buf, sizeof buf);
    // Zero is end of file: the server exited without reporting, so there is no point waiting out
    // the time.
    if (n <= 0) break;
    text.append(buf, size_t(n));
    if (text.find('\n') != std::string::npos) return std::atoi(text.c_str());
  }
  return -1;
}

// A window that has gone between two calls is no reason to stop.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

bool WindowPid(Display* d, Window w, pid_t* pid) {
  static Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
      !data)
    return false;
  // Both are checked before the data is read, since a property of another format has another
  // layout.
  bool ok = format == 32 && count == 1;
  // Xlib hands back 32-bit items as an array of unsigned long, even where a long has 64 bits.
  if (ok) *pid = pid_t(*reinterpret_cast<unsigned long*>(data));
  XFree(data);
  return ok;
}

}  // namespace

void Pause(double seconds) {
  timespec ts;
  ts.tv_sec = time_t(seconds);
  // The fraction left after the whole seconds: 0.15 gives 0 s and 150000000 ns.
  ts.tv_nsec = long((seconds - double(ts.tv_sec)) * 1e9);
  // When a signal interrupts it, nanosleep writes the time left into ts, so the next turn sleeps
  // only the rest.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

XSession::XSession(int width, int height) : width_(width), height_(height) {
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The child inherits the pipe's write end across exec under the same number, so that number can
  // be passed as an argument.
  const std::string fd = std::to_string(fds[1]);
  server_ = fork();
  if (server_ == 0) {
    close(fds[0]);
    // Quiet: the server's chatter is not the test's output.
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           "+extension", "XTEST", static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // The parent must drop its own write end, or the read would never see end of file when the
  // server dies early.
  close(fds[1]);
  if (server_ < 0) {
    close(fds[0]);
    error_ = "fork failed";
    return;
  }
  int number = ReadDisplayNumber(fds[0], 15.0);
  close(fds[0]);
  if (number < 0) {
    error_ = "Xvfb did not start (scripts/deps installs it)";
    return;
  }
  name_ = ":" + std::to_string(number);
  // Xlib's default handler ends the process on a protocol error. The handler is process-wide, so
  // it covers every display connection in this program.
  XSetErrorHandler(IgnoreXErrors);
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) {
    error_ = "cannot connect to Xvfb on " + name_;
    return;
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    error_ = "Xvfb has no XTEST extension";
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XSession::~XSession() {
  if (display_) XCloseDisplay(display_);
  if (server_ > 0) {
    kill(server_, SIGTERM);
    int status;
    // Waits up to about 5 s (50 turns of 0.1 s) for a clean exit. Once waitpid has reaped the
    // child, the check below returns -1 rather than 0, so no signal goes to a pid that is already
    // gone.
    for (int i = 0; i < 50 && waitpid(server_, &status, WNOHANG) == 0; ++i) Pause(0.1);
    if (waitpid(server_, &status, WNOHANG) == 0) {
      kill(server_, SIGKILL);
      waitpid(server_, &status, 0);
    }
  }
}

unsigned long XSession::WaitForWindow(pid_t pid, double seconds) {
  if (!display_) return 0;
  const double end = Now() + seconds;
  while (Now() < end) {
    Window root_back, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Only direct children of the root are looked at. With no window manager to reparent them, the
    // top-level windows are found there.
    if (XQueryTree(display_, DefaultRootWindow(display_), &root_back, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && !found; ++i) {
        pid_t owner = 0;
        XWindowAttributes a;
        if (WindowPid(display_, children[i], &owner) && owner == pid &&
            XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    Pause(0.1);
  }
  return 0;
}

XSession::Geometry XSession::WindowGeometry(unsigned long window) {
  Geometry g;
  XWindowAttributes a;
  if (!display_ || !XGetWindowAttributes(display_, window, &a)) return g;
  Window child;
  // The attributes give a position relative to the parent, so the window's own corner is
  // translated to root coordinates, the ones the mouse methods take.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &g.x, &g.y, &child);
  g.w = a.width;
  g.h = a.height;
  g.viewable = a.map_state == IsViewable;
  return g;
}

void XSession::MoveMouse(int x, int y) {
  if (!display_) return;
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

void XSession::Click(int x, int y) {
  if (!display_) return;
  MoveMouse(x, y);
  Pause(0.15);  // the game sees the pointer over the button first, as a hand would
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
  Pause(0.1);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  // Press and release are synced apart with a pause between, so the button is held for about 0.1
  // s.
  XSync(display_, False);
}

void XSession::TapKey(const char* keysym_name) {
  if (!display_) return;
  KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym_name));
  // An unknown name, or a key the keyboard map lacks, gives code 0 and nothing is pressed.
  if (!code) return;
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XSync(display_, False);
  Pause(0.08);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

void XSession::Focus(unsigned long window) {
  if (!display_) return;
  // If the window stops being viewable, the focus falls back to whatever root window the pointer
  // is on.
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

void XSession::AskToClose(unsigned long window) {
  if (!display_) return;
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &e);
  XSync(display_, False);
}

Image XSession::Screenshot() {
  Image out;
  if (!display_) return out;
  XImage* img =
      XGetImage(display_, DefaultRootWindow(display_), 0, 0, unsigned(width_), unsigned(height_), AllPlanes, ZPixmap);
  if (!img) return out;
  out.width = width_;
  out.height = height_;
  out.argb.resize(size_t(width_) * size_t(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      auto channel = [p](unsigned long mask) {
        if (!mask) return 0u;
        // Scales a channel of any width to 0..255: a 5-bit mask 0xF800 has shift 11 and max 31, so
        // 31 becomes 255 and 16 becomes 131. The zero test above matters because __builtin_ctzl is
        // undefined for 0.
        int shift = __builtin_ctzl(mask);
        unsigned long v = (p & mask) >> shift, max = mask >> shift;
        return unsigned(v * 255 / max);
      };
      out.argb[size_t(y) * size_t(width_) + size_t(x)] =
          0xFF000000u | channel(img->red_mask) << 16 | channel(img->green_mask) << 8 | channel(img->blue_mask);
    }
  // Frees the pixel data along with the structure.
  XDestroyImage(img);
  return out;
}
