// The engine's random numbers: a small PCG generator (32-bit output, 64-bit
// state) so a seed gives the same sequence on every machine and build.
#pragma once

#include <cstdint>

class RandomGenerator {
public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  // Both ends included; a range given upside down is swapped.
  int Int(int min, int max);
  float Float(float min, float max);

private:
  uint64_t state_ = 0;
};
