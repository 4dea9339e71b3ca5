// The shipped settings file and tips: every tuning and settings key is there
// with a value of its type, the file starts a new game, each
// chapter's quotas buy its puzzle enough turns, and every level opens with
// its pages, each fitted to the help window and clear of its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/levels/shipped_levels.h"

namespace {

enum Type { kInt, kFloat, kString };

struct Key {
  std::string section, key;
  Type type;
};

// Every key of the settings file that the game reads for its tuning and
// settings, section by section.
std::vector<Key> TuningKeys() {
  std::vector<Key> keys = {
      {"Init", "Title", kString},        {"Init", "FullScreen", kInt},     {"Init", "ScreenX", kInt},
      {"Init", "ScreenY", kInt},         {"Init", "ScreenBPP", kInt},      {"Init", "HideMouse", kInt},
      {"Init", "VSYNC", kInt},           {"Music", "VolumeSound", kInt},   {"Music", "VolumeMusic", kInt},
      {"Fish", "RunSpeed", kInt},        {"Fish", "MinSpeed", kInt},       {"Fish", "MaxSpeed", kInt},
      {"Fish", "MinSpeed7", kInt},       {"Fish", "MaxSpeed7", kInt},      {"Akula", "MinSpeed", kInt},
      {"Akula", "MaxSpeed", kInt},       {"Akula", "MinSpeed7", kInt},     {"Akula", "MaxSpeed7", kInt},
      {"Akula", "MinusLive", kInt},      {"Meduza", "MinSpeed", kInt},     {"Meduza", "MaxSpeed", kInt},
      {"Meduza", "MinusLive", kInt},     {"Murena", "MinusLive", kInt},    {"Ezh", "MinusLive", kInt},
      {"Octopus", "MinusLive", kInt},    {"Octopus", "SleepTime", kInt},   {"Octopus", "NoSleepTime", kInt},
      {"GoldFish", "MinSpeed", kInt},    {"GoldFish", "MaxSpeed", kInt},   {"GoldFish", "MinSpeed7", kInt},
      {"GoldFish", "MaxSpeed7", kInt},   {"GoldFish", "Score", kInt},      {"GoldFish", "Score7", kInt},
      {"Bonus", "PlusScore", kInt},      {"Bonus", "PlusScore7", kInt},    {"Bonus", "PlusLive", kInt},
      {"Bonus", "PlusVozduh", kInt},     {"Bonus", "PlusVozduh7", kInt},   {"Bonus", "TimeAqualung", kFloat},
      {"Bonus", "TimeLasta", kFloat},    {"Bonus", "MaxSpeed", kInt},
  };
  for (int level = 1; level <= 28; ++level) {
    const std::string section = "Level" + std::to_string(level);
    for (const char* key : {"NadoSobrat", "MaxPosX", "MinScrX"}) keys.push_back({section, key, kInt});
    for (const char* key : {"SpeedVozduh", "TimeTropicFish", "TimeGoldFish", "TimeAkula", "TimeMeduza", "TimeEzh", "TimeBonus"})
      keys.push_back({section, key, kFloat});
  }
  return keys;
}

// "-12", "3": what the game writes and reads as a whole number.
bool IsInteger(const std::string& v) {
  const size_t digits = v.rfind('-', 0) == 0 ? 1 : 0;
  return v.size() > digits && v.find_first_not_of("0123456789", digits) == std::string::npos;
}
// "2", "0.75": decimal notation.
bool IsDecimal(const std::string& v) {
  const size_t dot = v.find('.');
  if (dot == std::string::npos) return IsInteger(v);
  return IsInteger(v.substr(0, dot)) && dot + 1 < v.size() &&
         v.find_first_not_of("0123456789", dot + 1) == std::string::npos;
}

bool HasScript(int level) {
  const std::vector<int>& levels = ShippedLevels();
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// A level section belongs to a level that has landed; the others are
// AllLevelsExist's to miss.
bool Landed(const std::string& section) {
  if (section.rfind("Level", 0) != 0) return true;
  return HasScript(std::stoi(section.substr(5)));
}

TEST(ShippedSettings, HoldEveryKeyWithAValueOfItsType) {
  const std::string kMissing = "\x01missing";
  std::string found;
  for (const Key& k : TuningKeys()) {
    if (!Landed(k.section)) continue;
    const std::string value = ShippedIni().GetString(k.section, k.key, kMissing);
    const std::string where = "[" + k.section + "] " + k.key;
    if (value == kMissing || value.empty()) {
      found += where + " has no value\n";
    } else if ((k.type == kInt && !IsInteger(value)) || (k.type == kFloat && !IsDecimal(value))) {
      found += where + "=" + value + " is not " + (k.type == kInt ? "an integer" : "a decimal number") + "\n";
    }
  }
  EXPECT_EQ(found, "");
}

TEST(ShippedSettings, StartANewGame) {
  // What the game writes as it is played (the active profile, the profiles,
  // the records) is left out, or ships as a fresh file reads.
  IniFile& ini = ShippedIni();
  std::string found;
  auto expect = [&](const std::string& section, const std::string& key, const std::string& fresh) {
    const std::string value = ini.GetString(section, key, fresh);
    if (value != fresh) found += "[" + section + "] " + key + "=" + value + ", a new game has " + fresh + "\n";
  };
  expect("Init", "ActivPlayer", "1");
  for (int p = 1; p <= 5; ++p) {
    const std::string section = "Player" + std::to_string(p);
    expect(section, "Name", section);
    expect(section, "LostLevel", "1");
    for (int level = 1; level <= 28; ++level) expect(section, "PerlLev" + std::to_string(level), "0");
  }
  for (int level = 1; level <= 28; ++level) {
    expect("Level" + std::to_string(level), "BestScore", "0");
    expect("Level" + std::to_string(level), "BestPlayer", "D");
  }
  EXPECT_EQ(found, "");
}

TEST(ShippedSettings, EachChaptersQuotasBuyItsPuzzleTurnsToSpare) {
  // Turns are a quarter of the chapter's pearls, and every won level keeps at
  // least its quota: 160 pearls give 40 turns, past the 37 moves an average
  // shuffle takes.
  for (int chapter = 0; chapter < 2; ++chapter) {
    int sum = 0;
    std::vector<int> missing;
    for (int level = 1 + 14 * chapter; level <= 13 + 14 * chapter; ++level) {
      if (level == 7 || level == 21) continue;
      if (!HasScript(level)) missing.push_back(level);
      sum += ShippedIni().GetInt("Level" + std::to_string(level), "NadoSobrat", 0);
    }
    if (!missing.empty()) continue;  // the chapter has not landed whole
    EXPECT_GE(sum, 160) << "chapter " << chapter + 1 << "'s quotas add up to " << sum;
  }
}

// ---- Tips -------------------------------------------------------------------

// A picture of a page: its file in "Data/Tips.mg", the cell of it drawn,
// and the screen point of the cell's corner (the window's corner (50, 80)
// plus the picture's offset).
struct Picture {
  int level, page;
  const char* file;
  int cellX, cellY, w, h;
  int x, y;
};

const Picture kPictures[] = {
    {1, 1, "fire_idol.dds", 0, 0, 220, 256, 150, 275},   {1, 1, "earth_idol.dds", 0, 0, 120, 256, 500, 275},
    {1, 3, "Air_p.dds", 0, 0, 268, 96, 90, 270},         {1, 4, "shell_zhem1.dds", 0, 0, 64, 64, 90, 305},
    {2, 1, "Akula.dds", 0, 0, 256, 128, 130, 200},       {2, 2, "Life_p.dds", 0, 0, 268, 96, 90, 430},
    {3, 1, "star.dds", 0, 0, 64, 64, 90, 345},           {3, 2, "Chests.dds", 0, 0, 64, 64, 150, 255},
    {3, 2, "Chests.dds", 64, 0, 64, 64, 250, 255},       {3, 2, "Chests.dds", 128, 0, 64, 64, 350, 255},
    {4, 1, "gems.dds", 0, 0, 64, 64, 90, 220},           {4, 2, "shell_zhem2.dds", 0, 0, 64, 64, 90, 295},
    {5, 1, "Meduza.dds", 0, 0, 64, 128, 450, 200},       {6, 1, "Clock.dds", 0, 0, 64, 64, 90, 220},
    {7, 1, "GoldFish.dds", 0, 0, 64, 32, 95, 240},       {21, 1, "GoldFish.dds", 0, 0, 64, 32, 95, 240},
    {8, 1, "aqualung.dds", 0, 0, 64, 64, 90, 230},       {8, 3, "shell_zhem3.dds", 0, 0, 64, 64, 90, 295},
    {9, 1, "Murena.dds", 0, 0, 308, 140, 100, 230},      {10, 1, "lasta.dds", 0, 0, 64, 64, 90, 230},
    {12, 1, "Ezh.dds", 0, 0, 96, 96, 450, 120},          {16, 1, "Octopus.dds", 0, 0, 112, 60, 550, 190},
};

// The pages a level needs for the pictures the window draws on them.
int PagesNeeded(int level) {
  int pages = 1;
  for (const Picture& p : kPictures)
    if (p.level == level) pages = std::max(pages, p.page);
  return pages;
}

// The text is drawn from (100, 110); it must stay inside the frame and above
// "Press any key..." at y 530.
constexpr int kTextX = 100, kTextY = 110, kRight = 740, kBottom = 528;

struct Box {
  int x0, y0, x1, y1;
};

// Each drawn glyph's box, laid out as the font draws a left-aligned text.
std::vector<std::pair<Box, int>> GlyphBoxes(const FontDesc& font, const std::string& text) {
  std::vector<std::pair<Box, int>> boxes;  // box, line number
  int pen = kTextX, y = kTextY, line = 0, prev = -1;
  for (unsigned char c : text) {
    if (c == '\n') {
      pen = kTextX;
      y += font.lineHeight;
      ++line;
      prev = -1;
      continue;
    }
    const FontGlyph& g = font.glyphs[c];
    if (!g.present) {
      prev = -1;
      continue;
    }
    for (const FontKerning& k : font.kernings)
      if (prev >= 0 && k.first == prev && k.second == c) pen += k.amount;
    if (g.width > 0 && g.height > 0)
      boxes.push_back({Box{pen + g.xoffset, y + g.yoffset, pen + g.xoffset + g.width, y + g.yoffset + g.height}, line});
    pen += g.xadvance;
    prev = c;
  }
  return boxes;
}

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && a.x1 > b.x0 && a.y0 < b.y1 && a.y1 > b.y0; }

// Where a picture is seen on the screen: its visible pixels' bounds.
bool SeenBox(const Picture& p, Box* box, std::string* error) {
  int x0, y0, x1, y1;
  if (!VisibleBounds(p.file, p.cellX, p.cellY, p.w, p.h, &x0, &y0, &x1, &y1)) {
    *error = std::string(p.file) + " is not in the staged Data/Tips.mg";
    return false;
  }
  *box = Box{p.x + x0, p.y + y0, p.x + x1, p.y + y1};
  return true;
}

// The tip font and where each picture is seen, loaded once.
class TipsTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(TipFont(&font_, &error)) << error;
    seen_.resize(std::size(kPictures));
    for (size_t i = 0; i < seen_.size(); ++i) ASSERT_TRUE(SeenBox(kPictures[i], &seen_[i], &error)) << error;
  }

  // One finding for each line of the page that leaves the window or covers
  // a picture of the page: "line 5 covers Akula.dds".
  std::vector<std::string> PageFindings(int level, int page, const std::string& text) const {
    std::vector<std::string> found;
    std::vector<int> reported;
    for (const auto& [box, line] : GlyphBoxes(font_, text)) {
      if (std::find(reported.begin(), reported.end(), line) != reported.end()) continue;
      std::string why;
      if (box.x1 > kRight) why = "runs past the window's right edge";
      if (box.y1 > kBottom) why = "runs into \"Press any key...\"";
      for (size_t i = 0; i < seen_.size(); ++i)
        if (kPictures[i].level == level && kPictures[i].page == page && Overlap(box, seen_[i]))
          why = std::string("covers ") + kPictures[i].file;
      if (why.empty()) continue;
      reported.push_back(line);
      found.push_back("line " + std::to_string(line + 1) + " " + why);
    }
    return found;
  }

  FontDesc font_;
  std::vector<Box> seen_;
};

TEST_F(TipsTest, ALineOverAPictureOrOutOfTheWindowIsFound) {
  // Level 2's first page has the shark at (130, 200)-(386, 328): the fifth
  // line runs through it.
  const std::string clear = "Sharks\n\n\n\n\n\n\n\n\n\nBelow the picture.";
  EXPECT_EQ(PageFindings(2, 1, clear), std::vector<std::string>{});
  EXPECT_EQ(PageFindings(2, 1, "1\n2\n3\n4\nA line across the shark's picture"),
            std::vector<std::string>{"line 5 covers Akula.dds"});
  // The same line on a page without a picture is fine; a wide line is not.
  EXPECT_EQ(PageFindings(2, 2, "1\n2\n3\n4\nA line across the shark's picture"), std::vector<std::string>{});
  EXPECT_EQ(PageFindings(6, 2, std::string(80, 'W')), std::vector<std::string>{"line 1 runs past the window's right edge"});
  std::string tall;
  for (int i = 0; i < 20; ++i) tall += "line\n";
  const std::vector<std::string> found = PageFindings(6, 2, tall);
  ASSERT_FALSE(found.empty());
  EXPECT_NE(found.front().find(" runs into \"Press any key...\""), std::string::npos) << found.front();
}

TEST_F(TipsTest, EveryLevelOpensWithItsPagesFittedToTheWindow) {
  std::string error;
  const std::map<std::string, std::string> tips = ShippedTips(&error);
  ASSERT_EQ(error, "");
  std::string found;
  for (int level = 1; level <= 28; ++level) {
    const std::string prefix = "Level" + std::to_string(level) + "_";
    auto count = tips.find(prefix + "kolHelp");
    if (count == tips.end()) {
      found += prefix + "kolHelp is missing: the level opens without tips or title\n";
      continue;
    }
    if (!IsInteger(count->second) || std::stoi(count->second) < 1) {
      found += prefix + "kolHelp \"" + count->second + "\" is not a page count\n";
      continue;
    }
    const int pages = std::stoi(count->second);
    if (pages < PagesNeeded(level))
      found += prefix + "kolHelp is " + count->second + "; its pictures need " + std::to_string(PagesNeeded(level)) + " pages\n";
    for (int page = 1; page <= pages; ++page) {
      const std::string key = prefix + std::to_string(page);
      auto text = tips.find(key);
      if (text == tips.end() || text->second.find_first_not_of(" \n") == std::string::npos) {
        found += key + " has no text\n";
        continue;
      }
      for (const std::string& finding : PageFindings(level, page, text->second)) found += key + " " + finding + "\n";
    }
  }
  EXPECT_EQ(found, "");
}

TEST(ShippedLevels, AllLevelsExist) {
  std::string missing;
  for (int level = 1; level <= 28; ++level)
    if (!HasScript(level)) missing += " " + std::to_string(level);
  EXPECT_EQ(missing, "") << "levels without a script";
}

}  // namespace
