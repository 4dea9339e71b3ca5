// The synthesis kit of the game's sounds: a stereo canvas that notes are
// mixed into (wrapping round for music loops), a handful of instruments,
// filters, a reverb, and the WAV and Ogg Vorbis writers. Plain loops over
// float buffers: three minutes of music must forge in a few seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/forge.h"

namespace forge::snd {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

// Stereo float samples. A looping canvas wraps every write round its end,
// so tails of notes near the end sound at the start, as they do when the
// loop plays again.
struct Canvas {
  Canvas(int rate, double seconds, bool loop);
  int rate;
  bool loop;
  std::vector<float> l, r;
  long size() const { return static_cast<long>(l.size()); }
  // Sample index of a time in seconds.
  long At(double seconds) const { return static_cast<long>(seconds * rate + 0.5); }
  void Add(long i, float vl, float vr) {
    long n = size();
    if (loop) {
      i %= n;
      if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
      return;
    }
    l[static_cast<size_t>(i)] += vl;
    r[static_cast<size_t>(i)] += vr;
  }
  // Mixes another canvas of the same rate in at `gain`.
  void Mix(const Canvas& other, float gain);
};

// Constant-power pan: -1 left, 0 centre, 1 right.
struct Pan {
  explicit Pan(double p);
  float l, r;
};

// A table of one cycle, band-limited to `harmonics` partials of amplitude
// 1/n^slope (odd ones only when `oddOnly`), linearly interpolated.
class Wavetable {
public:
  Wavetable(int harmonics, double slope, bool oddOnly);
  float operator()(double phase) const; // phase in cycles, any value
private:
  std::vector<float> t_;
};

// A fast sine of a phase in cycles.
float Sine(double phase);

// Andrew Simper's state-variable filter (trapezoidal): stable for every
// cutoff, low, band and high outputs at once.
class Svf {
public:
  void Set(double hz, double q, int rate);
  void Process(float x);
  float low = 0, band = 0, high = 0;
private:
  float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1, ic1_ = 0, ic2_ = 0;
};

// A plate-like reverb of parallel combs and series allpasses per side. For a
// looping canvas it runs over the loop twice, so the tail of the end is
// already ringing at the start.
struct ReverbParams {
  double size = 0.84;  // comb feedback
  double damp = 0.35;  // high loss in the combs
  double wet = 0.3;
  double dry = 1.0;
  double predelay = 0.02; // seconds
};
void Reverb(Canvas& c, const ReverbParams& p);

// Removes DC and sub-bass rumble; on a loop it is run twice round as well.
void HighPass(Canvas& c, double hz);
// Scales so the loudest sample has magnitude `peak`.
void Normalize(Canvas& c, double peak);
// Short fades at both ends (effects only: loops must not fade).
void FadeEnds(Canvas& c, double inSeconds, double outSeconds);
// Drops silent samples off the end of an effect, keeping `keep` seconds of
// the tail below the threshold.
void TrimTail(Canvas& c, double threshold, double keep);

// 16-bit PCM WAV; mono takes the mean of both sides.
std::vector<uint8_t> WriteWav(const Canvas& c, bool stereo);
// Ogg Vorbis at VBR `quality` (-0.1 to 1); the stream serial comes from
// `seed`, so the bytes are the same on every run.
std::vector<uint8_t> WriteOgg(const Canvas& c, bool stereo, float quality, const std::string& seed);

// ---- Instruments. Each adds one note at `start` seconds. ----

struct Note {
  double start = 0;    // seconds
  double length = 0.5; // seconds held
  double midi = 60;
  double velocity = 0.8;
  double pan = 0;
};

// Warm detuned pad: slow attack and release, brightness 0 (dark) to 1.
void Pad(Canvas& c, const Note& n, double attack, double release, double brightness);
// Plucked string (Karplus-Strong): harp or guitar-like; `ring` seconds to fade.
void Pluck(Canvas& c, const Note& n, double ring, double brightness, Rng& rng);
// Two-operator FM: `ratio` of modulator to carrier, `index` its depth at the
// strike, falling over `decay` seconds like the note.
void Fm(Canvas& c, const Note& n, double ratio, double index, double decay, double release);
// Soft flute: sine with a little breath and a vibrato that grows in.
void Flute(Canvas& c, const Note& n, Rng& rng);
// Round bass: sine with a touch of its octave.
void Bass(Canvas& c, const Note& n, double release);
// Synth bass or stab: band-limited saw through a resonant low-pass whose
// cutoff falls from `cutoff` to a quarter of it in `decay` seconds.
void SawStab(Canvas& c, const Note& n, double cutoff, double decay, double resonance);
// Odd-harmonic lead with vibrato.
void Lead(Canvas& c, const Note& n, double vibrato);
// A rising air bubble: `hz` resonance, `seconds` long.
void Bubble(Canvas& c, double start, double hz, double seconds, double gain, double pan);
// A cloud of `count` bubbles over `span` seconds.
void BubbleCloud(Canvas& c, double start, double span, int count, double gain, Rng& rng,
                 double lowHz = 400, double highHz = 2200);
// Drums.
void Kick(Canvas& c, double start, double gain);
void Tom(Canvas& c, double start, double hz, double gain, double pan);
void Hat(Canvas& c, double start, double decay, double gain, double pan, Rng& rng);
// Band-limited noise burst: centre frequency moves from `fromHz` to `toHz`.
void NoiseSweep(Canvas& c, double start, double seconds, double fromHz, double toHz, double q,
                double gain, double pan, double attack, Rng& rng);
// A sonar ping: a pure tone with a long soft tail.
void Ping(Canvas& c, double start, double hz, double gain, double pan);
// A voiced cry through three formants that move from `from` to `to`.
struct Vowel {
  double f1, f2, f3;
};
void Voice(Canvas& c, double start, double seconds, double hzFrom, double hzTo, Vowel from,
           Vowel to, double gain, Rng& rng);

} // namespace forge::snd
