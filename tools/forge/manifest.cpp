/*
 * Turns tab-separated manifest text into rows and compares those rows with the registered entries.
 * ReadManifests lists a folder and passes the text of its .tsv files to ParseManifest, which
 * appends good rows to one shared vector. CheckRegistrations works on the finished rows, matching
 * both sides through LookupKey and keeping pointers into the two vectors while it runs. Problems
 * are added to `errors` as text and the work goes on, so one run can report several of them.
 */
#include "tools/forge/manifest.h"

#include "tools/forge/writers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace forge {
namespace fs = std::filesystem;
namespace {

// Accepts digits only, so "-5", "+5" and " 5" fail. The six-character cap keeps atoi within int,
// the largest result being 999999. `out` is left alone on failure.
bool ParseInt(const std::string& s, int* out) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  *out = std::atoi(s.c_str());
  return true;
}

// Empty fields are kept: "a<TAB><TAB>b" gives three parts and a trailing tab adds an empty last
// one. The field count in ParseManifest relies on this.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return parts;
}

std::string Describe(const Entry& e) {
  std::ostringstream s;
  s << e.path << " (" << PackName(e.pack) << ", " << e.width << " x " << e.height << ", family "
    << e.family << ")";
  return s.str();
}

std::string Describe(const ManifestRow& r) {
  std::ostringstream s;
  s << r.path << " (" << PackName(r.pack) << ", " << r.width << " x " << r.height << ", "
    << r.source << ")";
  return s.str();
}

} // namespace

// Backslashes are turned before the prefix is stripped, so ".\Art\A.PNG" becomes "./art/a.png" and
// then "art/a.png". A repeated "./" is stripped as often as it occurs.
std::string LookupKey(const std::string& path) {
  std::string key = path;
  for (char& c : key) {
    if (c == '\\') c = '/';
    c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  while (key.compare(0, 2, "./") == 0) key.erase(0, 2);
  return key;
}

bool ParseManifest(const std::string& text, const std::string& name, std::vector<ManifestRow>* rows,
                   std::vector<std::string>* errors) {
  bool ok = true;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // ReadManifests opens files in binary, so a CRLF file still has its '\r' here. Left in, it
    // would end up in the height field and fail ParseInt.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string where = name + ":" + std::to_string(number);
    std::vector<std::string> parts = SplitTabs(line);
    ManifestRow row;
    row.source = where;
    if (parts.size() != 4) {
      errors->push_back(where + ": expected path<TAB>pack<TAB>width<TAB>height, got " +
                        std::to_string(parts.size()) + " fields");
      ok = false;
      continue;
    }
    row.path = parts[0];
    // The ".." test looks anywhere in the path, so a name such as "a..b.png" is refused too.
    if (row.path.empty() || row.path.front() == ' ' || row.path.back() == ' ' ||
        row.path.front() == '/' || row.path.find("..") != std::string::npos) {
      errors->push_back(where + ": bad path \"" + row.path + "\"");
      ok = false;
      continue;
    }
    if (!ParsePack(parts[1], &row.pack)) {
      errors->push_back(where + ": unknown pack \"" + parts[1] +
                        "\" (Another, Dynamics, Statics, Tips or Loose)");
      ok = false;
      continue;
    }
    if (!ParseInt(parts[2], &row.width) || !ParseInt(parts[3], &row.height)) {
      errors->push_back(where + ": width and height must be whole numbers");
      ok = false;
      continue;
    }
    // Only a fully parsed row gets this far. Good rows stay in `rows` even when others in the same
    // text make the result false.
    rows->push_back(row);
  }
  return ok;
}

bool ReadManifests(const std::string& dir, std::vector<ManifestRow>* rows,
                   std::vector<std::string>* errors) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors->push_back("manifest folder " + dir + " not found");
    return false;
  }
  std::vector<fs::path> files;
  for (const auto& de : fs::directory_iterator(dir, ec))
    if (de.is_regular_file() && de.path().extension() == ".tsv") files.push_back(de.path());
  // Directory order is unspecified; sorting keeps the order of rows and messages steady between
  // runs.
  std::sort(files.begin(), files.end());
  bool ok = !ec;
  if (ec) errors->push_back("cannot list " + dir + ": " + ec.message());
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      errors->push_back("cannot read " + f.string());
      ok = false;
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The call stands left of && so that a file is still parsed after an earlier one has failed.
    ok = ParseManifest(text.str(), f.filename().string(), rows, errors) && ok;
  }
  return ok;
}

bool CheckRegistrations(const std::vector<Entry>& entries, const std::vector<ManifestRow>& rows,
                        std::vector<std::string>* errors) {
  // The caller may pass a vector that already holds messages, so success means that none were
  // added here.
  size_t before = errors->size();
  std::map<std::string, const ManifestRow*> byKey;
  for (const ManifestRow& r : rows) {
    // emplace keeps the first row for a key, and later duplicates are reported against that one.
    auto [it, fresh] = byKey.emplace(LookupKey(r.path), &r);
    if (!fresh) {
      const ManifestRow& o = *it->second;
      errors->push_back(o.pack == r.pack ? "listed twice: " + Describe(o) + " and " + Describe(r)
                                         : "one path in two packs: " + Describe(o) + " and " +
                                               Describe(r));
    }
  }
  std::map<std::string, const Entry*> registered;
  for (const Entry& e : entries) {
    std::string key = LookupKey(e.path);
    auto [it, fresh] = registered.emplace(key, &e);
    if (!fresh) {
      const Entry& o = *it->second;
      errors->push_back(o.pack == e.pack ? "registered twice: " + Describe(o) + " and " + Describe(e)
                                         : "one path in two packs: " + Describe(o) + " and " +
                                               Describe(e));
      // A second registration of a path skips the remaining checks; the first has already been
      // through them.
      continue;
    }
    if (e.picture) {
      if (FormatOf(e.path) == Format::None)
        errors->push_back("picture with no picture extension (.png .jpg .tga .dds): " + Describe(e));
      if (e.width <= 0 || e.height <= 0 || e.width > 8192 || e.height > 8192)
        errors->push_back("picture size out of range: " + Describe(e));
      if (!e.draw) errors->push_back("picture without a drawing function: " + Describe(e));
    } else if (!e.make) {
      errors->push_back("file without a making function: " + Describe(e));
    }
    auto row = byKey.find(key);
    if (row == byKey.end()) {
      errors->push_back("registered but in no manifest: " + Describe(e));
      continue;
    }
    const ManifestRow& r = *row->second;
    // The keys matched, so this catches differences in case, slashes or a leading "./", such as
    // "Art/A.png" against "art/a.png".
    if (r.path != e.path)
      errors->push_back("spelt differently in the manifest: " + Describe(e) + " vs " + Describe(r));
    if (r.pack != e.pack)
      errors->push_back("pack differs: " + Describe(e) + " vs " + Describe(r));
    // Entries that are not pictures must be listed as 0 x 0, whatever size the entry carries.
    int w = e.picture ? e.width : 0, h = e.picture ? e.height : 0;
    if (r.width != w || r.height != h)
      errors->push_back("size differs: " + Describe(e) + " vs " + Describe(r));
  }
  // The loop above finds entries without a row; this one finds rows without an entry.
  for (const ManifestRow& r : rows)
    if (!registered.count(LookupKey(r.path)))
      errors->push_back("in the manifest but registered by no family: " + Describe(r));
  return errors->size() == before;
}

} // namespace forge
