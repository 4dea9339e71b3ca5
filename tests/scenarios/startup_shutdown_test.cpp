// The program's start-up, its ends (frame limit, the window's close button,
// F12) and the link file, played through the harness.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/scenarios/playtest_run.h"

namespace {

// Global::Init's managers in their order; Global::ReInit's releases in theirs.
const std::vector<std::string> kStartUp = {
    "Global::Init()",          "cTokamak::Init()",         "cSoundManager::Init()",
    "cLuaManager::Init()",     "cTextureManager::Init()",  "cParticleManager::Init()",
    "cMan::LoadRes()",         "cObjManager::Init()",
};
const std::vector<std::string> kShutDown = {
    "Global::ReInit()",      "cObjManager::ReInitLevel()", "cTextureManager::ReInitLevel()",
    "cLuaManager::ReInit()", "cSoundManager::ReInit()",    "cTokamak::ReInit()",
};

// With a frame delta of 0.1 s the intro pictures are over well before this frame.
const char kAfterSplash[] = "150";

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct SettingsCase {
  const char* name;
  bool present;
  std::string content;
};

// Not a settings file: NUL bytes in it.
const char kDamagedIni[] = "[Init]\nTitle=X\0\0\xff\nFullScreen=1\n";

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class StartUpWithSettings : public ::testing::TestWithParam<SettingsCase> {};

// Whatever the settings file holds, every manager starts in order, the loop
// runs to the frame limit, the managers are released in order, and the file
// is left exactly as it was (start-up only reads it).
TEST_P(StartUpWithSettings, StartsAndShutsDownInOrderAndKeepsTheFile) {
  const SettingsCase& c = GetParam();
  TempGame game;
  if (c.present)
    game.Write("Ini", c.content);
  else
    game.Remove("Ini");

  PlaytestRun run = RunPlaytest(game, {"--frames", "50"});

  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["ended"], "running");
  EXPECT_EQ(run.dump["frames"], "50");
  EXPECT_EQ(run.dump["messagebox"], "");
  ASSERT_TRUE(run.has_log);
  std::string missing;
  EXPECT_TRUE(ContainsInOrder(run.log, Concat(kStartUp, kShutDown), &missing))
      << "missing or out of order: " << missing << "\n"
      << Diagnose(run);
  EXPECT_EQ(run.dump["nScreen"], "0");
  EXPECT_EQ(run.dump["nLevel"], "0");
  if (c.present)
    EXPECT_EQ(game.Read("Ini"), c.content);
  else
    EXPECT_FALSE(game.Exists("Ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StartUpWithSettings,
    ::testing::Values(
        SettingsCase{"Shipped", true,
                     "[Init]\nTitle=Pearl Diver\nFullScreen=0\nScreenX=800\nScreenY=600\n"
                     "ScreenBPP=32\nHideMouse=1\nVSYNC=1\n\n[Music]\nVolumeSound=100\n"
                     "VolumeMusic=100\n"},
        SettingsCase{"Missing", false, ""},
        SettingsCase{"OddValues", true,
                     "[init]\ntitle=\nfullscreen=7\nscreenx=-5\nscreeny=abc\nvsync=0\n"
                     "hidemouse=0\n"},
        SettingsCase{"Damaged", true, std::string(kDamagedIni, sizeof kDamagedIni - 1)}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// Without the link file nothing starts: one message box, no manager, no log
// line of the game, and the harness reports a failed start.
TEST(LinkFile, MissingStopsBeforeAnythingStarts) {
  TempGame game;
  game.Remove("play.url");

  PlaytestRun run = RunPlaytest(game, {"--frames", "20"});

  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["ended"], "failed");
  EXPECT_EQ(run.dump["messagebox"], "The game may not run. Please reinstall the game.");
  EXPECT_EQ(run.dump["opened"], "");
  for (const std::string& line : Concat(kStartUp, kShutDown))
    EXPECT_FALSE(LogHas(run, line)) << line << "\n" << Diagnose(run);
}

// The window's close button ends the loop as a normal end: the managers are
// released and the link file is read (the shipped one names no page).
TEST(Ending, CloseButtonShutsDownInOrder) {
  TempGame game;

  PlaytestRun run = RunPlaytest(game, {"--frames", "100"}, "5 quit\n");

  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["ended"], "stopped");
  EXPECT_LT(std::stoi(run.dump["frames"]), 100);
  std::string missing;
  EXPECT_TRUE(ContainsInOrder(run.log, Concat(kStartUp, kShutDown), &missing))
      << "missing or out of order: " << missing << "\n"
      << Diagnose(run);
  EXPECT_EQ(run.dump["opened"], "");
}

struct KeyCase {
  const char* name;
  std::string input;
  const char* ended;
  bool shut_down;  // Global::ReInit ran
  const char* opened;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyEnding : public ::testing::TestWithParam<KeyCase> {};

// F12 ends at once, without the shut-down and without the link (even one that
// names a page); during the intro pictures F12 and Escape do nothing at all.
TEST_P(KeyEnding, EndsAsTheKeySays) {
  const KeyCase& c = GetParam();
  TempGame game;
  game.Write("play.url", "[InternetShortcut]\nURL=https://example.org\n");

  PlaytestRun run = RunPlaytest(game, {"--frames", "300", "--delta", "0.1"}, c.input);

  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["ended"], c.ended) << Diagnose(run);
  EXPECT_EQ(LogHas(run, "Global::ReInit()"), c.shut_down) << Diagnose(run);
  EXPECT_EQ(run.dump["opened"], c.opened);
  EXPECT_EQ(run.dump["nScreen"], "0");
  EXPECT_EQ(run.dump["bPause"], "0");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyEnding,
    ::testing::Values(
        KeyCase{"F12InTheMenu", std::string(kAfterSplash) + " tap F12\n", "f12", false, ""},
        KeyCase{"F12DuringSplash", "3 tap F12\n", "running", true, "https://example.org"},
        KeyCase{"EscapeDuringSplash", "3 tap ESCAPE\n", "running", true, "https://example.org"},
        KeyCase{"EscapeInTheMainMenu", std::string(kAfterSplash) + " tap ESCAPE\n", "running",
                true, "https://example.org"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct LinkCase {
  const char* name;
  std::string file;
  const char* opened;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkAfterNormalEnd : public ::testing::TestWithParam<LinkCase> {};

// After a normal end only an http or https page is handed on; anything else in
// the link file (a local file, shell text, no URL) opens nothing.
TEST_P(LinkAfterNormalEnd, OpensOnlyWebPages) {
  const LinkCase& c = GetParam();
  TempGame game;
  game.Write("play.url", c.file);

  PlaytestRun run = RunPlaytest(game, {"--frames", "5"});

  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_EQ(run.dump["ended"], "running");
  EXPECT_TRUE(LogHas(run, "Global::ReInit()")) << Diagnose(run);
  EXPECT_EQ(run.dump["opened"], c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkAfterNormalEnd,
    ::testing::Values(
        LinkCase{"Https", "[InternetShortcut]\nURL=https://example.org\n", "https://example.org"},
        LinkCase{"HttpWithQuery", "[InternetShortcut]\r\nURL=http://example.org/a?b=1\r\n",
                 "http://example.org/a?b=1"},
        LinkCase{"Shipped", "[InternetShortcut]\nURL=\n", ""},
        LinkCase{"LocalFile", "[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
        LinkCase{"ShellText", "[InternetShortcut]\nURL=$(rm -rf ~)\n", ""},
        LinkCase{"ShellTextAfterPage", "[InternetShortcut]\nURL=https://example.org;rm -rf ~\n",
                 ""},
        LinkCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
