/*
 * Measures a run of samples in a single pass, and turns clips and interleaved buffers into plain
 * float runs fit for measuring. The measurement treats its input as one channel: interleaved
 * stereo has to be split by Deinterleave first, or steps and crossings would compare left with
 * right. An empty run yields zeros throughout.
 */
#include "platform/audio/signal_stats.h"

#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace brimble {

SignalStats SignalStats::Of(std::span<const float> samples, int sampleRate) {
  SignalStats stats;
  if (samples.empty()) return stats;
  // A one-pole low-pass at kBrightHz splits the energy into a soft part and a bright part.
  const float a = std::exp(-2.f * 3.14159265f * kBrightHz / static_cast<float>(sampleRate));
  float low = 0;
  double sum = 0, energy = 0, brightEnergy = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float s = samples[i];
    stats.peak = std::max(stats.peak, std::fabs(s));
    sum += s;
    energy += static_cast<double>(s) * s;
    low = (1.f - a) * s + a * low;
    const float high = s - low;
    brightEnergy += static_cast<double>(high) * high;
    if (i > 0) {
      stats.maxStep = std::max(stats.maxStep, std::fabs(s - samples[i - 1]));
      // Only a move from strictly below zero counts, so -0.1, 0, 0.1 gives one crossing, at the 0,
      // and not two.
      if (samples[i - 1] < 0.f && s >= 0.f) ++stats.risingZeroCrossings;
    }
  }
  const auto n = static_cast<double>(samples.size());
  stats.mean = static_cast<float>(sum / n);
  stats.rms = static_cast<float>(std::sqrt(energy / n));
  // Silence has no energy to share out; the test keeps it at 0 instead of dividing by zero.
  stats.brightShare = energy > 0 ? static_cast<float>(brightEnergy / energy) : 0.f;
  return stats;
}

std::vector<float> Deinterleave(std::span<const float> samples, int stride, int offset) {
  std::vector<float> out;
  out.reserve(samples.size() / static_cast<size_t>(stride) + 1);
  for (size_t i = static_cast<size_t>(offset); i < samples.size(); i += static_cast<size_t>(stride))
    out.push_back(samples[i]);
  return out;
}

std::vector<float> FloatSamples(const AudioClip& clip) {
  std::vector<float> out;
  out.reserve(static_cast<size_t>(clip.samples() * clip.channels()));
  for (int frame = 0; frame < clip.samples(); ++frame)
    for (int channel = 0; channel < clip.channels(); ++channel) out.push_back(clip.Sample(frame, channel));
  return out;
}

}  // namespace brimble
