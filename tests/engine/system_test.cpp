// The engine object itself: the counted singleton, the testing hook, states,
// the log, settings and files through the engine, message box and exit.
#include "engine/hge_testing.h"
#include "engine/platform.h"
#include "tests/engine/fake_hge.h"
#include "tests/engine/headless_engine.h"

namespace {

class SystemTest : public HeadlessEngine {};

TEST_F(SystemTest, OnlyTheOneVersionIsServed) {
  headless::Install(headless::Config());
  for (int v : {0, 0x160, 0x171, -1}) EXPECT_EQ(hgeCreate(v), nullptr) << v;
}

TEST_F(SystemTest, ReferencesAreCountedAndTheLastReleaseShutsDown) {
  TempDir dir(true);
  Start(headless::Config(), false);
  hge->System_SetState(HGE_LOGFILE, "Log.log");
  hge->System_SetState(HGE_TITLE, "kept");
  ASSERT_TRUE(hge->System_Initiate());
  // The game and three managers hold it.
  HGE* more[3];
  for (HGE*& h : more) {
    h = hgeCreate(HGE_VERSION);
    EXPECT_EQ(h, hge);
  }
  hge->Release();
  more[0]->Release();
  more[1]->Release();
  EXPECT_STREQ(more[2]->System_GetState(HGE_TITLE), "kept");
  EXPECT_EQ(dir.Read("Log.log").find("Engine shut down"), std::string::npos);
  more[2]->Release();  // the last: shuts down and frees
  hge = nullptr;
  EXPECT_NE(dir.Read("Log.log").find("Engine shut down"), std::string::npos);
  hge = hgeCreate(HGE_VERSION);  // a new engine with fresh states
  EXPECT_STREQ(hge->System_GetState(HGE_TITLE), "");
}

TEST_F(SystemTest, AnInstalledFakeIsHandedOutInstead) {
  Start(headless::Config(), false);
  FakeHge fake;
  hgeInstallForTesting(&fake);
  EXPECT_EQ(hgeCreate(HGE_VERSION), &fake);
  EXPECT_EQ(hgeCreate(HGE_VERSION), &fake);
  EXPECT_EQ(hgeCreate(0x123), nullptr);
  hgeInstallForTesting(nullptr);
  HGE* real = hgeCreate(HGE_VERSION);
  EXPECT_EQ(real, hge);  // the real engine's count was not touched by the fake
  real->Release();
}

TEST_F(SystemTest, StatesSetBeforeInitiateAreKept) {
  headless::Config config;
  config.rasterize_all = true;
  Start(config, false);
  hge->System_SetState(HGE_WINDOWED, false);
  hge->System_SetState(HGE_TEXTUREFILTER, false);
  hge->System_SetState(HGE_HIDEMOUSE, false);
  hge->System_SetState(HGE_USESOUND, false);
  hge->System_SetState(HGE_SCREENWIDTH, 640);
  hge->System_SetState(HGE_SCREENHEIGHT, 480);
  hge->System_SetState(HGE_SCREENBPP, 16);
  hge->System_SetState(HGE_FPS, HGEFPS_VSYNC);
  hge->System_SetState(HGE_TITLE, "Title");
  hge->System_SetState(HGE_ICON, "Data/icon.png");  // missing: harmless
  hge->System_SetState(HGE_FOCUSLOSTFUNC, FrameTrampoline);
  ASSERT_TRUE(hge->System_Initiate());
  EXPECT_FALSE(hge->System_GetState(HGE_WINDOWED));
  EXPECT_FALSE(hge->System_GetState(HGE_TEXTUREFILTER));
  EXPECT_FALSE(hge->System_GetState(HGE_HIDEMOUSE));
  EXPECT_EQ(hge->System_GetState(HGE_SCREENWIDTH), 640);
  EXPECT_EQ(hge->System_GetState(HGE_SCREENHEIGHT), 480);
  EXPECT_EQ(hge->System_GetState(HGE_SCREENBPP), 16);
  EXPECT_EQ(hge->System_GetState(HGE_FPS), HGEFPS_VSYNC);
  EXPECT_STREQ(hge->System_GetState(HGE_TITLE), "Title");
  EXPECT_STREQ(hge->System_GetState(HGE_ICON), "Data/icon.png");
  EXPECT_EQ(hge->System_GetState(HGE_FOCUSLOSTFUNC), &FrameTrampoline);
  EXPECT_EQ(hge->System_GetState(HGE_FRAMEFUNC), &FrameTrampoline);
  // The screen is drawn at the size it was opened with.
  Image im = DrawScene([] {});
  EXPECT_EQ(im.width, 640);
  EXPECT_EQ(im.height, 480);
  // The frame rate and the window flag still change; the screen size no longer does.
  hge->System_SetState(HGE_FPS, 100);
  hge->System_SetState(HGE_WINDOWED, true);
  hge->System_SetState(HGE_SCREENWIDTH, 1024);
  EXPECT_EQ(hge->System_GetState(HGE_FPS), 100);
  EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
  EXPECT_EQ(hge->System_GetState(HGE_SCREENWIDTH), 640);
}

TEST_F(SystemTest, TheLogStartsFreshAndKeepsEveryLineAtOnce) {
  TempDir dir(true);
  dir.Write("Log.log", "an old run\n");
  Start(headless::Config(), false);
  hge->System_Log("before the log is named");  // goes nowhere
  hge->System_SetState(HGE_LOGFILE, "Log.log");
  EXPECT_EQ(dir.Read("Log.log"), "");
  hge->System_Log("cFish::FreeRes(int L)");
  hge->System_Log("cObjManager::InitLevel(%i)", 7);
  std::string long_line(3000, 'x');
  hge->System_Log("%s!", long_line.c_str());
  // Read while the engine lives: nothing waits in a buffer.
  EXPECT_EQ(dir.Read("Log.log"), "cFish::FreeRes(int L)\ncObjManager::InitLevel(7)\n" + long_line + "!\n");
}

TEST_F(SystemTest, StartWithoutWhatItNeedsFails) {
  Start(headless::Config(), false);
  EXPECT_FALSE(hge->System_Start());  // not initiated
  EXPECT_STRNE(hge->System_GetErrorMessage(), "");
  hge->System_SetState(HGE_FRAMEFUNC, nullptr);
  ASSERT_TRUE(hge->System_Initiate());
  EXPECT_FALSE(hge->System_Start());  // no frame function
  EXPECT_EQ(headless::GetFacts().ended, headless::Ended::kFailed);
}

TEST_F(SystemTest, InitiateWithoutABackEndFailsWithAReason) {
  TempDir dir(true);
  headless::Uninstall();
  hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_LOGFILE, "Log.log");
  EXPECT_FALSE(hge->System_Initiate());
  EXPECT_NE(std::string(hge->System_GetErrorMessage()).find("back end"), std::string::npos);
  EXPECT_NE(dir.Read("Log.log").find("System_Initiate"), std::string::npos);
  EXPECT_FALSE(hge->Gfx_BeginScene(0));
}

TEST_F(SystemTest, SettingsGoThroughTheNamedFile) {
  TempDir dir(true);
  Start(headless::Config(), false);
  // No file named: defaults, and nothing is written.
  EXPECT_EQ(hge->Ini_GetInt("Init", "FullScreen", 5), 5);
  hge->Ini_SetInt("Init", "FullScreen", 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("Ini")));
  dir.Write("Ini", "[Init]\nTitle=Deep\n");
  hge->System_SetState(HGE_INIFILE, "Ini");
  EXPECT_STREQ(hge->Ini_GetString("init", "TITLE", "Game"), "Deep");
  hge->Ini_SetInt("Player1", "LostLevel", 4);
  hge->Ini_SetFloat("Music", "VolumeSound", 0.5f);
  hge->Ini_SetString("Player1", "Name", "Ann");
  EXPECT_EQ(hge->Ini_GetInt("Player1", "LostLevel", 0), 4);
  EXPECT_FLOAT_EQ(hge->Ini_GetFloat("Music", "VolumeSound", 0), 0.5f);
  EXPECT_NE(dir.Read("Ini").find("Name=Ann"), std::string::npos);
  // The default may be the text the last call gave.
  const char* a = hge->Ini_GetString("None", "x", "fallback");
  const char* b = hge->Ini_GetString("None", "y", a);
  EXPECT_STREQ(b, "fallback");
  EXPECT_STREQ(hge->Ini_GetString("None", "z", nullptr), "");
}

// In the frame loop the settings file is looked at once a frame: an edit made
// during a frame shows from the next frame's first read; outside the loop
// every read looks.
TEST_F(SystemTest, SettingsChangedDuringAFrameShowFromTheNext) {
  TempDir dir(true);
  dir.Write("Ini", "[A]\nk=1\n");
  headless::Config config;
  config.frames = 3;
  Start(config);
  hge->System_SetState(HGE_INIFILE, "Ini");
  std::vector<std::pair<int, int>> seen;  // per frame: first read, read after the edit
  int frame = 0;
  Run([&] {
    int before = hge->Ini_GetInt("A", "k", 0);
    // Each edit changes the size: two writes in one clock tick share a time.
    const char* kEdits[] = {"20", "300", "4000"};
    dir.Write("Ini", std::string("[A]\nk=") + kEdits[frame] + "\n");
    int after = hge->Ini_GetInt("A", "k", 0);
    seen.push_back({before, after});
    ++frame;
    return false;
  });
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {20, 20}, {300, 300}};
  EXPECT_EQ(seen, expected);
  dir.Write("Ini", "[A]\nk=7777\n");
  EXPECT_EQ(hge->Ini_GetInt("A", "k", 0), 7777);
  dir.Write("Ini", "[A]\nk=8\n");
  EXPECT_EQ(hge->Ini_GetInt("A", "k", 0), 8);
}

TEST_F(SystemTest, ResourceLoadGivesTheBytesWithATrailingZero) {
  TempDir dir(true);
  dir.Write("Data.txt", std::string("ab\0c", 4));
  Start(headless::Config(), false);
  DWORD size = 99;
  char* p = static_cast<char*>(hge->Resource_Load("data.TXT", &size));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::string(p, 4), std::string("ab\0c", 4));
  EXPECT_EQ(p[4], 0);
  hge->Resource_Free(p);
  size = 99;
  EXPECT_EQ(hge->Resource_Load("missing.txt", &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(hge->Resource_Load(nullptr, nullptr), nullptr);
  hge->Resource_Free(nullptr);
  EXPECT_FALSE(hge->Resource_AttachPack("Data/None.mg"));
  EXPECT_FALSE(hge->Resource_AttachPack(nullptr));
  hge->Resource_RemovePack(nullptr);
  hge->Resource_RemoveAllPacks();
}

TEST_F(SystemTest, MessageBoxesAreRecordedHeadless) {
  Start(headless::Config(), false);
  hge->System_MessageBox("cTextureManager::Init()", "Error", true);
  EXPECT_EQ(headless::GetFacts().message_box, "cTextureManager::Init()");
  Platform_MessageBox("The game may not run.", "Some files are corrupt", false);
  EXPECT_EQ(headless::GetFacts().message_box, "The game may not run.");
  hge->System_MessageBox(nullptr, nullptr, false);
  EXPECT_EQ(headless::GetFacts().message_box, "");
}

TEST(SystemExitTest, ExitEndsTheProcessAtOnceAfterTheHarnessHook) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        headless::Config c;
        c.on_exit = [] {
          std::fprintf(stderr, "hook saw %s\n", headless::EndedName(headless::GetFacts().ended));
        };
        headless::Install(c);
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->System_Initiate();
        hge->System_Exit(7);
      },
      testing::ExitedWithCode(7), "hook saw f12");
}

}  // namespace
