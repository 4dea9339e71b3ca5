// Every sound of the game: effects and the three music loops, synthesised.
// Effects are short and distinct; the ones that repeat often (hover, click,
// pain) are the shortest and quietest.
#include <cmath>
#include <string>

#include "tools/forge/forge.h"
#include "tools/forge/music.h"
#include "tools/forge/sound_kit.h"

namespace forge::snd {
namespace {

// Builds the effects as byte buffers and registers them, with the three music tracks, as output
// files. Each effect mixes its notes into a fresh non-looping canvas, passes it once through
// Master, and encodes it as Ogg or WAV. The output path doubles as the seed for the random
// generator and the Ogg stream, so renaming a file changes its bytes. Where one generator feeds
// several layers, they draw from it in turn, so reordering those calls changes the sound too.
// Notes add up freely, since Master sets the final level.
constexpr int kRate = 44100;

// Dividing by tanh(drive) keeps an input of 1 at 1 while quieter samples are lifted: with drive
// 2.2, 0.5 becomes about 0.82. Drive must not be zero, or the division is 0/0.
void Saturate(Canvas& c, float drive) {
  const float norm = std::tanh(drive);
  for (size_t i = 0; i < c.l.size(); ++i) {
    c.l[i] = std::tanh(drive * c.l[i]) / norm;
    c.r[i] = std::tanh(drive * c.r[i]) / norm;
  }
}

// The end of every effect: room, no silence at the end, no click at either
// end, a set peak.
void Master(Canvas& c, double wet, double size, double peak) {
  // A wet level of 0 skips the reverb altogether, and `size` is then unused.
  if (wet > 0) {
    ReverbParams rv;
    rv.wet = wet;
    rv.size = size;
    rv.damp = 0.45;
    rv.predelay = 0.012;
    Reverb(c, rv);
  }
  // Runs before the peak is measured, since an offset would distort the peak and could hold the
  // tail above the trim threshold.
  HighPass(c, 35);
  // Brings the peak to 1 so that the trim threshold below means 0.002 of the loudest sample,
  // however loud the mix was.
  Normalize(c, 1.0);
  TrimTail(c, 0.002, 0.04);
  // Must follow the trim, which decides where the end is. The 30 ms fade-out fits inside the 40 ms
  // of quiet tail that the trim keeps.
  FadeEnds(c, 0.0015, 0.03);
  // Needed a second time because the fade-in can lower a peak that falls in the first 1.5 ms.
  Normalize(c, peak);
}

std::vector<uint8_t> Ogg(Canvas& c, bool stereo, const std::string& path) { return WriteOgg(c, stereo, 0.5f, path); }

// Slightly brassy voice for the fanfare: a saw whose filter opens at the
// attack and settles.
void Brass(Canvas& c, const Note& n) {
  const double hz = NoteHz(n.midi);
  // Limits the partials so the highest stays under 0.45 of the sample rate, below the aliasing
  // limit of half, with room for vibrato and detune. G4 at 392 Hz gets 50; lower notes stop at 60.
  const Wavetable saw(std::min(60, static_cast<int>(0.45 * c.rate / hz)), 1.0, false);
  const long s0 = c.At(n.start);
  const long held = static_cast<long>(n.length * c.rate);
  const long total = held + static_cast<long>(0.18 * c.rate);
  const Pan pan(n.pan);
  Svf f;
  // The second saw starts 0.3 of a cycle away from the first, so the two do not begin in step.
  double p1 = 0, p2 = 0.3, env = 1.0;
  // Per-sample factor that takes the envelope to 0.001 (-60 dB) over the 0.18 s release, which is
  // 7938 samples at 44100 Hz. Stopping there leaves no audible click.
  const double fall = std::pow(0.001, 1.0 / (0.18 * c.rate));
  for (long i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / c.rate;
    // The cutoff is refreshed every 32 samples, about 0.7 ms, to save work. Sample 0 qualifies, so
    // the filter is set before its first use. For G4 it climbs to about 3040 Hz in 50 ms, then
    // settles near 2080 Hz by 0.35 s.
    if (i % 32 == 0) {
      double open = t < 0.05 ? t / 0.05 : 1.0 - 0.35 * std::min(1.0, (t - 0.05) / 0.3);
      f.Set(300 + hz * 7.0 * open, 0.9, c.rate);
    }
    if (i >= held) env *= fall;
    double a = std::min(1.0, t / 0.03) * env;
    double vib = 1.0 + 0.004 * std::min(1.0, t / 0.5) * Sine(5.2 * t);
    // Phase is accumulated rather than computed as hz * t, so the changing vibrato bends the pitch
    // without jumps in the wave.
    p1 += hz * vib / c.rate;
    p2 += hz * vib * 1.003 / c.rate;
    f.Process(0.5f * (saw(p1) + saw(p2)));
    float s = static_cast<float>(f.low * a * n.velocity * 0.5);
    c.Add(s0 + i, s * pan.l, s * pan.r);
  }
}

// A soft choir "ah" on one note.
void Choir(Canvas& c, const Note& n, Rng& rng) {
  const double hz = NoteHz(n.midi);
  const Wavetable saw(std::min(90, static_cast<int>(0.45 * c.rate / hz)), 1.0, false);
  const long s0 = c.At(n.start);
  const long held = static_cast<long>(n.length * c.rate);
  const long total = held + static_cast<long>(1.4 * c.rate);
  const Pan pan(n.pan);
  Svf f1, f2, f3;
  f1.Set(760, 7, c.rate);
  f2.Set(1180, 9, c.rate);
  f3.Set(2600, 11, c.rate);
  double p = rng.Uniform(0.0f, 1.0f), env = 1.0;
  const double fall = std::pow(0.001, 1.0 / (1.4 * c.rate));
  const double rate = rng.Uniform(4.6f, 5.4f);
  for (long i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / c.rate;
    p += hz * (1.0 + 0.005 * std::min(1.0, t / 0.8) * Sine(rate * t)) / c.rate;
    if (i >= held) env *= fall;
    // Squaring the ramp makes the entry softer: halfway through the 0.6 s attack the level is
    // 0.25, not 0.5.
    double a = std::pow(std::min(1.0, t / 0.6), 2.0) * env;
    float x = saw(p);
    f1.Process(x);
    f2.Process(x);
    f3.Process(x);
    // Each band is divided by the Q it was set with, leaving 1, 0.6 and 0.25 as the balance of the
    // formants. Change a Q and its divisor together.
    float v = f1.band / 7.0f + 0.6f * f2.band / 9.0f + 0.25f * f3.band / 11.0f;
    float s = static_cast<float>(v * a * n.velocity * 0.8);
    c.Add(s0 + i, s * pan.l, s * pan.r);
  }
}

// ---- The effects ----

std::vector<uint8_t> PearlChime(const std::string& path) {
  // The canvas must outlast the notes and their reverb, as writes past its end are dropped. Spare
  // length costs little, because Master trims it.
  Canvas c(kRate, 1.8, false);
  Fm(c, {0.0, 0.25, 88, 0.8, -0.25}, 3.0, 1.1, 1.1, 0.7);  // E6
  Fm(c, {0.075, 0.5, 95, 0.75, 0.25}, 3.0, 1.0, 1.3, 0.8); // B6
  Ping(c, 0.11, NoteHz(100), 0.08, 0.5);                   // E7 glint
  Master(c, 0.22, 0.72, 0.8);
  return Ogg(c, true, path);
}

std::vector<uint8_t> BonusSparkle(const std::string& path) {
  Rng rng(path);
  Canvas c(kRate, 1.8, false);
  const int notes[] = {84, 88, 91, 96, 100}; // C major, up two octaves
  // Each strike comes 38 ms after the last, a little louder and further right, from pan -0.6 to
  // 0.6.
  for (int k = 0; k < 5; ++k)
    Fm(c, {k * 0.038, 0.15, static_cast<double>(notes[k]), 0.55 + 0.06 * k, -0.6 + 0.3 * k}, 2.0, 1.0, 0.8, 0.5);
  NoiseSweep(c, 0.02, 0.75, 6000, 9500, 3.0, 0.22, 0.3, 0.12, rng);
  NoiseSweep(c, 0.08, 0.6, 7000, 11000, 4.0, 0.16, -0.3, 0.15, rng);
  BubbleCloud(c, 0.05, 0.45, 10, 0.12, rng, 1500, 4500);
  Master(c, 0.25, 0.75, 0.8);
  return Ogg(c, true, path);
}

std::vector<uint8_t> GoldFish(const std::string& path) {
  Rng rng(path);
  Canvas c(kRate, 2.2, false);
  // A metallic strike of G major, then a shimmer running up the pentatonic.
  const int chord[] = {79, 83, 86, 91};
  for (int k = 0; k < 4; ++k)
    Fm(c, {0.0, 0.3, static_cast<double>(chord[k]), 0.6, -0.45 + 0.3 * k}, 3.5, 2.2, 1.5, 0.8);
  const int run[] = {79, 81, 83, 86, 88, 91, 93, 95, 98, 100};
  for (int k = 0; k < 10; ++k)
    Fm(c, {0.12 + k * 0.028, 0.1, static_cast<double>(run[k]), 0.3, -0.5 + 0.1 * k}, 1.0, 0.8, 0.5, 0.3);
  NoiseSweep(c, 0.1, 0.5, 3000, 8000, 2.0, 0.1, 0.0, 0.7, rng);
  Master(c, 0.28, 0.8, 0.82);
  return Ogg(c, true, path);
}

std::vector<uint8_t> PageTurn(const std::string& path) {
  Rng rng(path);
  Canvas c(kRate, 0.6, false);
  NoiseSweep(c, 0.0, 0.26, 1100, 5200, 0.9, 0.9, -0.2, 0.6, rng);  // the sheet lifts
  NoiseSweep(c, 0.17, 0.16, 3500, 900, 0.7, 0.55, 0.2, 0.25, rng); // and falls
  Tom(c, 0.27, 120, 0.18, 0.0);                                   // soft landing
  Master(c, 0.08, 0.6, 0.7);
  return Ogg(c, false, path);
}

std::vector<uint8_t> Bite(const std::string& path) {
  Rng rng(path);
  Canvas c(kRate, 0.7, false);
  NoiseSweep(c, 0.0, 0.12, 400, 1600, 1.0, 0.35, 0.0, 0.85, rng); // jaws rush in
  // The second snap comes 0.13 s after the first at 0.7 of its strength.
  for (int k = 0; k < 2; ++k) {
    double at = 0.1 + 0.13 * k;
    double g = k == 0 ? 1.0 : 0.7;
    Tom(c, at, 72, 0.55 * g, 0.0);
    NoiseSweep(c, at, 0.09, 2600, 800, 1.2, 1.9 * g, 0.0, 0.05, rng);
    Hat(c, at, 0.007, 0.9 * g, 0.0, rng); // teeth
  }
  // Runs on the raw mix, so the gains above also decide how hard the sound is driven. It comes
  // before Master, which would otherwise have its peak altered.
  Saturate(c, 2.2f);
  Master(c, 0.1, 0.6, 0.85);
  return Ogg(c, false, path);
}

struct Cry {
  double seconds, hzFrom, hzTo;
  Vowel from, to;
  int bubbles;
};

std::vector<uint8_t> Pain(const std::string& path, const Cry& cry) {
  Rng rng(path);
  Canvas c(kRate, cry.seconds + 0.5, false);
  Voice(c, 0.0, cry.seconds, cry.hzFrom, cry.hzTo, cry.from, cry.to, 1.0, rng);
  // The bubbles start at 60% of the cry and span 0.35 s, so they outlast the voice yet begin
  // within the extra 0.5 s of canvas.
  BubbleCloud(c, cry.seconds * 0.6, 0.35, cry.bubbles, 0.1, rng, 350, 1400);
  Master(c, 0.1, 0.55, 0.8);
  return WriteWav(c, false);
}

// Uses no randomness; the path is taken only to match the function pointer type used at
// registration.
std::vector<uint8_t> Hover(const std::string& path) {
  (void)path;
  Canvas c(kRate, 0.12, false);
  Bubble(c, 0.0, 720, 0.075, 0.9, 0.0);
  Bubble(c, 0.022, 1150, 0.05, 0.35, 0.0);
  Master(c, 0.0, 0.0, 0.45);
  return WriteWav(c, false);
}

std::vector<uint8_t> Click(const std::string& path) {
  Rng rng(path);
  Canvas c(kRate, 0.2, false);
  Fm(c, {0.0, 0.02, 79, 0.9, 0.0}, 1.5, 2.2, 0.12, 0.05); // woody tock
  Tom(c, 0.0, 250, 0.5, 0.0);
  Hat(c, 0.0, 0.004, 0.35, 0.0, rng);
  Master(c, 0.05, 0.4, 0.6);
  return WriteWav(c, false);
}

std::vector<uint8_t> LevelIntro(const std::string& path) {
  Rng rng(path);
  Canvas c(kRate, 3.6, false);
  NoiseSweep(c, 0.0, 1.3, 2600, 280, 0.8, 0.4, 0.0, 0.25, rng); // the dive
  BubbleCloud(c, 0.03, 1.1, 45, 0.22, rng, 450, 2600);
  Pad(c, {0.25, 1.5, 50, 0.7, -0.3}, 0.8, 1.0, 0.4);
  Pad(c, {0.25, 1.5, 57, 0.7, 0.3}, 0.8, 1.0, 0.4);
  Pad(c, {0.25, 1.5, 62, 0.6, 0.0}, 0.8, 1.0, 0.4);
  const int gliss[] = {62, 64, 66, 69, 71, 74, 76, 78, 81, 83, 86};
  // The last pluck lands at 1.1 s, just before the bell at 1.25 s.
  for (int k = 0; k < 11; ++k)
    Pluck(c, {0.45 + k * 0.065, 1.0, static_cast<double>(gliss[k]), 0.5, -0.5 + 0.1 * k}, 1.8, 0.55, rng);
  Fm(c, {1.25, 0.8, 81, 0.55, 0.2}, 3.5, 1.4, 1.8, 0.8); // A5 bell
  Master(c, 0.35, 0.82, 0.8);
  return Ogg(c, true, path);
}

std::vector<uint8_t> Fanfare(const std::string& path) {
  Rng rng(path);
  Canvas c(kRate, 3.8, false);
  for (int k = 0; k < 3; ++k) Brass(c, {k * 0.12, 0.08, 67, 1.1, -0.2}); // G4 triplet
  Brass(c, {0.36, 0.3, 72, 1.2, -0.1});                                  // C5
  Brass(c, {0.7, 0.18, 76, 1.2, 0.1});                                   // E5
  Brass(c, {0.92, 0.24, 79, 1.3, 0.0});                                   // G5
  const int chord[] = {60, 64, 67, 72, 76};
  // Five notes sound together, so each has less than half the velocity of the single notes before
  // it.
  for (int k = 0; k < 5; ++k) Brass(c, {1.2, 1.35, static_cast<double>(chord[k]), 0.5, -0.5 + 0.25 * k});
  // The roll starts 0.2 s ahead of the chord and swells through it, from gain 0.06 to 0.19 at
  // about 1.59 s.
  for (int k = 0; k < 14; ++k) Tom(c, 1.0 + k * 0.045, 66, 0.06 + 0.01 * k, 0.0); // timpani roll
  Tom(c, 1.2, 66, 0.3, 0.0);
  NoiseSweep(c, 1.15, 1.9, 9000, 6000, 0.6, 0.18, 0.0, 0.04, rng); // cymbal
  Fm(c, {1.2, 0.6, 96, 0.4, 0.3}, 3.5, 1.5, 1.6, 0.8);              // C7 glint
  Master(c, 0.3, 0.82, 0.85);
  return Ogg(c, true, path);
}

std::vector<uint8_t> IdolsChord(const std::string& path) {
  Rng rng(path);
  Canvas c(kRate, 5.0, false);
  const int chord[] = {50, 57, 64, 68, 73}; // D lydian: D A E G# C#
  for (int k = 0; k < 5; ++k) Choir(c, {0.0, 2.4, static_cast<double>(chord[k]), 0.55, -0.6 + 0.3 * k}, rng);
  Fm(c, {0.0, 2.0, 74, 0.5, -0.3}, 3.5, 2.0, 2.5, 1.2); // bells on D5 and A5
  Fm(c, {0.05, 2.0, 81, 0.4, 0.35}, 3.5, 2.0, 2.5, 1.2);
  // A ratio of 1.4 puts side tones at 2.4 and 0.4 times the note, off the harmonic series, which
  // makes it ring like metal.
  Fm(c, {0.0, 2.5, 38, 0.7, 0.0}, 1.4, 3.0, 3.5, 1.5); // a low gong
  NoiseSweep(c, 0.1, 3.2, 5200, 7500, 4.0, 0.06, 0.0, 0.3, rng);
  Master(c, 0.45, 0.88, 0.82);
  return Ogg(c, true, path);
}

std::vector<uint8_t> GameOver(const std::string& path) {
  Canvas c(kRate, 5.0, false);
  const int fall[] = {76, 74, 72, 71};
  for (int k = 0; k < 4; ++k) Fm(c, {k * 0.45, 0.42, static_cast<double>(fall[k]), 0.55, 0.1}, 1.0, 1.2, 2.0, 0.4);
  // Continues the 0.45 s steps of the falling line, so the held note arrives as its fifth step,
  // together with the bass.
  Fm(c, {1.8, 2.0, 69, 0.6, 0.1}, 1.0, 1.0, 3.0, 0.8); // A4, held
  const int pad[] = {45, 52, 57, 60};                  // A minor
  for (int k = 0; k < 4; ++k) Pad(c, {0.0, 3.0, static_cast<double>(pad[k]), 0.6, -0.4 + 0.27 * k}, 0.6, 1.4, 0.25);
  Bass(c, {1.8, 1.8, 33, 0.6, 0.0}, 1.0);
  Bubble(c, 2.2, 620, 0.11, 0.25, -0.3);
  Bubble(c, 2.42, 460, 0.13, 0.22, 0.0);
  Bubble(c, 2.66, 330, 0.16, 0.2, 0.3);
  Master(c, 0.35, 0.84, 0.8);
  return Ogg(c, true, path);
}

} // namespace
} // namespace forge::snd

FORGE_FAMILY(sounds) {
  using namespace forge::snd;
  using forge::Pack;
  // Captures the path and function by value, so the stored callable does not depend on locals of
  // this body.
  auto ogg = [](const std::string& path, std::vector<uint8_t> (*make)(const std::string&)) {
    forge::File(path, Pack::Loose, [path, make] { return make(path); });
  };
  forge::File("Sounds/Music1.wav", Pack::Loose, [] { return MusicCalm(); });
  forge::File("Sounds/Music2.wav", Pack::Loose, [] { return MusicDeep(); });
  forge::File("Sounds/Music3.wav", Pack::Loose, [] { return MusicUrgent(); });
  ogg("Sounds/LevelIntro.ogg", LevelIntro);
  ogg("Sounds/1.ogg", PearlChime);
  ogg("Sounds/TakeBonus2.ogg", BonusSparkle);
  ogg("Sounds/TakeBonus.ogg", GoldFish);
  ogg("Sounds/mousedown.ogg", PageTurn);
  ogg("Sounds/bite.ogg", Bite);
  ogg("Sounds/gameover.ogg", GameOver);
  ogg("Sounds/Statistics.ogg", Fanfare);
  ogg("Sounds/Idols.ogg", IdolsChord);
  // The generator, not the lambda's name or the extension, picks the format: Hover and Click
  // return WAV bytes, so their paths must end in .wav.
  ogg("Sounds/2.wav", Hover);
  ogg("Sounds/3.wav", Click);

  // Four cries: "uh", "ow", "ah", "ugh"; each falls in pitch as breath runs out.
  const Vowel uh{640, 1190, 2390}, ah{780, 1220, 2650}, oo{360, 820, 2400}, eh{560, 1750, 2500};
  // The order here sets the file numbers, pain1 to pain4.
  const Cry cries[4] = {
      {0.28, 235, 175, uh, uh, 5},
      {0.42, 285, 190, ah, oo, 7},
      {0.36, 330, 235, ah, Vowel{700, 1100, 2500}, 6},
      {0.34, 175, 122, eh, uh, 8},
  };
  for (int k = 0; k < 4; ++k) {
    std::string path = "Sounds/pain" + std::to_string(k + 1) + ".wav";
    // A copy for the lambda to own, as `cries` is gone once this body returns.
    Cry cry = cries[k];
    forge::File(path, Pack::Loose, [path, cry] { return Pain(path, cry); });
  }
}
