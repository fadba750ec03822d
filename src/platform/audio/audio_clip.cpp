#include "platform/audio/audio_clip.h"

#include <chrono>
#include <cmath>

#include "platform/core/log.h"

namespace brimble {

namespace {
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 384000;
}  // namespace

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
  if (channels < 1 || channels > kMaxChannels) {
    Log::Error("audio clip '{}': {} channels; a clip has 1 or 2", name, channels);
    return nullptr;
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    Log::Error("audio clip '{}': a sample rate of {} Hz is out of range", name, frequency);
    return nullptr;
  }
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("audio clip '{}': {} samples do not divide into {} channels", name, samples.size(), channels);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(samples), channels, frequency);
}

AudioClip::AudioClip(Key, std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(data_.size() / static_cast<size_t>(channels))) {
  // One NaN would poison every voice mixed after it.
  for (float& s : data_)
    if (!std::isfinite(s)) s = 0.f;
}

AudioClipFuture ReadyClip(AudioClipPtr clip) {
  std::promise<AudioClipPtr> promise;
  promise.set_value(std::move(clip));
  return promise.get_future().share();
}

bool IsReady(const AudioClipFuture& clip) {
  return clip.valid() && clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace brimble
