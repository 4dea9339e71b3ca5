// The data forge: every data file of the game is registered here by a family
// of drawing/synthesis code, then made in parallel and written into the game
// folder (packs zipped, loose files on disk). Output is the same byte for byte
// on every run: no clock, no unseeded randomness, sorted pack entries.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace forge {

enum class Pack { Another, Dynamics, Statics, Tips, Loose };

// Draws on a cleared (fully transparent) ARGB32 surface of w x h pixels.
using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;
// Makes the bytes of a non-picture file.
using MakeFn = std::function<std::vector<uint8_t>()>;

// A picture, written in the format its extension names: .png, .jpg (no alpha),
// .tga (32-bit, uncompressed), .dds (uncompressed 32-bit A8R8G8B8).
void Picture(const std::string& path, Pack pack, int w, int h, DrawFn draw);
// Any other file (fonts, sounds, particle files, texts).
void File(const std::string& path, Pack pack, MakeFn make);

// Deterministic random numbers, seeded from a text (use the file's path).
class Rng {
public:
  explicit Rng(const std::string& seed);
  uint32_t Next();
  float Uniform(float lo, float hi);
  int Int(int lo, int hi); // both ends included
private:
  uint64_t state_;
};

// A family registers its files from a static initializer:
//   FORGE_FAMILY(creatures) { forge::Picture(...); ... }
using FamilyFn = void (*)();
bool RegisterFamily(const char* name, FamilyFn fn);

} // namespace forge

#define FORGE_FAMILY(name)                                                        \
  static void forge_family_##name();                                              \
  static const bool forge_family_registered_##name =                              \
      forge::RegisterFamily(#name, &forge_family_##name);                         \
  static void forge_family_##name()
