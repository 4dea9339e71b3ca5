// The audio device: SDL2_mixer opened once for the whole program. Sounds are
// decoded whole into mixer chunks, kept per file, and each playing stream has
// a mixer channel of its own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/counted.h"
#include "engine/files.h"

struct Mix_Chunk;
class OutputStream;
class AudioDevice;

enum FileFormat {
  FF_AUTODETECT, // whatever the file's content is (WAV or Ogg Vorbis)
  FF_WAV,        // only a RIFF WAVE file
  FF_OGG,        // only an Ogg file
};

using AudioDevicePtr = CountedPtr<AudioDevice>;

// The default output device, or null when there is none (SDL audio cannot
// start or the mixer cannot open it). Only one exists at a time: while it is
// alive every call gives the same device.
AudioDevicePtr OpenDevice();

class AudioDevice : public CountedObject {
public:
  // Once a frame: channels of streams that have played to their end are given
  // back for new streams.
  void update();

  // For tests and diagnostics.
  int channelsInUse() const;
  int channelCount() const { return static_cast<int>(owners_.size()); }
  int cachedSounds() const { return static_cast<int>(cache_.size()); }

private:
  friend AudioDevicePtr OpenDevice();
  friend class OutputStream;
  friend CountedPtr<OutputStream> OpenSound(AudioDevice*, const char*, bool, FileFormat);

  AudioDevice();
  ~AudioDevice() override;

  // The decoded sound of a file, from the cache while the file is unchanged;
  // null when it cannot be read, is not of `format`, or does not decode.
  std::shared_ptr<Mix_Chunk> Load(const std::string& name, FileFormat format);
  // A channel for `stream`, or -1 when no more can be had.
  int TakeChannel(OutputStream* stream);
  void FreeChannel(int channel);

  struct Cached {
    std::shared_ptr<Mix_Chunk> chunk;
    FileStamp stamp;
    bool ogg; // else WAV
  };
  std::vector<OutputStream*> owners_; // per mixer channel, null when free
  std::map<std::string, Cached> cache_; // by where the file was found
};
