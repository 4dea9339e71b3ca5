// The audio layer on SDL's dummy driver: everything works, silently.
#include "audio/audio_layer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zip.h>

#include "engine/hge.h"

namespace {

// Run by hand, the tests still use SDL's silent driver (ctest sets it too).
const bool kDummyDriver = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// A mono 16-bit sine WAV of `seconds`.
std::vector<uint8_t> Wav(float seconds, int rate = 22050) {
  int n = static_cast<int>(seconds * rate);
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + 2 * n);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(2 * n);
  for (int i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.1))));
  return b;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Each test runs in a scratch folder holding Sounds/short.wav (0.05 s),
// Sounds/long.wav (3 s) and a file that is not a sound.
class AudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/audio_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_NE(getcwd(oldCwd_, sizeof oldCwd_), nullptr);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    mkdir("Sounds", 0755);
    Write("Sounds/short.wav", Wav(0.05f));
    Write("Sounds/long.wav", Wav(3.0f));
    Write("Sounds/junk.wav", std::vector<uint8_t>(200, 'x'));
    std::vector<uint8_t> cut = Wav(1.0f);
    cut.resize(30); // a header that stops in the middle
    Write("Sounds/cut.wav", cut);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(oldCwd_), 0);
    std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // Waits (real time: the dummy driver mixes at the device rate) until the
  // stream stops playing; false when it is still playing after `limit`.
  static bool WaitForEnd(OutputStream* s, double limit) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (std::chrono::steady_clock::now() < until) {
      if (!s->isPlaying()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !s->isPlaying();
  }
  static bool DeviceOpen() {
    int f = 0, c = 0;
    Uint16 fmt = 0;
    return Mix_QuerySpec(&f, &fmt, &c) != 0;
  }

  std::string dir_;
  char oldCwd_[4096];
};

TEST_F(AudioTest, DeviceOpensOnceAndClosesWithItsLastReference) {
  AudioDevicePtr a = OpenDevice();
  ASSERT_TRUE(a);
  AudioDevicePtr b = OpenDevice();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->RefCount(), 2);
  EXPECT_TRUE(DeviceOpen());
  a = nullptr;
  EXPECT_TRUE(DeviceOpen());
  b = nullptr;
  EXPECT_FALSE(DeviceOpen());
  AudioDevicePtr again = OpenDevice(); // reopens after a full close
  ASSERT_TRUE(again);
  again->update();
}

TEST_F(AudioTest, OpenSoundGivesAStreamOnlyForARealSound) {
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev);
  struct Case { const char* name; FileFormat format; bool opens; };
  const Case cases[] = {
      {"Sounds/short.wav", FF_AUTODETECT, true},
      {"Sounds\\short.wav", FF_AUTODETECT, true},   // the game's backslash
      {"sounds/SHORT.WAV", FF_AUTODETECT, true},    // letter case differs
      {"Sounds/short.wav", FF_WAV, true},
      {"Sounds/short.wav", FF_OGG, false},          // not what it claims
      {"Sounds/missing.wav", FF_AUTODETECT, false},
      {"Nowhere/short.wav", FF_AUTODETECT, false},
      {"Sounds/junk.wav", FF_AUTODETECT, false},
      {"Sounds/cut.wav", FF_AUTODETECT, false},
      {"Sounds", FF_AUTODETECT, false},             // a folder
      {"", FF_AUTODETECT, false},
      {"./Sounds//short.wav", FF_AUTODETECT, true},
      {"Sounds/../Sounds/short.wav", FF_AUTODETECT, false}, // no way up, even back in
  };
  for (const Case& c : cases) {
    OutputStreamPtr s = OpenSound(dev, c.name, true, c.format);
    EXPECT_EQ(static_cast<bool>(s), c.opens) << c.name;
  }
  // The file exists, but only names inside the game folder are looked up.
  const std::string absolute = dir_ + "/Sounds/short.wav";
  EXPECT_FALSE(OpenSound(dev, absolute.c_str(), true, FF_AUTODETECT));
  const std::string up = "../" + dir_.substr(dir_.rfind('/') + 1) + "/Sounds/short.wav";
  EXPECT_FALSE(OpenSound(dev, up.c_str(), true, FF_AUTODETECT));
  EXPECT_FALSE(OpenSound(dev, nullptr, true, FF_AUTODETECT));
  EXPECT_FALSE(OpenSound(AudioDevicePtr(), "Sounds/short.wav", true, FF_AUTODETECT));
  EXPECT_EQ(dev->channelsInUse(), 0); // opening takes no channel
}

TEST_F(AudioTest, SoundsAreDecodedOncePerFileUntilTheFileChanges) {
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev);
  OutputStreamPtr a = OpenSound(dev, "Sounds/short.wav", true, FF_AUTODETECT);
  OutputStreamPtr b = OpenSound(dev, "Sounds/short.wav", true, FF_AUTODETECT);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(dev->cachedSounds(), 1);
  const int shortLength = a->getLength();
  EXPECT_GT(shortLength, 0);
  Write("Sounds/short.wav", Wav(0.5f)); // replaced by a longer sound
  OutputStreamPtr c = OpenSound(dev, "Sounds/short.wav", true, FF_AUTODETECT);
  ASSERT_TRUE(c);
  EXPECT_GT(c->getLength(), shortLength * 5);
  EXPECT_EQ(a->getLength(), shortLength); // an open stream keeps its sound
  a->play();
  EXPECT_TRUE(a->isPlaying());
}

// Writes a zip pack holding `entries` (name, bytes).
void WritePack(const std::string& path, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr) << err;
  for (const auto& e : entries) {
    zip_source_t* src = zip_source_buffer(z, e.second.data(), e.second.size(), 0);
    ASSERT_GE(zip_file_add(z, e.first.c_str(), src, 0), 0) << e.first;
  }
  ASSERT_EQ(zip_close(z), 0);
}

std::string Slurp(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

// With an engine alive, a sound is looked up as every other file of the game:
// the attached packs first, then the folder; a refused name is logged there.
TEST_F(AudioTest, SoundsAreFoundThroughTheEnginesLookup) {
  mkdir("Data", 0755);
  WritePack("Data/Sounds.mg", {{"Sounds/short.wav", Wav(0.5f)}, {"Sounds/PackOnly.wav", Wav(0.2f)}});
  HGE* hge = hgeCreate(HGE_VERSION);
  ASSERT_NE(hge, nullptr);
  hge->System_SetState(HGE_LOGFILE, "test.log");
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev);

  const int diskLength = OpenSound(dev, "Sounds/short.wav")->getLength();
  ASSERT_TRUE(hge->Resource_AttachPack("Data/Sounds.mg"));
  OutputStreamPtr packed = OpenSound(dev, "SOUNDS\\Short.WAV");
  ASSERT_TRUE(packed);
  EXPECT_GT(packed->getLength(), diskLength * 5); // the pack's copy, not the disk's
  EXPECT_TRUE(OpenSound(dev, "sounds/packonly.wav"));
  EXPECT_TRUE(OpenSound(dev, "Sounds/long.wav")); // not in the pack: from disk
  EXPECT_EQ(dev->cachedSounds(), 4);

  hge->Resource_RemoveAllPacks();
  EXPECT_EQ(OpenSound(dev, "Sounds/short.wav")->getLength(), diskLength);
  EXPECT_FALSE(OpenSound(dev, "Sounds/PackOnly.wav"));
  EXPECT_EQ(dev->cachedSounds(), 4);

  const std::string absolute = dir_ + "/Sounds/long.wav";
  EXPECT_FALSE(OpenSound(dev, absolute.c_str()));
  hge->Release();
  EXPECT_NE(Slurp("test.log").find("Refused to read \"" + absolute + "\": outside the game folder"), std::string::npos)
      << Slurp("test.log");
}

TEST_F(AudioTest, VolumeIsKeptAsSet) {
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev);
  OutputStreamPtr s = OpenSound(dev, "Sounds/long.wav", true, FF_AUTODETECT);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getVolume(), 1.0f);
  struct Case { float set, get; };
  const Case cases[] = {{0.0f, 0.0f}, {0.37f, 0.37f}, {1.0f / 3, 1.0f / 3}, {1.0f, 1.0f},
                        {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.05f, 0.05f}};
  s->play();
  for (const Case& c : cases) {
    s->setVolume(c.set);
    EXPECT_EQ(s->getVolume(), c.get) << c.set;
  }
  s->setVolume(0.6f);
  s->setVolume(std::nanf(""));
  EXPECT_EQ(s->getVolume(), 0.6f);
}

TEST_F(AudioTest, OneShotPlaysToItsEndAndFreesItsChannel) {
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev);
  OutputStreamPtr s = OpenSound(dev, "Sounds/short.wav", true, FF_AUTODETECT);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isPlaying());
  s->play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(dev->channelsInUse(), 1);
  EXPECT_TRUE(WaitForEnd(s.get(), 3.0));
  dev->update();
  EXPECT_EQ(dev->channelsInUse(), 0);
  s->play(); // a finished sound plays again from its start
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, RepeatLoopsUntilStoppedAndStopKeepsThePlace) {
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev);
  OutputStreamPtr s = OpenSound(dev, "Sounds/short.wav", true, FF_AUTODETECT);
  ASSERT_TRUE(s);
  s->setRepeat(true);
  EXPECT_TRUE(s->getRepeat());
  s->play();
  EXPECT_FALSE(WaitForEnd(s.get(), 0.4)); // eight times its length
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  dev->update();
  EXPECT_EQ(dev->channelsInUse(), 1); // stopped, not ended: the place is kept
  s->play();
  EXPECT_TRUE(s->isPlaying());
  s->stop();
  s->reset();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(dev->channelsInUse(), 0);

  // Reset while playing starts over and goes on playing.
  OutputStreamPtr once = OpenSound(dev, "Sounds/long.wav", true, FF_AUTODETECT);
  ASSERT_TRUE(once);
  once->play();
  once->reset();
  EXPECT_TRUE(once->isPlaying());
  once->stop();
  EXPECT_FALSE(once->isPlaying());
}

TEST_F(AudioTest, StreamLivesWhileAnyPointerHoldsIt) {
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev);
  OutputStreamPtr a = OpenSound(dev, "Sounds/long.wav", true, FF_AUTODETECT);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->RefCount(), 1);
  OutputStreamPtr b = a;
  EXPECT_EQ(a->RefCount(), 2);
  a->play();
  a = nullptr;
  ASSERT_TRUE(b);
  EXPECT_EQ(b->RefCount(), 1);
  EXPECT_TRUE(b->isPlaying());
  EXPECT_EQ(dev->channelsInUse(), 1);
  b = b; // self-assignment keeps it
  ASSERT_TRUE(b);
  b = nullptr; // the last reference: the sound stops and its channel is free
  EXPECT_EQ(dev->channelsInUse(), 0);

  // A stream holds its device: the device closes only after the stream.
  OutputStreamPtr held = OpenSound(dev, "Sounds/long.wav", true, FF_AUTODETECT);
  ASSERT_TRUE(held);
  held->play();
  dev = nullptr;
  EXPECT_TRUE(DeviceOpen());
  EXPECT_TRUE(held->isPlaying());
  held = nullptr;
  EXPECT_FALSE(DeviceOpen());
}

TEST_F(AudioTest, ManyStreamsEachGetAChannel) {
  AudioDevicePtr dev = OpenDevice();
  ASSERT_TRUE(dev);
  std::vector<OutputStreamPtr> streams;
  for (int i = 0; i < 200; ++i) {
    OutputStreamPtr s = OpenSound(dev, i % 2 ? "Sounds/long.wav" : "Sounds/short.wav", true, FF_AUTODETECT);
    ASSERT_TRUE(s);
    s->setRepeat(true);
    s->play();
    EXPECT_TRUE(s->isPlaying()) << i;
    streams.push_back(s);
  }
  EXPECT_EQ(dev->channelsInUse(), 200);
  EXPECT_EQ(dev->cachedSounds(), 2);
  streams.clear();
  EXPECT_EQ(dev->channelsInUse(), 0);
}

TEST_F(AudioTest, WithoutADeviceNothingOpens) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  AudioDevicePtr dev = OpenDevice();
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(dev);
  EXPECT_FALSE(OpenSound(dev, "Sounds/short.wav", true, FF_AUTODETECT));
  EXPECT_FALSE(DeviceOpen());
  AudioDevicePtr later = OpenDevice(); // a failed open leaves nothing behind
  EXPECT_TRUE(later);
}

} // namespace
