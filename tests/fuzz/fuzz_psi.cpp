// Feeds any bytes to the particle-file reader. What it accepts must survive a
// write and a second read unchanged, value for value.
#include "engine/particle_format.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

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
  const float a[] = {info.fLifetime, info.fParticleLifeMin, info.fParticleLifeMax, info.fDirection,
                     info.fSpread, info.fSpeedMin, info.fSpeedMax, info.fGravityMin, info.fGravityMax,
                     info.fRadialAccelMin, info.fRadialAccelMax, info.fTangentialAccelMin,
                     info.fTangentialAccelMax, info.fSizeStart, info.fSizeEnd, info.fSizeVar,
                     info.fSpinStart, info.fSpinEnd, info.fSpinVar, info.colorStart.r, info.colorStart.g,
                     info.colorStart.b, info.colorStart.a, info.colorEnd.r, info.colorEnd.g,
                     info.colorEnd.b, info.colorEnd.a, info.fColorVar, info.fAlphaVar};
  const float b[] = {again.fLifetime, again.fParticleLifeMin, again.fParticleLifeMax, again.fDirection,
                     again.fSpread, again.fSpeedMin, again.fSpeedMax, again.fGravityMin, again.fGravityMax,
                     again.fRadialAccelMin, again.fRadialAccelMax, again.fTangentialAccelMin,
                     again.fTangentialAccelMax, again.fSizeStart, again.fSizeEnd, again.fSizeVar,
                     again.fSpinStart, again.fSpinEnd, again.fSpinVar, again.colorStart.r, again.colorStart.g,
                     again.colorStart.b, again.colorStart.a, again.colorEnd.r, again.colorEnd.g,
                     again.colorEnd.b, again.colorEnd.a, again.fColorVar, again.fAlphaVar};
  for (size_t i = 0; i < sizeof a / sizeof a[0]; ++i) {
    if (!std::isfinite(a[i]) || !Same(a[i], b[i])) std::abort();
  }
  return 0;
}
