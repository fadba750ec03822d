#pragma once
// The synthesiser: the game's sounds are made here, not recorded.
//
// A Signal is a mono buffer being built. A Tone renders one note: an oscillator (band-limited where it
// matters), an optional FM modulator, pitch glide and vibrato, a resonant filter that can sweep, and an
// amplitude envelope. A Pluck is a plucked string (Karplus-Strong). Effects (echo, reverb, warmth) and
// finishing steps (DC removal, fades, normalising) act on whole Signals, and a Signal becomes an AudioClip.
//
// Everything is deterministic: noise comes from a seed, so the same recipe always gives the same samples,
// and nothing here touches shared state, so clips can be made on a worker thread.
//
// Kind sounds for children: attacks of a few milliseconds rather than none, bright waves filtered, levels
// well under full scale. The sound bank and the music in src/content/audio/ show the recipes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace brimble::synth {

inline constexpr int kRate = 48000;
// Raise it with any change to the synthesiser, the sequencer or an instrument that changes what anything
// sounds like: tunes rendered by an older version are then made again rather than read from the cache.
inline constexpr int kVersion = 1;

// --- pitch -------------------------------------------------------------------------------------------------

// MIDI note numbers: 60 is middle C (C4), 69 is A4 = 440 Hz.
float NoteFrequency(float note);
// "C4", "F#5", "Bb3", "a2" -> 60, 78, 58, 45; -1 when the text is not a note.
int NoteNumber(std::string_view name);
// A frequency moved by `semitones`.
float Transpose(float frequency, float semitones);

// --- signals ------------------------------------------------------------------------------------------------

class Signal {
 public:
  Signal() = default;
  explicit Signal(float seconds, int rate = kRate);  // silence
  static Signal FromSamples(std::vector<float> samples, int rate = kRate);

  int rate() const { return rate_; }
  size_t size() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  float seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }
  std::span<float> samples() { return samples_; }
  std::span<const float> samples() const { return samples_; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }

  // Adds `other`, `atSeconds` in and scaled by `gain`, growing to fit.
  Signal& Mix(const Signal& other, float atSeconds = 0, float gain = 1);
  Signal& Gain(float gain);
  // Scales so the loudest sample reaches `peak` (a silent signal stays silent).
  Signal& Normalize(float peak);
  Signal& FadeIn(float seconds);
  Signal& FadeOut(float seconds);
  Signal& Resize(float seconds);
  Signal& SetFrames(size_t frames);
  // Cuts trailing near-silence (below `floor`), keeping a few milliseconds that fade to zero.
  Signal& Trim(float floor = 1e-4f);

  AudioClipPtr ToClip(std::string name) const;

 private:
  std::vector<float> samples_;
  int rate_ = kRate;
};

// A stereo clip of two signals of one rate (the shorter one is padded with silence).
AudioClipPtr StereoClip(std::string name, const Signal& left, const Signal& right);
// The same clip as 16-bit samples, made without the float copy in between.
AudioClipPtr StereoClip16(std::string name, const Signal& left, const Signal& right);

// --- building blocks ----------------------------------------------------------------------------------------

enum class Wave : uint8_t { Sine, Triangle, Saw, Square, Noise };

// Attack, decay to the sustain level while held, release after. Segments curve as struck things do:
// the decay and release fall exponentially and reach exactly zero at their end.
struct Envelope {
  float attack = 0.005f;  // seconds to full level (at least a millisecond: no click)
  float decay = 0.1f;     // seconds from full level to the sustain level
  float sustain = 0.7f;   // level while the note is held
  float release = 0.15f;  // seconds to silence once the note is let go

  // The level `t` seconds into a note held for `gate` seconds.
  float At(float t, float gate) const;
  float Length(float gate) const { return gate + release; }
};

enum class FilterType : uint8_t { None, LowPass, HighPass, BandPass };

struct Filter {
  FilterType type = FilterType::None;
  float cutoff = 2000;        // Hz at the start of the tone
  float cutoffEnd = 0;        // Hz at the end of the tone, swept exponentially; 0 keeps `cutoff`
  float envelopeOctaves = 0;  // the cutoff rises this many octaves with the amplitude envelope
  float resonance = 0.707f;   // Q: 0.707 is flat, higher rings at the cutoff
};

// A state-variable filter (trapezoidal, stays stable while its cutoff moves).
class SvfFilter {
 public:
  void Set(FilterType type, float cutoff, float resonance, int rate = kRate);
  float Process(float x);
  void Reset() { ic1_ = ic2_ = 0; }

 private:
  FilterType type_ = FilterType::None;
  float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
  float ic1_ = 0, ic2_ = 0;
};

// Small, fast, repeatable white noise in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
  float Next();

 private:
  uint32_t state_;
};

// --- notes --------------------------------------------------------------------------------------------------

struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440;
  float gate = 0.2f;  // seconds the note is held; the envelope's release follows
  Envelope envelope;
  float level = 0.5f;

  float glideTo = 0;    // Hz to slide to; 0: no glide
  float glideTime = 0;  // seconds the slide takes (exponential in pitch); 0: the whole tone
  float vibratoRate = 0;   // Hz
  float vibratoDepth = 0;  // semitones
  float vibratoDelay = 0;  // seconds before the vibrato has faded in
  float pulseWidth = 0.5f;  // Square

  // Frequency modulation by a sine at frequency × fmRatio; its index falls from fmIndex to fmIndexEnd
  // over fmDecay seconds (0: stays at fmIndex). Bells, mallets and electric pianos live here.
  float fmRatio = 0;
  float fmIndex = 0;
  float fmIndexEnd = 0;
  float fmDecay = 0;

  int unison = 1;          // detuned copies, for width and warmth
  float detuneCents = 0;   // spread of the copies
  Filter filter;
  uint32_t seed = 1;  // noise
};

Signal Render(const Tone& tone, int rate = kRate);

// A burst of band-passed noise: a tick, a knock, a brush, a shake, a breath.
struct NoiseBurst {
  float attack = 0.001f;  // seconds to full level
  float decay = 0.01f;    // seconds to die away
  float centre = 2000;    // Hz the band sits at
  float centreEnd = 0;    // Hz it moves to over the burst; 0 stays
  float resonance = 1;    // Q: higher is a narrower, more pitched band
  float level = 0.3f;
  uint32_t seed = 1;
};

Signal Render(const NoiseBurst& burst, int rate = kRate);

// A plucked string: a burst of noise circulating in a tuned, softly damped delay line.
struct Pluck {
  float frequency = 220;
  float seconds = 1.5f;
  float brightness = 0.5f;  // 0..1: how bright the pluck and its ringing are
  float decay = 1.5f;       // seconds for the string to fall by 60 dB (roughly)
  float level = 0.5f;
  uint32_t seed = 1;
};

Signal Render(const Pluck& pluck, int rate = kRate);

// --- effects ------------------------------------------------------------------------------------------------

struct ReverbSettings {
  float room = 0.6f;     // 0..1: decay time
  float damping = 0.5f;  // 0..1: how fast the highs die away
  float wet = 0.2f;      // level of the reverberation against the dry sound
};

// A small room of parallel combs and series allpasses. `spread` offsets the delays, so two instances make
// a stereo pair.
class Reverb {
 public:
  explicit Reverb(ReverbSettings settings, int rate = kRate, int spread = 0);
  float Process(float x);  // the reverberation only, without the dry input

 private:
  struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> line;
    size_t at = 0;
  };
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
  float feedback_;
  float damping_;
};

// The repeats alone: the signal again every `delaySeconds`, each `feedback` times the last, until they
// have faded out.
Signal EchoOf(const Signal& signal, float delaySeconds, float feedback);
// The repeats mixed in at `mix`; the signal grows to hold them.
void Echo(Signal& signal, float delaySeconds, float feedback, float mix);
// Adds the reverberation of the signal (and its tail).
void AddReverb(Signal& signal, const ReverbSettings& settings, float tailSeconds = 1.5f);
void ApplyFilter(Signal& signal, FilterType type, float cutoff, float resonance = 0.707f);
// A gentle tanh saturation: rounder, warmer peaks. `drive` 1 is mild.
void Warm(Signal& signal, float drive);
// Takes out any DC offset (a high-pass far below hearing).
void RemoveDc(Signal& signal);

// The usual last steps for an effect sound: DC removed, ends faded, peak at `peak`.
Signal Finish(Signal signal, float peak);

}  // namespace brimble::synth
