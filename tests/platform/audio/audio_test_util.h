#pragma once
// Clips shared by the audio tests.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/signal_stats.h"
#include "platform/core/math.h"

namespace brimble::testing {

inline AudioClipPtr SineClip(float frequency, float seconds, float amplitude = 0.5f, int rate = 48000) {
  std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * std::sin(2.f * Mathf::PI * frequency * static_cast<float>(i) / static_cast<float>(rate));
  return AudioClip::Create("sine", std::move(samples), 1, rate);
}

inline AudioClipPtr ConstantClip(float value, float seconds, int rate = 48000) {
  return AudioClip::Create("constant", std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), value),
                           1, rate);
}

// The pitch of a steady stretch, by autocorrelation: the lag within half an octave of `expected` whose
// shifted copy matches best. Rich waves and strings have many zero crossings a period; this still finds it.
inline float MeasuredFrequency(std::span<const float> s, float fromSeconds, float toSeconds, float expected,
                               int rate = 48000) {
  const auto from = static_cast<size_t>(fromSeconds * static_cast<float>(rate));
  const auto to = std::min(s.size(), static_cast<size_t>(toSeconds * static_cast<float>(rate)));
  const int shortest = static_cast<int>(static_cast<float>(rate) / (expected * 1.41f));
  const int longest = static_cast<int>(static_cast<float>(rate) / (expected / 1.41f)) + 1;
  std::vector<double> score(static_cast<size_t>(longest + 2), 0.0);
  for (int lag = shortest - 1; lag <= longest + 1; ++lag) {
    double sum = 0, energy = 0;
    for (size_t i = from; i + static_cast<size_t>(lag) < to; ++i) {
      sum += s[i] * s[i + static_cast<size_t>(lag)];
      energy += s[i] * s[i];
    }
    score[static_cast<size_t>(lag)] = energy > 0 ? sum / energy : 0;
  }
  int best = shortest;
  for (int lag = shortest; lag <= longest; ++lag)
    if (score[static_cast<size_t>(lag)] > score[static_cast<size_t>(best)]) best = lag;
  // A parabola through the peak and its neighbours places it between samples.
  const double a = score[static_cast<size_t>(best - 1)], b = score[static_cast<size_t>(best)],
               c = score[static_cast<size_t>(best + 1)];
  const double offset = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
  return static_cast<float>(rate / (best + offset));
}

// The strength of one frequency in a stretch (a single bin of a Fourier transform).
inline double Strength(std::span<const float> x, double frequency, int rate = 48000) {
  double re = 0, im = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    re += x[i] * std::cos(2 * M_PI * frequency * static_cast<double>(i) / rate);
    im += x[i] * std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate);
  }
  return std::sqrt(re * re + im * im) / static_cast<double>(x.size());
}

}  // namespace brimble::testing
