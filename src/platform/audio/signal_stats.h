#pragma once
// Measurements of a run of samples: what tests assert and the sound review tool prints.

#include <span>
#include <vector>

namespace brimble {

struct SignalStats {
  float peak = 0;     // largest magnitude
  float mean = 0;     // DC offset
  float rms = 0;
  float maxStep = 0;  // largest change between neighbouring samples: a click shows here
  int risingZeroCrossings = 0;
  // Share of the energy above `kBrightHz`: a soft sound keeps most of it lower down.
  float brightShare = 0;

  static constexpr float kBrightHz = 6000.f;
  static SignalStats Of(std::span<const float> samples, int sampleRate = 48000);
};

class AudioClip;
// A clip's samples as floats, interleaved as it holds them, whether it holds floats or 16-bit samples.
std::vector<float> FloatSamples(const AudioClip& clip);

// Every `stride`-th sample from `offset`: one channel of interleaved audio.
std::vector<float> Deinterleave(std::span<const float> samples, int stride, int offset);

}  // namespace brimble
