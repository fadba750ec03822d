/*
 * Makes immutable clips behind one shared layout check. Both factories run it before constructing
 * anything, which lets the constructors divide by the channel count untested. Wrapping a finished
 * clip in a shared future lets callers treat it like one still being made.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/log.h"

namespace brimble {

namespace {
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 384000;

bool Possible(const std::string& name, size_t samples, int channels, int frequency) {
  if (channels < 1 || channels > AudioClip::kMaxChannels) {
    Log::Error("audio clip '{}': {} channels; a clip has 1 or 2", name, channels);
    return false;
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    Log::Error("audio clip '{}': a sample rate of {} Hz is out of range", name, frequency);
    return false;
  }
  // The channel check above rules out a zero divisor. Five stereo samples are refused; an empty
  // vector passes and makes a clip of zero frames.
  if (samples % static_cast<size_t>(channels) != 0) {
    Log::Error("audio clip '{}': {} samples do not divide into {} channels", name, samples, channels);
    return false;
  }
  return true;
}
}  // namespace

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
  if (!Possible(name, samples.size(), channels, frequency)) return nullptr;
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(samples), channels, frequency);
}

AudioClipPtr AudioClip::Create16(std::string name, std::vector<int16_t> samples, int channels, int frequency) {
  if (!Possible(name, samples.size(), channels, frequency)) return nullptr;
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(samples), channels, frequency);
}

AudioClipPtr AudioClip::ToSixteenBit(const AudioClipPtr& clip) {
  if (!clip || clip->sixteenBit()) return clip;
  std::vector<int16_t> samples(clip->data().size());
  std::transform(clip->data().begin(), clip->data().end(), samples.begin(), SixteenBitSample);
  return Create16(clip->name(), std::move(samples), clip->channels(), clip->frequency());
}

int16_t AudioClip::SixteenBitSample(float sample) {
  // Comes first because clamp lets NaN through and lround has no defined result for it.
  if (!std::isfinite(sample)) return 0;
  // 1 gives 32767 and -1 gives -32767; 0.5 gives 16383.5, which rounds away from zero to 16384.
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
}

// The frame count must read data_, declared before frames_ and so already filled; the parameter
// has been moved from by then.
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

AudioClip::AudioClip(Key, std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      data16_(std::move(samples)),
      sixteenBit_(true),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(data16_.size() / static_cast<size_t>(channels))) {}

AudioClipFuture ReadyClip(AudioClipPtr clip) {
  std::promise<AudioClipPtr> promise;
  promise.set_value(std::move(clip));
  return promise.get_future().share();
}

bool IsReady(const AudioClipFuture& clip) {
  // Waiting on a future without shared state is undefined, hence valid() first. A zero timeout
  // polls without blocking, and a stored exception also counts as ready.
  return clip.valid() && clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace brimble
