// Settings file: parsing any bytes must not crash, and a write into any file
// we can parse must keep every other setting and read back what was written.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ini.h"

namespace {

const std::string& TempPath() {
  static std::string path = [] {
    const char* root = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    std::string tmpl = std::string(root) + "/fuzz_ini.XXXXXX";
    if (!mkdtemp(&tmpl[0])) abort();
    // Static because the exit handler captures nothing and can only reach statics. It is built
    // before atexit registers the handler, so it is still alive when the handler runs.
    static std::string dir = tmpl;
    atexit([] {
      unlink((dir + "/Ini").c_str());
      rmdir(dir.c_str());
    });
    return tmpl + "/Ini";
  }();
  return path;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// What a written value should read back as: cut at the first newline, carriage return or NUL, then
// stripped of blanks at both ends, so " a b \nxy" gives "a b". The explicit length 3 keeps the NUL
// in the search set.
std::string Expected(const std::string& written) {
  std::string v = written.substr(0, written.find_first_of(std::string("\n\r\0", 3)));
  size_t a = 0, b = v.size();
  while (a < b && Blank(v[a])) ++a;
  while (b > a && Blank(v[b - 1])) --b;
  return v.substr(a, b - a);
}

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
// Ignores ASCII case, so "KEY" and "key" count as one setting when the written one is skipped
// below.
bool Same(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<IniFile::Line> lines;
  std::string error;
  bool parsed = IniFile::Parse(reinterpret_cast<const char*>(data), size, &lines, &error);
  Check(parsed || !error.empty());
  if (!parsed || size > 4096) return 0;

  // The first byte picks what to write; the last eight give the new value.
  struct Pair {
    std::string section, key;
  };
  std::vector<Pair> pairs;
  std::string section;
  bool in_section = false;
  for (const IniFile::Line& l : lines) {
    if (l.kind == IniFile::Line::kSection) {
      section = l.name;
      in_section = true;
    } else if (l.kind == IniFile::Line::kKey && in_section) {
      pairs.push_back({section, l.name});
    }
  }
  Pair target{"Fuzz", "Key"};
  // An even first byte picks a key already in the file: with two pairs, byte 6 gives 6 / 2 % 2 =
  // 1, the second. Otherwise Fuzz/Key stays the target.
  if (size > 0 && !pairs.empty() && data[0] % 2 == 0) target = pairs[data[0] / 2 % pairs.size()];
  std::string value = size >= 8 ? std::string(reinterpret_cast<const char*>(data + size - 8), 8) : "v";

  const std::string& path = TempPath();
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);

  IniFile ini(path);
  std::vector<std::string> before;
  // Read before the write, as these are the values the other keys must keep. The odd default marks
  // a key that was not found.
  for (const Pair& p : pairs) before.push_back(ini.GetString(p.section, p.key, "\x01missing"));
  if (target.section.find(']') != std::string::npos || target.key.find('=') != std::string::npos) return 0;
  if (!ini.SetString(target.section, target.key, value)) return 0;

  // A new object, so the check does not lean on anything `ini` still holds in memory.
  IniFile fresh(path);
  Check(fresh.GetString(target.section, target.key, "\x01missing") == Expected(value));
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (Same(pairs[i].section, target.section) && Same(pairs[i].key, target.key)) continue;
    Check(fresh.GetString(pairs[i].section, pairs[i].key, "\x01missing") == before[i]);
  }
  // Floats come back as written (NaN as 0).
  if (size >= 4) {
    float v;
    std::memcpy(&v, data, 4);
    if (ini.SetFloat("Fuzz", "F", v)) {
      float got = IniFile(path).GetFloat("Fuzz", "F", 1.0f);
      // Infinities are expected back as the largest finite float of the same sign.
      float want = std::isnan(v) ? 0.0f : std::isinf(v) ? std::copysign(FLT_MAX, v) : v;
      Check(got == want);
    }
  }
  return 0;
}
