// The three music loops: two calm underwater moods and the urgent one of
// the chase and the low-air alarm. Each returns a whole WAV file.
#pragma once

#include <cstdint>
#include <vector>

namespace forge::snd {

std::vector<uint8_t> MusicCalm();   // "Sounds/Music1.wav": D major, floating harp and glass
std::vector<uint8_t> MusicDeep();   // "Sounds/Music2.wav": A minor, mallets, flute and whales
std::vector<uint8_t> MusicUrgent(); // "Sounds/Music3.wav": E minor, driving bass and drums

} // namespace forge::snd
