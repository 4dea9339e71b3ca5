// The texture manager's start-up check and the main menu's background,
// played through the harness on a copy of the staged game with one picture
// taken out of its pack.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "tests/scenarios/playtest_run.h"

namespace {

const char* const kPacks[] = {"Data/Another.mg", "Data/Dynamics.mg", "Data/Statics.mg",
                              "Data/Tips.mg"};

// Deletes `entry` from whichever pack holds it and returns that pack ("" when
// none did).
std::string RemoveFromPacks(const TempGame& game, const std::string& entry) {
  for (const char* pack : kPacks) {
    int error = 0;
    zip_t* zip = zip_open(game.Path(pack).c_str(), 0, &error);
    if (!zip) continue;
    const zip_int64_t index = zip_name_locate(zip, entry.c_str(), ZIP_FL_NOCASE);
    if (index >= 0 && zip_delete(zip, static_cast<zip_uint64_t>(index)) == 0) {
      if (zip_close(zip) == 0) return pack;
      zip_discard(zip);
      return "";
    }
    zip_discard(zip);
  }
  return "";
}

// The bytes of `entry` in `pack` (empty when missing).
std::vector<uint8_t> ReadFromPack(const TempGame& game, const std::string& pack,
                                  const std::string& entry) {
  std::vector<uint8_t> bytes;
  int error = 0;
  zip_t* zip = zip_open(game.Path(pack).c_str(), ZIP_RDONLY, &error);
  if (!zip) return bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(zip, entry.c_str(), ZIP_FL_NOCASE, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
    if (zip_file_t* f = zip_fopen(zip, entry.c_str(), ZIP_FL_NOCASE)) {
      bytes.resize(st.size);
      if (zip_fread(f, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) bytes.clear();
      zip_fclose(f);
    }
  }
  zip_discard(zip);
  return bytes;
}

bool Decode(const std::vector<uint8_t>& bytes, Image* image) {
  std::string error;
  return !bytes.empty() && DecodeImage(bytes.data(), bytes.size(), image, &error);
}

uint32_t At(const Image& image, int x, int y) {
  const size_t row = static_cast<size_t>(y) * static_cast<size_t>(image.width);
  return image.argb[row + static_cast<size_t>(x)];
}

int ColourDistance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    d = std::max(d, x < 0 ? -x : x);
  }
  return d;
}

struct MissingCase {
  const char* name;
  const char* entry;
  bool starts;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class StartUpWithoutPicture : public ::testing::TestWithParam<MissingCase> {};

// An essential picture missing stops the start-up with the texture manager's
// message box, before the next manager; any other one only draws less. Either
// way the run ends cleanly (no crash, nothing leaked).
TEST_P(StartUpWithoutPicture, FailsOnlyForEssentialPictures) {
  const MissingCase& c = GetParam();
  TempGame game;
  ASSERT_FALSE(RemoveFromPacks(game, c.entry).empty()) << c.entry << " is in no pack";
  ASSERT_FALSE(game.Exists(c.entry)) << c.entry << " is also a loose file";

  PlaytestRun run = RunPlaytest(game, {"--frames", "30"});

  ASSERT_EQ(run.status, 0) << Diagnose(run);
  EXPECT_TRUE(LogHas(run, "cTextureManager::Init()")) << Diagnose(run);
  if (c.starts) {
    EXPECT_EQ(run.dump["messagebox"], "") << Diagnose(run);
    EXPECT_EQ(run.dump["ended"], "running");
    EXPECT_TRUE(LogHas(run, "cParticleManager::Init()")) << Diagnose(run);
    EXPECT_TRUE(LogHas(run, "Global::ReInit()")) << Diagnose(run);
  } else {
    EXPECT_EQ(run.dump["messagebox"], "cTextureManager::Init()") << Diagnose(run);
    EXPECT_EQ(run.dump["ended"], "failed");
    EXPECT_FALSE(LogHas(run, "cParticleManager::Init()")) << Diagnose(run);
    EXPECT_FALSE(LogHas(run, "Global::ReInit()")) << Diagnose(run);
    EXPECT_EQ(run.dump["opened"], "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, StartUpWithoutPicture,
    ::testing::Values(MissingCase{"Buttons", "GUI/Buttons.dds", false},
                      MissingCase{"FullScreenBoxOn", "GUI/Full2.png", false},
                      MissingCase{"Ground", "FONs/Ground1.dds", false},
                      MissingCase{"MenuPicture", "FONs/FonMenu2.jpg", false},
                      MissingCase{"AirBar", "FONs/Air_p.dds", true},
                      MissingCase{"Rays", "FX/Rays.dds", true},
                      MissingCase{"FirstFont", "Fonts/DsEraser28.fnt", true}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// Once the intro is over the main menu stands on the menu picture with the sea
// floor strip along the bottom, both where they belong on the screen.
TEST(MainMenuPicture, BackgroundAndGroundAreDrawn) {
  TempGame game;
  Image menu, ground;
  ASSERT_TRUE(Decode(ReadFromPack(game, "Data/Another.mg", "FONs/FonMenu2.jpg"), &menu));
  ASSERT_TRUE(Decode(ReadFromPack(game, "Data/Another.mg", "FONs/Ground1.dds"), &ground));
  ASSERT_GE(menu.width, 800);
  ASSERT_GE(menu.height, 600);
  ASSERT_GE(ground.width, 800);
  ASSERT_GE(ground.height, 64);

  const std::string shot = game.Path("menu.png");
  PlaytestRun run =
      RunPlaytest(game, {"--frames", "160", "--delta", "0.1", "--shot", "155:" + shot});
  ASSERT_EQ(run.status, 0) << Diagnose(run);
  const std::string png = game.Read("menu.png");
  Image frame;
  ASSERT_TRUE(Decode(std::vector<uint8_t>(png.begin(), png.end()), &frame)) << Diagnose(run);
  ASSERT_EQ(frame.width, 800);
  ASSERT_EQ(frame.height, 600);

  // Spots above the waving lower third, away from the menu panel, the texts,
  // the logo and the pointer.
  struct Spot {
    int x, y;
  };
  for (const Spot s : {Spot{120, 80}, Spot{700, 80}, Spot{60, 300}, Spot{740, 380}}) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    EXPECT_LE(ColourDistance(At(frame, s.x, s.y), At(menu, s.x, s.y)), 12);
  }
  // Copies of the strip lie side by side from x -400 on, at y 539: take
  // opaque spots of it that differ clearly from the picture underneath, left
  // of the menu's texts.
  int checked = 0;
  for (int y = 545; y < 600; y += 9) {
    for (int x = 40; x < 220; x += 7) {
      const uint32_t want = At(ground, x + 400, y - 539);
      if ((want >> 24) < 0xF0 || ColourDistance(want, At(menu, x, y)) < 40) continue;
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_LE(ColourDistance(At(frame, x, y), want), 12);
      ++checked;
    }
  }
  EXPECT_GE(checked, 3) << "the strip and the picture are too alike to tell apart here";
}

}  // namespace
