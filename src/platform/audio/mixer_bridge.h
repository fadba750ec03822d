#pragma once
// MixerBridge: the hand-off between the main thread and the thread that renders the mix.
//
// The main thread gathers a frame's commands and submits them in one go, so a stop, a new clip and a play
// made in the same frame reach the mixer together, at one buffer boundary. The render side takes them at
// the start of a buffer and publishes the voices' positions at its end. Both sides hold the one lock only
// to swap or copy short vectors, never while mixing; the audio thread never frees a clip (retired clips
// travel back to the main thread and are released there).

#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/mixer.h"

namespace brimble {

struct MixerReports {
  std::vector<VoiceReport> positions;  // every live voice, as of the last rendered buffer
  std::vector<VoiceReport> ended;      // every voice that ended since the previous Collect
  std::vector<AudioClipPtr> retired;   // clips the mixer let go of; dropping them here frees them
  int activeVoices = 0;
  int droppedStarts = 0;
  int64_t renderedFrames = 0;
};

class MixerBridge {
 public:
  explicit MixerBridge(int sampleRate = Mixer::kSampleRate, int maxVoices = Mixer::kDefaultMaxVoices);

  // --- main thread ---
  // Takes every command, in order, and leaves `commands` empty.
  void Submit(std::vector<MixerCommand>& commands);
  void Collect(MixerReports& out);

  // --- render thread ---
  void Render(std::span<float> out);

  int sampleRate() const { return sampleRate_; }

 private:
  const int sampleRate_;
  std::mutex mutex_;
  std::vector<MixerCommand> inbox_;  // guarded by mutex_
  MixerReports outbox_;              // guarded by mutex_

  // Render side only.
  Mixer mixer_;
  std::vector<MixerCommand> working_;
  int64_t renderedFrames_ = 0;
};

}  // namespace brimble
