// The sound manager. Every play opens its file again (the audio layer decodes
// it once and shares the result), so nothing here caches sounds.
#include "frame/sound_manager.h"

#include <algorithm>
#include <memory>

#include "frame/global.h"

// The device is defined before the pools' owners, so at the end of the
// process the slots let go of their streams before the device closes.
AudioDevicePtr pAudioDevice;
cPool<cSoundStream>* pSounds = nullptr;
cPool<cSoundStream>* pMusics = nullptr;
int nVolumeSound = 100;
int nVolumeMusic = 100;

namespace {

constexpr int kSlots = 100;
constexpr float kFadeOutSeconds = 3.0f;  // from full volume to silence
constexpr float kFadeInSeconds = 5.0f;   // from silence to full volume

std::unique_ptr<cPool<cSoundStream>> gSoundPool;
std::unique_ptr<cPool<cSoundStream>> gMusicPool;

const char kSection[] = "Music";
const char kSoundKey[] = "VolumeSound";
const char kMusicKey[] = "VolumeMusic";

// A hand-edited file may hold anything; a stream volume must stay 0 to 1.
int ClampPercent(int percent) { return std::clamp(percent, 0, 100); }

int StoredPercent(const char* key) {
  return hge ? hge->Ini_GetInt(kSection, key, 100) : 100;
}

float Volume(int percent) { return static_cast<float>(percent) / 100.0f; }

bool HasDevice() { return pAudioDevice && pSounds && pMusics; }

// Every stream in use of one pool gets the volume.
void ApplyVolume(cPool<cSoundStream>* pool, float volume) {
  pool->ForEach([volume](cSoundStream& slot) {
    if (slot.pStream) slot.pStream->setVolume(volume);
  });
}

// Writes the setting only when it changed; the copy follows in every case,
// so a file edited during the run cannot leave it stale.
void StoreVolume(const char* key, int percent, int& copy) {
  if (hge && hge->Ini_GetInt(kSection, key, 100) != percent) hge->Ini_SetInt(kSection, key, percent);
  copy = percent;
}

void StopAndDrop(cSoundStream& slot) {
  if (slot.pStream) {
    slot.pStream->stop();
    slot.pStream->reset();
  }
  slot.pStream = nullptr;
}

// False once the slot's stream has ended: the walk then releases the slot.
bool SoundStillPlaying(cSoundStream& slot) { return slot.pStream && slot.pStream->isPlaying(); }

bool FadeMusic(cSoundStream& slot, float targetVolume) {
  if (!slot.pStream || !slot.pStream->isPlaying()) return false;
  const float volume = slot.pStream->getVolume();
  if (slot.bFadeOut) {
    const float v = volume - fDeltaTime / kFadeOutSeconds;
    if (v <= 0.0f) return false;  // the release stops it
    slot.pStream->setVolume(v);
  } else if (volume < targetVolume) {
    slot.pStream->setVolume(volume + fDeltaTime / kFadeInSeconds);
  }
  return true;
}

}  // namespace

void cSoundStream::ReleaseSound() {
  StopAndDrop(*this);
  if (pSounds) pSounds->ReleaseRecord(this);
}

void cSoundStream::ReleaseMusic() {
  StopAndDrop(*this);
  if (pMusics) pMusics->ReleaseRecord(this);
}

bool cSoundManager::Init() {
  if (hge) hge->System_Log("cSoundManager::Init()");
  if (pAudioDevice) return true;  // already started
  pAudioDevice = OpenDevice();
  if (!pAudioDevice) return true;

  // Made once; a later start (after a release) finds them all free.
  if (!gSoundPool) gSoundPool = std::make_unique<cPool<cSoundStream>>(kSlots);
  if (!gMusicPool) gMusicPool = std::make_unique<cPool<cSoundStream>>(kSlots);
  pSounds = gSoundPool.get();
  pMusics = gMusicPool.get();

  // What the setters would do with no stream playing yet, except that a
  // start-up leaves the file as it is, even a hand-edited value out of range.
  nVolumeSound = ClampPercent(StoredPercent(kSoundKey));
  nVolumeMusic = ClampPercent(StoredPercent(kMusicKey));

  // Decoding a piece of music to the device's rate takes a good tenth of a
  // second; the audio layer keeps what it decoded, so opening each once now
  // spares the level start that first plays it.
  for (const char* music : {"Sounds/Music1.wav", "Sounds/Music2.wav", "Sounds/Music3.wav"})
    OpenSound(pAudioDevice, music, true, FF_AUTODETECT);

  const int pick = hge ? hge->Random_Int(1, 2) : 1;
  PlayMusic(pick == 2 ? "Sounds/Music2.wav" : "Sounds/Music1.wav");
  return true;
}

void cSoundManager::ReInit() {
  if (hge) hge->System_Log("cSoundManager::ReInit()");
  if (!pAudioDevice) return;
  if (pSounds) pSounds->Walk([](cSoundStream&) { return false; }, [](cSoundStream& s) { s.ReleaseSound(); });
  if (pMusics) pMusics->Walk([](cSoundStream&) { return false; }, [](cSoundStream& s) { s.ReleaseMusic(); });
  pAudioDevice = nullptr;
}

void cSoundManager::Update() {
  if (!HasDevice()) return;
  pAudioDevice->update();
  pSounds->Walk(SoundStillPlaying, [](cSoundStream& s) { s.ReleaseSound(); });
  if (pMusics->Active() == 0) return;
  const float target = Volume(ClampPercent(StoredPercent(kMusicKey)));
  pMusics->Walk([target](cSoundStream& s) { return FadeMusic(s, target); },
                [](cSoundStream& s) { s.ReleaseMusic(); });
}

void cSoundManager::PlaySound(const char* file) {
  if (!HasDevice() || !pSounds->HasFree()) return;
  OutputStreamPtr stream = OpenSound(pAudioDevice, file, true, FF_AUTODETECT);
  if (!stream) return;
  cSoundStream* slot = pSounds->TakeRecord();
  slot->pStream = stream;
  slot->bFadeOut = false;
  stream->setVolume(Volume(nVolumeSound));
  stream->play();
}

void cSoundManager::PlayMusic(const char* file) {
  if (!HasDevice() || !pMusics->HasFree()) return;
  // The old music goes whether or not the new file opens.
  StopMusic();
  OutputStreamPtr stream = OpenSound(pAudioDevice, file, true, FF_AUTODETECT);
  if (!stream) return;
  cSoundStream* slot = pMusics->TakeRecord();
  slot->pStream = stream;
  slot->bFadeOut = false;
  stream->setVolume(0.0f);
  stream->setRepeat(true);
  stream->play();
}

void cSoundManager::StopMusic() {
  if (!HasDevice()) return;
  pMusics->ForEach([](cSoundStream& slot) { slot.bFadeOut = true; });
}

void cSoundManager::SetVolumeSound(int percent) {
  percent = ClampPercent(percent);
  if (HasDevice()) ApplyVolume(pSounds, Volume(percent));
  StoreVolume(kSoundKey, percent, nVolumeSound);
}

void cSoundManager::SetVolumeMusic(int percent) {
  percent = ClampPercent(percent);
  if (HasDevice()) ApplyVolume(pMusics, Volume(percent));
  StoreVolume(kMusicKey, percent, nVolumeMusic);
}
