// Reader and writer of `.psi` particle files: `key = value` lines, `#`
// comments, every key exactly once (see docs/formats.md). Pure: no engine
// calls, only the standard library.
#pragma once

#include "engine/particle_info.h"

#include <cstddef>
#include <string>

// Fills every value of `out` except the sprite, which it leaves as it was.
// A damaged, truncated or incomplete file gives false with `error` set and
// leaves `out` untouched.
bool ParsePsi(const char* data, size_t size, hgeParticleSystemInfo* out, std::string* error);
// The file text of `info` (without the sprite); ParsePsi reads back the same values.
std::string WritePsi(const hgeParticleSystemInfo& info);
