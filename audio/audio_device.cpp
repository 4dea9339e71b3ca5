#include "audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "audio/output_stream.h"
#include "engine/files.h"

namespace {

AudioDevice* gLiveDevice = nullptr;

constexpr int kFirstChannels = 16;
// The sound manager holds at most 200 streams; beyond this a play is dropped.
constexpr int kMaxChannels = 512;
// Far beyond any sound of the game; a bigger file is refused, not decoded.
constexpr long long kMaxFileBytes = 64ll << 20;

bool HasWavMagic(const std::vector<unsigned char>& d) {
  return d.size() >= 12 && std::memcmp(d.data(), "RIFF", 4) == 0 && std::memcmp(d.data() + 8, "WAVE", 4) == 0;
}
bool HasOggMagic(const std::vector<unsigned char>& d) {
  return d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0;
}

} // namespace

AudioDevicePtr OpenDevice() {
  if (gLiveDevice) return AudioDevicePtr(gLiveDevice);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  Mix_Init(MIX_INIT_OGG); // WAV needs nothing; Ogg may need its decoder loaded
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  gLiveDevice = new AudioDevice();
  return AudioDevicePtr(gLiveDevice);
}

AudioDevice::AudioDevice() {
  owners_.assign(static_cast<size_t>(std::max(0, Mix_AllocateChannels(kFirstChannels))), nullptr);
}

AudioDevice::~AudioDevice() {
  // Every stream holds the device, so none is left: only the cache to free.
  Mix_HaltChannel(-1);
  cache_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (gLiveDevice == this) gLiveDevice = nullptr;
}

void AudioDevice::update() {
  for (size_t ch = 0; ch < owners_.size(); ++ch) {
    OutputStream* s = owners_[ch];
    if (s && !s->paused_ && !Mix_Playing(static_cast<int>(ch))) s->Release();
  }
}

int AudioDevice::channelsInUse() const {
  return static_cast<int>(std::count_if(owners_.begin(), owners_.end(), [](OutputStream* s) { return s != nullptr; }));
}

int AudioDevice::TakeChannel(OutputStream* stream) {
  update();
  auto free = std::find(owners_.begin(), owners_.end(), nullptr);
  if (free == owners_.end()) {
    int want = std::min(kMaxChannels, std::max(kFirstChannels, static_cast<int>(owners_.size()) * 2));
    if (want <= static_cast<int>(owners_.size())) return -1;
    int got = Mix_AllocateChannels(want);
    if (got <= static_cast<int>(owners_.size())) return -1;
    size_t old = owners_.size();
    owners_.resize(static_cast<size_t>(got), nullptr);
    free = owners_.begin() + static_cast<long>(old);
  }
  *free = stream;
  return static_cast<int>(free - owners_.begin());
}

void AudioDevice::FreeChannel(int channel) {
  if (channel < 0 || channel >= static_cast<int>(owners_.size())) return;
  Mix_Resume(channel); // so the channel carries no pause into its next sound
  Mix_HaltChannel(channel);
  owners_[static_cast<size_t>(channel)] = nullptr;
}

std::shared_ptr<Mix_Chunk> AudioDevice::Load(const std::string& name, FileFormat format) {
  FileSystem& files = GameFiles();
  FileStamp stamp;
  if (!files.Stamp(name, &stamp)) return nullptr;
  if (stamp.size <= 0 || stamp.size > kMaxFileBytes) return nullptr;

  auto it = cache_.find(stamp.where);
  if (it != cache_.end() && it->second.stamp == stamp) {
    if ((format == FF_WAV && it->second.ogg) || (format == FF_OGG && !it->second.ogg)) return nullptr;
    return it->second.chunk;
  }

  std::vector<unsigned char> bytes;
  if (!files.Read(name, &bytes, &stamp) || bytes.empty() || static_cast<long long>(bytes.size()) > kMaxFileBytes)
    return nullptr;
  if (format == FF_WAV && !HasWavMagic(bytes)) return nullptr;
  if (format == FF_OGG && !HasOggMagic(bytes)) return nullptr;
  if (!HasWavMagic(bytes) && !HasOggMagic(bytes)) return nullptr; // the game uses nothing else

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  Mix_Chunk* raw = Mix_LoadWAV_RW(rw, 1);
  if (!raw) return nullptr;
  std::shared_ptr<Mix_Chunk> chunk(raw, Mix_FreeChunk);
  // A changed file replaces its entry; streams still playing the old sound
  // keep it alive through their own share.
  cache_[stamp.where] = Cached{chunk, stamp, HasOggMagic(bytes)};
  return chunk;
}
