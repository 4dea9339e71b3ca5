// Damaged packs, string tables and level scripts: the game plays what it
// can, or refuses to start with the texture manager's box when a picture it
// cannot do without is gone; it never crashes and never touches the settings.
#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/hardening/hardening.h"

namespace {

using hardening::kBaseIni;
using hardening::LogLinesWith;
using hardening::PlayedThrough;
using hardening::PlayLevel;
using hardening::PlayMenus;
using hardening::Scrambler;

// Replaces, inside the pack at `path`, every entry whose name `pick` chooses
// by junk of the same length (picture headers and all).
void ReplaceEntries(const std::string& path, const std::function<bool(const std::string&)>& pick, unsigned seed) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), 0, &err);
  ASSERT_NE(z, nullptr) << path;
  Scrambler junk(seed);
  std::vector<std::string> keep;  // the sources read from these at zip_close
  zip_int64_t n = zip_get_num_entries(z, 0);
  keep.reserve(size_t(n));
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(z, zip_uint64_t(i), 0);
    zip_stat_t st;
    if (!name || !pick(name) || zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) continue;
    std::string bytes(size_t(st.size), '\0');
    for (char& c : bytes) c = char(junk.Next());
    keep.push_back(std::move(bytes));
    zip_source_t* src = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
    ASSERT_NE(src, nullptr);
    ASSERT_EQ(zip_file_replace(z, zip_uint64_t(i), src, 0), 0) << zip_strerror(z);
  }
  ASSERT_EQ(zip_close(z), 0) << path;
}

struct PackDamage {
  const char* what;
  std::function<void(const TempGame&, const std::string& pack)> apply;
};

std::vector<PackDamage> WholePackDamage() {
  return {
      {"cut to half its size",
       [](const TempGame& g, const std::string& p) {
         std::string d = g.Read(p);
         g.Write(p, d.substr(0, d.size() / 2));
       }},
      {"cut to its first kilobyte",
       [](const TempGame& g, const std::string& p) { g.Write(p, g.Read(p).substr(0, 1024)); }},
      {"empty", [](const TempGame& g, const std::string& p) { g.Write(p, ""); }},
      {"not a zip", [](const TempGame& g, const std::string& p) { g.Write(p, "[Init]\nthis is no pack\n"); }},
      {"missing", [](const TempGame& g, const std::string& p) { g.Remove(p); }},
      {"a folder",
       [](const TempGame& g, const std::string& p) {
         g.Remove(p);
         g.Write(p + "/x", "x");
       }},
      {"every entry junk",
       [](const TempGame& g, const std::string& p) {
         ReplaceEntries(
             g.Path(p), [](const std::string&) { return true; }, 7);
       }},
  };
}

std::vector<PackDamage> BitFlips() {
  std::vector<PackDamage> out;
  static const int kFlips[] = {1, 300};
  static const unsigned kSeeds[] = {1, 2};
  for (int flips : kFlips)
    for (unsigned seed : kSeeds)
      out.push_back({"bit flips", [flips, seed](const TempGame& g, const std::string& p) {
                       std::string d = g.Read(p);
                       Scrambler(seed * 1000 + unsigned(flips)).FlipBits(&d, flips);
                       g.Write(p, d);
                     }});
  return out;
}

void ExpectUntouchedIni(const TempGame& game) { EXPECT_EQ(game.Read("Ini"), kBaseIni); }

// Decorations and tip pictures: nothing the start-up needs, so the menus and
// a level play with whatever still reads.
TEST(DamagedPacks, DecorationAndTipPacksPlayWhateverTheDamage) {
  std::vector<PackDamage> damage = WholePackDamage();
  for (PackDamage& d : BitFlips()) damage.push_back(d);
  for (const char* pack : {"Data/Statics.mg", "Data/Tips.mg"})
    for (const PackDamage& d : damage) {
      SCOPED_TRACE(std::string(pack) + ": " + d.what);
      TempGame game;
      game.Write("Ini", kBaseIni);
      d.apply(game, pack);
      EXPECT_TRUE(PlayedThrough(PlayMenus(game, 150), 150));
      EXPECT_TRUE(PlayedThrough(PlayLevel(game, 1, 150), 150));
      ExpectUntouchedIni(game);
    }
}

// The packs with the menu's pictures: start-up stops with the texture
// manager's box and the game ends in order.
TEST(DamagedPacks, StartPacksWithoutTheirPicturesStopTheStartWithTheBox) {
  for (const char* pack : {"Data/Dynamics.mg", "Data/Another.mg"})
    for (const PackDamage& d : WholePackDamage()) {
      SCOPED_TRACE(std::string(pack) + ": " + d.what);
      TempGame game;
      game.Write("Ini", kBaseIni);
      d.apply(game, pack);
      PlaytestRun run = PlayMenus(game, 50);
      EXPECT_EQ(run.status, 0) << Diagnose(run);
      EXPECT_EQ(run.dump["ended"], "failed") << Diagnose(run);
      EXPECT_EQ(run.dump["messagebox"], "cTextureManager::Init()") << Diagnose(run);
      ExpectUntouchedIni(game);
    }
}

// Fonts, particle files, effects, puzzle pictures and level backgrounds are
// not needed to start: junk in their place draws less, one log line each.
TEST(DamagedPacks, JunkInPlaceOfOptionalEntriesPlaysOn) {
  TempGame game;
  game.Write("Ini", kBaseIni);
  ReplaceEntries(
      game.Path("Data/Another.mg"),
      [](const std::string& n) {
        return n.rfind("Fonts/", 0) == 0 ||
               (n.rfind("Particles/", 0) == 0 && n.size() > 4 && n.compare(n.size() - 4, 4, ".psi") == 0) ||
               n.rfind("FX/", 0) == 0 || n.rfind("Puzzle/", 0) == 0 || n.rfind("FONs/fon", 0) == 0 ||
               n == "FONs/Air_p.dds" || n == "FONs/FrameHelp3.dds";
      },
      11);
  PlaytestRun menus = PlayMenus(game, 150);
  EXPECT_TRUE(PlayedThrough(menus, 150));
  EXPECT_FALSE(LogLinesWith(menus, "Fonts/DsEraser28.fnt").empty()) << Diagnose(menus);
  EXPECT_TRUE(PlayedThrough(PlayLevel(game, 1, 150), 150));
  EXPECT_TRUE(PlayedThrough(PlayLevel(game, 14, 150), 150));
  ExpectUntouchedIni(game);
}

// The tips: damaged lines, page counts that promise pages that are not there,
// a huge line. The level opens (with or without its help window) and plays.
TEST(DamagedStringTable, LevelsStartAndPlay) {
  const std::string shipped = TempGame().Read("Data/String/HelpLevel.str");
  ASSERT_FALSE(shipped.empty());
  std::string flipped = shipped;
  Scrambler(5).FlipBits(&flipped, 200);
  const struct {
    const char* what;
    std::string table;
  } cases[] = {
      {"cut in the middle of a value", shipped.substr(0, shipped.find("Level1_2") + 30)},
      {"an unterminated quote", "Level1_kolHelp = \"2\"\nLevel1_1 = \"no end\nLevel1_2 = \"x\"\n"},
      {"bad escapes and stray quotes", "Level1_kolHelp = \"1\"\nLevel1_1 = \"\\q\\\"\"\"\\\n"},
      {"pages promised, none there", "Level1_kolHelp = \"99999\"\n"},
      {"a negative page count", "Level1_kolHelp = \"-7\"\nLevel1_1 = \"x\"\n"},
      {"a page count in words", "Level1_kolHelp = \"four\"\nLevel1_1 = \"x\"\n"},
      {"a page count past int", "Level1_kolHelp = \"99999999999999999999\"\nLevel1_1 = \"x\"\n"},
      {"a page of a megabyte", "Level1_kolHelp = \"1\"\nLevel1_1 = \"" + std::string(1 << 20, 'W') + "\"\n"},
      {"a thousand lines on a page",
       [] {
         std::string page;
         for (int i = 0; i < 1000; ++i) page += "line\\n";
         return "Level1_kolHelp = \"1\"\nLevel1_1 = \"" + page + "\"\n";
       }()},
      {"printf conversions", "Level1_kolHelp = \"1\"\nLevel1_1 = \"%s%n%s%n%99999999d\"\n"},
      {"NUL bytes", std::string("Level1_kolHelp = \"1\"\nLevel1_1 = \"a\0b\"\n", 38)},
      {"bit flips", flipped},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempGame game;
    game.Write("Ini", kBaseIni);
    game.Write("Data/String/HelpLevel.str", c.table);
    PlaytestRun run = PlayLevel(game, 1, 200);
    EXPECT_TRUE(PlayedThrough(run, 200));
    EXPECT_EQ(run.dump["nLevel"], "1") << Diagnose(run);
    ExpectUntouchedIni(game);
  }
}

}  // namespace
