// A sound opened from a file, ready to play on the device.
#pragma once

#include <memory>

#include "audio/audio_device.h"
#include "audio/counted.h"

class OutputStream;
using OutputStreamPtr = CountedPtr<OutputStream>;

// Opens `filename`, found by the engine's lookup (GameFiles: attached packs,
// then the game folder; any letter case, '\' read as '/', nothing outside the
// folder). Null when there is no device, no such file, or the file does not
// decode. The sound is decoded whole once per file and shared, so `streaming`
// changes nothing.
OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* filename, bool streaming = false,
                          FileFormat format = FF_AUTODETECT);
OutputStreamPtr OpenSound(AudioDevice* device, const char* filename, bool streaming = false,
                          FileFormat format = FF_AUTODETECT);

class OutputStream : public CountedObject {
public:
  // Starts playing from the current position; nothing when already playing
  // or when the device has no channel left.
  void play();
  // Stops and keeps the position: play goes on from there.
  void stop();
  // Back to the start; a playing stream starts over.
  void reset();
  // False once a stream that does not repeat played to its end, or after stop.
  bool isPlaying();
  // Looping takes effect from the next start of play.
  void setRepeat(bool repeat) { repeat_ = repeat; }
  bool getRepeat() const { return repeat_; }
  // 0 to 1; outside values are clamped, a non-finite one is ignored.
  void setVolume(float volume);
  float getVolume() const { return volume_; }
  // Length in sample frames at the device's rate.
  int getLength() const;

private:
  friend class AudioDevice;
  friend OutputStreamPtr OpenSound(AudioDevice*, const char*, bool, FileFormat);
  OutputStream(AudioDevice* device, std::shared_ptr<Mix_Chunk> chunk);
  ~OutputStream() override;
  void Release(); // gives the channel back

  AudioDevicePtr device_;
  std::shared_ptr<Mix_Chunk> chunk_;
  int channel_ = -1;
  bool paused_ = false;
  bool repeat_ = false;
  float volume_ = 1.0f;
};
