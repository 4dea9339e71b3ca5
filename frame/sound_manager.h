// The sound manager: one-shot effects and cross-faded looping music, with the
// two volumes kept in the settings file.
#pragma once

#include "audio/audio_layer.h"
#include "world/pool.h"

// A sound slot: a free slot holds no stream.
struct cSoundStream {
  OutputStreamPtr pStream;
  bool bFadeOut;  // music only: falling toward silence, then released

  // Stop, rewind, drop the stream and give the slot back to its pool.
  void ReleaseSound();
  void ReleaseMusic();
};

// The default device, or null when none opened (and after ReInit): then
// every call but the two volume setters does nothing.
extern AudioDevicePtr pAudioDevice;
// The effect and music slots, 100 each, made by the first Init that opened a
// device and kept for the whole run; null until then.
extern cPool<cSoundStream>* pSounds;
extern cPool<cSoundStream>* pMusics;
// The effect and music volumes in percent, 0 to 100.
extern int nVolumeSound;
extern int nVolumeMusic;

class cSoundManager {
public:
  // Always true; without a device the game runs silent.
  static bool Init();
  // Releases every slot and the device; safe to call again.
  static void ReInit();
  // Once a frame: ended sounds released, music faded in and out.
  static void Update();
  // Plays the file once.
  static void PlaySound(const char* file);
  // Fades the current music out and `file` in, looping.
  static void PlayMusic(const char* file);
  // Fades every music stream out.
  static void StopMusic();
  // Applied at once to every stream of that kind, and stored in the settings
  // file when it differs from what is there (also without a device).
  static void SetVolumeSound(int percent);
  static void SetVolumeMusic(int percent);
};
