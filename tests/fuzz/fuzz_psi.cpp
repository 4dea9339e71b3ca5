// Feeds any bytes to the particle-file reader. What it accepts must survive a
// write and a second read unchanged, value for value.
#include "engine/particle_format.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Every float the file holds, in one order.
std::vector<float> Floats(const hgeParticleSystemInfo& i) {
  return {i.fLifetime, i.fParticleLifeMin, i.fParticleLifeMax, i.fDirection,
          i.fSpread, i.fSpeedMin, i.fSpeedMax, i.fGravityMin, i.fGravityMax,
          i.fRadialAccelMin, i.fRadialAccelMax, i.fTangentialAccelMin,
          i.fTangentialAccelMax, i.fSizeStart, i.fSizeEnd, i.fSizeVar,
          i.fSpinStart, i.fSpinEnd, i.fSpinVar, i.colorStart.r, i.colorStart.g,
          i.colorStart.b, i.colorStart.a, i.colorEnd.r, i.colorEnd.g,
          i.colorEnd.b, i.colorEnd.a, i.fColorVar, i.fAlphaVar};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hgeParticleSystemInfo info;
  std::string error;
  if (!ParsePsi(reinterpret_cast<const char*>(data), size, &info, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string text = WritePsi(info);
  hgeParticleSystemInfo again;
  if (!ParsePsi(text.data(), text.size(), &again, &error)) std::abort();
  if (again.nEmission != info.nEmission || again.bRelative != info.bRelative) std::abort();
  const std::vector<float> a = Floats(info), b = Floats(again);
  for (size_t i = 0; i < a.size(); ++i) {
    if (!std::isfinite(a[i]) || !Same(a[i], b[i])) std::abort();
  }
  return 0;
}
