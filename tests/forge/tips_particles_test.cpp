// The tips, the particle files and the decoration pictures, read from the
// staged game folder the way the game reads them, checked against what the
// game does with them: every level opens with tips that fit the help frame and
// keep clear of its pictures; bursts burn out, the sleep bubbles never stop;
// plants stand on their bottom edge; every puzzle piece shows which way is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/font_format.h"
#include "engine/hge.h"
#include "engine/particle_format.h"
#include "engine/particle_info.h"
#include "engine/string_table_format.h"
#include "tests/forge/staged_game.h"

namespace {

class StagedData : public StagedGame {
protected:
  // A file's bytes with the given pack attached ("" for none); empty when missing.
  std::string Read(const std::string& path, const std::string& pack) {
    hge->Resource_RemoveAllPacks();
    if (!pack.empty()) {
      EXPECT_TRUE(hge->Resource_AttachPack(pack.c_str())) << pack;
    }
    DWORD size = 0;
    void* data = hge->Resource_Load(path.c_str(), &size);
    std::string out;
    if (data) out.assign(static_cast<const char*>(data), size);
    hge->Resource_Free(data);
    hge->Resource_RemoveAllPacks();
    return out;
  }

  Pixels Load(const std::string& path, const std::string& pack) {
    hge->Resource_RemoveAllPacks();
    if (!hge->Resource_AttachPack(pack.c_str())) return Pixels();
    Pixels p = ReadTexture(path.c_str());
    hge->Resource_RemoveAllPacks();
    return p;
  }
};

// ---------------------------------------------------------------------------
// Tips.

// Where the help window draws pictures: screen rectangles by level and page
// (window corner (50, 80) plus the window's offsets, at the pictures' sizes).
struct Box {
  int x, y, w, h;
};
const std::map<std::pair<int, int>, std::vector<Box>> kPictures = {
    {{1, 1}, {{150, 275, 220, 256}, {500, 275, 120, 256}}},
    {{1, 3}, {{90, 270, 268, 96}}},
    {{1, 4}, {{90, 305, 64, 64}}},
    {{2, 1}, {{130, 200, 256, 128}}},
    {{2, 2}, {{90, 430, 268, 96}}},
    {{3, 1}, {{90, 345, 64, 64}}},
    {{3, 2}, {{150, 255, 64, 64}, {250, 255, 64, 64}, {350, 255, 64, 64}}},
    {{4, 1}, {{90, 220, 64, 64}}},
    {{4, 2}, {{90, 295, 64, 64}}},
    {{5, 1}, {{450, 200, 64, 128}}},
    {{6, 1}, {{90, 220, 64, 64}}},
    {{7, 1}, {{95, 240, 64, 32}}},
    {{21, 1}, {{95, 240, 64, 32}}},
    {{8, 1}, {{90, 230, 64, 64}}},
    {{8, 3}, {{90, 295, 64, 64}}},
    {{9, 1}, {{100, 230, 308, 140}}},
    {{10, 1}, {{90, 230, 64, 64}}},
    {{12, 1}, {{450, 120, 96, 96}}},
    {{16, 1}, {{550, 190, 112, 60}}},
};

class Tips : public StagedData {
protected:
  void SetUp() override {
    StagedData::SetUp();
    if (HasFatalFailure()) return;
    // The table is loose: read with no pack attached, like the game does.
    const std::string text = Read("Data/String/HelpLevel.str", "");
    ASSERT_FALSE(text.empty()) << "no Data/String/HelpLevel.str";
    std::string error;
    ASSERT_TRUE(ParseStringTable(text.data(), text.size(), &table, &error)) << error;
    // The page font, from whichever start-up pack holds it.
    for (const char* pack : {"Data/Another.mg", "Data/Dynamics.mg", "Data/Tips.mg"}) {
      const std::string fnt = Read("Fonts/Font2.fnt", pack);
      if (fnt.empty()) continue;
      ASSERT_TRUE(ParseFnt(fnt.data(), fnt.size(), &font, &error)) << error;
      haveFont = true;
    }
    ASSERT_TRUE(haveFont) << "Fonts/Font2.fnt is in no start-up pack";
  }

  // Pen advance of a line: glyph advances plus kerning, as the font draws it.
  int Width(const std::string& line) const {
    int w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      w += font.glyphs[c].xadvance;
      if (i > 0)
        for (const FontKerning& k : font.kernings)
          if (k.first == static_cast<unsigned char>(line[i - 1]) && k.second == c) w += k.amount;
    }
    return w;
  }

  std::map<std::string, std::string> table;
  FontDesc font;
  bool haveFont = false;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n') out.emplace_back(); else out.back() += c;
  }
  return out;
}

TEST_F(Tips, EveryLevelOpensWithItsPages) {
  // Without a page count a level shows no tips and no chapter title; a count
  // that does not start with a digit reads as 0, an empty frame.
  for (int level = 1; level <= 28; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto count = table.find("Level" + std::to_string(level) + "_kolHelp");
    ASSERT_NE(count, table.end());
    ASSERT_FALSE(count->second.empty());
    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(count->second[0]))) << count->second;
    const int pages = std::atoi(count->second.c_str());
    EXPECT_GE(pages, 1);
    for (int p = 1; p <= pages; ++p) {
      const auto page = table.find("Level" + std::to_string(level) + "_" + std::to_string(p));
      ASSERT_NE(page, table.end()) << "page " << p << " is missing: the frame would show nothing";
      EXPECT_NE(page->second.find_first_not_of(" \n"), std::string::npos) << "page " << p << " is blank";
    }
  }
  // Pictures are drawn only on pages that have a text and lie within the count.
  for (const auto& [where, boxes] : kPictures) {
    const std::string level = std::to_string(where.first);
    EXPECT_GE(std::atoi(table["Level" + level + "_kolHelp"].c_str()), where.second)
        << "level " << level << " has no page " << where.second << " for its picture";
  }
}

TEST_F(Tips, PagesFitTheFrameAndKeepClearOfThePictures) {
  // Text is drawn left-aligned from (100, 110), one line every lineHeight
  // pixels, verbatim; the frame's inside ends near x 740 and y 520, where
  // "Press any key..." is written.
  ASSERT_GT(font.lineHeight, 0);
  for (const auto& [key, text] : table) {
    if (key.find("_kolHelp") != std::string::npos) continue;
    int level = 0, page = 0;
    ASSERT_EQ(std::sscanf(key.c_str(), "Level%d_%d", &level, &page), 2) << key;
    SCOPED_TRACE(key);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_LE(110 + int(lines.size()) * font.lineHeight, 520) << lines.size() << " lines";
    const auto pics = kPictures.find({level, page});
    for (size_t k = 0; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      const int right = 100 + Width(line);
      EXPECT_LE(right, 740) << "line " << k + 1 << " runs out of the frame: " << line;
      const size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos || pics == kPictures.end()) continue;
      const int left = 100 + Width(line.substr(0, first));
      const int top = 110 + int(k) * font.lineHeight, bottom = top + font.lineHeight;
      for (const Box& b : pics->second) {
        const bool overlaps = top < b.y + b.h && bottom > b.y && left < b.x + b.w && right > b.x;
        EXPECT_FALSE(overlaps) << "line " << k + 1 << " runs under the picture at (" << b.x << ", " << b.y
                               << "): " << line;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Particle files.

class Particles : public StagedData {
protected:
  hgeParticleSystemInfo Parse(const std::string& path, const std::string& pack) {
    hgeParticleSystemInfo info;
    const std::string text = Read(path, pack);
    EXPECT_FALSE(text.empty()) << path << " is missing";
    std::string error;
    EXPECT_TRUE(ParsePsi(text.data(), text.size(), &info, &error)) << path << ": " << error;
    return info;
  }
};

TEST_F(Particles, BurstsBurnOutWithinASecond) {
  // The manager drops a system only once it has stopped and is empty, and it
  // holds a hundred: a burst that went on would soon block every new one.
  for (const char* path : {"Particles/par1.psi", "Particles/par2.psi", "Particles/par5.psi", "Particles/par6.psi"}) {
    SCOPED_TRACE(path);
    const hgeParticleSystemInfo info = Parse(path, "Data/Another.mg");
    EXPECT_GE(info.fLifetime, 0.0f) << "a burst must stop by itself";
    EXPECT_GT(info.fParticleLifeMax, 0.0f);
    EXPECT_LE(info.fLifetime + info.fParticleLifeMax, 1.0f);
    EXPECT_LT(info.colorEnd.a, info.colorStart.a) << "particles should fade out";
  }
  // The game sets the puffs to 300 particles a second; they must still show.
  for (const char* path : {"Particles/par1.psi", "Particles/par2.psi"}) {
    const hgeParticleSystemInfo info = Parse(path, "Data/Another.mg");
    EXPECT_GE(300.0f * info.fLifetime, 5.0f) << path << " would emit almost nothing";
  }
}

TEST_F(Particles, SleepBubblesRiseForTheWholeLevel) {
  // Fired once at the first octopus and never again: it must keep emitting,
  // and its bubbles rise from the origin (y grows downward) and fade.
  const hgeParticleSystemInfo info = Parse("Data/Z.psi", "");
  EXPECT_EQ(info.fLifetime, -1.0f);
  EXPECT_GT(info.nEmission, 0);
  EXPECT_LT(std::sin(info.fDirection), -0.9f) << "not pointing up";
  EXPECT_LT(info.fSpread, 1.5f);
  EXPECT_GT(info.fSpeedMin, 0.0f);
  EXPECT_LE(info.fGravityMax, 0.0f) << "bubbles must not sink";
  EXPECT_LT(info.colorEnd.a, info.colorStart.a);
}

// ---------------------------------------------------------------------------
// Decoration pictures.

TEST_F(StagedData, PlantsStandOnTheirBottomEdge) {
  // The game bends a plant by moving its two top corners and keeps the bottom
  // in place: a plant floating above its bottom edge would swing in the water.
  std::vector<std::string> plants;
  for (int n = 1; n <= 30; ++n) plants.push_back("Flora/" + std::to_string(n) + ".dds");
  for (const std::string& path : plants) {
    SCOPED_TRACE(path);
    const Pixels p = Load(path, "Data/Statics.mg");
    ASSERT_FALSE(p.argb.empty()) << "did not load";
    int foot = 0;
    for (int y = p.h - 3; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) foot += (p.At(x, y) >> 24) >= 128;
    EXPECT_GT(foot, 3) << "nothing solid along the bottom edge";
    int top = 0;
    for (int x = 0; x < p.w; ++x) top += (p.At(x, 0) >> 24) >= 128;
    EXPECT_LT(top, p.w / 2) << "the top edge is cut off";
  }
}

TEST_F(StagedData, EveryPuzzlePieceShowsWhichWayIsUp) {
  // Pieces start turned by a random quarter: a cell that looks the same when
  // turned could never be set upright on purpose.
  for (const char* path : {"Puzzle/puzzle1_2.jpg", "Puzzle/puzzle1_3.jpg"}) {
    SCOPED_TRACE(path);
    const Pixels p = Load(path, "Data/Another.mg");
    ASSERT_GE(p.w, 384);
    ASSERT_GE(p.h, 384);
    auto luma = [&](int x, int y) {
      const DWORD c = p.At(x, y);
      return 0.3 * ((c >> 16) & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * (c & 0xFF);
    };
    for (int cell = 0; cell < 16; ++cell) {
      const int cx = 96 * (cell % 4), cy = 96 * (cell / 4);
      // Mean difference between the cell and itself turned a quarter, a half
      // and three quarters (sampled on a grid).
      for (int turn = 1; turn <= 3; ++turn) {
        double diff = 0;
        int n = 0;
        for (int y = 0; y < 96; y += 2)
          for (int x = 0; x < 96; x += 2) {
            int tx = x, ty = y;
            for (int t = 0; t < turn; ++t) std::tie(tx, ty) = std::make_pair(95 - ty, tx);
            diff += std::abs(luma(cx + x, cy + y) - luma(cx + tx, cy + ty));
            ++n;
          }
        EXPECT_GT(diff / n, 6.0) << "cell " << cell << " looks alike turned " << 90 * turn << " degrees";
      }
    }
  }
}

TEST_F(StagedData, PuzzleFrameShowsTheFinishedPicture) {
  // After the solve the frame is drawn over the pieces every other 0.3 s:
  // its inner square must show the same picture, not something else.
  const std::pair<const char*, const char*> pairs[] = {{"Puzzle/Ramka1_2.jpg", "Puzzle/puzzle1_2.jpg"},
                                                       {"Puzzle/Ramka1_3.jpg", "Puzzle/puzzle1_3.jpg"}};
  for (const auto& [framePath, picturePath] : pairs) {
    SCOPED_TRACE(framePath);
    const Pixels frame = Load(framePath, "Data/Another.mg");
    const Pixels picture = Load(picturePath, "Data/Another.mg");
    ASSERT_EQ(frame.w, 512);
    ASSERT_EQ(frame.h, 512);
    ASSERT_GE(picture.w, 384);
    auto gray = [](DWORD c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
    double same = 0, shifted = 0;
    int n = 0;
    for (int y = 0; y < 384; y += 3)
      for (int x = 0; x < 384; x += 3) {
        const double f = gray(frame.At(64 + x, 64 + y));
        same += std::abs(f - gray(picture.At(x, y)));
        shifted += std::abs(f - gray(picture.At((x + 192) % 384, (y + 192) % 384)));
        ++n;
      }
    EXPECT_LT(same / n, 0.5 * shifted / n) << "the inner square does not match the picture";
  }
}

}  // namespace
