// The sound manager on SDL's silent dummy driver, with the recording fake
// engine for the settings file and the log. The fades run on the frame delta,
// which the tests set themselves, so no test waits for the clock except the
// one that lets a short effect play to its end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "frame/global.h"
#include "frame/sound_manager.h"
#include "tests/engine/fake_hge.h"

namespace fs = std::filesystem;

namespace {

// Run by hand, the tests still use the silent driver (ctest sets it too).
const bool kDummyDriver = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// A mono 16-bit WAV of `seconds`.
std::string Wav(float seconds) {
  const int rate = 11025;
  const int n = static_cast<int>(seconds * rate);
  std::string b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  u32(36 + 2 * n);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  b += "data";
  u32(2 * n);
  for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 0.2))));
  return b;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

int Active(const cPool<cSoundStream>* pool) { return pool ? pool->Active() : 0; }

// The music streams in use, newest first.
std::vector<cSoundStream*> Musics() {
  std::vector<cSoundStream*> out;
  if (pMusics) pMusics->ForEach([&](cSoundStream& s) { out.push_back(&s); });
  return out;
}

// Each test runs in a scratch game folder holding the three music files, a
// short and a long effect, and a file that is not a sound.
class SoundManagerTest : public FakeHgeTest {
protected:
  void SetUp() override {
    FakeHgeTest::SetUp();
    saved_hge_ = hge;
    hge = &fake;
    cSoundManager::ReInit();  // whatever an earlier test left
    char pattern[] = "/tmp/sound_manager_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    fs::create_directory("Sounds");
    for (const char* music : {"Music1.wav", "Music2.wav", "Music3.wav"})
      Write(fs::path("Sounds") / music, Wav(1.0f));
    Write("Sounds/short.wav", Wav(0.03f));
    Write("Sounds/long.wav", Wav(2.0f));
    Write("Sounds/junk.wav", std::string(300, 'x'));
    fake.logs.clear();
    fDeltaTime = 0;
  }
  void TearDown() override {
    cSoundManager::ReInit();
    std::error_code ec;
    fs::current_path(old_cwd_, ec);
    fs::remove_all(dir_, ec);
    hge = saved_hge_;
    FakeHgeTest::TearDown();
  }

  static void Run(float seconds, float step) {
    fDeltaTime = step;
    for (int i = 0; i < static_cast<int>(std::lround(seconds / step)); ++i) cSoundManager::Update();
  }

  // Starts with no audio device at all.
  static void InitWithoutDevice() {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_TRUE(cSoundManager::Init());
    if (was)
      setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

  fs::path dir_, old_cwd_;
  HGE* saved_hge_ = nullptr;
};

TEST_F(SoundManagerTest, StartUpPlaysOneOfTheTwoMenuTunesFromSilence) {
  struct Row {
    int pick;             // what the random draw gives
    bool music2_present;  // Sounds/Music2.wav exists
    int streams;
  };
  const Row rows[] = {{1, true, 1}, {2, true, 1}, {2, false, 0}, {1, false, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE("pick " + std::to_string(row.pick) + (row.music2_present ? "" : ", no Music2"));
    if (!row.music2_present) fs::remove("Sounds/Music2.wav");
    fake.randomInt = [&](int a, int b) {
      EXPECT_EQ(a, 1);
      EXPECT_EQ(b, 2);
      return row.pick;
    };
    fake.logs.clear();
    EXPECT_TRUE(cSoundManager::Init());
    ASSERT_TRUE(pAudioDevice);
    EXPECT_EQ(fake.logs, std::vector<std::string>{"cSoundManager::Init()"});
    EXPECT_EQ(Active(pSounds), 0);
    ASSERT_EQ(Active(pMusics), row.streams);
    for (cSoundStream* s : Musics()) {
      EXPECT_EQ(s->pStream->getVolume(), 0.0f);
      EXPECT_TRUE(s->pStream->getRepeat());
      EXPECT_TRUE(s->pStream->isPlaying());
      EXPECT_FALSE(s->bFadeOut);
    }
    cSoundManager::ReInit();
    Write("Sounds/Music2.wav", Wav(1.0f));
  }
  EXPECT_TRUE(fake.iniWrites.empty()) << "start-up with default volumes wrote settings";
}

// The old music falls by 1/3 a second and goes at 0; the new one rises by
// 1/5 a second to the music volume; the slider during a fade sets both
// streams at once and the fades go on from there.
TEST_F(SoundManagerTest, MusicCrossFadeFollowsTheFrameDelta) {
  ASSERT_TRUE(cSoundManager::Init());
  ASSERT_EQ(Active(pMusics), 1);
  cSoundStream* first = Musics()[0];
  cSoundStream* second = nullptr;

  enum Action { kNone, kNewMusic, kSlider50, kStop };
  struct Row {
    Action action;
    float seconds;  // run after the action, in 0.1 s frames
    float first;    // volume of the first music, -1 once released
    float second;   // volume of the second, -1 while none
  };
  const Row rows[] = {
      {kNone, 0.0f, 0.0f, -1},  // start-up music begins silent
      {kNone, 1.0f, 0.2f, -1},
      {kNone, 3.5f, 0.9f, -1},
      {kNone, 0.5f, 1.0f, -1},  // full volume after 5 s
      {kNone, 2.0f, 1.0f, -1},  // and held there
      {kNewMusic, 0.0f, 1.0f, 0.0f},
      {kNone, 1.5f, 0.5f, 0.3f},
      {kSlider50, 0.0f, 0.5f, 0.5f},  // both set at once
      {kNone, 0.6f, 0.3f, 0.5f},      // the old fades on; the new is at its target
      {kNone, 0.8f, 0.0333333f, 0.5f},
      {kNone, 0.2f, -1, 0.5f},        // fell to 0: stopped and released
      {kStop, 0.3f, -1, 0.4f},
      {kNone, 1.1f, -1, 0.0333333f},
      {kNone, 0.2f, -1, -1},
  };
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE("row " + std::to_string(i++));
    switch (row.action) {
      case kNewMusic:
        cSoundManager::PlayMusic("Sounds/Music3.wav");
        ASSERT_EQ(Active(pMusics), 2);
        second = Musics()[0];
        EXPECT_TRUE(first->bFadeOut);
        EXPECT_FALSE(second->bFadeOut);
        break;
      case kSlider50: cSoundManager::SetVolumeMusic(50); break;
      case kStop: cSoundManager::StopMusic(); break;
      case kNone: break;
    }
    Run(row.seconds, 0.1f);
    const std::vector<cSoundStream*> live = Musics();
    auto alive = [&](cSoundStream* s) { return std::find(live.begin(), live.end(), s) != live.end(); };
    if (row.first < 0) {
      EXPECT_FALSE(alive(first));
    } else {
      ASSERT_TRUE(alive(first));
      EXPECT_NEAR(first->pStream->getVolume(), row.first, 1e-4f);
    }
    if (row.second < 0) {
      EXPECT_FALSE(second && alive(second));
    } else {
      ASSERT_TRUE(second && alive(second));
      EXPECT_NEAR(second->pStream->getVolume(), row.second, 1e-4f);
    }
  }
  EXPECT_EQ(Active(pMusics), 0);
  EXPECT_EQ(fake.iniWrites, std::vector<std::string>{"Music/VolumeMusic=50"});
}

// Hand-edited volumes are held to 0-100: the effect volume and the fade-in
// target follow the held value; the start-up leaves the file as it is.
TEST_F(SoundManagerTest, StoredVolumesAreHeldToTheirRange) {
  struct Row {
    const char* stored;  // both keys, as written in the file
    int percent;
  };
  const Row rows[] = {{"250", 100}, {"-5", 0}, {"0", 0}, {"40", 40}, {"100", 100}, {"abc", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("stored ") + row.stored);
    fake.SetIni("Music", "VolumeSound", row.stored);
    fake.SetIni("Music", "VolumeMusic", row.stored);
    fake.iniWrites.clear();
    ASSERT_TRUE(cSoundManager::Init());
    EXPECT_EQ(nVolumeSound, row.percent);
    EXPECT_EQ(nVolumeMusic, row.percent);

    cSoundManager::PlaySound("Sounds/long.wav");
    ASSERT_EQ(Active(pSounds), 1);
    EXPECT_FLOAT_EQ(pSounds->Front()->pStream->getVolume(), row.percent / 100.0f);

    // Six seconds of fade-in: the target, at most one 0.1 s step (0.02) over.
    Run(6.0f, 0.1f);
    ASSERT_EQ(Active(pMusics), 1);
    const float v = Musics()[0]->pStream->getVolume();
    EXPECT_GE(v, row.percent / 100.0f - 1e-5f);
    EXPECT_LE(v, row.percent / 100.0f + 0.02f + 1e-5f);
    if (row.percent == 0) {
      EXPECT_EQ(v, 0.0f) << "silent music must take no step";
    }
    EXPECT_TRUE(fake.iniWrites.empty()) << "the settings file was rewritten";
    cSoundManager::ReInit();
  }
}

// The options sliders store a volume only when it differs from the file's;
// a moved slider reaches the streams at once.
TEST_F(SoundManagerTest, VolumeSettersWriteOnlyAChange) {
  struct Row {
    const char* stored;  // nullptr: the key is missing (default 100)
    bool music;          // which slider
    int set;
    std::vector<std::string> writes;
    int kept;
  };
  const Row rows[] = {
      {nullptr, false, 100, {}, 100},
      {nullptr, true, 100, {}, 100},
      {"70", false, 70, {}, 70},
      {"70", true, 70, {}, 70},
      {"70", false, 71, {"Music/VolumeSound=71"}, 71},
      {"70", true, 0, {"Music/VolumeMusic=0"}, 0},
      {nullptr, true, 150, {}, 100},  // held to 100, which the default already is
      {"20", false, -3, {"Music/VolumeSound=0"}, 0},
      {"250", true, 100, {"Music/VolumeMusic=100"}, 100},  // a moved slider mends the file
      {"-5", false, 0, {"Music/VolumeSound=0"}, 0},
  };
  for (bool device : {true, false}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(device ? "device, " : "no device, ") + (row.music ? "music " : "sound ") +
                   (row.stored ? row.stored : "missing") + " set " + std::to_string(row.set));
      fake.ini.clear();
      if (row.stored) {
        fake.SetIni("Music", "VolumeSound", row.stored);
        fake.SetIni("Music", "VolumeMusic", row.stored);
      }
      if (device)
        ASSERT_TRUE(cSoundManager::Init());
      else
        InitWithoutDevice();
      ASSERT_EQ(static_cast<bool>(pAudioDevice), device);
      if (device) cSoundManager::PlaySound("Sounds/long.wav");
      fake.iniWrites.clear();
      if (row.music)
        cSoundManager::SetVolumeMusic(row.set);
      else
        cSoundManager::SetVolumeSound(row.set);
      EXPECT_EQ(fake.iniWrites, row.writes);
      EXPECT_EQ(row.music ? nVolumeMusic : nVolumeSound, row.kept);
      if (device) {
        cSoundStream* s = row.music ? Musics()[0] : pSounds->Front();
        EXPECT_FLOAT_EQ(s->pStream->getVolume(), row.kept / 100.0f);
      }
      cSoundManager::ReInit();
    }
  }
}

// Without a device every call is safe and does nothing; the volume setters
// still store their value.
TEST_F(SoundManagerTest, WithoutADeviceNothingPlaysAndTheSettersStore) {
  fake.SetIni("Music", "VolumeMusic", "30");
  InitWithoutDevice();
  EXPECT_FALSE(pAudioDevice);
  EXPECT_EQ(fake.logs, std::vector<std::string>{"cSoundManager::Init()"});
  EXPECT_TRUE(fake.iniWrites.empty()) << "no volume is read or written without a device";

  fDeltaTime = 0.1f;
  cSoundManager::PlaySound("Sounds/short.wav");
  cSoundManager::PlayMusic("Sounds/Music3.wav");
  cSoundManager::StopMusic();
  cSoundManager::Update();
  cSoundManager::PlaySound(nullptr);
  cSoundManager::PlayMusic(nullptr);
  EXPECT_EQ(Active(pSounds), 0);
  EXPECT_EQ(Active(pMusics), 0);

  cSoundManager::SetVolumeSound(45);
  cSoundManager::SetVolumeMusic(30);  // what the file holds: nothing written
  EXPECT_EQ(fake.iniWrites, std::vector<std::string>{"Music/VolumeSound=45"});
  EXPECT_EQ(nVolumeSound, 45);
  EXPECT_EQ(nVolumeMusic, 30);

  cSoundManager::ReInit();
  cSoundManager::ReInit();
  EXPECT_EQ(fake.logs, (std::vector<std::string>{"cSoundManager::Init()", "cSoundManager::ReInit()",
                                                 "cSoundManager::ReInit()"}));
}

// A file that cannot be opened or decoded plays nothing and takes no slot;
// for music the current music still fades out, and the next update runs on.
TEST_F(SoundManagerTest, AFileThatDoesNotOpenTakesNoSlot) {
  ASSERT_TRUE(cSoundManager::Init());
  ASSERT_EQ(Active(pMusics), 1);
  cSoundStream* menu = Musics()[0];
  Run(1.0f, 0.1f);  // up to 0.2
  const char* files[] = {"Sounds/missing.wav", "Sounds/junk.wav", "Nowhere/x.ogg", "Sounds", "", nullptr};
  for (const char* file : files) {
    SCOPED_TRACE(file ? file : "(null)");
    cSoundManager::PlaySound(file);
    EXPECT_EQ(Active(pSounds), 0);
    cSoundManager::PlayMusic(file);
    EXPECT_EQ(Active(pMusics), 1);
    EXPECT_TRUE(menu->bFadeOut);
  }
  Run(0.3f, 0.1f);
  ASSERT_EQ(Active(pMusics), 1);
  EXPECT_NEAR(menu->pStream->getVolume(), 0.1f, 1e-4f);
  Run(0.4f, 0.1f);
  EXPECT_EQ(Active(pMusics), 0);
}

// Effects go when they have played to their end; with every slot of a kind
// in use a new sound is dropped.
TEST_F(SoundManagerTest, EffectsAreReleasedWhenDoneAndAFullPoolDropsTheNewOne) {
  ASSERT_TRUE(cSoundManager::Init());
  cSoundManager::PlaySound("Sounds/short.wav");
  cSoundManager::PlaySound("Sounds/long.wav");
  ASSERT_EQ(Active(pSounds), 2);
  // The newest slot is the long one; wait (the driver plays in real time)
  // until the short one has ended.
  cSoundStream* long_one = pSounds->Front();
  fDeltaTime = 0.01f;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (Active(pSounds) > 1 && std::chrono::steady_clock::now() < until) {
    cSoundManager::Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(Active(pSounds), 1);
  EXPECT_EQ(pSounds->Front(), long_one);
  EXPECT_TRUE(long_one->pStream->isPlaying());

  for (int i = 1; i < 100; ++i) cSoundManager::PlaySound("Sounds/long.wav");
  ASSERT_EQ(Active(pSounds), 100);
  cSoundStream* newest = pSounds->Front();
  cSoundManager::PlaySound("Sounds/long.wav");
  EXPECT_EQ(Active(pSounds), 100);
  EXPECT_EQ(pSounds->Front(), newest);

  // Music likewise: 100 tunes fading at once leave no room for one more,
  // and the full pool does not even start the fade-out of the others.
  for (int i = 1; i < 100; ++i) cSoundManager::PlayMusic("Sounds/Music1.wav");
  ASSERT_EQ(Active(pMusics), 100);
  cSoundStream* newest_music = Musics()[0];
  cSoundManager::PlayMusic("Sounds/Music2.wav");
  EXPECT_EQ(Active(pMusics), 100);
  EXPECT_EQ(Musics()[0], newest_music);
  EXPECT_FALSE(newest_music->bFadeOut);
}

// Released twice; afterwards no call plays anything and the update does
// nothing; a later start finds every slot free again.
TEST_F(SoundManagerTest, ReleaseIsSafeTwiceAndLaterCallsDoNothing) {
  ASSERT_TRUE(cSoundManager::Init());
  cSoundManager::PlaySound("Sounds/long.wav");
  cSoundManager::PlayMusic("Sounds/Music3.wav");
  ASSERT_EQ(Active(pSounds), 1);
  ASSERT_EQ(Active(pMusics), 2);
  OutputStreamPtr held = pSounds->Front()->pStream;  // as a lingering user would
  cSoundStream* slot = pSounds->Front();
  cPool<cSoundStream>* sounds = pSounds;

  cSoundManager::ReInit();
  EXPECT_FALSE(pAudioDevice);
  EXPECT_EQ(Active(pSounds), 0);
  EXPECT_EQ(Active(pMusics), 0);
  EXPECT_FALSE(slot->pStream) << "a free slot must drop its stream";
  EXPECT_FALSE(held->isPlaying()) << "a released sound must be stopped";
  held = nullptr;
  cSoundManager::ReInit();

  fDeltaTime = 0.1f;
  cSoundManager::PlaySound("Sounds/long.wav");
  cSoundManager::PlayMusic("Sounds/Music1.wav");
  cSoundManager::StopMusic();
  cSoundManager::Update();
  EXPECT_EQ(Active(pSounds), 0);
  EXPECT_EQ(Active(pMusics), 0);
  EXPECT_EQ(fake.logs, (std::vector<std::string>{"cSoundManager::Init()", "cSoundManager::ReInit()",
                                                 "cSoundManager::ReInit()"}));
  fake.iniWrites.clear();
  cSoundManager::SetVolumeSound(10);
  EXPECT_EQ(fake.iniWrites, std::vector<std::string>{"Music/VolumeSound=10"});

  ASSERT_TRUE(cSoundManager::Init());
  EXPECT_EQ(pSounds, sounds) << "the pools are made once";
  EXPECT_EQ(pSounds->Free(), 100);
  EXPECT_EQ(Active(pMusics), 1);
}

}  // namespace
