// The real program in a real X window (a virtual X server of our own, no
// window manager), played through synthetic input: each play is run twice,
// once headless through the harness for reference pictures and the proof
// that its clicks hit, then in the window, whose screen must show the same
// layout at the same steps, letterboxed at every desktop size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/hardening/window/layout_compare.h"
#include "tests/hardening/window/x_session.h"
#include "tests/scenarios/playtest_run.h"

namespace {

// Loosest distance (percent of cells that differ) at which a window picture
// still shows a reference's layout, and the least at which two screens of the
// game count as different (the test checks its own pictures tell the screens
// apart). Measured: the same screen 0.6, the main menu against the options 7.2.
constexpr double kSameLayout = 2.5;
constexpr double kOtherScreen = 2 * kSameLayout;

const char kFullScreenIni[] =
    "[Init]\nTitle=Pearl Diver\nFullScreen=1\nScreenX=800\nScreenY=600\nScreenBPP=32\nHideMouse=1\nVSYNC=1\n\n"
    "[Music]\nVolumeSound=100\nVolumeMusic=100\n";

// Logical points of the buttons clicked (the reference run proves each hit).
struct Point {
  int x, y;
};
constexpr Point kMainOptions = {410, 452};
constexpr Point kMainPlay = {410, 372};
constexpr Point kFireDoor = {250, 252};
constexpr Point kShellOne = {30, 472};
constexpr Point kPauseOptions = {410, 366};
constexpr Point kFullScreenBox = {490, 478};

struct Step {
  // kPicture: a picture of the window kept for people to look at
  // (window-LABEL-NAME.png in the test's folder), compared with nothing.
  enum Kind { kKey, kClick, kScreen, kPicture } kind;
  double wait;       // seconds after the previous step
  std::string key;   // kKey: the harness's key name
  Point at{0, 0};    // kClick
  std::string name;  // kScreen: the reference picture the screen must match; kPicture: its name
};

Step Key(double wait, const char* key) { return {Step::kKey, wait, key, {}, ""}; }
Step ClickAt(double wait, Point p) { return {Step::kClick, wait, "", p, ""}; }
Step Screen(double wait, const char* name) { return {Step::kScreen, wait, "", {}, name}; }
Step Picture(double wait, const char* name) { return {Step::kPicture, wait, "", {}, name}; }

// Both intro pictures cut short by a key, then the main menu.
std::vector<Step> ToMainMenu() { return {Key(1.5, "SPACE"), Key(1.0, "SPACE"), Screen(2.5, "menu")}; }

const char* XKeysym(const std::string& key) {
  static const std::map<std::string, const char*> names = {
      {"SPACE", "space"}, {"ESCAPE", "Escape"}, {"F12", "F12"}, {"ENTER", "Return"}};
  auto it = names.find(key);
  return it == names.end() ? key.c_str() : it->second;
}

// The play through the harness: the reference pictures by name, and its dump.
struct Reference {
  std::map<std::string, Image> shots;
  PlaytestRun run;
  std::string ini;  // the settings file after the run
};

Reference RunReference(const std::vector<Step>& steps, const std::string& ini) {
  Reference ref;
  TempGame game;
  game.Write("Ini", ini);
  std::string input;
  std::vector<std::string> args;
  std::map<std::string, std::string> files;
  int frame = 0;
  for (const Step& s : steps) {
    frame += int(std::lround(s.wait * 100));
    if (s.kind == Step::kKey) input += std::to_string(frame) + " tap " + s.key + "\n";
    if (s.kind == Step::kClick)
      input += std::to_string(frame) + " click " + std::to_string(s.at.x) + " " + std::to_string(s.at.y) + "\n";
    if (s.kind == Step::kScreen) {
      files[s.name] = game.Path("ref-" + s.name + ".png");
      args.push_back("--shot");
      args.push_back(std::to_string(frame) + ":" + files[s.name]);
    }
  }
  args.insert(args.begin(), {"--frames", std::to_string(frame + 20), "--delta", "0.01"});
  ref.run = RunPlaytest(game, args, input);
  for (const auto& f : files) ReadShot(f.second, &ref.shots[f.first]);
  ref.ini = game.Read("Ini");
  return ref;
}

// The program `diver` started in a copy of the game folder on the session's display.
class WindowGame {
public:
  WindowGame(XSession& x, const std::string& ini) : x_(x) {
    game_.Write("Ini", ini);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(game_.Dir().c_str()) != 0) _exit(126);
      int out = open("diver-output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
      }
      setenv("DISPLAY", x_.Name().c_str(), 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // The X and desktop-bus libraries that SDL loads, and unloads again,
      // keep allocations that no stack can name; the game's own code is
      // leak-checked in the headless runs. Every other finding still stops it.
      const char* asan = getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
      execl(DIVER_PROGRAM, DIVER_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    window_ = x_.WaitForWindow(pid_, 30.0);
    if (window_) x_.Focus(window_);
  }
  ~WindowGame() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  unsigned long Window() {
    // SDL may make its window anew (a renderer that needs another visual):
    // the program's viewable window is the one that counts.
    if (window_ && !x_.WindowGeometry(window_).viewable) {
      window_ = x_.WaitForWindow(pid_, 2.0);
      if (window_) x_.Focus(window_);
    }
    return window_;
  }
  const TempGame& Game() const { return game_; }
  XSession::Geometry Geometry() { return x_.WindowGeometry(Window()); }

  // Where the logical screen lies on the X screen now.
  Rect ScreenRect() {
    XSession::Geometry g = Geometry();
    Rect r = LetterboxedScreen(g.w, g.h);
    r.x += g.x;
    r.y += g.y;
    return r;
  }
  void ClickLogical(Point p) {
    Rect r = ScreenRect();
    x_.Click(r.x + int(std::lround((p.x + 0.5) * r.w / 800.0)), r.y + int(std::lround((p.y + 0.5) * r.h / 600.0)));
  }

  // The exit status, or -1 when the program is still running after `seconds`
  // (or ended by a signal).
  int WaitForExit(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      Pause(0.1);
    }
    return -1;
  }

  std::string Diagnose() {
    return "program output:\n" + game_.Read("diver-output.txt") + "\nLog.log:\n" + game_.Read("Log.log");
  }

private:
  XSession& x_;
  TempGame game_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
  bool exited_ = false;
};

// Waits until the window's screen shows the reference's layout; the distance
// of the last try.
double WaitForLayout(XSession& x, WindowGame& g, const Image& ref, double seconds, Image* last) {
  double best = 1e9;
  for (double t = 0; t <= seconds; t += 0.25) {
    *last = x.Screenshot();
    best = LayoutDistance(*last, g.ScreenRect(), ref, Rect{0, 0, ref.width, ref.height});
    if (best <= kSameLayout) return best;
    Pause(0.25);
  }
  return best;
}

// Plays `steps` in the window: keys and clicks as a player would make them,
// and at each named screen a picture that must show the reference's layout.
::testing::AssertionResult PlayInWindow(XSession& x, WindowGame& g, const std::vector<Step>& steps,
                                        const Reference& ref, const std::string& label) {
  for (const Step& s : steps) {
    Pause(s.wait);
    if (s.kind == Step::kKey) x.TapKey(XKeysym(s.key));
    if (s.kind == Step::kClick) g.ClickLogical(s.at);
    if (s.kind == Step::kPicture) SavePng("window-" + label + "-" + s.name + ".png", x.Screenshot());
    if (s.kind != Step::kScreen) continue;
    auto it = ref.shots.find(s.name);
    if (it == ref.shots.end() || it->second.width != 800)
      return ::testing::AssertionFailure() << "no reference picture " << s.name;
    Image shot;
    double d = WaitForLayout(x, g, it->second, 15.0, &shot);
    if (d > kSameLayout) {
      const std::string file = "window-" + label + "-" + s.name + ".png";
      SavePng(file, shot);
      SavePng("window-" + label + "-" + s.name + "-reference.png", it->second);
      return ::testing::AssertionFailure()
             << "the window does not show the " << s.name << " screen: distance " << d << " (picture in " << file
             << "; window " << g.Geometry().w << "x" << g.Geometry().h << ")\n"
             << g.Diagnose();
    }
  }
  return ::testing::AssertionSuccess();
}

bool WaitForGeometry(WindowGame& g, int w, int h, double seconds) {
  for (double t = 0; t < seconds; t += 0.1) {
    XSession::Geometry geo = g.Geometry();
    if (geo.w == w && geo.h == h && geo.viewable) return true;
    Pause(0.1);
  }
  return false;
}

bool WaitForIni(const TempGame& game, const std::string& line, double seconds) {
  for (double t = 0; t < seconds; t += 0.1) {
    if (game.Read("Ini").find(line) != std::string::npos) return true;
    Pause(0.1);
  }
  return false;
}

std::string Dump(const PlaytestRun& run, const char* key) {
  auto it = run.dump.find(key);
  return it == run.dump.end() ? "(none)" : it->second;
}

bool LogHasLine(const TempGame& game, const std::string& line) {
  return ("\n" + game.Read("Log.log")).find("\n" + line + "\n") != std::string::npos;
}

// The menus' play: the main menu, the options, and the full-screen box.
std::vector<Step> MenuPlay() {
  std::vector<Step> s = ToMainMenu();
  s.push_back(ClickAt(0.5, kMainOptions));
  s.push_back(Screen(1.0, "options"));
  return s;
}

const Reference& MenuReference() {
  static Reference ref = [] {
    std::vector<Step> steps = MenuPlay();
    steps.push_back(ClickAt(0.5, kFullScreenBox));
    return RunReference(steps, kFullScreenIni);
  }();
  return ref;
}

struct DesktopSize {
  int w, h;
};

class WindowAtDesktopSize : public ::testing::TestWithParam<DesktopSize> {};

// Started full screen, the game covers the desktop with its screen
// letterboxed; a click on a button's centre hits it; the full-screen box
// makes an 800 x 600 window and back; the close button ends the game in order.
TEST_P(WindowAtDesktopSize, LetterboxedMenusFullScreenBoxBothWaysAndTheCloseButton) {
  const DesktopSize size = GetParam();
  const std::string label = std::to_string(size.w) + "x" + std::to_string(size.h);
  const Reference& ref = MenuReference();
  ASSERT_EQ(ref.run.status, 0) << Diagnose(ref.run);
  ASSERT_EQ(Dump(ref.run, "nScreen"), "1") << "the reference run did not reach the options\n" << Diagnose(ref.run);
  ASSERT_EQ(Dump(ref.run, "ended"), "running") << Diagnose(ref.run);
  ASSERT_NE(ref.ini.find("FullScreen=0"), std::string::npos) << "the box was missed\n" << Diagnose(ref.run);
  ASSERT_GT(LayoutDistance(ref.shots.at("menu"), {0, 0, 800, 600}, ref.shots.at("options"), {0, 0, 800, 600}),
            kOtherScreen)
      << "the pictures cannot tell the main menu from the options";

  XSession x(size.w, size.h);
  ASSERT_TRUE(x.Ok()) << x.Error();
  WindowGame game(x, kFullScreenIni);
  ASSERT_NE(game.Window(), 0u) << "no window\n" << game.Diagnose();
  ASSERT_TRUE(WaitForGeometry(game, size.w, size.h, 5.0))
      << "not full screen: " << game.Geometry().w << "x" << game.Geometry().h;

  ASSERT_TRUE(PlayInWindow(x, game, MenuPlay(), ref, label));
  // The letterbox bars (none at 4:3) stay black.
  const Rect screen = game.ScreenRect();
  const Image shot = x.Screenshot();
  const Rect bars[] = {{0, 0, screen.x, size.h},
                       {screen.x + screen.w, 0, size.w - screen.x - screen.w, size.h},
                       {0, 0, size.w, screen.y},
                       {0, screen.y + screen.h, size.w, size.h - screen.y - screen.h}};
  for (const Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0)
      EXPECT_LT(Brightest(shot, bar), 8) << bar.x << "," << bar.y << " " << bar.w << "x" << bar.h;

  // To a window and back, by the box on the options screen.
  game.ClickLogical(kFullScreenBox);
  EXPECT_TRUE(WaitForIni(game.Game(), "FullScreen=0", 5.0)) << game.Game().Read("Ini");
  EXPECT_TRUE(WaitForGeometry(game, 800, 600, 5.0))
      << "not a window: " << game.Geometry().w << "x" << game.Geometry().h;
  Pause(0.6);  // the box takes a new click only after a short while
  game.ClickLogical(kFullScreenBox);
  EXPECT_TRUE(WaitForIni(game.Game(), "FullScreen=1", 5.0)) << game.Game().Read("Ini");
  EXPECT_TRUE(WaitForGeometry(game, size.w, size.h, 5.0)) << "not full screen again";
  EXPECT_TRUE(PlayInWindow(x, game, {Screen(0.3, "options")}, ref, label + "-again"));

  x.AskToClose(game.Window());
  EXPECT_EQ(game.WaitForExit(20.0), 0) << game.Diagnose();
  EXPECT_TRUE(LogHasLine(game.Game(), "Global::ReInit()")) << game.Diagnose();
  EXPECT_TRUE(LogHasLine(game.Game(), "Engine shut down")) << game.Diagnose();
  EXPECT_NE(game.Game().Read("Ini").find("FullScreen=1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowAtDesktopSize,
                         ::testing::Values(DesktopSize{800, 600}, DesktopSize{1024, 768}, DesktopSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<DesktopSize>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// Started as a window (the first start's setting) on a large desktop: an
// 800 x 600 window, the same menus unscaled, clicks in window coordinates,
// the box to full screen, and the close button.
TEST(Window, StartedWindowedOnALargeDesktop) {
  std::string ini = kFullScreenIni;
  ini.replace(ini.find("FullScreen=1"), 12, "FullScreen=0");
  const Reference& ref = MenuReference();
  ASSERT_EQ(ref.run.status, 0) << Diagnose(ref.run);
  XSession x(1920, 1080);
  ASSERT_TRUE(x.Ok()) << x.Error();
  WindowGame game(x, ini);
  ASSERT_NE(game.Window(), 0u) << "no window\n" << game.Diagnose();
  ASSERT_TRUE(WaitForGeometry(game, 800, 600, 5.0))
      << "not an 800 x 600 window: " << game.Geometry().w << "x" << game.Geometry().h;
  ASSERT_TRUE(PlayInWindow(x, game, MenuPlay(), ref, "windowed"));
  Pause(0.6);
  game.ClickLogical(kFullScreenBox);
  EXPECT_TRUE(WaitForIni(game.Game(), "FullScreen=1", 5.0)) << game.Game().Read("Ini");
  EXPECT_TRUE(WaitForGeometry(game, 1920, 1080, 5.0)) << "not full screen";
  EXPECT_TRUE(PlayInWindow(x, game, {Screen(0.3, "options")}, ref, "windowed-full"));
  x.AskToClose(game.Window());
  EXPECT_EQ(game.WaitForExit(20.0), 0) << game.Diagnose();
  EXPECT_TRUE(LogHasLine(game.Game(), "Global::ReInit()")) << game.Diagnose();
  EXPECT_NE(game.Game().Read("Ini").find("FullScreen=1"), std::string::npos);
}

// Through the menus to level 1, its tips read away, a few seconds of
// swimming, the options from the pause menu with full screen off and on
// again, then F12: the program ends at once, without its shut-down.
TEST(Window, MenusToLevelOneOptionsInTheLevelThenF12) {
  std::vector<Step> steps = ToMainMenu();
  steps.push_back(ClickAt(0.5, kMainPlay));
  steps.push_back(Screen(1.0, "chapters"));
  steps.push_back(ClickAt(0.3, kFireDoor));
  steps.push_back(Screen(1.0, "levels"));
  steps.push_back(ClickAt(0.3, kShellOne));
  for (int page = 0; page < 6; ++page) steps.push_back(Key(0.8, "SPACE"));
  for (Point p : {Point{500, 300}, Point{200, 350}, Point{600, 250}}) steps.push_back(ClickAt(1.0, p));
  steps.push_back(Picture(0.5, "swimming"));
  steps.push_back(Key(0.5, "ESCAPE"));
  steps.push_back(ClickAt(0.5, kPauseOptions));
  std::vector<Step> reference_steps = steps;
  reference_steps.push_back(ClickAt(1.5, kFullScreenBox));
  const Reference ref = RunReference(reference_steps, kFullScreenIni);
  ASSERT_NE(ref.ini.find("FullScreen=0"), std::string::npos) << "the box was missed\n" << Diagnose(ref.run);
  ASSERT_EQ(ref.run.status, 0) << Diagnose(ref.run);
  ASSERT_EQ(Dump(ref.run, "nLevel"), "1") << Diagnose(ref.run);
  ASSERT_EQ(Dump(ref.run, "nScreen"), "5") << "the options panel did not open\n" << Diagnose(ref.run);
  ASSERT_EQ(Dump(ref.run, "bHelpOpen"), "0") << Diagnose(ref.run);
  ASSERT_TRUE(LogHas(ref.run, "cTextureManager::InitLevel(1)")) << Diagnose(ref.run);

  XSession x(1920, 1080);
  ASSERT_TRUE(x.Ok()) << x.Error();
  WindowGame game(x, kFullScreenIni);
  ASSERT_NE(game.Window(), 0u) << "no window\n" << game.Diagnose();
  ASSERT_TRUE(WaitForGeometry(game, 1920, 1080, 5.0));
  ASSERT_TRUE(PlayInWindow(x, game, steps, ref, "level"));
  EXPECT_TRUE(LogHasLine(game.Game(), "cTextureManager::InitLevel(1)")) << game.Diagnose();

  Pause(1.5);  // the box takes clicks a second after the panel opened
  game.ClickLogical(kFullScreenBox);
  EXPECT_TRUE(WaitForIni(game.Game(), "FullScreen=0", 5.0)) << game.Game().Read("Ini");
  EXPECT_TRUE(WaitForGeometry(game, 800, 600, 5.0));
  Pause(0.6);
  game.ClickLogical(kFullScreenBox);
  EXPECT_TRUE(WaitForIni(game.Game(), "FullScreen=1", 5.0)) << game.Game().Read("Ini");
  EXPECT_TRUE(WaitForGeometry(game, 1920, 1080, 5.0));

  x.TapKey("F12");
  EXPECT_EQ(game.WaitForExit(20.0), 0) << game.Diagnose();
  EXPECT_FALSE(LogHasLine(game.Game(), "Global::ReInit()")) << "F12 ran the shut-down\n" << game.Diagnose();
  EXPECT_NE(game.Game().Read("Ini").find("FullScreen=1"), std::string::npos);
}

}  // namespace
