// The particle files: the two puff layers, the two pickup-burst layers and
// the octopus's sleep bubbles. The game supplies the sprite (an additive white
// cell of the particle sheet), so the colours here are the effect's own.
#include "tools/forge/forge.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace forge {
namespace {

struct Range {
  float lo, hi;
};
struct Color {
  float r, g, b, a;
};

// One system, every key of the file once, in the file's order.
struct Psi {
  int emission;
  float lifetime;  // -1: emits until the game stops it
  Range life;
  float direction, spread;
  bool relative;
  Range speed, gravity, radial, tangential;
  float sizeStart, sizeEnd, sizeVar;
  float spinStart, spinEnd, spinVar;
  Color start, end;
  float colorVar, alphaVar;
};

// Numbers in the shortest form that reads back exactly, with '.' whatever
// the locale.
std::string Num(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::vector<uint8_t> Text(const std::string& title, const Psi& p) {
  std::string s = "# " + title + "\n";
  auto line = [&](const char* key, std::initializer_list<float> vals) {
    s += key;
    s += " =";
    for (float v : vals) s += " " + Num(v);
    s += "\n";
  };
  s += "emission = " + std::to_string(p.emission) + "\n";
  line("lifetime", {p.lifetime});
  line("particle_life", {p.life.lo, p.life.hi});
  line("direction", {p.direction});
  line("spread", {p.spread});
  s += std::string("relative = ") + (p.relative ? "1" : "0") + "\n";
  line("speed", {p.speed.lo, p.speed.hi});
  line("gravity", {p.gravity.lo, p.gravity.hi});
  line("radial_accel", {p.radial.lo, p.radial.hi});
  line("tangential_accel", {p.tangential.lo, p.tangential.hi});
  line("size", {p.sizeStart, p.sizeEnd, p.sizeVar});
  line("spin", {p.spinStart, p.spinEnd, p.spinVar});
  line("color_start", {p.start.r, p.start.g, p.start.b, p.start.a});
  line("color_end", {p.end.r, p.end.g, p.end.b, p.end.a});
  line("color_variation", {p.colorVar});
  line("alpha_variation", {p.alphaVar});
  return std::vector<uint8_t>(s.begin(), s.end());
}

constexpr float kUp = -1.5707964f;
constexpr float kAround = 6.2831855f;

}  // namespace

FORGE_FAMILY(particles) {
  // Puffs (level-screen shell, statistics lines, aquarium farewells, the gold
  // fish's trail). The game sets 300 particles a second and a start speed of
  // 50-60, so a 0.08 s burst gives about 24 soft blobs that spread, slow down
  // and fade within 0.8 s: a burst must end by itself or it would fill the
  // manager's hundred places.
  File("Particles/par1.psi", Pack::Another, [] {
    Psi p{300, 0.08f, {0.45f, 0.7f}, kUp, kAround, false, {50, 60}, {-30, -15}, {-70, -50}, {-20, 20},
          0.5f, 1.3f, 0.3f, 0.0f, 1.5f, 0.5f, {0.85f, 0.97f, 1.0f, 0.55f}, {0.55f, 0.85f, 1.0f, 0.0f},
          0.2f, 0.2f};
    return Text("puff, soft foam", p);
  });
  File("Particles/par2.psi", Pack::Another, [] {
    Psi p{300, 0.06f, {0.35f, 0.6f}, kUp, kAround, false, {50, 60}, {-40, -20}, {-40, -20}, {-30, 30},
          0.45f, 0.1f, 0.25f, 2.0f, 0.0f, 0.5f, {1.0f, 0.95f, 0.75f, 0.8f}, {0.6f, 0.9f, 1.0f, 0.0f},
          0.3f, 0.2f};
    return Text("puff, glints", p);
  });
  // Pickup bursts, spawned with every pickup ring; not tinted by the game.
  File("Particles/par5.psi", Pack::Another, [] {
    Psi p{240, 0.1f, {0.4f, 0.75f}, kUp, kAround, false, {90, 170}, {-20, 10}, {-160, -110}, {-40, 40},
          0.7f, 0.15f, 0.3f, 3.0f, 0.5f, 0.5f, {1.0f, 0.93f, 0.55f, 1.0f}, {1.0f, 0.55f, 0.3f, 0.0f},
          0.25f, 0.1f};
    return Text("pickup burst, golden sparks", p);
  });
  File("Particles/par6.psi", Pack::Another, [] {
    Psi p{160, 0.08f, {0.5f, 0.85f}, kUp, kAround, false, {30, 80}, {-60, -35}, {-30, -10}, {-60, 60},
          0.45f, 0.05f, 0.3f, -2.0f, 2.0f, 0.6f, {0.85f, 1.0f, 1.0f, 0.9f}, {0.5f, 0.8f, 1.0f, 0.0f},
          0.2f, 0.2f};
    return Text("pickup burst, rising glitter", p);
  });
  // The octopus's sleep bubbles: fired once per level and never stopped, so
  // it must go on forever; a few small bubbles a second rise, wobble and fade
  // above the sleeper.
  File("Data/Z.psi", Pack::Loose, [] {
    Psi p{3, -1.0f, {1.6f, 2.2f}, kUp, 0.5f, false, {10, 18}, {-14, -8}, {0, 0}, {-6, 6},
          0.25f, 0.6f, 0.35f, 0.0f, 0.0f, 0.0f, {0.85f, 0.95f, 1.0f, 0.9f}, {0.8f, 0.95f, 1.0f, 0.0f},
          0.1f, 0.2f};
    return Text("sleep bubbles", p);
  });
}

}  // namespace forge
