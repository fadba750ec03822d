#pragma once
// AudioClip: immutable PCM shared by every source that plays it.
//
// Samples are interleaved (left, right for stereo) and never change after creation, so the mixer thread
// reads them without locks while the main thread hands the same clip to many sources. Short sounds are
// float; long tunes are held as 16-bit (half the memory, and what their cache files hold anyway), read as
// v / 32768 like a 16-bit WAV file.

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brimble {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
// A clip still being made (a tune rendering on a worker), or one already there.
using AudioClipFuture = std::shared_future<AudioClipPtr>;
AudioClipFuture ReadyClip(AudioClipPtr clip);
// True once the clip can be had without waiting.
bool IsReady(const AudioClipFuture& clip);

class AudioClip {
 public:
  static constexpr int kMaxChannels = 2;

  // A clip of `channels` (1 or 2) interleaved channels at `frequency` samples per second. Returns nullptr
  // and logs an error when the layout is impossible. Non-finite samples are stored as silence.
  static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels, int frequency);
  static AudioClipPtr Create16(std::string name, std::vector<int16_t> samples, int channels, int frequency);
  // The clip as 16-bit samples (clamped to -1..1, rounded as a 16-bit WAV file stores them).
  static AudioClipPtr ToSixteenBit(const AudioClipPtr& clip);
  // One sample as ToSixteenBit stores it (non-finite: silence).
  static int16_t SixteenBitSample(float sample);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames per channel.
  int samples() const { return frames_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  bool sixteenBit() const { return sixteenBit_; }
  // The samples of a float clip (empty for a 16-bit one), and of a 16-bit clip (empty for a float one).
  std::span<const float> data() const { return data_; }
  std::span<const int16_t> data16() const { return data16_; }
  float Sample(int frame, int channel = 0) const {
    const auto i = static_cast<size_t>(frame * channels_ + channel);
    return sixteenBit_ ? static_cast<float>(data16_[i]) * (1.f / 32768.f) : data_[i];
  }

  // Only Create makes clips (the key keeps the checks in one place); public for make_shared.
  class Key {
    friend class AudioClip;
    Key() = default;
  };
  AudioClip(Key, std::string name, std::vector<float> samples, int channels, int frequency);
  AudioClip(Key, std::string name, std::vector<int16_t> samples, int channels, int frequency);

 private:
  std::string name_;
  std::vector<float> data_;
  std::vector<int16_t> data16_;
  bool sixteenBit_ = false;
  int channels_;
  int frequency_;
  int frames_;
};

}  // namespace brimble
