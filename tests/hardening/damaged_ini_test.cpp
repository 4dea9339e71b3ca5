// Hand-edited and damaged settings files: the game starts, plays the menus
// and a level, never crashes, and leaves the file as the player wrote it.
#include <gtest/gtest.h>

#include <string>

#include "tests/hardening/hardening.h"

namespace {

using hardening::kBaseIni;
using hardening::LogLinesWith;
using hardening::PlayedThrough;
using hardening::PlayLevel;
using hardening::PlayMenus;

// `what` is put into the failure trace. `ini` is a std::string and not a C string because a case
// may hold NUL bytes or run to megabytes.
struct IniCase {
  const char* what;
  std::string ini;
};

// Every key the game reads, with one kind of bad value.
std::string EveryKey(const std::string& v, const std::string& f) {
  // `v` fills the text and whole-number keys, `f` the rates and times. FullScreen stays 0 whatever
  // the case, so the bad values cannot switch the run to full screen.
  std::string s = "[Init]\nTitle=" + v + "\nFullScreen=0\nScreenX=" + v + "\nScreenY=" + v + "\nScreenBPP=" + v +
                  "\nHideMouse=" + v + "\nVSYNC=" + v + "\nActivPlayer=" + v + "\n[Music]\nVolumeSound=" + v +
                  "\nVolumeMusic=" + v + "\n[Player1]\nName=" + v + "\nLostLevel=" + v + "\n";
  // These keys must follow straight after the [Player1] block: a key belongs to the last section
  // header above it, so adding them after the level loop would file them under [Level28].
  for (int l = 1; l <= 28; ++l) s += "PerlLev" + std::to_string(l) + "=" + v + "\n";
  for (int l = 1; l <= 28; ++l)
    s += "[Level" + std::to_string(l) + "]\nNadoSobrat=" + v + "\nBestScore=" + v + "\nBestPlayer=" + v +
         "\nMaxPosX=" + v + "\nMinScrX=" + v + "\nSpeedVozduh=" + f + "\nTimeTropicFish=" + f + "\nTimeGoldFish=" + f +
         "\nTimeAkula=" + f + "\nTimeMeduza=" + f + "\nTimeEzh=" + f + "\nTimeBonus=" + f + "\n";
  // These four sections share one set of keys; the ones after them have sets of their own.
  for (const char* sec : {"Fish", "Akula", "Meduza", "GoldFish"})
    s += std::string("[") + sec + "]\nRunSpeed=" + v + "\nMinSpeed=" + v + "\nMaxSpeed=" + v + "\nMinSpeed7=" + v +
         "\nMaxSpeed7=" + v + "\nMinusLive=" + v + "\nScore=" + v + "\nScore7=" + v + "\n";
  for (const char* sec : {"Murena", "Ezh"}) s += std::string("[") + sec + "]\nMinusLive=" + v + "\n";
  s += "[Octopus]\nMinusLive=" + v + "\nSleepTime=" + v + "\nNoSleepTime=" + v + "\n";
  s += "[Bonus]\nPlusScore=" + v + "\nPlusScore7=" + v + "\nPlusLive=" + v + "\nPlusVozduh=" + v +
       "\nPlusVozduh7=" + v + "\nTimeAqualung=" + f + "\nTimeLasta=" + f + "\nMaxSpeed=" + v + "\n";
  return s;
}

// The first eleven cases put one bad value into nearly all keys through EveryKey; the rest damage
// the shape of the file instead. The numbers sit at the edges of the types: 99999999999 does not
// fit a 32-bit int, 2147483647 and -2147483648 just do, and 3.4e38 is just under the largest
// float. The long case has 222 values of 70000 characters and 198 of 5000, about 16.5 million
// bytes in all, which stays below the 17 MB file that a later test expects to be refused.
std::vector<IniCase> HandEditedCases() {
  return {
      {"huge numbers", EveryKey("99999999999", "1e38")},
      {"the largest int", EveryKey("2147483647", "3.4e38")},
      {"negative numbers", EveryKey("-2147483648", "-1e38")},
      {"small negatives", EveryKey("-5", "-0.5")},
      {"zeros", EveryKey("0", "0")},
      {"tiny intervals", EveryKey("1", "1e-30")},
      {"words", EveryKey("lots", "nan")},
      {"infinities", EveryKey("inf", "inf")},
      {"printf conversions in every text", EveryKey("%s%n%s%n%x%99999999d", "%f")},
      {"a long value", EveryKey(std::string(70000, '7'), std::string(5000, '9'))},
      {"empty values", EveryKey("", "")},
      {"no file content", ""},
      {"sections without keys", "[Init]\n[Music]\n[Player1]\n[Level1]\n"},
      {"keys without sections, damaged lines", "FullScreen=0\n[Init\n=\n==\n[]\n[[Init]]\nTitle\n\xff\xfe\x01\n"},
      {"CRLF file with a byte order mark", "\xEF\xBB\xBF[Init]\r\nFullScreen=0\r\nActivPlayer=3\r\n"},
      {"sections repeated", std::string(kBaseIni) + kBaseIni + "[Player1]\nName=A\n[player1]\nName=B\n"},
      {"a profile slot that does not exist", std::string(kBaseIni) + "ActivPlayer=6\n[Player6]\nName=Ghost\n"},
  };
}

// The file is read as written and never rewritten: nothing in these runs
// asks for a write.
TEST(DamagedIni, HandEditedValuesPlayTheMenusAndALevelAndStayAsWritten) {
  for (const IniCase& c : HandEditedCases()) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so no log or settings file is carried over from the case before.
    TempGame game;
    game.Write("Ini", c.ini);
    PlaytestRun menus = PlayMenus(game);
    EXPECT_TRUE(PlayedThrough(menus, 300));
    // Compared after the menus and again after the level, so a failure tells which of the two runs
    // changed the file.
    EXPECT_EQ(game.Read("Ini"), c.ini);
    PlaytestRun level = PlayLevel(game);
    EXPECT_TRUE(PlayedThrough(level, 300));
    // The dump holds text, hence "1" in quotes. If the run left no such entry, [] gives an empty
    // string and the check fails.
    EXPECT_EQ(level.dump["nLevel"], "1") << Diagnose(level);
    EXPECT_EQ(game.Read("Ini"), c.ini);
  }
}

TEST(DamagedIni, NoFileAtAllPlaysOnDefaultsAndWritesNothing) {
  TempGame game;
  // Removed explicitly, so the test does not depend on what TempGame puts into a new folder.
  game.Remove("Ini");
  PlaytestRun run = PlayMenus(game);
  EXPECT_TRUE(PlayedThrough(run, 300));
  EXPECT_FALSE(LogLinesWith(run, "full screen").empty()) << "the default is full screen\n" << Diagnose(run);
  EXPECT_TRUE(PlayedThrough(PlayLevel(game), 300));
  // Checked after both runs: neither the menus nor the level may create the file.
  EXPECT_FALSE(game.Exists("Ini"));
}

// A 10 MB file (a settings file with a huge block of notes) is still read
// whole: the keys after the notes count.
TEST(DamagedIni, TenMegabyteFileIsReadToItsEnd) {
  TempGame game;
  std::string notes;
  while (notes.size() < (10u << 20)) notes += "; " + std::string(1000, 'n') + "\n";
  // kBaseIni comes last on purpose. A note line is 1003 bytes, so 10455 of them, 10486365 bytes,
  // stand before FullScreen=0.
  const std::string ini = "[Notes]\n" + notes + kBaseIni;
  game.Write("Ini", ini);
  PlaytestRun run = PlayMenus(game, 100);
  EXPECT_TRUE(PlayedThrough(run, 100));
  EXPECT_EQ(LogLinesWith(run, "Engine started").size(), 1u) << Diagnose(run);
  // Without a file the game starts in full screen, so this log line can only come from the
  // FullScreen=0 behind the notes.
  EXPECT_FALSE(LogLinesWith(run, "windowed").empty()) << "FullScreen=0 after the notes was not read\n" << Diagnose(run);
  // EXPECT_TRUE with == instead of EXPECT_EQ, which would print both 10 MB texts on a failure.
  EXPECT_TRUE(game.Read("Ini") == ini) << "the file was changed";
}

// Past what any settings file can be, and a file with NUL bytes: read as
// defaults with one log line, and never written over.
TEST(DamagedIni, UnreadableFilesGiveDefaultsOneLogLineAndStay) {
  // Both files ask for FullScreen=0, so a full screen start shows that nothing of them was used.
  // The second needs its explicit length, or the string would end at the first NUL: 20 bytes of
  // [Init], 4 NULs, 10 of [Player1] and 6 more make 40, which cuts the text after "Name=B".
  const IniCase cases[] = {
      {"bigger than any settings file", "[Init]\nFullScreen=0\n" + std::string(17u << 20, ';') + "\n"},
      {"NUL bytes", std::string("[Init]\nFullScreen=0\n\0\0\0\0[Player1]\nName=Bob\n", 40)},
  };
  for (const IniCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempGame game;
    game.Write("Ini", c.ini);
    PlaytestRun run = PlayMenus(game, 100);
    EXPECT_TRUE(PlayedThrough(run, 100));
    EXPECT_FALSE(LogLinesWith(run, "full screen").empty()) << "not read as defaults\n" << Diagnose(run);
    // Exactly one line: the player is told of the problem, but the log is not flooded with it.
    EXPECT_EQ(LogLinesWith(run, "Ini: ").size(), 1u) << Diagnose(run);
    EXPECT_TRUE(game.Read("Ini") == c.ini) << "the file was changed";
  }
}

}  // namespace
