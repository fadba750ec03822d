#pragma once
// The sound card, through SDL: 32-bit float stereo, pulled by SDL's audio thread.

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace brimble {

class SdlAudioDevice {
 public:
  // Called on the audio thread for every buffer: fill the interleaved stereo frames.
  using RenderFn = std::function<void(std::span<float>)>;

  // Opens the default output of `driver` (nullptr: SDL's choice, which honours SDL_AUDIODRIVER) at exactly
  // `sampleRate` and `bufferFrames`, converting in SDL when the card differs. nullptr, with `error` set,
  // when no device opens.
  static std::unique_ptr<SdlAudioDevice> Open(const char* driver, int sampleRate, int bufferFrames, RenderFn render,
                                              std::string& error);
  ~SdlAudioDevice();  // no callback runs once this returns
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const std::string& driver() const { return driver_; }
  int sampleRate() const { return sampleRate_; }
  int bufferFrames() const { return bufferFrames_; }
  // The card went away (unplugged, the sound server quit): SDL calls us no more.
  bool lost() const;

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  RenderFn render_;
  unsigned int device_ = 0;
  std::string driver_;
  int sampleRate_ = 0;
  int bufferFrames_ = 0;
};

}  // namespace brimble
