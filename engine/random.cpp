/*
 * Steps a 64-bit state by a multiply and an add modulo 2^64, and scrambles each output from the
 * state before the step. Int and Float draw from the same sequence through Next: Float takes one
 * draw, Int one or, after a rejection, more, so the order of calls matters for repeatable results.
 */
#include "engine/random.h"

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  state_ = 0;
  // From state 0 this step leaves just kIncrement; the seed is added to that and the second step
  // mixes it in.
  Next();
  state_ += seed;
  Next();
}

uint32_t RandomGenerator::Next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The & 31 keeps the left shift at 0 when rot is 0; shifting 32 bits by 32 is undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomGenerator::Int(int min, int max) {
  if (min > max) {
    int t = min;
    min = max;
    max = t;
  }
  // Span up to 2^32; Lemire's multiply-and-reject keeps every value equally likely.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  // Only the full int range has a span of 2^32, and there any 32-bit draw fits as it is.
  if (span > 0xFFFFFFFFULL) return static_cast<int>(static_cast<int32_t>(Next()));
  uint64_t m = static_cast<uint64_t>(Next()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 % span. For a span of 6 it is 4, so draws with low 0 to 3 are repeated.
    uint32_t threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
    while (low < threshold) {
      m = static_cast<uint64_t>(Next()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float RandomGenerator::Float(float min, float max) {
  if (min > max) {
    float t = min;
    min = max;
    max = t;
  }
  // Next() / (2^32 - 1) reaches both 0 and 1, so both ends can come out.
  double u = static_cast<double>(Next()) / 4294967295.0;
  double v = static_cast<double>(min) + (static_cast<double>(max) - min) * u;
  float f = static_cast<float>(v);
  if (f < min) f = min;
  if (f > max) f = max;
  return f;
}
