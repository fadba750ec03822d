/*
 * Renders tones, noise bursts and plucked strings into mono buffers, shapes those buffers and
 * packs them into clips. A tone runs from oscillator through filter to envelope, with the slower
 * controls worked out once a block; a noise burst is recast as a tone, while a pluck has its own
 * loop round a delay line. Filters, noise and reverb carry state from sample to sample, so each
 * sound needs its own instance, fed in order. Signal's editing steps change the buffer in place
 * and return it, so they chain, and their order affects the result.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace brimble::synth {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.f * kPi;
// exp(-kCurve) is where an exponential segment would be at its end; the rest is taken out so it reaches 0.
constexpr float kCurve = 5.f;

// Falls from 1 at x = 0 to exactly 0 at x = 1, exponentially.
float ExpFall(float x) {
  // The curve's value at x = 1, about 0.0067. Subtracting it and rescaling pins both ends: x = 0.5
  // gives (0.0821 - 0.0067) / 0.9933, about 0.076.
  static const float floor = std::exp(-kCurve);
  x = std::clamp(x, 0.f, 1.f);
  return (std::exp(-kCurve * x) - floor) / (1.f - floor);
}

// The correction that takes the step out of a naive saw or square at a wrap (polyBLEP).
float PolyBlep(float t, float dt) {
  // `t` is the phase past the wrap and `dt` the phase step per sample. The correction climbs from
  // 0 to 1 in the last step before the wrap and from -1 back to 0 in the first step after it, so a
  // jump is spread over two samples.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

float Oscillate(Wave wave, float phase, float dt, float pulseWidth, Noise& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle: {  // a quarter turn on, so it starts at zero like the sine
      const float p = phase + 0.25f >= 1.f ? phase - 0.75f : phase + 0.25f;
      return 1.f - 4.f * std::fabs(p - 0.5f);
    }
    case Wave::Saw: {  // half a turn on, so it starts at zero
      const float p = phase + 0.5f >= 1.f ? phase - 0.5f : phase + 0.5f;
      return 2.f * p - 1.f - PolyBlep(p, dt);
    }
    // Two edges need correcting: the rise at phase 0 and the fall at pulseWidth. `down` is the
    // phase since the fall, wrapped into 0..1: phase 0.1 with width 0.5 gives -0.4, then 0.6.
    case Wave::Square: {
      float v = phase < pulseWidth ? 1.f : -1.f;
      v += PolyBlep(phase, dt);
      float down = phase - pulseWidth;
      if (down < 0.f) down += 1.f;
      v -= PolyBlep(down, dt);
      return v;
    }
    case Wave::Noise:
      return noise.Next();
  }
  return 0.f;
}

// Exponential movement from `from` to `to` over `time` seconds, then holding `to`.
float Sweep(float from, float to, float t, float time) {
  // A target of 0 means no movement, which is how an unset glideTo or cutoffEnd keeps the starting
  // value. It also keeps zero and negative values out of the ratio below.
  if (to <= 0.f || from <= 0.f) return from;
  const float x = time > 0.f ? std::clamp(t / time, 0.f, 1.f) : 1.f;
  // Equal times give equal ratios, as pitch is heard: from 200 to 800 the half-way point is 400,
  // not 500.
  return from * std::pow(to / from, x);
}

// Rounds to the nearest frame, so 0.005 s at 48000 is 240. Negative times become 0 before the
// cast, since a negative float has no valid size_t value.
size_t Frames(float seconds, int rate) {
  return static_cast<size_t>(std::max(0.f, std::round(seconds * static_cast<float>(rate))));
}

}  // namespace

// --- pitch ---------------------------------------------------------------------------------------------------

float NoteFrequency(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

float Transpose(float frequency, float semitones) { return frequency * std::pow(2.f, semitones / 12.f); }

int NoteNumber(std::string_view name) {
  // Semitones above C, because octave numbers change at C and not at A.
  static constexpr std::array<int, 7> kSteps = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSteps[static_cast<size_t>(letter - 'A')];
  size_t i = 1;
  // Accidentals add up and may leave the octave: "Cb4" is -1 + 60 = 59, the same note as B3. The
  // first character was taken as the letter, so only a later 'b' is a flat.
  for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
  if (i >= name.size()) return -1;
  int octave = 0;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= name.size()) return -1;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    octave = octave * 10 + (name[i] - '0');
    // Checked at every digit, so a long run of digits is refused before `octave` can overflow.
    if (octave > 9) return -1;
  }
  if (negative) octave = -octave;
  // Octave -1 starts at note 0, hence the + 1: "Bb3" is 4 * 12 + 10 = 58. The top of the range is
  // "G9", 127.
  const int note = (octave + 1) * 12 + semitone;
  return note >= 0 && note <= 127 ? note : -1;
}

// --- signals ---------------------------------------------------------------------------------------------

Signal::Signal(float seconds, int rate) : samples_(Frames(seconds, rate), 0.f), rate_(rate) {}

Signal Signal::FromSamples(std::vector<float> samples, int rate) {
  Signal s;
  s.samples_ = std::move(samples);
  s.rate_ = rate;
  return s;
}

Signal& Signal::Mix(const Signal& other, float atSeconds, float gain) {
  // The offset uses this signal's rate and samples are added one to one, with no resampling, so
  // both signals need the same rate.
  const size_t at = Frames(atSeconds, rate_);
  if (samples_.size() < at + other.size()) samples_.resize(at + other.size(), 0.f);
  for (size_t i = 0; i < other.size(); ++i) samples_[at + i] += other.samples_[i] * gain;
  return *this;
}

Signal& Signal::Gain(float gain) {
  for (float& s : samples_) s *= gain;
  return *this;
}

Signal& Signal::Normalize(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.f) Gain(peak / loudest);
  return *this;
}

Signal& Signal::FadeIn(float seconds) {
  const size_t n = std::min(samples_.size(), Frames(seconds, rate_));
  // The first sample is multiplied by 0 and the one after the fade keeps its full level. When n is
  // 0 the loop doesn't run, so nothing divides by zero.
  for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
  return *this;
}

Signal& Signal::FadeOut(float seconds) {
  const size_t n = std::min(samples_.size(), Frames(seconds, rate_));
  const size_t start = samples_.size() - n;
  // Counts down to exactly 0 on the last sample. A fade longer than the signal covers all of it.
  for (size_t i = 0; i < n; ++i) samples_[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
  return *this;
}

Signal& Signal::Resize(float seconds) {
  samples_.resize(Frames(seconds, rate_), 0.f);
  return *this;
}

Signal& Signal::SetFrames(size_t frames) {
  samples_.resize(frames, 0.f);
  return *this;
}

Signal& Signal::Trim(float floor) {
  size_t end = samples_.size();
  while (end > 0 && std::fabs(samples_[end - 1]) < floor) --end;
  // Keeps up to 5 ms after the last sample that reaches `floor`, and the fade below then falls on
  // that quiet stretch. If the signal ends sooner, the fade reaches back into the audible part.
  const size_t keep = std::min(samples_.size(), end + Frames(0.005f, rate_));
  samples_.resize(keep);
  return FadeOut(0.005f);
}

AudioClipPtr Signal::ToClip(std::string name) const { return AudioClip::Create(std::move(name), samples_, 1, rate_); }

AudioClipPtr StereoClip(std::string name, const Signal& left, const Signal& right) {
  const size_t frames = std::max(left.size(), right.size());
  std::vector<float> interleaved(frames * 2, 0.f);
  for (size_t i = 0; i < left.size(); ++i) interleaved[2 * i] = left[i];
  for (size_t i = 0; i < right.size(); ++i) interleaved[2 * i + 1] = right[i];
  return AudioClip::Create(std::move(name), std::move(interleaved), 2, left.rate());
}

AudioClipPtr StereoClip16(std::string name, const Signal& left, const Signal& right) {
  const size_t frames = std::max(left.size(), right.size());
  std::vector<int16_t> interleaved(frames * 2, 0);
  for (size_t i = 0; i < left.size(); ++i) interleaved[2 * i] = AudioClip::SixteenBitSample(left[i]);
  for (size_t i = 0; i < right.size(); ++i) interleaved[2 * i + 1] = AudioClip::SixteenBitSample(right[i]);
  return AudioClip::Create16(std::move(name), std::move(interleaved), 2, left.rate());
}

// --- building blocks ------------------------------------------------------------------------------------

float Envelope::At(float t, float gate) const {
  // The minimum attack also keeps the division in `held` away from zero.
  const float a = std::max(attack, 0.001f);
  auto held = [&](float time) {
    if (time < a) return time / a;
    if (decay <= 0.f) return sustain;
    return sustain + (1.f - sustain) * ExpFall((time - a) / decay);
  };
  if (t < 0.f) return 0.f;
  if (t < gate) return held(t);
  if (release <= 0.f) return 0.f;
  // The release starts from the level actually reached, so an early let-go doesn't jump: with
  // attack 0.1 and gate 0.05 it falls from 0.5.
  return held(gate) * ExpFall((t - gate) / release);
}

void SvfFilter::Set(FilterType type, float cutoff, float resonance, int rate) {
  type_ = type;
  // tan() runs off to infinity at half the sample rate, so the cutoff stops just short of it, at
  // 23520 Hz for a rate of 48000.
  const float nyquistSafe = 0.49f * static_cast<float>(rate);
  const float g = std::tan(kPi * std::clamp(cutoff, 10.f, nyquistSafe) / static_cast<float>(rate));
  k_ = 1.f / std::max(resonance, 0.1f);
  // Only the coefficients change here. The running state ic1_ and ic2_ is left alone, so the
  // cutoff can move in mid-sound without a break.
  a1_ = 1.f / (1.f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float SvfFilter::Process(float x) {
  if (type_ == FilterType::None) return x;
  const float v3 = x - ic2_;
  // v1 is the band-pass output and v2 the low-pass. The high-pass is what remains of the input, so
  // low + k_ * band + high gives x back.
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.f * v1 - ic1_;
  ic2_ = 2.f * v2 - ic2_;
  switch (type_) {
    case FilterType::LowPass:
      return v2;
    case FilterType::BandPass:
      return v1;
    case FilterType::HighPass:
      return x - k_ * v1 - v2;
    case FilterType::None:
      break;
  }
  return x;
}

// The state must not be zero, since shifts and xors of zero stay zero; the constructor swaps a
// zero seed for 1.
float Noise::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.f - 1.f;
}

// --- notes ----------------------------------------------------------------------------------------------

namespace {

// The tone's pitch at `t`, with its glide and vibrato.
float FrequencyAt(const Tone& tone, float t, float glideTime) {
  float frequency = Sweep(tone.frequency, tone.glideTo, t, glideTime);
  if (tone.vibratoRate > 0.f && tone.vibratoDepth > 0.f) {
    const float fadeIn = tone.vibratoDelay > 0.f ? std::min(1.f, t / tone.vibratoDelay) : 1.f;
    // Depth is in semitones, so it acts as a ratio: a depth of 1 at the top of the sine multiplies
    // the frequency by about 1.059.
    frequency *= std::pow(2.f, fadeIn * tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12.f);
  }
  return frequency;
}

float FmIndexAt(const Tone& tone, float t) {
  if (tone.fmDecay <= 0.f) return tone.fmIndex;
  // fmDecay is a time constant: after that long, 37% of the gap is left. From 4 towards 1 the
  // index is then about 2.1.
  return tone.fmIndexEnd + (tone.fmIndex - tone.fmIndexEnd) * std::exp(-t / tone.fmDecay);
}

}  // namespace

Signal Render(const Tone& tone, int rate) {
  const float length = tone.envelope.Length(tone.gate);
  Signal out(length, rate);
  const float dtSeconds = 1.f / static_cast<float>(rate);
  const int copies = std::max(1, tone.unison);
  const float glideTime = tone.glideTime > 0.f ? tone.glideTime : length;
  const bool fm = tone.fmRatio > 0.f && tone.fmIndex > 0.f;
  // Shared out among the copies, so that adding voices doesn't raise the possible peak.
  const float gain = tone.level / static_cast<float>(copies);
  // Pitch, envelope, modulation and filter move at a control rate; the level is interpolated between.
  constexpr size_t kBlock = 16;

  for (int copy = 0; copy < copies; ++copy) {
    // Runs from -0.5 to 0.5 across the copies: three copies with detuneCents 20 sit at -10, 0 and
    // +10 cents.
    const float spread = copies == 1 ? 0.f : (static_cast<float>(copy) / static_cast<float>(copies - 1) - 0.5f);
    const float detune = std::pow(2.f, spread * tone.detuneCents / 1200.f);
    // A different seed for each copy; equal ones would add the same noise to itself.
    Noise noise(tone.seed + static_cast<uint32_t>(copy) * 7919u);
    SvfFilter filter;
    float phase = copies == 1 ? 0.f : static_cast<float>(copy) / static_cast<float>(copies);  // no pile-up at t=0
    float modPhase = 0;
    for (size_t begin = 0; begin < out.size(); begin += kBlock) {
      const size_t end = std::min(out.size(), begin + kBlock);
      const float t0 = static_cast<float>(begin) * dtSeconds;
      const float frequency = FrequencyAt(tone, t0, glideTime) * detune;
      // Capped at half a turn per sample, so the single subtraction at the end of the loop is
      // enough to wrap the phase.
      const float dt = std::min(0.5f, frequency * dtSeconds);
      const float modStep = frequency * tone.fmRatio * dtSeconds;
      // The index is in radians while phases here count whole turns, hence the division.
      const float index = fm ? FmIndexAt(tone, t0) / kTwoPi : 0.f;
      float level = tone.envelope.At(t0, tone.gate);
      // Aims at the envelope's value where the next block starts. The last block can be shorter
      // than kBlock, so the divisor is its real length.
      const float levelStep =
          (tone.envelope.At(static_cast<float>(end) * dtSeconds, tone.gate) - level) / static_cast<float>(end - begin);
      if (tone.filter.type != FilterType::None) {
        const float cutoff = Sweep(tone.filter.cutoff, tone.filter.cutoffEnd, t0, length) *
                             std::pow(2.f, tone.filter.envelopeOctaves * level);
        filter.Set(tone.filter.type, cutoff, tone.filter.resonance, rate);
      }
      for (size_t i = begin; i < end; ++i) {
        float readPhase = phase;
        if (fm) {
          // Modulation moves only the reading point; `phase` itself advances evenly. The offset
          // can be negative or exceed a turn, so floor() brings it back into the 0..1 that
          // Oscillate expects.
          readPhase += index * std::sin(kTwoPi * modPhase);
          readPhase -= std::floor(readPhase);
          modPhase += modStep;
          if (modPhase >= 1.f) modPhase -= std::floor(modPhase);
        }
        const float s = filter.Process(Oscillate(tone.wave, readPhase, dt, tone.pulseWidth, noise));
        out[i] += s * level * gain;
        level += levelStep;
        phase += dt;
        if (phase >= 1.f) phase -= 1.f;
      }
    }
  }
  return out;
}

Signal Render(const NoiseBurst& burst, int rate) {
  Tone t;
  t.wave = Wave::Noise;
  // The gate ends where the decay meets the zero sustain level. With an attack under a
  // millisecond, Envelope's minimum pushes the decay past the gate, and the release takes the
  // remainder to zero.
  t.gate = burst.attack + burst.decay;
  t.envelope = {burst.attack, burst.decay, 0.f, burst.decay * 0.5f};
  t.filter = {FilterType::BandPass, burst.centre, burst.centreEnd, 0, burst.resonance};
  t.level = burst.level;
  t.seed = burst.seed;
  return Render(t, rate);
}

Signal Render(const Pluck& pluck, int rate) {
  Signal out(pluck.seconds, rate);
  const float period = static_cast<float>(rate) / std::max(20.f, pluck.frequency);
  // The two-point average in the loop adds half a sample of delay.
  const float delay = std::max(2.f, period - 0.5f);
  // The spare slots keep both interpolation reads on old samples. At 220 Hz and a rate of 48000
  // the delay is about 217.7 and the size 220, so reading starts two slots past `write`.
  const auto size = static_cast<size_t>(std::ceil(delay)) + 2;
  std::vector<float> line(size, 0.f);
  Noise noise(pluck.seed);
  // A softened burst: brightness sets how much of the noise's top end survives.
  SvfFilter soften;
  soften.Set(FilterType::LowPass, 400.f + 9000.f * pluck.brightness * pluck.brightness, 0.6f, rate);
  for (size_t i = 0; i < size; ++i) line[i] = soften.Process(noise.Next());
  // An offset in the burst would circulate with the string, and the averaging in the loop doesn't
  // weaken it, so it is removed first.
  float mean = 0;
  for (float s : line) mean += s;
  mean /= static_cast<float>(size);
  for (float& s : line) s -= mean;

  // Loss per trip round the loop, so that the ringing falls 60 dB in `decay` seconds.
  const float trips = std::max(0.05f, pluck.decay) * pluck.frequency;
  // For 220 Hz and a decay of 1.5 s there are 330 trips, and the loss is about 0.979 a trip.
  const float loss = std::pow(0.001f, 1.f / trips);
  const float blend = 0.5f + 0.45f * pluck.brightness;  // more of the newer sample: brighter ringing
  size_t write = 0;
  float previous = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // Adding `size` keeps the position positive before the modulo.
    const float readAt = static_cast<float>(write) + static_cast<float>(size) - delay;
    const auto r0 = static_cast<size_t>(readAt) % size;
    const size_t r1 = (r0 + 1) % size;
    const float frac = readAt - std::floor(readAt);
    const float current = line[r0] + (line[r1] - line[r0]) * frac;
    const float y = loss * (blend * current + (1.f - blend) * previous);
    previous = current;
    // Stored without the level, which scales the output alone and leaves the ringing unaffected.
    line[write] = y;
    write = (write + 1) % size;
    out[i] = y * pluck.level;
  }
  // The burst starts abruptly and `seconds` may cut the string while it still rings, so both ends
  // are faded.
  out.FadeIn(0.001f).FadeOut(0.01f);
  return out;
}

// --- effects -------------------------------------------------------------------------------------------

Reverb::Reverb(ReverbSettings settings, int rate, int spread)
    : feedback_(0.7f + 0.28f * std::clamp(settings.room, 0.f, 1.f)), damping_(0.4f * std::clamp(settings.damping, 0.f, 1.f)) {
  // Mutually prime delays (in samples at 44.1 kHz, scaled to the rate) keep the echoes from lining up.
  static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
  // The spread is added before scaling, and the result is cut to whole samples: 1116 at 48000
  // becomes 1214.
  const float scale = static_cast<float>(rate) / 44100.f;
  for (int d : kCombs) combs_.push_back({std::vector<float>(static_cast<size_t>(static_cast<float>(d + spread) * scale), 0.f)});
  for (int d : kAllpasses)
    allpasses_.push_back({std::vector<float>(static_cast<size_t>(static_cast<float>(d + spread) * scale), 0.f)});
}

float Reverb::Process(float x) {
  // Scaled well down because the combs build up: at the highest feedback, 0.98, a steady input
  // grows 50-fold in each, and all of them are summed.
  const float input = x * 0.015f;
  float sum = 0;
  for (Comb& c : combs_) {
    const float y = c.line[c.at];
    // A low-pass inside the loop, so highs lose more than lows on each trip round. With damping_
    // at 0 it passes `y` unchanged.
    c.store = y * (1.f - damping_) + c.store * damping_;
    c.line[c.at] = input + c.store * feedback_;
    if (++c.at == c.line.size()) c.at = 0;
    sum += y;
  }
  for (Allpass& a : allpasses_) {
    const float delayed = a.line[a.at];
    a.line[a.at] = sum + delayed * 0.5f;
    if (++a.at == a.line.size()) a.at = 0;
    sum = delayed - sum;
  }
  return sum;
}

Signal EchoOf(const Signal& signal, float delaySeconds, float feedback) {
  feedback = std::clamp(feedback, 0.f, 0.95f);
  // At least one sample, since with no delay `wet[i]` would feed on itself.
  const size_t delay = std::max<size_t>(1, Frames(delaySeconds, signal.rate()));
  // Enough repeats to fall below -60 dB.
  const int repeats = feedback > 0.f ? static_cast<int>(std::ceil(std::log(0.001f) / std::log(feedback))) : 1;
  // Room for the last repeat in full: feedback 0.3 gives 6 repeats, so six delays are added.
  const size_t length = signal.size() + delay * static_cast<size_t>(std::clamp(repeats, 1, 40));
  std::vector<float> wet(length, 0.f);
  // Starting at `delay` keeps the index from going below zero and leaves the dry sound out. The
  // first repeat is at full level; feedback applies from the second.
  for (size_t i = delay; i < length; ++i)
    wet[i] = (i - delay < signal.size() ? signal[i - delay] : 0.f) + feedback * wet[i - delay];
  return Signal::FromSamples(std::move(wet), signal.rate());
}

void Echo(Signal& signal, float delaySeconds, float feedback, float mix) {
  signal.Mix(EchoOf(signal, delaySeconds, feedback), 0, mix);
}

void AddReverb(Signal& signal, const ReverbSettings& settings, float tailSeconds) {
  // Taken before the resize: past this point the reverb is fed silence and only rings out, until
  // tailSeconds ends it.
  const size_t dry = signal.size();
  signal.Resize(signal.seconds() + tailSeconds);
  Reverb reverb(settings, signal.rate());
  for (size_t i = 0; i < signal.size(); ++i) {
    const float x = i < dry ? signal[i] : 0.f;
    signal[i] = x + settings.wet * reverb.Process(x);
  }
}

void ApplyFilter(Signal& signal, FilterType type, float cutoff, float resonance) {
  // Starts from rest on each call, so a sound filtered in pieces would restart the filter at every
  // join.
  SvfFilter filter;
  filter.Set(type, cutoff, resonance, signal.rate());
  for (float& s : signal.samples()) s = filter.Process(s);
}

void Warm(Signal& signal, float drive) {
  if (drive <= 0.f) return;
  // Keeps an input of 1 at 1 while quieter samples rise: with drive 1, 0.5 becomes about 0.61.
  const float norm = 1.f / std::tanh(drive);
  for (float& s : signal.samples()) s = std::tanh(drive * s) * norm;
}

void RemoveDc(Signal& signal) {
  // One pole at about 10 Hz.
  const float r = 1.f - kTwoPi * 10.f / static_cast<float>(signal.rate());
  float x1 = 0, y1 = 0;
  for (float& s : signal.samples()) {
    // A constant input cancels in s - x1, and what is left of it shrinks by r each sample. x1 has
    // to take the raw sample before `s` is overwritten.
    const float y = s - x1 + r * y1;
    x1 = s;
    y1 = y;
    s = y;
  }
}

Signal Finish(Signal signal, float peak) {
  RemoveDc(signal);
  // Normalising comes last, so the peak is exact after the offset and fades have changed the
  // levels. Trim therefore judges silence at the level before scaling.
  signal.FadeIn(0.001f).Trim().Normalize(peak);
  return signal;
}

}  // namespace brimble::synth
