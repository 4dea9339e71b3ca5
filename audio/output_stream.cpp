#include "audio/output_stream.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The path as the game wrote it, with '\' read as '/'; when no file has
// exactly that name, each part is matched against the folder's entries
// without regard to letter case. Empty when nothing matches.
std::string ResolvePath(const char* name) {
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (Exists(path)) return path;

  std::string done = path[0] == '/' ? "/" : "";
  size_t pos = path[0] == '/' ? 1 : 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    pos = slash == std::string::npos ? path.size() + 1 : slash + 1;
    if (part.empty()) continue;
    std::string exact = done + part;
    if (!Exists(exact)) {
      DIR* dir = opendir(done.empty() ? "." : done.c_str());
      if (!dir) return std::string();
      std::string found;
      while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, part.c_str()) == 0) {
          found = e->d_name;
          break;
        }
      }
      closedir(dir);
      if (found.empty()) return std::string();
      exact = done + found;
    }
    done = exact;
    if (pos <= path.size()) done += '/';
  }
  return done;
}

int MixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

} // namespace

OutputStreamPtr OpenSound(AudioDevice* device, const char* filename, bool /*streaming*/, FileFormat format) {
  if (!device || !filename || !*filename) return nullptr;
  std::string path = ResolvePath(filename);
  if (path.empty()) return nullptr;
  std::shared_ptr<Mix_Chunk> chunk = device->Load(path, format);
  if (!chunk) return nullptr;
  return OutputStreamPtr(new OutputStream(device, std::move(chunk)));
}

OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* filename, bool streaming, FileFormat format) {
  return OpenSound(device.get(), filename, streaming, format);
}

OutputStream::OutputStream(AudioDevice* device, std::shared_ptr<Mix_Chunk> chunk)
    : device_(device), chunk_(std::move(chunk)) {}

OutputStream::~OutputStream() { Release(); }

void OutputStream::Release() {
  if (channel_ < 0) return;
  device_->FreeChannel(channel_);
  channel_ = -1;
  paused_ = false;
}

void OutputStream::play() {
  if (channel_ >= 0) {
    if (paused_) {
      Mix_Volume(channel_, MixerVolume(volume_));
      Mix_Resume(channel_);
      paused_ = false;
      return;
    }
    if (Mix_Playing(channel_)) return;
    Release(); // played to its end: start over on a fresh channel
  }
  int ch = device_->TakeChannel(this);
  if (ch < 0) return;
  Mix_Volume(ch, MixerVolume(volume_));
  if (Mix_PlayChannel(ch, chunk_.get(), repeat_ ? -1 : 0) != ch) {
    device_->FreeChannel(ch);
    return;
  }
  channel_ = ch;
}

void OutputStream::stop() {
  if (channel_ < 0 || paused_) return;
  if (!Mix_Playing(channel_)) {
    Release();
    return;
  }
  Mix_Pause(channel_);
  paused_ = true;
}

void OutputStream::reset() {
  bool wasPlaying = isPlaying();
  Release();
  if (wasPlaying) play();
}

bool OutputStream::isPlaying() {
  if (channel_ < 0 || paused_) return false;
  if (Mix_Playing(channel_)) return true;
  Release();
  return false;
}

void OutputStream::setVolume(float volume) {
  if (!std::isfinite(volume)) return;
  volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
  if (channel_ >= 0) Mix_Volume(channel_, MixerVolume(volume_));
}

int OutputStream::getLength() const {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || channels <= 0) return 0;
  int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return frameBytes > 0 ? static_cast<int>(chunk_->alen / static_cast<Uint32>(frameBytes)) : 0;
}
