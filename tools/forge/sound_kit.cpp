/*
 * Synthesises notes, percussion and effects into stereo float canvases and encodes the result as
 * WAV or Ogg Vorbis bytes. An instrument turns pitch and times in seconds into samples, advances
 * oscillator phases counted in cycles rather than radians, shapes them with an envelope and hands
 * them to the canvas through Add. Reverb, filtering, trimming, fades and normalising then rewrite
 * a whole canvas in place. They alter level and length, so their order matters: Normalize belongs
 * after the steps that change loudness, and FadeEnds after TrimTail, which would otherwise cut the
 * faded end. Noise comes from the caller's Rng, so the order of calls that share one affects the
 * sound.
 */
#include "tools/forge/sound_kit.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace forge::snd {

// MIDI note 69 is 440 Hz and 12 steps double the pitch, so 57 gives 220 Hz. Fractional notes work
// too.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// At least one sample is allocated, even for zero seconds, so later loops and modulo by the size
// have something to work on. The right channel takes its length from the left, which must
// therefore be initialised first.
Canvas::Canvas(int rate_, double seconds, bool loop_)
    : rate(rate_), loop(loop_),
      l(static_cast<size_t>(std::max(1.0, std::round(seconds * rate_))), 0.0f),
      r(l.size(), 0.0f) {}

// Sums sample by sample from the start of both canvases. Whatever lies past the shorter one is
// dropped, and the rates are not compared, so both should share one.
void Canvas::Mix(const Canvas& other, float gain) {
  size_t n = std::min(l.size(), other.l.size());
  for (size_t i = 0; i < n; ++i) {
    l[i] += other.l[i] * gain;
    r[i] += other.r[i] * gain;
  }
}

// Equal-power panning: the position becomes an angle from 0 to a quarter turn, so l² + r² stays 1.
// Position -1 gives (1, 0) and 0 gives about 0.707 on both sides. The clamp lets callers such as
// Pad add an offset without checking the range.
Pan::Pan(double p) {
  double a = (std::clamp(p, -1.0, 1.0) + 1.0) * kPi / 4.0;
  l = static_cast<float>(std::cos(a));
  r = static_cast<float>(std::sin(a));
}

namespace {

constexpr int kTableSize = 2048;

// Wavetables are shared by every note of a file; each forge thread keeps its
// own, so no locking is needed.
const Wavetable& Table(double hz, int rate, double slope, bool oddOnly, int wanted) {
  // Harmonic counts are rounded down to these steps so that nearby notes share a table. At 44100
  // Hz a 440 Hz note has room for 45 harmonics below 0.45 of the rate; with 64 wanted it gets 40.
  static const int kCounts[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
  int limit = static_cast<int>(0.45 * rate / std::max(hz, 1.0));
  limit = std::min(limit, wanted);
  // A note too high for even one harmonic under the limit still gets its fundamental.
  int h = 1;
  for (int c : kCounts)
    if (c <= limit) h = c;
  // Entries are never erased, and a std::map keeps references valid when it grows, so an
  // instrument can hold its table while others are added.
  thread_local std::map<std::tuple<int, int, bool>, Wavetable> cache;
  // The slope is keyed in thousandths, so two slopes that round alike share whichever table was
  // built first.
  auto key = std::make_tuple(h, static_cast<int>(std::lround(slope * 1000)), oddOnly);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Wavetable(h, slope, oddOnly)).first;
  return it->second;
}

// One envelope step per sample: multiply by this to fall 60 dB in `seconds`.
double Fall60(double seconds, int rate) {
  // 0.001 is -60 dB in amplitude, and this is its root over the number of samples, so multiplying
  // once per sample arrives there after the given time. The floor on the time avoids dividing by
  // zero.
  return std::pow(0.001, 1.0 / (std::max(seconds, 1e-4) * rate));
}

float Noise(Rng& rng) { return rng.Uniform(-1.0f, 1.0f); }

// The line of the stereo picture a mono voice is written on.
void Put(Canvas& c, long i, float v, const Pan& p) { c.Add(i, v * p.l, v * p.r); }

} // namespace

// Adds up sines whose strength falls as 1 / n^slope, then scales the cycle to a peak of 1. Slope 1
// with all harmonics leans towards a sawtooth, with odd ones only towards a square wave.
Wavetable::Wavetable(int harmonics, double slope, bool oddOnly) : t_(kTableSize + 1) {
  std::vector<double> acc(kTableSize, 0.0);
  for (int n = 1; n <= harmonics; ++n) {
    if (oddOnly && n % 2 == 0) continue;
    double a = 1.0 / std::pow(n, slope);
    for (int i = 0; i < kTableSize; ++i) acc[i] += a * std::sin(kTwoPi * n * i / kTableSize);
  }
  // The tiny starting peak keeps the division defined when no harmonic was added.
  double peak = 1e-9;
  for (double v : acc) peak = std::max(peak, std::fabs(v));
  for (int i = 0; i < kTableSize; ++i) t_[i] = static_cast<float>(acc[i] / peak);
  // The extra last entry repeats the first, so interpolation can read i + 1 at the end of the
  // cycle without wrapping.
  t_[kTableSize] = t_[0];
}

float Wavetable::operator()(double phase) const {
  double p = (phase - std::floor(phase)) * kTableSize;
  // A tiny negative phase rounds up to a whole cycle: stay inside the table.
  int i = std::min(static_cast<int>(p), kTableSize - 1);
  float f = static_cast<float>(p - i);
  return t_[i] + (t_[i + 1] - t_[i]) * f;
}

// Table lookup for a sine whose phase is in cycles: Sine(0.25) lands on entry 1024 and gives 1.
// Entry 4096 exists for interpolating past 4095. The static table is built once, and the language
// makes that initialisation thread-safe.
float Sine(double phase) {
  static const std::array<float, 4097> table = [] {
    std::array<float, 4097> t{};
    for (int i = 0; i <= 4096; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / 4096.0));
    return t;
  }();
  double p = (phase - std::floor(phase)) * 4096.0;
  int i = std::min(static_cast<int>(p), 4095); // as in Wavetable
  float f = static_cast<float>(p - i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// Works out coefficients only and leaves the filter's memory alone, so a sweep can call it in
// mid-note without a restart. The cutoff is held under half the rate, where the tangent would blow
// up.
void Svf::Set(double hz, double q, int rate) {
  hz = std::clamp(hz, 10.0, 0.49 * rate);
  double g = std::tan(kPi * hz / rate);
  double k = 1.0 / std::max(q, 0.05);
  double a1 = 1.0 / (1.0 + g * (g + k));
  a1_ = static_cast<float>(a1);
  a2_ = static_cast<float>(g * a1);
  a3_ = static_cast<float>(g * g * a1);
  k_ = static_cast<float>(k);
}

// One step of a state-variable filter with trapezoidal integrators, giving all three outputs at
// once. They satisfy x = low + k * band + high, and the band output peaks at a gain of q, which
// Voice divides out again.
void Svf::Process(float x) {
  float v3 = x - ic2_;
  float v1 = a1_ * ic1_ + a2_ * v3;
  float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Both new outputs must be computed before this point, because they read the old values of the
  // two states.
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  low = v2;
  band = v1;
  high = x - k_ * v1 - v2;
}

namespace {

// A delay line that feeds back through a one-pole low-pass, so each repeat is duller than the
// last. Feedback must stay below 1 for the echoes to die away. The output is the delayed sample
// alone, so nothing is heard until a full length has passed.
class Comb {
public:
  Comb(int length, float feedback, float damp) : buf_(static_cast<size_t>(length), 0.0f), fb_(feedback), damp_(damp) {}
  float Process(float x) {
    float y = buf_[i_];
    store_ = y * (1.0f - damp_) + store_ * damp_;
    buf_[i_] = x + store_ * fb_;
    if (++i_ == buf_.size()) i_ = 0;
    return y;
  }
private:
  std::vector<float> buf_;
  size_t i_ = 0;
  float fb_, damp_, store_ = 0.0f;
};

// Thickens the echoes from the combs. A single impulse of 1 comes out as -1 at once, then 1, 0.5,
// 0.25 and so on, one buffer length apart.
class Allpass {
public:
  explicit Allpass(int length) : buf_(static_cast<size_t>(length), 0.0f) {}
  float Process(float x) {
    float b = buf_[i_];
    buf_[i_] = x + b * 0.5f;
    if (++i_ == buf_.size()) i_ = 0;
    return b - x;
  }
private:
  std::vector<float> buf_;
  size_t i_ = 0;
};

// One channel of the reverb: six combs in parallel, averaged, then three passes in series. The
// lengths are meant for 44100 Hz and scale with the rate, so 1427 becomes 713 at 22050 Hz. The
// minimum lengths keep the buffers from being empty at very low rates.
struct ReverbSide {
  ReverbSide(int rate, int spread, const ReverbParams& p) {
    static const int kCombs[] = {1427, 1523, 1613, 1709, 1801, 1913};
    static const int kPasses[] = {557, 443, 337};
    double scale = rate / 44100.0;
    for (int d : kCombs)
      combs.emplace_back(std::max(8, static_cast<int>((d + spread) * scale)), static_cast<float>(p.size),
                         static_cast<float>(p.damp));
    for (int d : kPasses) passes.emplace_back(std::max(4, static_cast<int>((d + spread / 2) * scale)));
  }
  float Process(float x) {
    float sum = 0.0f;
    for (Comb& c : combs) sum += c.Process(x);
    sum *= 1.0f / static_cast<float>(combs.size());
    for (Allpass& a : passes) sum = a.Process(sum);
    return sum;
  }
  std::vector<Comb> combs;
  std::vector<Allpass> passes;
};

} // namespace

// Feeds the mono sum through a pre-delay into two sides whose delays differ by a spread of 37,
// which is what widens the tail. The wet signal goes to separate buffers because the dry canvas is
// still being read.
void Reverb(Canvas& c, const ReverbParams& p) {
  const long n = c.size();
  ReverbSide left(c.rate, 0, p), right(c.rate, 37, p);
  // At least one sample, since the ring buffer below is read before its index is checked.
  const long pre = std::max(1L, static_cast<long>(p.predelay * c.rate));
  std::vector<float> delay(static_cast<size_t>(pre), 0.0f);
  std::vector<float> wl(static_cast<size_t>(n)), wr(static_cast<size_t>(n));
  // A loop is run twice and only the second round is kept. By then the delay lines hold the tail
  // of the loop's end, so it rings over into the beginning and the seam is not heard as a gap.
  const long passes = c.loop ? 2 : 1;
  size_t di = 0;
  for (long k = 0; k < passes * n; ++k) {
    long i = k % n;
    float in = 0.5f * (c.l[static_cast<size_t>(i)] + c.r[static_cast<size_t>(i)]);
    float d = delay[di];
    delay[di] = in;
    if (++di == delay.size()) di = 0;
    float a = left.Process(d), b = right.Process(d);
    if (k >= (passes - 1) * n) {
      wl[static_cast<size_t>(i)] = a;
      wr[static_cast<size_t>(i)] = b;
    }
  }
  const float wet = static_cast<float>(p.wet), dry = static_cast<float>(p.dry);
  for (long i = 0; i < n; ++i) {
    c.l[static_cast<size_t>(i)] = c.l[static_cast<size_t>(i)] * dry + wl[static_cast<size_t>(i)] * wet;
    c.r[static_cast<size_t>(i)] = c.r[static_cast<size_t>(i)] * dry + wr[static_cast<size_t>(i)] * wet;
  }
}

// First-order high-pass that takes out offset and rumble. At 44100 Hz a 30 Hz corner gives a
// factor of about 0.996.
void HighPass(Canvas& c, double hz) {
  const float a = static_cast<float>(1.0 / (1.0 + kTwoPi * hz / c.rate));
  for (std::vector<float>* ch : {&c.l, &c.r}) {
    std::vector<float>& x = *ch;
    const size_t n = x.size();
    std::vector<float> out(n);
    float y = 0.0f, prev = 0.0f;
    // For a loop the second round overwrites the first. The filter state carries over between
    // them, so the first sample is filtered as the successor of the last.
    const int passes = c.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      for (size_t i = 0; i < n; ++i) {
        y = a * (y + x[i] - prev);
        prev = x[i];
        out[i] = y;
      }
    }
    x.swap(out);
  }
}

// Scales both channels by one factor, up or down, so the stereo balance holds. A silent canvas
// stays silent: the floor on the peak avoids a division by zero.
void Normalize(Canvas& c, double peak) {
  float m = 1e-9f;
  for (size_t i = 0; i < c.l.size(); ++i) m = std::max({m, std::fabs(c.l[i]), std::fabs(c.r[i])});
  float s = static_cast<float>(peak) / m;
  for (size_t i = 0; i < c.l.size(); ++i) {
    c.l[i] *= s;
    c.r[i] *= s;
  }
}

// Linear fades that bring the very first and last samples to zero. Each length is capped at the
// canvas, and where the two overlap their gains multiply. A zero time skips its loop, and with it
// the division.
void FadeEnds(Canvas& c, double inSeconds, double outSeconds) {
  const long n = c.size();
  const long fi = std::min(n, static_cast<long>(inSeconds * c.rate));
  const long fo = std::min(n, static_cast<long>(outSeconds * c.rate));
  for (long i = 0; i < fi; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fi);
    c.l[static_cast<size_t>(i)] *= g;
    c.r[static_cast<size_t>(i)] *= g;
  }
  for (long i = 0; i < fo; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fo);
    size_t j = static_cast<size_t>(n - 1 - i);
    c.l[j] *= g;
    c.r[j] *= g;
  }
}

// Searches backwards for the last sample above the threshold on either side and keeps the given
// seconds after it. With the last at 10000 and keep 0.5 at 44100 Hz, 32051 samples remain. If none
// is loud enough, only the kept time from the start is left; the canvas never grows.
void TrimTail(Canvas& c, double threshold, double keep) {
  long last = 0;
  for (long i = c.size() - 1; i >= 0; --i) {
    if (std::fabs(c.l[static_cast<size_t>(i)]) > threshold || std::fabs(c.r[static_cast<size_t>(i)]) > threshold) {
      last = i;
      break;
    }
  }
  long n = std::min(c.size(), last + static_cast<long>(keep * c.rate) + 1);
  c.l.resize(static_cast<size_t>(n));
  c.r.resize(static_cast<size_t>(n));
}

namespace {

// Clamping comes first because a value beyond full scale would wrap to the opposite sign in 16
// bits. The factor 32767 maps -1 and 1 symmetrically.
int16_t Pcm(float v) {
  float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(std::lrint(s));
}

// Low byte first, as WAV requires on any host. Bits above the lower 16 are dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

} // namespace

// Writes the 44-byte header and then 16-bit samples, interleaved for stereo or averaged for mono.
// The sizes are computed up front, so nothing is patched afterwards: 1000 stereo frames make 4000
// data bytes and a RIFF size of 4036, which leaves out the first 8 bytes.
std::vector<uint8_t> WriteWav(const Canvas& c, bool stereo) {
  const uint32_t channels = stereo ? 2 : 1;
  const uint32_t frames = static_cast<uint32_t>(c.size());
  const uint32_t dataBytes = frames * channels * 2;
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1); // PCM
  Put16(b, channels);
  Put32(b, static_cast<uint32_t>(c.rate));
  // Bytes per second, then bytes per frame: 176400 and 4 for stereo at 44100 Hz.
  Put32(b, static_cast<uint32_t>(c.rate) * channels * 2);
  Put16(b, channels * 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    if (stereo) {
      Put16(b, static_cast<uint16_t>(Pcm(c.l[i])));
      Put16(b, static_cast<uint16_t>(Pcm(c.r[i])));
    } else {
      Put16(b, static_cast<uint16_t>(Pcm(0.5f * (c.l[i] + c.r[i]))));
    }
  }
  return b;
}

// Encodes the canvas in memory with variable bitrate: headers first, then audio in small pieces,
// then an end mark. Returns an empty vector if the encoder refuses the combination of rate,
// channels and quality, so callers need to check for that.
std::vector<uint8_t> WriteOgg(const Canvas& c, bool stereo, float quality, const std::string& seed) {
  std::vector<uint8_t> out;
  const int channels = stereo ? 2 : 1;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, c.rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);

  // The stream serial is an FNV-1a hash of the seed instead of a random number, so the same seed
  // gives the same serial. The mask keeps it non-negative as an int.
  uint32_t serial = 2166136261u;
  for (unsigned char ch : seed) serial = (serial ^ ch) * 16777619u;
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(serial & 0x7FFFFFFF));

  auto append = [&out](const ogg_page& pg) {
    out.insert(out.end(), pg.header, pg.header + pg.header_len);
    out.insert(out.end(), pg.body, pg.body + pg.body_len);
  };
  ogg_page page;
  ogg_packet head, comm, code;
  // A decoder needs these three headers in this order before any audio packet.
  vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
  ogg_stream_packetin(&os, &head);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &page)) append(page); // audio starts on a fresh page

  // Moves whatever the encoder has finished into packets and full pages. It has to run after each
  // write, and a block may yield nothing yet, hence the nested loops.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet pkt;
      while (vorbis_bitrate_flushpacket(&vd, &pkt)) {
        ogg_stream_packetin(&os, &pkt);
        while (ogg_stream_pageout(&os, &page)) append(page);
      }
    }
  };
  const long total = c.size();
  for (long pos = 0; pos < total;) {
    const long n = std::min(1024L, total - pos);
    float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (long i = 0; i < n; ++i) {
      const size_t k = static_cast<size_t>(pos + i);
      if (stereo) {
        buf[0][i] = c.l[k];
        buf[1][i] = c.r[k];
      } else {
        buf[0][i] = 0.5f * (c.l[k] + c.r[k]);
      }
    }
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    pos += n;
    drain();
  }
  // Writing zero samples marks the end of the stream. Without it the encoder would hold back its
  // last blocks, and the final packet would not be flagged as the last.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page)) append(page);

  // Torn down in reverse order of set-up, because the block refers to the analysis state and that
  // state to the info.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// ---- Instruments ----

void Pad(Canvas& c, const Note& n, double attack, double release, double brightness) {
  // Three detuned copies of one wavetable, spread left, centre and right, each with its own slow
  // pitch drift. Brightness from 0 to 1 raises the harmonic count from 2 to 32 and flattens their
  // slope from 1.9 to 1.
  const double hz = NoteHz(n.midi);
  const int harmonics = 2 + static_cast<int>(brightness * 30);
  // The 1 % margin covers the highest detune plus the drift, 0.64 % together, so the harmonics
  // stay under the limit.
  const Wavetable& wt = Table(hz * 1.01, c.rate, 1.0 + (1.0 - brightness) * 0.9, false, harmonics);
  const double detune[3] = {-0.0045, 0.0, 0.0052};
  const double lfoHz[3] = {0.21, 0.29, 0.37};
  const Pan pans[3] = {Pan(n.pan - 0.35), Pan(n.pan), Pan(n.pan + 0.35)};
  const long start = c.At(n.start);
  const long held = static_cast<long>(n.length * c.rate);
  const long total = held + static_cast<long>(release * c.rate);
  const long att = std::max(1L, static_cast<long>(attack * c.rate));
  const double fall = Fall60(release, c.rate);
  const float amp = static_cast<float>(n.velocity * 0.12);
  double phase[3] = {0.0, 0.31, 0.67};
  double env = 1.0;
  for (long i = 0; i < total; ++i) {
    double a;
    if (i < att) {
      // A squared sine starts and ends its rise with no slope. Attack and release multiply, so a
      // note shorter than its attack fades out from the level it has reached without a jump.
      double s = std::sin(0.5 * kPi * static_cast<double>(i) / att);
      a = s * s;
    } else {
      a = 1.0;
    }
    if (i >= held) env *= fall;
    float e = static_cast<float>(a * env) * amp;
    double t = static_cast<double>(i) / c.rate;
    float vl = 0.0f, vr = 0.0f;
    for (int v = 0; v < 3; ++v) {
      double f = hz * (1.0 + detune[v] + 0.0012 * Sine(lfoHz[v] * t));
      phase[v] += f / c.rate;
      float s = wt(phase[v]) * e;
      vl += s * pans[v].l;
      vr += s * pans[v].r;
    }
    c.Add(start + i, vl, vr);
  }
}

// Plucked string: a burst of noise one period long circulates in a delay line, and averaging two
// neighbours on each round wears the high harmonics down faster than the low ones.
void Pluck(Canvas& c, const Note& n, double ring, double brightness, Rng& rng) {
  const double hz = NoteHz(n.midi);
  const double period = c.rate / hz;
  const long total = static_cast<long>((std::min(ring, n.length + ring) + 0.05) * c.rate);
  // The spare samples leave room for the longest read, delay + 1, and its interpolation.
  const size_t size = static_cast<size_t>(period) + 8;
  std::vector<float> hist(size, 0.0f);
  // Loss per round, not per sample. A 440 Hz string ringing for 2 s makes 880 rounds, so each
  // keeps about 0.992 to end at -60 dB.
  const float g = static_cast<float>(std::pow(0.001, 1.0 / (ring * hz)));
  // A soft pick: noise smoothed by how bright the string is.
  const long burst = static_cast<long>(period);
  std::vector<float> pick(static_cast<size_t>(burst) + 1);
  float lp = 0.0f, mean = 0.0f;
  const float a = static_cast<float>(0.15 + 0.8 * brightness);
  for (auto& v : pick) {
    lp += a * (Noise(rng) - lp);
    v = lp;
    mean += lp;
  }
  mean /= static_cast<float>(pick.size());
  const Pan pan(n.pan);
  const float amp = static_cast<float>(n.velocity * 0.6);
  // With a period of 100 samples the reads lie 99.5 and 100.5 back, which average to exactly 100.
  // Fractional delays keep high notes in tune.
  const double delay = period - 0.5; // the two-point average adds half a sample
  size_t w = 0;
  auto read = [&](double back) {
    double pos = static_cast<double>(w) - back;
    while (pos < 0) pos += static_cast<double>(size);
    size_t i0 = static_cast<size_t>(pos);
    float f = static_cast<float>(pos - static_cast<double>(i0));
    size_t i1 = (i0 + 1) % size;
    i0 %= size;
    return hist[i0] + (hist[i1] - hist[i0]) * f;
  };
  const long fadeFrom = total - static_cast<long>(0.05 * c.rate);
  for (long i = 0; i < total; ++i) {
    float y = g * 0.5f * (read(delay) + read(delay + 1.0));
    // The mean is taken off because the averaging passes a constant offset unchanged, so it would
    // linger in the loop as long as the note.
    if (i < burst) y += pick[static_cast<size_t>(i)] - mean;
    hist[w] = y;
    w = (w + 1) % size;
    float out = y * amp;
    if (i > fadeFrom) out *= static_cast<float>(total - i) / static_cast<float>(total - fadeFrom);
    Put(c, c.At(n.start) + i, out, pan);
  }
}

// Two carriers 0.17 % apart share one modulator. The modulation depth follows the envelope to the
// power 0.7, so the tone grows purer as it fades, though more slowly than the volume drops.
void Fm(Canvas& c, const Note& n, double ratio, double index, double decay, double release) {
  const double hz = NoteHz(n.midi);
  const long start = c.At(n.start);
  const long held = static_cast<long>(n.length * c.rate);
  const long total = held + static_cast<long>(release * c.rate);
  const double fallHeld = Fall60(decay, c.rate), fallOff = Fall60(release, c.rate);
  const long att = std::max(1L, static_cast<long>(0.004 * c.rate));
  const Pan pan(n.pan);
  const float amp = static_cast<float>(n.velocity * 0.3);
  double pc = 0, pc2 = 0.25, pm = 0, env = 1.0;
  for (long i = 0; i < total; ++i) {
    env *= i < held ? fallHeld : fallOff;
    // Stops at -80 dB, which may come well before the note's end: with a decay of 1 s, after about
    // 1.33 s of holding.
    if (env < 1e-4) break;
    double a = i < att ? static_cast<double>(i) / att : 1.0;
    double mod = index * std::pow(env, 0.7) * Sine(pm);
    // The index is in radians while Sine takes cycles, hence the division.
    float s = Sine(pc + mod / kTwoPi) + 0.5f * Sine(pc2 + mod / kTwoPi);
    pc += hz / c.rate;
    pc2 += hz * 1.0017 / c.rate;
    pm += hz * ratio / c.rate;
    Put(c, start + i, s * static_cast<float>(a * env) * amp, pan);
  }
}

// Three locked sine partials with a little noise, band-passed around the octave, for breath.
void Flute(Canvas& c, const Note& n, Rng& rng) {
  const double hz = NoteHz(n.midi);
  const long start = c.At(n.start);
  const long held = static_cast<long>(n.length * c.rate);
  const long total = held + static_cast<long>(0.25 * c.rate);
  const long att = static_cast<long>(0.07 * c.rate);
  const double fall = Fall60(0.25, c.rate);
  Svf breath;
  breath.Set(hz * 2.0, 1.5, c.rate);
  const Pan pan(n.pan);
  const float amp = static_cast<float>(n.velocity * 0.32);
  double phase = 0, env = 1.0;
  for (long i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / c.rate;
    // Vibrato waits 0.25 s and reaches its full 0.6 % at 0.65 s, so short notes stay straight.
    double vib = 0.006 * std::min(1.0, std::max(0.0, t - 0.25) / 0.4) * Sine(5.1 * t);
    phase += hz * (1.0 + vib) / c.rate;
    if (i >= held) env *= fall;
    double a = i < att ? std::sin(0.5 * kPi * static_cast<double>(i) / att) : 1.0;
    breath.Process(Noise(rng));
    float s = Sine(phase) + 0.18f * Sine(2 * phase) + 0.06f * Sine(3 * phase) + 0.07f * breath.band;
    Put(c, start + i, s * static_cast<float>(a * env) * amp, pan);
  }
}

// A held note still sinks by 60 dB over 5 s, then the release takes over from the level reached.
void Bass(Canvas& c, const Note& n, double release) {
  const double hz = NoteHz(n.midi);
  const long start = c.At(n.start);
  const long held = static_cast<long>(n.length * c.rate);
  const long total = held + static_cast<long>(release * c.rate);
  const long att = static_cast<long>(0.012 * c.rate);
  const double fallHeld = Fall60(5.0, c.rate), fallOff = Fall60(release, c.rate);
  const float amp = static_cast<float>(n.velocity * 0.5);
  const Pan pan(n.pan);
  double phase = 0, env = 1.0;
  for (long i = 0; i < total; ++i) {
    env *= i < held ? fallHeld : fallOff;
    double a = i < att ? static_cast<double>(i) / att : 1.0;
    phase += hz / c.rate;
    float s = Sine(phase) + 0.22f * Sine(2 * phase) + 0.05f * Sine(3 * phase);
    // Soft saturation adds harmonics that help the note carry on small speakers; the divisor maps
    // an input of 1 back to 1.
    s = std::tanh(1.3f * s) / std::tanh(1.3f);
    Put(c, start + i, s * static_cast<float>(a * env) * amp, pan);
  }
}

// Two slightly detuned saws through a low-pass whose cutoff closes after the start of the note.
void SawStab(Canvas& c, const Note& n, double cutoff, double decay, double resonance) {
  const double hz = NoteHz(n.midi);
  const Wavetable& wt = Table(hz, c.rate, 1.0, false, 64);
  const long start = c.At(n.start);
  const long held = static_cast<long>(n.length * c.rate);
  const long total = held + static_cast<long>(0.08 * c.rate);
  const long att = std::max(1L, static_cast<long>(0.003 * c.rate));
  const double fall = Fall60(0.08, c.rate);
  const float amp = static_cast<float>(n.velocity * 0.4);
  const Pan pan(n.pan);
  Svf f;
  double phase = 0, phase2 = 0.5, env = 1.0;
  for (long i = 0; i < total; ++i) {
    // Coefficients are refreshed every 32 samples, under 1 ms at 44100 Hz, to spare a tangent per
    // sample. Sample 0 is included, so the filter is set before its first use.
    if (i % 32 == 0) {
      double t = static_cast<double>(i) / c.rate;
      // Adding the note's own pitch keeps the fundamental audible once the filter has closed:
      // cutoff 2000 on a 110 Hz note starts at 2110 and settles towards 610 Hz.
      f.Set(cutoff * (0.25 + 0.75 * std::exp(-t / decay)) + hz, resonance, c.rate);
    }
    if (i >= held) env *= fall;
    double a = i < att ? static_cast<double>(i) / att : 1.0;
    phase += hz / c.rate;
    phase2 += hz * 1.004 / c.rate;
    f.Process(0.6f * (wt(phase) + wt(phase2)));
    Put(c, start + i, f.low * static_cast<float>(a * env) * amp, pan);
  }
}

void Lead(Canvas& c, const Note& n, double vibrato) {
  const double hz = NoteHz(n.midi);
  // Odd harmonics only, for a hollow tone. Table rounds 15 down to 12, so the highest one used is
  // the 11th. The 2 % margin covers a vibrato depth of up to 0.02.
  const Wavetable& wt = Table(hz * 1.02, c.rate, 1.15, true, 15);
  const long start = c.At(n.start);
  const long held = static_cast<long>(n.length * c.rate);
  const long total = held + static_cast<long>(0.12 * c.rate);
  const long att = static_cast<long>(0.015 * c.rate);
  const double fall = Fall60(0.12, c.rate);
  const float amp = static_cast<float>(n.velocity * 0.22);
  const Pan pan(n.pan);
  double phase = 0, env = 1.0;
  for (long i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / c.rate;
    double vib = vibrato * std::min(1.0, t / 0.3) * Sine(5.6 * t);
    phase += hz * (1.0 + vib) / c.rate;
    if (i >= held) env *= fall;
    double a = i < att ? static_cast<double>(i) / att : 1.0;
    Put(c, start + i, wt(phase) * static_cast<float>(a * env) * amp, pan);
  }
}

// A sine that climbs to 1.9 times its pitch while fading to e^-4, about 2 %, at the end. The short
// attack avoids a click.
void Bubble(Canvas& c, double start, double hz, double seconds, double gain, double pan) {
  const long s0 = c.At(start);
  const long total = static_cast<long>(seconds * c.rate);
  const double att = 0.0015 * c.rate;
  const Pan p(pan);
  double phase = 0;
  for (long i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / c.rate;
    double f = hz * (1.0 + 0.9 * t / seconds); // the bubble shrinks as it rises
    phase += f / c.rate;
    double a = (i < att ? i / att : 1.0) * std::exp(-4.0 * t / seconds);
    Put(c, s0 + i, static_cast<float>(std::sin(kTwoPi * phase) * a * gain), p);
  }
}

void BubbleCloud(Canvas& c, double start, double span, int count, double gain, Rng& rng, double lowHz,
                 double highHz) {
  for (int k = 0; k < count; ++k) {
    double t = start + rng.Uniform(0.0f, static_cast<float>(span));
    // A uniform exponent spreads pitches evenly by octave rather than by hertz: between 200 and
    // 3200 Hz the middle draw is 800. Both limits must be above zero.
    double hz = lowHz * std::pow(highHz / lowHz, rng.Uniform(0.0f, 1.0f));
    // At 900 Hz this gives 0.032 to 0.062 s. A late bubble may therefore end after the span.
    double len = 0.012 + 9.0 / hz * rng.Uniform(2.0f, 5.0f); // small bubbles are short
    Bubble(c, t, hz, len, gain * rng.Uniform(0.35f, 1.0f), rng.Uniform(-0.8f, 0.8f));
  }
}

void Kick(Canvas& c, double start, double gain) {
  const long s0 = c.At(start);
  const long total = static_cast<long>(0.45 * c.rate);
  double phase = 0;
  for (long i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / c.rate;
    // The pitch drops from 156 Hz towards 46 Hz within a few hundredths of a second, which gives
    // the thump; the 4 ms click below adds the beater.
    phase += (46.0 + 110.0 * std::exp(-t / 0.035)) / c.rate;
    double a = std::exp(-t / 0.16) * std::min(1.0, t / 0.001);
    double click = t < 0.004 ? 0.3 * std::sin(kTwoPi * 1800 * t) * (1 - t / 0.004) : 0.0;
    float s = static_cast<float>((std::sin(kTwoPi * phase) * a + click) * gain);
    // 0.7 on each side is close to what Pan gives for the centre.
    c.Add(s0 + i, s * 0.7f, s * 0.7f);
  }
}

void Tom(Canvas& c, double start, double hz, double gain, double pan) {
  const long s0 = c.At(start);
  const long total = static_cast<long>(0.6 * c.rate);
  const Pan p(pan);
  double phase = 0;
  for (long i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / c.rate;
    // Starts at 1.6 times the pitch and settles on it, like a skin relaxing after the blow.
    phase += hz * (1.0 + 0.6 * std::exp(-t / 0.04)) / c.rate;
    double a = std::exp(-t / 0.2) * std::min(1.0, t / 0.002);
    Put(c, s0 + i, static_cast<float>(std::sin(kTwoPi * phase) * a * gain), p);
  }
}

// High-passed noise. Here decay is the time to fall to 1/e, not to -60 dB as in Fall60; after six
// of them only 0.25 % is left, so the cut is not heard.
void Hat(Canvas& c, double start, double decay, double gain, double pan, Rng& rng) {
  const long s0 = c.At(start);
  const long total = static_cast<long>(decay * 6.0 * c.rate);
  Svf f;
  f.Set(std::min(8000.0, 0.4 * c.rate), 0.8, c.rate);
  const Pan p(pan);
  const double fall = std::exp(-1.0 / (decay * c.rate));
  double env = 1.0;
  for (long i = 0; i < total; ++i) {
    f.Process(Noise(rng));
    env *= fall;
    Put(c, s0 + i, static_cast<float>(f.high * env * gain), p);
  }
}

void NoiseSweep(Canvas& c, double start, double seconds, double fromHz, double toHz, double q, double gain,
                double pan, double attack, Rng& rng) {
  // The band's centre moves by equal ratios, so a sweep from 400 to 1600 Hz passes 800 halfway.
  // Both ends must be above zero.
  const long s0 = c.At(start);
  const long total = static_cast<long>(seconds * c.rate);
  Svf f;
  const Pan p(pan);
  for (long i = 0; i < total; ++i) {
    double u = static_cast<double>(i) / total;
    if (i % 32 == 0) f.Set(fromHz * std::pow(toHz / fromHz, u), q, c.rate);
    f.Process(Noise(rng));
    // Attack is a fraction of the duration, not seconds. Both branches reach 1 where they meet,
    // and squaring smooths the ends. At 0 or 1 the branch that would divide by zero is not taken.
    double a = u < attack ? std::sin(0.5 * kPi * u / attack) : std::cos(0.5 * kPi * (u - attack) / (1 - attack));
    Put(c, s0 + i, static_cast<float>(f.band * a * a * gain), p);
  }
}

void Ping(Canvas& c, double start, double hz, double gain, double pan) {
  const long s0 = c.At(start);
  const long total = static_cast<long>(1.6 * c.rate);
  const Pan p(pan);
  const double fall = Fall60(1.6, c.rate);
  double env = 1.0, phase = 0;
  for (long i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / c.rate;
    env *= fall;
    phase += hz / c.rate;
    double a = std::min(1.0, t / 0.006) * env;
    // The second partial lies just off the octave for a slight shimmer. The phase must keep
    // growing unwrapped, since 2.01 times a wrapped phase would jump at each cycle.
    Put(c, s0 + i, static_cast<float>((Sine(phase) + 0.12 * Sine(2.01 * phase)) * a * gain), p);
  }
}

void Voice(Canvas& c, double start, double seconds, double hzFrom, double hzTo, Vowel from, Vowel to,
           double gain, Rng& rng) {
  // A saw with some noise drives three parallel band-passes that glide from one vowel's formants
  // to the other's.
  const long s0 = c.At(start);
  const long total = static_cast<long>(seconds * c.rate);
  // Chosen for the higher end of the glide, so the harmonics fit under the limit all the way.
  const Wavetable& src = Table(std::max(hzFrom, hzTo), c.rate, 1.0, false, 128);
  Svf f1, f2, f3, muffle;
  muffle.Set(3000, 0.7, c.rate);
  const float q1 = 9, q2 = 11, q3 = 13;
  double phase = 0, jitter = 0;
  for (long i = 0; i < total; ++i) {
    double u = static_cast<double>(i) / total;
    if (i % 32 == 0) {
      double m = u * u * (3 - 2 * u);
      f1.Set(from.f1 + (to.f1 - from.f1) * m, q1, c.rate);
      f2.Set(from.f2 + (to.f2 - from.f2) * m, q2, c.rate);
      f3.Set(from.f3 + (to.f3 - from.f3) * m, q3, c.rate);
      // Smoothed random drift that stays within ±1, so the pitch wanders by at most 1.2 %.
      jitter = 0.92 * jitter + 0.08 * rng.Uniform(-1.0f, 1.0f);
    }
    double hz = hzFrom * std::pow(hzTo / hzFrom, u) * (1.0 + 0.012 * jitter);
    phase += hz / c.rate;
    float x = src(phase) + 0.12f * Noise(rng);
    f1.Process(x);
    f2.Process(x);
    f3.Process(x);
    // Dividing by q cancels each filter's peak gain, leaving 1, 0.55 and 0.3 as the real formant
    // levels.
    float v = f1.band / q1 + 0.55f * f2.band / q2 + 0.3f * f3.band / q3;
    // Out of a regulator, under water: muffled, with a wobble.
    muffle.Process(v);
    // Rises over the first 5 %, holds until 55 %, then falls to nothing at the end; at u = 0.775
    // about a third is left.
    double a = std::min(1.0, u / 0.05) * (u < 0.55 ? 1.0 : std::pow(1.0 - (u - 0.55) / 0.45, 1.6));
    // u * seconds is the time elapsed, so the level wobbles 13 times a second between 0.75 and 1
    // whatever the length.
    double wobble = 1.0 - 0.25 * (0.5 + 0.5 * std::sin(kTwoPi * 13.0 * u * seconds));
    float s = static_cast<float>(muffle.low * a * wobble * gain);
    c.Add(s0 + i, s, s);
  }
}

} // namespace forge::snd
