#pragma once
// The sound card, through SDL: 32-bit float stereo, pulled by SDL's audio thread.
//
// SDL raises that thread to its "time critical" priority by itself: on Linux the highest nice value the
// process may set (-20 with the right to), else through the desktop's RealtimeKit. We leave it at that
// rather than force real-time scheduling (SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL): SDL asks only
// RealtimeKit for that, and where there is none the thread got no raise at all, and gaps under load. The
// callback counts the gaps the card played (underrun_detector.h); that count is the one thing the main
// thread reads, through an atomic.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/underrun_detector.h"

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
  // Buffers that came too late, so the card played a gap, since the device opened.
  int underruns() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  RenderFn render_;
  std::optional<UnderrunDetector> detector_;  // audio thread only
  std::atomic<int> underruns_{0};
  unsigned int device_ = 0;
  std::string driver_;
  int sampleRate_ = 0;
  int bufferFrames_ = 0;
};

}  // namespace brimble
