/*
 * Reads and writes the text form of a particle description, one "key = values" line per property.
 * The table kKeys gives the name, number of values and range of each key and drives both
 * directions, while Store and Load tie a table index to the struct's fields. ParsePsi fills a
 * local copy and hands it over only when every line is valid and each key was given exactly once.
 * WritePsi does not check ranges, so a description with values outside them produces text that
 * ParsePsi refuses. A new key needs an entry in the enum, the table, Store and Load together.
 */
#include "engine/particle_format.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/text_format.h"

namespace {

// Keeps every value far from float overflow in the simulation.
constexpr float kMaxMagnitude = 1e6f;

// Being scoped, Rule::kLifetime does not clash with the kLifetime of KeyIndex below.
enum class Rule {
  kAny,          // any finite number
  kNonNegative,  // >= 0
  kUnit,         // 0 .. 1
  kLifetime,     // -1 or >= 0
  kVaried,       // start and end any number, then a variation 0 .. 1
};

// The count may be 4 at most, because ParsePsi and WritePsi hold the values of a key in an array
// of four floats.
struct Key {
  const char* name;
  int count;
  Rule rule;
};

// Indexes into kKeys.
enum KeyIndex {
  // The order must match kKeys entry by entry; a mismatch would still compile but store values in
  // the wrong fields.
  kEmission,
  kLifetime,
  kParticleLife,
  kDirection,
  kSpread,
  kRelative,
  kSpeed,
  kGravity,
  kRadial,
  kTangential,
  kSize,
  kSpin,
  kColorStart,
  kColorEnd,
  kColorVar,
  kAlphaVar,
};

// Every key of the file, in the order WritePsi writes them.
const Key kKeys[] = {
    {"emission", 1, Rule::kNonNegative},        {"lifetime", 1, Rule::kLifetime},
    {"particle_life", 2, Rule::kNonNegative},   {"direction", 1, Rule::kAny},
    {"spread", 1, Rule::kNonNegative},          {"relative", 1, Rule::kUnit},
    {"speed", 2, Rule::kAny},                   {"gravity", 2, Rule::kAny},
    {"radial_accel", 2, Rule::kAny},            {"tangential_accel", 2, Rule::kAny},
    {"size", 3, Rule::kVaried},                 {"spin", 3, Rule::kVaried},
    {"color_start", 4, Rule::kUnit},            {"color_end", 4, Rule::kUnit},
    {"color_variation", 1, Rule::kUnit},        {"alpha_variation", 1, Rule::kUnit},
};
constexpr int kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

bool Fail(std::string* error, int line, const std::string& what) {
  if (error) *error = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
  return false;
}

using text_format::Trim;

bool ParseFloat(std::string_view s, float* out) {
  const char* b = s.data();
  const char* e = b + s.size();
  // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
  if (!s.empty() && *b == '+') ++b;
  auto res = std::from_chars(b, e, *out, std::chars_format::general);
  // The end pointer must reach the end of the word, which refuses "1.5x". The finite test is
  // needed because from_chars also reads "inf" and "nan".
  return b != e && res.ec == std::errc() && res.ptr == e && std::isfinite(*out) &&
         std::fabs(*out) <= kMaxMagnitude;
}

bool ParseInt(std::string_view s, int* out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto res = std::from_chars(b, e, *out);
  // "10.5" is refused because reading stops at the dot, and "+5" because the plus sign is not
  // skipped here.
  return b != e && res.ec == std::errc() && res.ptr == e && *out >= 0 && *out <= kMaxMagnitude;
}

// Does no checks of its own: v must already hold as many valid values as the table lists for the
// key.
void Store(hgeParticleSystemInfo* info, int key, const float* v) {
  switch (key) {
    case kEmission: break;  // emission, an integer, stored by the caller
    case kLifetime: info->fLifetime = v[0]; break;
    case kParticleLife: info->fParticleLifeMin = v[0]; info->fParticleLifeMax = v[1]; break;
    case kDirection: info->fDirection = v[0]; break;
    case kSpread: info->fSpread = v[0]; break;
    case kRelative: info->bRelative = v[0] != 0.0f; break;
    case kSpeed: info->fSpeedMin = v[0]; info->fSpeedMax = v[1]; break;
    case kGravity: info->fGravityMin = v[0]; info->fGravityMax = v[1]; break;
    case kRadial: info->fRadialAccelMin = v[0]; info->fRadialAccelMax = v[1]; break;
    case kTangential: info->fTangentialAccelMin = v[0]; info->fTangentialAccelMax = v[1]; break;
    case kSize: info->fSizeStart = v[0]; info->fSizeEnd = v[1]; info->fSizeVar = v[2]; break;
    case kSpin: info->fSpinStart = v[0]; info->fSpinEnd = v[1]; info->fSpinVar = v[2]; break;
    case kColorStart: info->colorStart = {v[0], v[1], v[2], v[3]}; break;
    case kColorEnd: info->colorEnd = {v[0], v[1], v[2], v[3]}; break;
    case kColorVar: info->fColorVar = v[0]; break;
    case kAlphaVar: info->fAlphaVar = v[0]; break;
  }
}

// The values of one key, in file order.
void Load(const hgeParticleSystemInfo& info, int key, float* v) {
  switch (key) {
    case kEmission: v[0] = static_cast<float>(info.nEmission); break;
    case kLifetime: v[0] = info.fLifetime; break;
    case kParticleLife: v[0] = info.fParticleLifeMin; v[1] = info.fParticleLifeMax; break;
    case kDirection: v[0] = info.fDirection; break;
    case kSpread: v[0] = info.fSpread; break;
    case kRelative: v[0] = info.bRelative ? 1.0f : 0.0f; break;
    case kSpeed: v[0] = info.fSpeedMin; v[1] = info.fSpeedMax; break;
    case kGravity: v[0] = info.fGravityMin; v[1] = info.fGravityMax; break;
    case kRadial: v[0] = info.fRadialAccelMin; v[1] = info.fRadialAccelMax; break;
    case kTangential: v[0] = info.fTangentialAccelMin; v[1] = info.fTangentialAccelMax; break;
    case kSize: v[0] = info.fSizeStart; v[1] = info.fSizeEnd; v[2] = info.fSizeVar; break;
    case kSpin: v[0] = info.fSpinStart; v[1] = info.fSpinEnd; v[2] = info.fSpinVar; break;
    case kColorStart: v[0] = info.colorStart.r; v[1] = info.colorStart.g; v[2] = info.colorStart.b; v[3] = info.colorStart.a; break;
    case kColorEnd: v[0] = info.colorEnd.r; v[1] = info.colorEnd.g; v[2] = info.colorEnd.b; v[3] = info.colorEnd.a; break;
    case kColorVar: v[0] = info.fColorVar; break;
    case kAlphaVar: v[0] = info.fAlphaVar; break;
  }
}

}  // namespace

bool ParsePsi(const char* data, size_t size, hgeParticleSystemInfo* out, std::string* error) {
  std::string_view text;
  if (const char* why = text_format::OpenText(data, size, &text)) return Fail(error, 0, why);

  // Starting from the caller's struct keeps fields that have no key in the file, such as the
  // sprite. With a null out the text is only checked.
  hgeParticleSystemInfo info = out ? *out : hgeParticleSystemInfo();
  bool seen[kKeyCount] = {};
  text_format::Lines lines(text);
  std::string_view line;
  while (lines.Next(&line)) {
    const int lineNo = lines.Number();
    // A comment may also follow the values on the same line; a line holding nothing else counts as
    // blank.
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;

    // Splits at the first equals sign. A second one lands among the values and makes the line
    // fail.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return Fail(error, lineNo, "expected key = value");
    std::string_view name = Trim(line.substr(0, eq));
    std::string_view rest = Trim(line.substr(eq + 1));
    int key = -1;
    for (int k = 0; k < kKeyCount; ++k)
      if (name == kKeys[k].name) key = k;
    if (key < 0) return Fail(error, lineNo, "unknown key \"" + std::string(name) + "\"");
    if (seen[key]) return Fail(error, lineNo, "\"" + std::string(name) + "\" given twice");
    seen[key] = true;

    std::vector<std::string_view> words;
    // Trimming the remainder after each word lets several blanks count as one separator. A key
    // without values leaves the list empty and fails the count check below.
    while (!rest.empty()) {
      size_t sp = rest.find_first_of(" \t");
      words.push_back(rest.substr(0, sp));
      rest = sp == std::string_view::npos ? std::string_view() : Trim(rest.substr(sp));
    }
    const Key& k = kKeys[key];
    if (static_cast<int>(words.size()) != k.count)
      return Fail(error, lineNo, "\"" + std::string(name) + "\" needs " + std::to_string(k.count) + " values");

    const std::string bad = "bad value for \"" + std::string(name) + "\"";
    // Emission is read as an integer and skips the float path, so its rule in the table is not
    // consulted; ParseInt does the range check.
    if (key == kEmission) {
      int n = 0;
      if (!ParseInt(words[0], &n)) return Fail(error, lineNo, bad);
      info.nEmission = n;
      continue;
    }
    if (key == kRelative) {
      // The table's range alone would let 0.5 through, and Store would turn it into true. Only the
      // exact words 0 and 1 pass, so "1.0" is refused.
      if (words[0] != "0" && words[0] != "1") return Fail(error, lineNo, bad);
    }
    float v[4] = {};
    for (int i = 0; i < k.count; ++i) {
      if (!ParseFloat(words[i], &v[i])) return Fail(error, lineNo, bad);
      bool ok = true;
      switch (k.rule) {
        case Rule::kAny: break;
        // Start and end are free; only the third value, the variation, has to lie between 0 and 1.
        case Rule::kVaried: ok = i < 2 || (v[i] >= 0.0f && v[i] <= 1.0f); break;
        case Rule::kNonNegative: ok = v[i] >= 0.0f; break;
        case Rule::kUnit: ok = v[i] >= 0.0f && v[i] <= 1.0f; break;
        // The exact comparison works because -1 has an exact float form. Other negative values,
        // such as -0.5, are refused.
        case Rule::kLifetime: ok = v[i] == -1.0f || v[i] >= 0.0f; break;
      }
      if (!ok) return Fail(error, lineNo, bad);
    }
    Store(&info, key, v);
  }
  // Every key is required, so a file cannot silently inherit values from the struct passed in.
  for (int k = 0; k < kKeyCount; ++k)
    if (!seen[k]) return Fail(error, 0, std::string("missing \"") + kKeys[k].name + "\"");
  // The only write to *out: after any failure the caller's struct is unchanged.
  if (out) *out = info;
  return true;
}

std::string WritePsi(const hgeParticleSystemInfo& info) {
  std::string s = "# particle system\n";
  for (int k = 0; k < kKeyCount; ++k) {
    s += kKeys[k].name;
    s += " =";
    float v[4] = {};
    Load(info, k, v);
    for (int i = 0; i < kKeys[k].count; ++i) {
      char buf[64];
      std::to_chars_result r;
      // Emission is written from the integer itself. As a float, 100000 would come out as "1e+05",
      // which ParseInt refuses. The other values use the shortest text that reads back as the same
      // float.
      if (k == kEmission) r = std::to_chars(buf, buf + sizeof buf, info.nEmission);
      else r = std::to_chars(buf, buf + sizeof buf, v[i]);
      s += ' ';
      // std::to_chars writes no terminating zero, so the end pointer marks where the text stops.
      s.append(buf, r.ptr);
    }
    s += '\n';
  }
  return s;
}
