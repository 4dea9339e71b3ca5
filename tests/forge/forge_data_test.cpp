// The forged game data, read back the way the game reads it: every manifest
// row from its pack (or loose) through the engine, at the size the manifest
// gives; the packs hold exactly their rows; animation sheets really move;
// additive pictures carry their shape in alpha; hit-tested pictures have a
// transparent ground; the ground strip tiles. Also the forge's own check of
// registrations against manifests, run on damaged copies of the manifests.
#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/hge.h"
#include "engine/particle_format.h"
#include "engine/particle_info.h"
#include "engine/string_table.h"
#include "tests/forge/staged_game.h"

namespace fs = std::filesystem;

namespace {

const std::string kManifestDir = std::string(DIVER_SOURCE_DIR) + "/tools/forge/manifest";
// The forge is built next to the game folder.
const std::string kForge = fs::path(DIVER_GAME_DIR).parent_path().string() + "/forge";

struct Row {
  std::string where; // file:line, for messages
  std::string path;
  std::string pack;
  int width = 0;
  int height = 0;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<Row> ReadRows() {
  std::vector<Row> rows;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kManifestDir))
    if (e.path().extension() == ".tsv") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::istringstream in(ReadText(f.string()));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells;
      std::stringstream cs(line);
      std::string cell;
      while (std::getline(cs, cell, '\t')) cells.push_back(cell);
      EXPECT_EQ(cells.size(), 4u) << f.filename().string() << ":" << n;
      if (cells.size() != 4) continue;
      rows.push_back({f.filename().string() + ":" + std::to_string(n), cells[0], cells[1],
                      std::atoi(cells[2].c_str()), std::atoi(cells[3].c_str())});
    }
  }
  return rows;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Extension(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? "" : Lower(path.substr(dot + 1));
}

bool IsPicture(const std::string& path) {
  std::string e = Extension(path);
  return e == "png" || e == "jpg" || e == "tga" || e == "dds";
}

std::string PackFile(const std::string& pack) { return "Data/" + pack + ".mg"; }

// The names in a zip, as stored.
std::vector<std::string> ZipNames(const std::string& file) {
  std::vector<std::string> names;
  int err = 0;
  zip_t* za = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!za) return names;
  for (zip_int64_t i = 0, n = zip_get_num_entries(za, 0); i < n; ++i) {
    const char* name = zip_get_name(za, zip_uint64_t(i), 0);
    if (name) names.push_back(name);
  }
  zip_discard(za);
  return names;
}

class ForgeData : public StagedGame {
protected:
  // Attaches the row's pack alone (none for loose files).
  void UsePackOf(const Row& r) {
    hge->Resource_RemoveAllPacks();
    if (r.pack != "Loose") {
      EXPECT_TRUE(hge->Resource_AttachPack(PackFile(r.pack).c_str())) << r.pack;
    }
  }

  // The picture's pixels, loaded from its pack alone; empty if it did not load.
  Pixels Load(const std::string& path, const std::string& pack) {
    hge->Resource_RemoveAllPacks();
    if (pack != "Loose" && !hge->Resource_AttachPack(PackFile(pack).c_str())) return Pixels();
    return ReadTexture(path.c_str());
  }
};

TEST_F(ForgeData, EveryManifestRowLoadsFromItsPackAtItsSize) {
  std::vector<Row> rows = ReadRows();
  ASSERT_FALSE(rows.empty());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.where + " " + r.path + " in " + r.pack);
    // A pack file must not also lie loose: which copy the game reads would
    // then depend on what is attached.
    if (r.pack != "Loose") {
      EXPECT_FALSE(fs::exists(r.path)) << "also loose on disk";
    } else {
      EXPECT_TRUE(fs::is_regular_file(r.path)) << "missing on disk";
    }
    UsePackOf(r);
    DWORD size = 0;
    void* bytes = hge->Resource_Load(r.path.c_str(), &size);
    ASSERT_NE(bytes, nullptr) << "not found";
    std::string ext = Extension(r.path);
    if (IsPicture(r.path)) {
      HTEXTURE t = hge->Texture_Load(r.path.c_str());
      ASSERT_NE(t, 0u) << "does not decode";
      EXPECT_EQ(hge->Texture_GetWidth(t, true), r.width);
      EXPECT_EQ(hge->Texture_GetHeight(t, true), r.height);
      hge->Texture_Free(t);
    } else if (ext == "fnt") {
      hgeFont font(r.path.c_str());
      EXPECT_TRUE(font.IsLoaded());
      EXPECT_GT(font.GetHeight(), 0.0f);
      EXPECT_NE(font.GetTexture(), 0u) << "page picture did not load";
      // Every printable byte, and 0xB9 (the number sign), has a glyph.
      for (int c = 0x21; c <= 0xB9; c = c == 0x7E ? 0xB9 : c + 1) {
        char text[2] = {char(c), 0};
        EXPECT_GT(font.GetStringWidth(text), 0.0f) << "no glyph for byte " << c;
      }
    } else if (ext == "psi") {
      hgeParticleSystemInfo info{};
      std::string error;
      EXPECT_TRUE(ParsePsi(static_cast<const char*>(bytes), size, &info, &error)) << error;
    } else if (ext == "str") {
      hgeStringTable table(r.path.c_str());
      EXPECT_GT(table.Count(), 0u);
    }
    // Sounds are checked by the audio tests; other files only need to exist.
    hge->Resource_Free(bytes);
  }
}

TEST_F(ForgeData, FontsFitTheLayouts) {
  // Hover boxes of text buttons take the font's height: menu buttons stand 40
  // px apart (font 0), pause buttons 30 px (font 1).
  const std::pair<const char*, float> limits[] = {{"Fonts/DsEraser28.fnt", 40.0f}, {"Fonts/DsEraser18.fnt", 30.0f}};
  hge->Resource_RemoveAllPacks();
  ASSERT_TRUE(hge->Resource_AttachPack("Data/Another.mg"));
  for (const auto& [path, limit] : limits) {
    SCOPED_TRACE(path);
    hgeFont font(path);
    EXPECT_GT(font.GetHeight(), limit * 0.5f);
    EXPECT_LT(font.GetHeight(), limit);
  }
}

TEST_F(ForgeData, EachPackHoldsExactlyItsRows) {
  std::map<std::string, std::set<std::string>> expected;
  for (const Row& r : ReadRows())
    if (r.pack != "Loose") expected[r.pack].insert(r.path);
  for (const char* pack : {"Another", "Dynamics", "Statics", "Tips"}) {
    SCOPED_TRACE(pack);
    std::vector<std::string> names = ZipNames(PackFile(pack));
    std::set<std::string> got(names.begin(), names.end());
    EXPECT_EQ(got.size(), names.size()) << "a name stored twice";
    EXPECT_EQ(got, expected[pack]);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "entries out of order";
  }
}

// The frames of a sheet, in the engine's layout: from the start cell to the
// right, wrapping to x 0 one frame lower.
struct Sheet {
  const char* path;
  const char* pack;
  int frames, fw, fh, sx, sy;
};

TEST_F(ForgeData, AnimationFramesReallyMove) {
  const Sheet sheets[] = {
      {"Data/Cursors/cursor_1.dds", "Loose", 7, 64, 64, 64, 0},
      {"Enemies/Fish1Anim.dds", "Dynamics", 15, 64, 64, 0, 0},
      {"FX/Flame.dds", "Another", 14, 64, 128, 0, 0},
  };
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.path);
    Pixels p = Load(s.path, s.pack);
    ASSERT_FALSE(p.argb.empty()) << "did not load";
    auto frame = [&](int i, std::vector<DWORD>* out) {
      int x = s.sx, y = s.sy;
      for (int k = 0; k < i; ++k) {
        x += s.fw;
        if (x + s.fw > p.w) {
          x = 0;
          y += s.fh;
        }
      }
      ASSERT_LE(y + s.fh, p.h) << "frame " << i << " lies outside the sheet";
      out->clear();
      for (int yy = 0; yy < s.fh; ++yy)
        for (int xx = 0; xx < s.fw; ++xx) out->push_back(p.At(x + xx, y + yy));
    };
    std::vector<std::vector<DWORD>> frames(s.frames);
    for (int i = 0; i < s.frames; ++i) {
      frame(i, &frames[i]);
      if (HasFatalFailure()) return;
      int solid = int(std::count_if(frames[i].begin(), frames[i].end(), [](DWORD c) { return (c >> 24) > 128; }));
      EXPECT_GT(solid, 20) << "frame " << i << " is empty";
    }
    // Most neighbouring frames differ visibly (a still sheet would not).
    int moving = 0;
    for (int i = 0; i + 1 < s.frames; ++i) {
      int changed = 0;
      for (size_t k = 0; k < frames[i].size(); ++k) {
        DWORD a = frames[i][k], b = frames[i + 1][k];
        int d = 0;
        for (int sh = 0; sh < 32; sh += 8) d = std::max(d, std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)));
        changed += d > 24;
      }
      moving += changed > 12;
    }
    EXPECT_GE(moving, (s.frames - 1) * 2 / 3) << "frames hardly change";
  }
}

TEST_F(ForgeData, AdditivePicturesAreWhiteShapesInAlpha) {
  // Drawn with blend 0 and tinted by the game: the colour must be white, the
  // shape carried by alpha on a transparent ground.
  const std::pair<const char*, const char*> pictures[] = {
      {"FX/bubble.dds", "Another"},
      {"FX/circle.tga", "Another"},
      {"FX/Rays.dds", "Another"},
      {"Particles/particles.png", "Another"},
  };
  for (const auto& [path, pack] : pictures) {
    SCOPED_TRACE(path);
    Pixels p = Load(path, pack);
    ASSERT_FALSE(p.argb.empty()) << "did not load";
    int clear = 0, solid = 0, coloured = 0;
    for (DWORD c : p.argb) {
      int a = int(c >> 24);
      clear += a == 0;
      solid += a > 160;
      int lo = std::min({int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)});
      if (a > 24 && lo < 200) ++coloured;
    }
    EXPECT_GT(clear, int(p.argb.size()) / 10) << "no transparent ground";
    EXPECT_GT(solid, 0) << "no shape";
    EXPECT_EQ(coloured, 0) << "pixels that are not white";
  }
}

TEST_F(ForgeData, HitTestedPicturesAreSolidOnATransparentGround) {
  // Doors and statues are hovered only where their alpha is 30 or more.
  const std::pair<const char*, const char*> pictures[] = {
      {"fire_idol.dds", "Tips"},
      {"earth_idol.dds", "Tips"},
      {"fire_idol.tga", "Another"},
      {"earth_idol.tga", "Another"},
  };
  for (const auto& [path, pack] : pictures) {
    SCOPED_TRACE(path);
    Pixels p = Load(path, pack);
    ASSERT_FALSE(p.argb.empty()) << "did not load";
    for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}})
      EXPECT_LT(int(p.At(x, y) >> 24), 30) << "corner " << x << "," << y << " would catch the mouse";
    EXPECT_GE(int(p.At(p.w / 2, p.h / 2) >> 24), 30) << "the middle of the figure is not solid";
  }
}

TEST_F(ForgeData, GroundStripTilesWithoutASeam) {
  Pixels p = Load("FONs/Ground1.dds", "Another");
  ASSERT_EQ(p.w, 800);
  // Copies stand side by side: the last column must run on into the first as
  // smoothly as any two neighbouring columns inside the strip do.
  auto columnDistance = [&](int a, int b) {
    long sum = 0;
    for (int y = 0; y < p.h; ++y)
      for (int sh = 0; sh < 32; sh += 8)
        sum += std::abs(int((p.At(a, y) >> sh) & 0xFF) - int((p.At(b, y) >> sh) & 0xFF));
    return double(sum) / p.h;
  };
  double inside = 0;
  for (int x = 100; x < 700; x += 50) inside = std::max(inside, columnDistance(x, x + 1));
  EXPECT_LE(columnDistance(p.w - 1, 0), inside * 1.5 + 8);
}

TEST_F(ForgeData, DimLayerIsOpaqueBlack) {
  Pixels p = Load("FONs/Temno.dds", "Another");
  ASSERT_FALSE(p.argb.empty());
  for (DWORD c : p.argb) ASSERT_EQ(c, 0xFF000000u);
}

// ---------------------------------------------------------------------------
// The forge refuses to run when registrations and manifests disagree.

struct RunResult {
  int status = -1;
  std::string output;
};

RunResult RunForgeCheck(const std::string& manifests) {
  RunResult r;
  std::string cmd = "'" + kForge + "' --check --manifests '" + manifests + "' 2>&1";
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) r.output.append(buf, n);
  r.status = pclose(f);
  return r;
}

class ForgeCheck : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/forge_check_XXXXXX";
    const char* p = mkdtemp(tmpl);
    ASSERT_NE(p, nullptr);
    dir_ = p;
    for (const auto& e : fs::directory_iterator(kManifestDir))
      if (e.path().extension() == ".tsv") fs::copy_file(e.path(), dir_ / e.path().filename());
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(ForgeCheck, AcceptsTheManifestsAndRefusesDamagedCopies) {
  ASSERT_TRUE(fs::exists(kForge)) << kForge;
  RunResult clean = RunForgeCheck(dir_.string());
  ASSERT_EQ(clean.status, 0) << clean.output;

  // A row known to every build: the dim layer.
  const std::string row = "FONs/Temno.dds\tAnother\t80\t60";
  struct Damage {
    const char* what;
    std::string replace; // replacement for the row ("" removes it)
    std::string append;  // a row added to a file of its own
    const char* expect;  // in the forge's message
  } cases[] = {
      {"size differs", "FONs/Temno.dds\tAnother\t81\t60", "", "size differs"},
      {"pack differs", "FONs/Temno.dds\tStatics\t80\t60", "", "pack differs"},
      {"row missing", "", "", "in no manifest"},
      {"row for nothing", row, "FONs/NoSuchPicture.dds\tAnother\t8\t8\n", "registered by no family"},
      {"same path in a second pack", row, "FONs/Temno.dds\tTips\t80\t60\n", "two packs"},
      {"same path in another case", row, "fons/temno.DDS\tAnother\t80\t60\n", "twice"},
      {"unknown pack", row, "FONs/Other.dds\tElsewhere\t8\t8\n", "unknown pack"},
      {"malformed row", row, "FONs/Other.dds Another 8 8\n", "expected path"},
  };
  fs::path owner;
  for (const auto& e : fs::directory_iterator(dir_))
    if (ReadText(e.path().string()).find(row + "\n") != std::string::npos) owner = e.path();
  ASSERT_FALSE(owner.empty()) << "no manifest lists " << row;
  const std::string original = ReadText(owner.string());
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    std::string text = original;
    size_t at = text.find(row + "\n");
    text.replace(at, row.size() + 1, d.replace.empty() ? "" : d.replace + "\n");
    std::ofstream(owner, std::ios::binary | std::ios::trunc) << text;
    fs::path extra = dir_ / "zz_extra.tsv";
    if (!d.append.empty()) std::ofstream(extra, std::ios::binary | std::ios::trunc) << d.append;
    RunResult r = RunForgeCheck(dir_.string());
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(d.expect), std::string::npos) << r.output;
    std::ofstream(owner, std::ios::binary | std::ios::trunc) << original;
    fs::remove(extra);
  }
}

} // namespace
