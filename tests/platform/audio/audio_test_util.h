#pragma once
// Clips shared by the audio tests.

#include <cmath>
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

}  // namespace brimble::testing
