/*
 * Plays a decoded chunk on a mixer channel that the stream holds only while it sounds or is
 * paused. With channel_ at -1 the next play starts from the beginning; stop pauses on the held
 * channel, and Release gives it back, which also loses the position. The end of a sound is found
 * by polling, so its channel stays taken until play, stop, isPlaying, reset or the device's update
 * runs.
 */
#include "audio/output_stream.h"

#include <SDL_mixer.h>

#include <cmath>
#include <string>

namespace {

// Rounds to the nearest mixer step: 0.5 of 128 gives 64.
int MixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

} // namespace

OutputStreamPtr OpenSound(AudioDevice* device, const char* filename, bool /*streaming*/, FileFormat format) {
  if (!device || !filename || !*filename) return nullptr;
  std::shared_ptr<Mix_Chunk> chunk = device->Load(filename, format);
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
  // A loop count of -1 repeats without end, 0 plays once.
  if (Mix_PlayChannel(ch, chunk_.get(), repeat_ ? -1 : 0) != ch) {
    // channel_ is still -1 here, so Release would do nothing; the channel goes back directly.
    device_->FreeChannel(ch);
    return;
  }
  channel_ = ch;
}

void OutputStream::stop() {
  if (channel_ < 0 || paused_) return;
  // A finished sound must not be marked paused: update skips paused streams, so its channel would
  // stay taken.
  if (!Mix_Playing(channel_)) {
    Release();
    return;
  }
  Mix_Pause(channel_);
  paused_ = true;
}

void OutputStream::reset() {
  // Asked before Release clears the state; a paused stream is rewound but stays silent.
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
  // With 16-bit stereo a frame is 4 bytes, so 176400 bytes give 44100 frames.
  int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return frameBytes > 0 ? static_cast<int>(chunk_->alen / static_cast<Uint32>(frameBytes)) : 0;
}
