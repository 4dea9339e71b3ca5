/*
 * Gives the level tests two things: recordings of what a level script places, and readers for the
 * shipped data. Scripts, settings and tips come from the source tree's data directory, while
 * pictures and the tip font come from the packs in the game directory. RunLevelScript() swaps the
 * global engine pointer for a fake and lets the script call the recorder functions, which append
 * to whatever `recording` points at. Both are globals, so two runs must not overlap.
 */
#include "tests/levels/shipped_levels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/string_table_format.h"
#include "frame/global.h"
#include "tests/engine/fake_hge.h"
#include "world/lua_manager.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(DIVER_SOURCE_DIR) / "data";

// Binary mode hands over the bytes as they are on disk. When the file cannot be opened, *out keeps
// its old content.
bool Slurp(const fs::path& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  *out = text.str();
  return true;
}

// What the script functions hand the creators, as the game's creators get it.
LevelScript* recording = nullptr;

// The conditional yields a reference to one of the two lists, so the push lands in the script's
// own record and not in a copy.
void AddStatic(float x, float y, int kind, bool wall, float scale, int angle, bool flip) {
  (wall ? recording->walls : recording->plants).push_back(Decoration{x, y, kind, scale, angle, flip});
}
void AddColLin(int x1, int y1, int x2, int y2) { recording->lines.push_back(Segment{x1, y1, x2, y2}); }
// The last two arguments are not recorded, so two runs that differ only in them compare equal.
// AddFish() drops its last two as well.
void AddEmitter(float x, float y, int kind, DWORD, int) { recording->emitters.push_back(Placed{x, y, kind}); }
void AddFish(float x, float y, int kind, float, float) { recording->creatures.push_back(Placed{x, y, kind}); }
void AddZhem(float x, float y, int kind) { recording->shells.push_back(Placed{x, y, kind}); }
// Flags have no kind; a constant 0 lets them share Placed and SamePlaced() with the other objects.
void PlaceFlag(int x, int y) {
  recording->flags.push_back(Placed{static_cast<float>(x), static_cast<float>(y), 0});
}
const cLuaCreators kRecorder = {AddStatic, AddColLin, AddEmitter, AddFish, AddZhem, PlaceFlag};

// `recording` is set only while the level runs, since the creators write through it unchecked. The
// log is cleared first, or the second run would report the first run's failures again.
void RunOnce(FakeHge& fake, int level, LevelScript* out) {
  recording = out;
  fake.logs.clear();
  cLuaManager::RunLevel(level);
  for (const std::string& line : fake.logs)
    if (line.rfind("Level script failed", 0) == 0) out->failures.push_back(line);
  recording = nullptr;
}

bool SameDecoration(const Decoration& a, const Decoration& b) {
  return std::tie(a.x, a.y, a.kind, a.scale, a.angle, a.flip) == std::tie(b.x, b.y, b.kind, b.scale, b.angle, b.flip);
}
bool SamePlaced(const Placed& a, const Placed& b) { return std::tie(a.x, a.y, a.kind) == std::tie(b.x, b.y, b.kind); }
bool SameSegment(const Segment& a, const Segment& b) {
  return std::tie(a.x1, a.y1, a.x2, a.y2) == std::tie(b.x1, b.y1, b.x2, b.y2);
}
// The four-iterator std::equal also compares lengths, so a list that is only the beginning of the
// other is not equal. Order counts too.
template <class T, class Eq>
bool SameList(const std::vector<T>& a, const std::vector<T>& b, Eq eq) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), eq);
}

// The staged packs, all attached, as the game's start-up has them.
FileSystem& StagedFiles() {
  // Built on the first call and deliberately kept on the heap, so no destructor runs at exit.
  static FileSystem* files = [] {
    auto* fsys = new FileSystem();
    fsys->SetBaseDir(DIVER_GAME_DIR);
    for (const char* pack : {"Data/Another.mg", "Data/Dynamics.mg", "Data/Statics.mg", "Data/Tips.mg"})
      fsys->AttachPack(std::string(DIVER_GAME_DIR) + "/" + pack);
    return fsys;
  }();
  return *files;
}

// Kinds count from 0, file numbers from 1 within each group: kind 0 is Stones/1, 22 is
// Stones/Ship1, 27 is Flora/1. The fire idol takes kind 47, so the offset grows by one after it:
// 46 is Flora/20 and 48 is Flora/21.
std::string DecorationFile(int kind) {
  if (kind <= 21) return "Stones/" + std::to_string(kind + 1) + ".dds";
  if (kind <= 26) return "Stones/Ship" + std::to_string(kind - 21) + ".dds";
  if (kind <= 46) return "Flora/" + std::to_string(kind - 26) + ".dds";
  if (kind == 47) return "Flora/fire_idol.dds";
  if (kind <= 57) return "Flora/" + std::to_string(kind - 27) + ".dds";
  return "Flora/earth_idol.dds";
}

}  // namespace

std::string LevelScript::Summary() const {
  std::ostringstream s;
  s << walls.size() << " walls, " << plants.size() << " plants, " << lines.size() << " lines, " << emitters.size()
    << " emitters, " << creatures.size() << " creatures, " << shells.size() << " shells, " << flags.size() << " flags";
  return s.str();
}

bool LevelScript::operator==(const LevelScript& o) const {
  return SameList(walls, o.walls, SameDecoration) && SameList(plants, o.plants, SameDecoration) &&
         SameList(lines, o.lines, SameSegment) && SameList(emitters, o.emitters, SamePlaced) &&
         SameList(creatures, o.creatures, SamePlaced) && SameList(shells, o.shells, SamePlaced) &&
         SameList(flags, o.flags, SamePlaced) && failures == o.failures;
}

LevelScript RunLevelScript(int level, const std::string& source, LevelScript* again) {
  FakeHge fake;
  HGE* saved = hge;
  hge = &fake;
  fake.AddFile("Maps/MAP" + std::to_string(level) + ".lua", source);
  cLuaManager::ReInit();
  cLuaManager::SetCreators(&kRecorder);
  cLuaManager::SetLimits(cLuaLimits());
  LevelScript first, second;
  if (cLuaManager::Init()) {
    // There is no ReInit() between the two runs, so whatever the first leaves behind in the host
    // can show up in the second.
    RunOnce(fake, level, &first);
    RunOnce(fake, level, &second);
  } else {
    // Here `again` gets an empty script without any failure; only the returned script tells that
    // nothing ran.
    first.failures.push_back("the level-script host did not start");
  }
  // The host is reset and loses its creators before the real engine comes back, because `fake`
  // dies when this function returns.
  cLuaManager::ReInit();
  cLuaManager::SetCreators(nullptr);
  hge = saved;
  if (again) *again = second;
  return first;
}

bool ReadShippedScript(int level, std::string* source) {
  return Slurp(kData / "Maps" / ("MAP" + std::to_string(level) + ".lua"), source);
}

const std::vector<int>& ShippedLevels() {
  static const std::vector<int> levels = [] {
    std::vector<int> found;
    std::string source;
    for (int level = 1; level <= 28; ++level)
      if (ReadShippedScript(level, &source)) found.push_back(level);
    return found;
  }();
  return levels;
}

IniFile& ShippedIni() {
  static IniFile ini((kData / "Ini").string());
  return ini;
}

std::map<std::string, std::string> ShippedTips(std::string* error) {
  std::map<std::string, std::string> tips;
  std::string text;
  if (!Slurp(kData / "String" / "HelpLevel.str", &text)) {
    *error = "data/String/HelpLevel.str is missing";
    return tips;
  }
  // A table that fails to parse is dropped whole, so the entries read before the error cannot pass
  // for the full set.
  if (!ParseStringTable(text.data(), text.size(), &tips, error)) tips.clear();
  return tips;
}

bool DecorationSize(int kind, int* w, int* h) {
  // Checked before the name is built: DecorationFile() would turn 59 into the earth idol and -1
  // into Stones/0.dds.
  if (kind < 0 || kind > 58) return false;
  std::vector<uint8_t> bytes;
  if (!StagedFiles().Read(DecorationFile(kind), &bytes)) return false;
  Image image;
  std::string error;
  if (!DecodeImage(bytes.data(), bytes.size(), &image, &error)) return false;
  *w = image.width;
  *h = image.height;
  return true;
}

// The box starts inside out, so the first visible pixel sets all four sides: a lone one at (10,
// 20) gives (10, 20)-(11, 21). A cell reaching past the picture is cut at its edge.
bool VisibleBounds(const std::string& file, int cellX, int cellY, int w, int h, int* x0, int* y0, int* x1, int* y1) {
  std::vector<uint8_t> bytes;
  if (!StagedFiles().Read(file, &bytes)) return false;
  Image image;
  std::string error;
  if (!DecodeImage(bytes.data(), bytes.size(), &image, &error)) return false;
  *x0 = w, *y0 = h, *x1 = 0, *y1 = 0;
  for (int y = 0; y < h && cellY + y < image.height; ++y)
    for (int x = 0; x < w && cellX + x < image.width; ++x) {
      if ((image.argb[static_cast<size_t>(cellY + y) * image.width + cellX + x] >> 24) < 30) continue;
      *x0 = std::min(*x0, x), *y0 = std::min(*y0, y);
      *x1 = std::max(*x1, x + 1), *y1 = std::max(*y1, y + 1);
    }
  if (*x1 == 0) *x0 = *y0 = 0;  // nothing shows
  return true;
}

bool TipFont(FontDesc* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!StagedFiles().Read("Fonts/Font2.fnt", &bytes)) {
    *error = "Fonts/Font2.fnt is in no staged pack";
    return false;
  }
  return ParseFnt(reinterpret_cast<const char*>(bytes.data()), bytes.size(), out, error);
}
