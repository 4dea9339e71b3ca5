// Every sound the forge made for the game decodes through the audio layer,
// stays below clipping, and the music loops join without a seam.
#include "audio/audio_layer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kGame = DIVER_GAME_DIR;

bool HaveForgedSounds() {
  struct stat st;
  return stat((kGame + "/Sounds").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The game opens its sounds by paths relative to its folder; so does the test.
class InGameFolder {
public:
  // The && keeps the order: the old folder is recorded before moving, and if that fails no move is
  // tried. A failed move leaves the process where it was, so the destructor has nothing to undo.
  InGameFolder() : ok_(getcwd(old_, sizeof old_) != nullptr && chdir(kGame.c_str()) == 0) {}
  ~InGameFolder() {
    // Running this from a destructor restores the folder even when a failed ASSERT returns early
    // from the test.
    if (ok_) (void)chdir(old_);
  }
  bool ok() const { return ok_; }

private:
  char old_[4096];
  bool ok_;
};

// The sound paths the manifest lists for the game.
std::vector<std::string> ManifestSounds() {
  std::ifstream in(std::string(DIVER_SOURCE_DIR) + "/tools/forge/manifest/sounds.tsv");
  std::vector<std::string> paths;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The path is the first tab-separated field; a line without a tab is taken whole, since find
    // then gives npos. A manifest that cannot be opened yields an empty list, which the caller has
    // to check for.
    paths.push_back(line.substr(0, line.find('\t')));
  }
  return paths;
}

// A 16-bit PCM WAV file's samples, per channel interleaved.
struct Pcm {
  int rate = 0, channels = 0;
  std::vector<int16_t> samples;
  size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
  // Frames are interleaved: in stereo, frame 3 of channel 1 is sample 3 * 2 + 1 = 7. The index is
  // not checked against the sample count.
  double At(size_t frame, int ch) const { return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(ch)]; }
};

bool ReadWav(const std::string& path, Pcm* out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
  auto u32 = [&](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24; };
  auto u16 = [&](size_t o) { return uint16_t(b[o] | b[o + 1] << 8); };
  int bits = 0, format = 0;
  // Walks the chunks after the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size ahead
  // of its content. Chunks of other kinds are stepped over.
  for (size_t pos = 12; pos + 8 <= b.size();) {
    uint32_t size = u32(pos + 4);
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
      format = u16(pos + 8);
      out->channels = u16(pos + 10);
      out->rate = static_cast<int>(u32(pos + 12));
      bits = u16(pos + 22);
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // A data chunk met before the format chunk is refused here as well, because format and bits
      // are still 0.
      if (format != 1 || bits != 16 || out->channels < 1 || pos + 8 + size > b.size()) return false;
      out->samples.resize(size / 2);
      for (size_t i = 0; i < out->samples.size(); ++i) out->samples[i] = static_cast<int16_t>(u16(pos + 8 + 2 * i));
      return true;
    }
    // RIFF pads odd chunks to an even length: a 5-byte chunk advances 8 + 5 + 1 = 14 bytes.
    pos += 8 + size + (size & 1);
  }
  return false;
}

TEST(ForgedSoundsTest, EveryListedSoundDecodesAndStaysBelowClipping) {
  ASSERT_TRUE(HaveForgedSounds()) << "no forged game folder at " << kGame;
  InGameFolder here;
  ASSERT_TRUE(here.ok());
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev) << "the dummy audio driver should open";
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  // The peak loop below reads the decoded bytes as int16_t, so the device format must be 16-bit.
  ASSERT_EQ(SDL_AUDIO_BITSIZE(format), 16);

  const std::vector<std::string> sounds = ManifestSounds();
  ASSERT_FALSE(sounds.empty());
  for (const std::string& path : sounds) {
    SCOPED_TRACE(path);
    OutputStreamPtr s = OpenSound(dev, path.c_str(), true, FF_AUTODETECT);
    // An ASSERT ends the whole test at the first sound that does not open; the EXPECT checks below
    // let the loop go on to later sounds.
    ASSERT_TRUE(s) << "does not open or decode";
    // The format the name promises.
    const bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    EXPECT_TRUE(OpenSound(dev, path.c_str(), true, ogg ? FF_OGG : FF_WAV));

    // The decoded sound, as the mixer will play it.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const size_t n = chunk->alen / 2;
    const int16_t* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    int peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    // Mix_LoadWAV converts to the device's format, so the device's rate and channels apply here,
    // not the file's: 176400 samples in stereo at 44100 Hz last 2 s.
    const double seconds = static_cast<double>(n) / channels / rate;
    Mix_FreeChunk(chunk);
    EXPECT_LT(peak, 32000) << "clips";
    EXPECT_GT(peak, 3000) << "nearly silent";
    const bool music = path.find("Music") != std::string::npos;
    if (music) {
      EXPECT_GE(seconds, 30.0);
      EXPECT_LE(seconds, 60.0);
    } else {
      EXPECT_LE(seconds, 6.0);
      EXPECT_GT(seconds, 0.03);
    }
    const bool often = path == "Sounds/2.wav" || path == "Sounds/3.wav" || path.find("pain") != std::string::npos;
    if (often) {
      EXPECT_LE(seconds, 1.0) << "heard so often it must be short";
    }
  }
}

TEST(ForgedSoundsTest, MusicLoopsJoinWithoutASeamAndDoNotFade) {
  ASSERT_TRUE(HaveForgedSounds()) << "no forged game folder at " << kGame;
  for (const char* name : {"Sounds/Music1.wav", "Sounds/Music2.wav", "Sounds/Music3.wav"}) {
    SCOPED_TRACE(name);
    Pcm w;
    ASSERT_TRUE(ReadWav(kGame + "/" + name, &w));
    const size_t n = w.frames();
    // More than a second of frames lets both half-second windows fit and keeps the unsigned n -
    // window from wrapping.
    ASSERT_GT(n, static_cast<size_t>(w.rate));
    const size_t window = static_cast<size_t>(w.rate / 2);
    double all = 0;
    // Channel 0 alone sets the reference loudness against which each channel's ends are measured.
    for (size_t i = 0; i < n; ++i) all += w.At(i, 0) * w.At(i, 0);
    all = std::sqrt(all / n);
    for (int ch = 0; ch < w.channels; ++ch) {
      // Play the end into the start: the first sample must follow from the
      // last two as any sample follows from the two before it.
      double local = 0;
      for (size_t i = n - window; i + 2 < n; ++i) {
        // The error of a straight-line guess: after 100 and 110 the guess is 120, so an actual 123
        // gives 3. The loop adds window - 2 such errors, hence the divisor below.
        double e = w.At(i + 2, ch) - (2 * w.At(i + 1, ch) - w.At(i, ch));
        local += e * e;
      }
      local = std::sqrt(local / static_cast<double>(window - 2));
      double seam = std::fabs(w.At(0, ch) - (2 * w.At(n - 1, ch) - w.At(n - 2, ch)));
      // The join may err by four times the usual error near the end; the extra 8 keeps a very
      // smooth ending from demanding a perfect match. A local error of 10 allows 48.
      EXPECT_LE(seam, 4 * local + 8) << "channel " << ch;
      // Loud right up to both ends: no fade in or out.
      double head = 0, tail = 0;
      for (size_t i = 0; i < window; ++i) {
        head += w.At(i, ch) * w.At(i, ch);
        tail += w.At(n - 1 - i, ch) * w.At(n - 1 - i, ch);
      }
      // With an overall RMS of 5000, each half-second end must exceed 1500.
      EXPECT_GT(std::sqrt(head / window), 0.3 * all) << "fades in";
      EXPECT_GT(std::sqrt(tail / window), 0.3 * all) << "fades out";
    }
  }
}

} // namespace
