/*
 * Synthesises three looping pieces of music from note tables and returns them as WAV bytes. Each
 * piece fixes a tempo and a chord list, makes a canvas exactly as long as its bars, and then mixes
 * in pads, bass, patterns, melody and noise by adding to that canvas. Finish comes last, because
 * its effects and level setting act on the whole mix. One random generator runs through all the
 * layers of a piece, so moving or adding a layer that draws from it changes the values later
 * layers get.
 */
#include "tools/forge/music.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/forge/sound_kit.h"

namespace forge::snd {
namespace {

constexpr int kMusicRate = 22050;

// Bars and beats count from zero. At 80 beats a minute spb is 0.75, so At(2, 1) is (2 * 4 + 1) *
// 0.75 = 6.75 seconds.
struct Tempo {
  double spb; // seconds per beat
  int perBar;
  double At(int bar, double beat) const { return (bar * perBar + beat) * spb; }
};

// A chord: the bass note, then the pad's voicing.
struct Chord {
  // Both fields hold MIDI note numbers, where 12 is an octave. ArpTones yields one note more than
  // the pad has, and the patterns that use it index up to 4, so those chords need four pad notes.
  int bass;
  std::vector<int> pad;
};

// Times are relative to the start of the table's own section. {4, 1.5, 81, .5} starts halfway
// through the second beat of the fifth bar and lasts half a beat.
struct MelodyNote {
  int bar;
  double beat;
  int midi;
  double beats;
};

// A soft bed of sea noise that swells `swells` times a loop. The noise is
// filtered twice round the loop so it is as smooth across the seam as
// anywhere else.
void SeaBed(Canvas& c, double lowHz, double gain, int swells, Rng& rng) {
  const size_t n = c.l.size();
  // The usual one-pole coefficient for a cutoff in hertz. For 380 Hz at 22050 samples a second the
  // exponent is about -0.108 and `a` about 0.103.
  const float a = static_cast<float>(1.0 - std::exp(-kTwoPi * lowHz / c.rate));
  // White noise through two one-pole low-passes keeps roughly this share of
  // its level; make up for it so `gain` is the bed's level.
  const float makeUp = static_cast<float>(gain / std::sqrt(a / 2.0) * 1.6);
  // Each side draws its own noise, so left and right are unrelated and the bed sounds wide.
  for (std::vector<float>* side : {&c.l, &c.r}) {
    std::vector<float> white(n);
    for (float& w : white) w = rng.Uniform(-1.0f, 1.0f);
    float y1 = 0, y2 = 0;
    // The first pass only settles y1 and y2 and writes nothing. The second starts from the state
    // left by the last sample, which is what joins the end to the beginning; resetting them
    // between passes would bring the seam back.
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = 0; i < n; ++i) {
        y1 += a * (white[i] - y1);
        y2 += a * (y1 - y2);
        if (pass == 1) {
          // The level moves between 0.30 and 1.00. `swells` is a whole number, so the sine ends
          // the loop at the phase it began with.
          double swell = 0.65 + 0.35 * std::sin(kTwoPi * swells * static_cast<double>(i) / static_cast<double>(n));
          (*side)[i] += static_cast<float>(y2 * makeUp * swell);
        }
      }
    }
  }
}

// A whale's call far off: a slow glide through three pitches.
void WhaleCall(Canvas& c, double start, double seconds, double hz0, double hz1, double hz2, double gain,
               double pan) {
  const long s0 = c.At(start);
  const long total = static_cast<long>(seconds * c.rate);
  const Pan p(pan);
  double phase = 0;
  for (long i = 0; i < total; ++i) {
    double u = static_cast<double>(i) / total;
    // The pitch eases from hz0 to hz1 over the first 40 percent, then from hz1 to hz2. At u = 0.4
    // both branches give hz1 and both are level there, so the join has no kink.
    double hz = u < 0.4 ? hz0 + (hz1 - hz0) * std::sin(0.5 * kPi * u / 0.4)
                        : hz1 + (hz2 - hz1) * (1 - std::cos(kPi * (u - 0.4) / 0.6)) * 0.5;
    hz *= 1.0 + 0.01 * Sine(4.5 * u * seconds);
    // Phase is summed in cycles, sample by sample. Computing it as hz times time would make the
    // wave jump while the pitch glides.
    phase += hz / c.rate;
    // The envelope is zero at the start and falls back towards zero at the end, so the call
    // neither starts nor stops with a click.
    double a = std::pow(std::sin(kPi * u), 1.5);
    float s = Sine(phase) + 0.35f * Sine(2 * phase + 0.1) + 0.1f * Sine(3 * phase);
    c.Add(s0 + i, static_cast<float>(s * a * gain) * p.l, static_cast<float>(s * a * gain) * p.r);
  }
}

// Pads held across bars whose voicing does not change.
void PadChords(Canvas& c, const Tempo& t, const std::vector<Chord>& chords, double attack, double release,
               double brightness, double velocity) {
  const int bars = static_cast<int>(chords.size());
  for (int b = 0; b < bars;) {
    // Only the pad is compared, not the bass. In MusicDeep bars 4 and 5 share 55, 59, 62, 64 over
    // basses 36 and 31, so their pad is struck once and held for two bars.
    int e = b + 1;
    while (e < bars && chords[e].pad == chords[b].pad) ++e;
    const std::vector<int>& pad = chords[b].pad;
    for (size_t k = 0; k < pad.size(); ++k) {
      Note n;
      n.start = t.At(b, 0);
      n.length = t.At(e, 0) - n.start;
      n.midi = pad[k];
      n.velocity = velocity;
      // Spreads the voices evenly from -0.5 to 0.5: three notes land at -0.5, 0 and 0.5. The max
      // keeps a one-note chord from dividing by zero.
      n.pan = -0.5 + static_cast<double>(k) / std::max<size_t>(1, pad.size() - 1);
      Pad(c, n, attack, release, brightness);
    }
    b = e;
  }
}

// The chord's tones up an octave, plus the lowest two octaves up: five
// notes to run arpeggios over.
std::vector<int> ArpTones(const Chord& ch) {
  // {57, 61, 64, 66} becomes 69, 73, 76, 78 and then 93. The sort has to come before the last
  // push, which takes the front as the lowest tone.
  std::vector<int> t;
  for (int m : ch.pad) t.push_back(m + 12);
  std::sort(t.begin(), t.end());
  t.push_back(t.front() + 24);
  return t;
}

// The file starts a moment before the first downbeat, inside the tails of
// the loop's end, so the seam never falls on a note's attack.
void LeadIn(Canvas& c, double seconds) {
  // Rotating moves the last samples to the front and keeps the length, so the loop still joins.
  // With 0.04 s at 22050 samples a second that is 882 samples.
  const long lead = c.At(seconds);
  std::rotate(c.l.begin(), c.l.end() - lead, c.l.end());
  std::rotate(c.r.begin(), c.r.end() - lead, c.r.end());
}

// The order matters: the reverb and the high-pass both change the level, so Normalize follows
// them. LeadIn only moves samples about and leaves the peak as it was.
std::vector<uint8_t> Finish(Canvas& c, const ReverbParams& rv, double peak) {
  Reverb(c, rv);
  HighPass(c, 28);
  Normalize(c, peak);
  LeadIn(c, 0.04);
  return WriteWav(c, true);
}

} // namespace

// Sixteen bars of four beats at 0.75 s make a 48 second loop. The harp thickens and the full
// melody enters at bar 4.
std::vector<uint8_t> MusicCalm() {
  const Tempo t{60.0 / 80, 4};
  const std::vector<Chord> chords = {
      {38, {57, 61, 64, 66}}, {38, {57, 61, 64, 66}}, // Dmaj9
      {35, {54, 57, 61, 62}}, {35, {54, 57, 61, 62}}, // Bm9
      {31, {54, 57, 59, 62}}, {31, {54, 57, 59, 62}}, // Gmaj9
      {28, {54, 55, 59, 62}},                         // Em9
      {33, {55, 57, 62, 64}},                         // A7sus4
      {38, {57, 61, 64, 66}},                         // Dmaj9
      {42, {57, 62, 64, 66}},                         // D/F#
      {30, {54, 57, 61, 64}},                         // F#m7
      {35, {54, 57, 62, 66}},                         // Bm7
      {31, {55, 59, 62, 66}},                         // Gmaj7
      {28, {55, 59, 62, 64}},                         // Em7
      {33, {57, 62, 64, 69}},                         // Asus4
      {33, {55, 61, 64, 69}},                         // A7, back to D
  };
  const int bars = static_cast<int>(chords.size());
  // The canvas holds the bars and nothing more; extra time for tails would leave a gap each time
  // the loop comes round.
  Canvas c(kMusicRate, t.At(bars, 0), true);
  Rng rng("Sounds/Music1.wav");

  PadChords(c, t, chords, 1.0, 1.8, 0.3, 0.5);

  for (int b = 0; b < bars; ++b) {
    const Chord& ch = chords[b];
    Bass(c, {t.At(b, 0), 2.4 * t.spb, static_cast<double>(ch.bass), 0.42, 0.0}, 0.4);
    // Seven semitones above the root is the fifth. It starts on the last beat and lasts 0.9 of it,
    // so it is released before the next bar's root.
    Bass(c, {t.At(b, 3), 0.9 * t.spb, static_cast<double>(ch.bass + 7), 0.25, 0.0}, 0.3);

    // Harp: quarter notes for the first four bars, then flowing eighths.
    std::vector<int> tones = ArpTones(ch);
    // Indices into the five ArpTones notes. The eighths climb to 4 and come back to 1, so the next
    // bar's 0 continues the wave.
    static const int kEighths[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    static const int kQuarters[4] = {0, 2, 3, 1};
    const bool sparse = b < 4;
    const int steps = sparse ? 4 : 8;
    for (int s = 0; s < steps; ++s) {
      Note n;
      n.start = t.At(b, sparse ? s : s * 0.5);
      n.length = t.spb;
      n.midi = tones[static_cast<size_t>(sparse ? kQuarters[s] : kEighths[s])];
      // The first step of a bar is accented, and up to 0.04 of random change either way keeps the
      // repeats from sounding mechanical.
      n.velocity = (s == 0 ? 0.46 : 0.34) + rng.Uniform(-0.04f, 0.04f);
      n.pan = 0.35;
      Pluck(c, n, 2.2, 0.62, rng);
    }
  }

  // Glass melody with a quieter echo a dotted eighth behind, on the other side.
  const std::vector<MelodyNote> glints = {{1, 2, 81, 2}, {3, 2, 78, 2}};
  // The main tune runs from bar 4 to the end, while `glints` puts single notes into bars 1 and 3
  // before it, at about half the strength.
  const std::vector<MelodyNote> melody = {
      {4, 0, 78, 1.5},  {4, 1.5, 81, .5},  {4, 2, 83, 2},    {5, 0, 81, 1},     {5, 1, 78, 1},
      {5, 2, 76, 2},    {6, 0, 74, 1.5},   {6, 1.5, 76, .5}, {6, 2, 78, 1},     {6, 3, 71, 1},
      {7, 0, 76, 3},    {7, 3, 73, 1},     {8, 0, 74, 1.5},  {8, 1.5, 78, .5},  {8, 2, 81, 1.5},
      {8, 3.5, 86, .5}, {9, 0, 85, 2},     {9, 2, 81, 2},    {10, 0, 85, 1.5},  {10, 1.5, 83, .5},
      {10, 2, 81, 2},   {11, 0, 78, 1},    {11, 1, 81, 1},   {11, 2, 86, 1.5},  {11, 3.5, 85, .5},
      {12, 0, 83, 2},   {12, 2, 81, 1},    {12, 3, 78, 1},   {13, 0, 79, 1.5},  {13, 1.5, 78, .5},
      {13, 2, 76, 2},   {14, 0, 74, 1},    {14, 1, 76, 1},   {14, 2, 81, 2},    {15, 0, 79, 2},
      {15, 2, 76, 1},   {15, 3, 73, 1},
  };
  // The echo reuses `n` after the first strike, so its changes build on the original note: a
  // velocity of 0.62 comes back as 0.186, 0.75 beats or about 0.56 s later.
  auto glass = [&](const MelodyNote& m, double velocity) {
    Note n{t.At(m.bar, m.beat), m.beats * t.spb * 0.95, static_cast<double>(m.midi), velocity, -0.15};
    Fm(c, n, 1.0, 1.6, 2.8, 0.35);
    n.start += 0.75 * t.spb;
    n.velocity *= 0.3;
    n.pan = 0.6;
    Fm(c, n, 1.0, 1.2, 2.0, 0.35);
  };
  for (const MelodyNote& m : glints) glass(m, 0.3);
  for (const MelodyNote& m : melody) glass(m, 0.62);

  const double length = t.At(bars, 0);
  for (int k = 0; k < 14; ++k)
    BubbleCloud(c, rng.Uniform(0.0f, static_cast<float>(length)), 1.4, rng.Int(5, 12), 0.05, rng);
  // Four swells in 48 seconds give one every 12 seconds.
  SeaBed(c, 380, 0.025, 4, rng);

  ReverbParams rv;
  rv.size = 0.86;
  rv.damp = 0.4;
  rv.wet = 0.42;
  rv.predelay = 0.03;
  return Finish(c, rv, 0.72);
}

// Twelve bars at 68 beats a minute last about 42.4 seconds. The layers go down as in MusicCalm,
// with mallets for the harp, a flute for the glass and two whale calls.
std::vector<uint8_t> MusicDeep() {
  const Tempo t{60.0 / 68, 4};
  const std::vector<Chord> chords = {
      {33, {55, 59, 60, 64}}, {33, {55, 59, 60, 64}}, // Am9
      {29, {53, 57, 60, 64}},                         // Fmaj7
      {29, {55, 57, 59, 64}},                         // Fmaj9#11
      {36, {55, 59, 62, 64}},                         // Cmaj9
      {31, {55, 59, 62, 64}},                         // G6
      {38, {57, 60, 64, 65}}, {38, {57, 60, 64, 65}}, // Dm9
      {33, {55, 59, 60, 64}},                         // Am9
      {29, {53, 57, 60, 64}},                         // Fmaj7
      {28, {57, 59, 62, 64}},                         // E7sus4
      {28, {56, 59, 62, 65}},                         // E7b9, back to Am
  };
  const int bars = static_cast<int>(chords.size());
  Canvas c(kMusicRate, t.At(bars, 0), true);
  Rng rng("Sounds/Music2.wav");

  PadChords(c, t, chords, 1.6, 2.2, 0.18, 0.62);

  for (int b = 0; b < bars; ++b) {
    const Chord& ch = chords[b];
    // The root sounds for 3.7 of the 4 beats, leaving a short gap before the next one.
    Bass(c, {t.At(b, 0), 3.7 * t.spb, static_cast<double>(ch.bass), 0.55, 0.0}, 0.9);

    // Soft mallets; every other bar leaves two steps out to breathe.
    std::vector<int> tones = ArpTones(ch);
    static const int kPattern[8] = {0, 2, 1, 3, 2, 4, 3, 1};
    for (int s = 0; s < 8; ++s) {
      // Bars 0, 2, 4 and so on play six of the eight steps, the odd bars all eight. A skipped step
      // also draws no random number.
      if (b % 2 == 0 && (s == 1 || s == 5)) continue;
      Note n;
      n.start = t.At(b, s * 0.5);
      n.length = 0.4 * t.spb;
      n.midi = tones[static_cast<size_t>(kPattern[s])];
      n.velocity = (s % 4 == 0 ? 0.3 : 0.22) + rng.Uniform(-0.03f, 0.03f);
      n.pan = -0.35;
      Fm(c, n, 4.0, 1.4, 0.9, 0.3);
    }
  }

  // The flute waits two bars while pad, bass and mallets set the mood. Its last note fills bar 11
  // to the end, since 1.5 + 2.5 = 4 beats.
  const std::vector<MelodyNote> flute = {
      {2, 0, 76, 2},    {2, 2, 72, 1},    {2, 3, 74, 1},    {3, 0, 76, 1},  {3, 1, 79, 1},
      {3, 2, 81, 2},    {4, 0, 79, 3},    {4, 3, 76, 1},    {5, 0, 74, 2},  {5, 2, 71, 2},
      {6, 0, 69, 1},    {6, 1, 72, 1},    {6, 2, 74, 1},    {6, 3, 77, 1},  {7, 0, 76, 3},
      {7, 3, 74, .5},   {7, 3.5, 72, .5}, {8, 0, 71, 2},    {8, 2, 72, 1},  {8, 3, 76, 1},
      {9, 0, 81, 2},    {9, 2, 79, 1},    {9, 3, 76, 1},    {10, 0, 74, 2}, {10, 2, 71, 2},
      {11, 0, 71, 1.5}, {11, 1.5, 68, 2.5},
  };
  for (const MelodyNote& m : flute) {
    // Notes are held for 92 percent of their written length, which leaves a small breath between
    // them.
    Note n{t.At(m.bar, m.beat), m.beats * t.spb * 0.92, static_cast<double>(m.midi), 0.5, 0.15};
    Flute(c, n, rng);
  }

  // One call comes near the start and one in bar 8, panned to opposite sides. Both rise to their
  // second pitch and then sink to the third.
  WhaleCall(c, t.At(0, 1), 3.6, 260, 420, 300, 0.07, -0.5);
  WhaleCall(c, t.At(8, 2), 3.2, 340, 380, 220, 0.06, 0.55);

  const double length = t.At(bars, 0);
  for (int k = 0; k < 16; ++k)
    BubbleCloud(c, rng.Uniform(0.0f, static_cast<float>(length)), 1.8, rng.Int(4, 14), 0.05, rng, 300, 1800);
  SeaBed(c, 260, 0.032, 3, rng);

  ReverbParams rv;
  rv.size = 0.88;
  rv.damp = 0.45;
  rv.wet = 0.45;
  rv.predelay = 0.04;
  return Finish(c, rv, 0.72);
}

namespace {

// The noise gives the rattle and a tom at 45 percent of its gain gives the drum a body; both start
// at the same moment.
void Snare(Canvas& c, double start, double gain, Rng& rng) {
  NoiseSweep(c, start, 0.16, 2600, 1400, 0.7, gain, 0.05, 0.04, rng);
  Tom(c, start, 190, gain * 0.45, 0.05);
}

} // namespace

// Three passes of an eight-bar cycle at 136 beats a minute, about 42.4 seconds. `section` tells
// the passes apart, and each adds parts to the one before.
std::vector<uint8_t> MusicUrgent() {
  const Tempo t{60.0 / 136, 4};
  // In all five chords below the stab is the pad voicing an octave up, as 64, 67, 71 is over 52,
  // 55, 59. A changed chord needs both edited to keep them in step.
  struct Harmony {
    int bass;
    std::vector<int> stab, pad;
  };
  const Harmony em{40, {64, 67, 71}, {52, 55, 59}};
  const Harmony cm{36, {64, 67, 72}, {52, 55, 60}};
  const Harmony am{33, {64, 69, 72}, {52, 57, 60}};
  const Harmony bm{35, {63, 66, 71}, {51, 54, 59}};
  const Harmony b7{35, {63, 69, 71}, {51, 57, 59}};
  const Harmony cycle[8] = {em, em, cm, cm, am, am, bm, b7};
  const int bars = 24;
  Canvas c(kMusicRate, t.At(bars, 0), true);
  Rng rng("Sounds/Music3.wav");

  std::vector<Chord> padChords;
  // Turned into Chords so that PadChords can join equal neighbours: the two `em` bars, for
  // example, become one held pad.
  for (int b = 0; b < bars; ++b) padChords.push_back({cycle[b % 8].bass, cycle[b % 8].pad});
  PadChords(c, t, padChords, 0.4, 0.8, 0.35, 0.32);

  for (int b = 0; b < bars; ++b) {
    const Harmony& h = cycle[b % 8];
    const int section = b / 8; // 0 sets the pulse, 1 brings the lead, 2 all of it

    // Galloping bass in sixteenths, the octave on two steps.
    static const bool kGallop[16] = {1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1};
    // Each beat plays its first, third and fourth sixteenths and rests on the second, which makes
    // the gallop.
    for (int s = 0; s < 16; ++s) {
      if (!kGallop[s]) continue;
      Note n;
      n.start = t.At(b, s * 0.25);
      n.length = 0.2 * t.spb;
      // Steps 6 and 14 are the off-beat eighths of the second and fourth beats.
      n.midi = h.bass + ((s == 6 || s == 14) ? 12 : 0);
      n.velocity = s % 4 == 0 ? 0.45 : 0.3;
      n.pan = 0.0;
      SawStab(c, n, 750, 0.07, 2.6);
    }

    // Drums.
    Kick(c, t.At(b, 0), 0.6);
    Kick(c, t.At(b, 2), 0.55);
    if (section >= 1) Kick(c, t.At(b, 1.5), 0.4);
    if (section == 2) Kick(c, t.At(b, 3), 0.4);
    // The snare stays out for the first four bars, then plays on the second and fourth beats.
    if (b >= 4) {
      Snare(c, t.At(b, 1), 0.55, rng);
      Snare(c, t.At(b, 3), 0.55, rng);
    }
    const int hatSteps = section == 2 ? 16 : 8;
    for (int s = 0; s < hatSteps; ++s) {
      // Eight steps are half a beat apart and sixteen a quarter. A step that is not on a whole
      // beat gets the larger pair of hat values, so the off-beats stand out.
      double beat = s * 4.0 / hatSteps;
      bool off = std::fmod(beat, 1.0) != 0.0;
      Hat(c, t.At(b, beat), off ? 0.03 : 0.018, off ? 0.22 : 0.12, 0.3, rng);
    }
    if (b % 8 == 7) { // a fill into the next cycle
      // Eight sixteenths fill the last two beats, falling from 210 to 112 while the pan moves from
      // -0.6 to 0.59.
      for (int s = 0; s < 8; ++s) Tom(c, t.At(b, 2 + s * 0.25), 210 - s * 14, 0.3, -0.6 + s * 0.17);
    }

    // String stabs: on the beats at first, then off-beat eighths.
    if (section == 0) {
      // Here the three chord notes are spread at -0.4, 0 and 0.4. In later sections the whole
      // chord sits on one side and changes sides with each stab.
      for (double beat : {0.0, 2.0})
        for (size_t k = 0; k < h.stab.size(); ++k)
          SawStab(c, {t.At(b, beat), 0.7 * t.spb, static_cast<double>(h.stab[k]), 0.32, -0.4 + 0.4 * k}, 2400, 0.25,
                  1.2);
    } else {
      for (int s = 0; s < 4; ++s)
        for (size_t k = 0; k < h.stab.size(); ++k)
          SawStab(c, {t.At(b, s + 0.5), 0.22 * t.spb, static_cast<double>(h.stab[k]), 0.3, s % 2 ? 0.5 : -0.5},
                  2600, 0.06, 1.4);
    }

    if (b % 4 == 0) Ping(c, t.At(b, 0), NoteHz(88), 0.13, (b / 4) % 2 ? 0.45 : -0.45);
    // Starting in bar 6 and lasting eight beats, the sweep rises through the cycle's last two bars
    // and ends where the next cycle, or the loop, begins.
    if (b % 8 == 6) NoiseSweep(c, t.At(b, 0), 8 * t.spb, 300, 5000, 1.5, 0.09, 0.0, 0.95, rng);
  }

  // Bars here are counted within one cycle, so the same table serves sections 1 and 2 once 8 or 16
  // is added.
  const std::vector<MelodyNote> lead = {
      {0, 0, 71, .5},   {0, .5, 76, .5}, {0, 1, 79, 1},     {0, 2, 78, .5},   {0, 2.5, 76, .5},
      {0, 3, 71, 1},    {1, 0, 76, .5},  {1, .5, 79, .5},   {1, 1, 83, 1.5},  {1, 2.5, 81, .5},
      {1, 3, 79, 1},    {2, 0, 76, 1},   {2, 1, 79, .5},    {2, 1.5, 84, 1.5}, {2, 3, 83, .5},
      {2, 3.5, 81, .5}, {3, 0, 79, 2},   {3, 2, 76, 1},     {3, 3, 79, 1},    {4, 0, 81, 1},
      {4, 1, 84, 1},    {4, 2, 83, .5},  {4, 2.5, 81, .5},  {4, 3, 76, 1},    {5, 0, 81, 1.5},
      {5, 1.5, 79, .5}, {5, 2, 76, 2},   {6, 0, 75, 1},     {6, 1, 78, 1},    {6, 2, 81, 1},
      {6, 3, 83, 1},    {7, 0, 78, .5},  {7, .5, 81, .5},   {7, 1, 83, 2},    {7, 3, 75, 1},
  };
  // Takes the place of the lead's bars 6 and 7 in the last cycle, at bars 22 and 23 of the piece.
  // The test on m.bar below must match the bars used here, or the two lines overlap or leave a
  // hole.
  const std::vector<MelodyNote> climb = {{6, 0, 71, 1}, {6, 1, 75, 1}, {6, 2, 78, 1},
                                         {6, 3, 81, 1}, {7, 0, 83, 3}, {7, 3, 75, 1}};
  for (int section = 1; section <= 2; ++section) {
    for (const MelodyNote& m : lead) {
      if (section == 2 && m.bar >= 6) continue; // the last cycle climbs instead
      Note n{t.At(section * 8 + m.bar, m.beat), m.beats * t.spb * 0.9, static_cast<double>(m.midi), 0.62, 0.1};
      Lead(c, n, 0.005);
      // In the last section `n` is reused for a quieter double an octave down on the other side.
      if (section == 2) {
        n.midi -= 12;
        n.velocity = 0.32;
        n.pan = -0.3;
        Lead(c, n, 0.004);
      }
    }
  }
  for (const MelodyNote& m : climb) {
    Note n{t.At(16 + m.bar, m.beat), m.beats * t.spb * 0.9, static_cast<double>(m.midi), 0.55, 0.1};
    Lead(c, n, 0.006);
    n.midi -= 12;
    n.velocity = 0.34;
    n.pan = -0.3;
    Lead(c, n, 0.004);
  }

  const double length = t.At(bars, 0);
  for (int k = 0; k < 8; ++k)
    BubbleCloud(c, rng.Uniform(0.0f, static_cast<float>(length)), 0.8, rng.Int(4, 9), 0.04, rng);

  // Much less reverb than the calm loops use (0.22 against 0.42 and 0.45), so the sixteenths, only
  // 0.11 s apart, do not blur together.
  ReverbParams rv;
  rv.size = 0.8;
  rv.damp = 0.4;
  rv.wet = 0.22;
  rv.predelay = 0.015;
  return Finish(c, rv, 0.75);
}

} // namespace forge::snd
