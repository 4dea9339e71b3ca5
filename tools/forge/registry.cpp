/*
 * Gathers the entries that registered families describe, and supplies pack names and seeded random
 * numbers. CollectEntries points a shared sink at its local list and runs the family functions;
 * Picture and File calls made meanwhile land there through Add, stamped with the current family's
 * name. The sink is unlocked, so collections must not overlap or nest.
 */
#include "tools/forge/registry.h"

#include <utility>

namespace forge {
namespace {

std::vector<Entry>* g_sink = nullptr;
std::string g_family;

void Add(Entry e) {
  e.family = g_family.empty() ? "?" : g_family;
  // Outside CollectEntries the sink is null and the entry is dropped.
  if (g_sink) g_sink->push_back(std::move(e));
}

} // namespace

std::vector<Family>& Families() {
  // Function-local: families register from static initializers of other files.
  static std::vector<Family> families;
  return families;
}

// The constant result lets a static variable's initializer make the call.
bool RegisterFamily(const char* name, FamilyFn fn) {
  Families().push_back({name ? name : "?", fn});
  return true;
}

void Picture(const std::string& path, Pack pack, int w, int h, DrawFn draw) {
  Entry e;
  e.path = path;
  e.pack = pack;
  e.picture = true;
  e.width = w;
  e.height = h;
  e.draw = std::move(draw);
  Add(std::move(e));
}

void File(const std::string& path, Pack pack, MakeFn make) {
  Entry e;
  e.path = path;
  e.pack = pack;
  e.make = std::move(make);
  Add(std::move(e));
}

std::vector<Entry> CollectEntries() {
  std::vector<Entry> out;
  g_sink = &out;
  // A family function must not register another family: growing the vector would invalidate this
  // loop.
  for (const Family& f : Families()) {
    g_family = f.name;
    if (f.fn) f.fn();
  }
  g_family.clear();
  g_sink = nullptr;
  return out;
}

const char* PackName(Pack pack) {
  switch (pack) {
  case Pack::Another: return "Another";
  case Pack::Dynamics: return "Dynamics";
  case Pack::Statics: return "Statics";
  case Pack::Tips: return "Tips";
  case Pack::Loose: return "Loose";
  }
  return "?";
}

// Matching is exact, and out stays untouched on failure.
bool ParsePack(const std::string& name, Pack* out) {
  static const Pack all[] = {Pack::Another, Pack::Dynamics, Pack::Statics, Pack::Tips, Pack::Loose};
  for (Pack p : all) {
    if (name == PackName(p)) {
      *out = p;
      return true;
    }
  }
  return false;
}

// PCG32 with a fixed stream; the state starts from a 64-bit FNV-1a hash of the seed.
Rng::Rng(const std::string& seed) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : seed) {
    h ^= c;
    h *= 1099511628211ull;
  }
  state_ = h;
  Next(); // spread the hash before the first value is used
}

uint32_t Rng::Next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ull + 1442695040888963407ull;
  uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = uint32_t(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Rng::Uniform(float lo, float hi) {
  float t = float(Next() >> 8) * (1.0f / 16777216.0f); // [0, 1)
  return lo + (hi - lo) * t;
}

int Rng::Int(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  // Both ends are inclusive: for 1 to 6 the span is 6, and a draw of 2^31 gives 1 + 3 = 4. In 64
  // bits even the full int range fits.
  uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
  return int(int64_t(lo) + int64_t((uint64_t(Next()) * span) >> 32));
}

} // namespace forge
