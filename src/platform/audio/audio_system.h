#pragma once
// AudioSystem: the engine's sound service. It owns the mixer and what drives it, gathers the commands of
// the frame's AudioSources, and brings back where each voice has got to.
//
// Two ways to drive the mixer:
//   Device      SDL's audio thread pulls 512-frame buffers at 48 kHz from the sound card. When no device
//               opens (no card, no sound server), or the card is lost while playing, the system says so once
//               and falls back to the frame clock, so the game always starts and goes on.
//   FrameClock  Each frame renders exactly that frame's worth of samples (unscaled frame time at 48 kHz) on
//               the main thread, and discards them or keeps them for a test. Playback time then follows the
//               frame clock exactly: headless runs and tests are deterministic.
//
// Once per frame, at the end, the frame's commands go to the mixer in one batch and the latest reports come
// back: a source's `time` and `isPlaying` change only there (and at once for the source's own calls).
// Audio time does not follow Time.timeScale: a paused game still plays its music.
//
// Without an AudioSystem (tests of game logic, tools), sources keep their settings but nothing plays.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/mixer_bridge.h"
#include "platform/core/engine.h"

namespace brimble {

class AudioSource;
class SdlAudioDevice;

enum class AudioOutput { Device, FrameClock };

struct AudioSystemOptions {
  AudioOutput output = AudioOutput::Device;
  const char* driver = nullptr;  // an SDL audio driver by name; nullptr: SDL's choice (SDL_AUDIODRIVER)
  int maxVoices = Mixer::kDefaultMaxVoices;
};

class AudioSystem final : public EngineSystem {
 public:
  static constexpr int kSampleRate = Mixer::kSampleRate;
  static constexpr int kBufferFrames = 512;

  explicit AudioSystem(AudioSystemOptions options = {});
  ~AudioSystem() override;

  // The running engine's audio system, or nullptr.
  static AudioSystem* Current();

  int priority() const override { return 100; }
  void EndFrame() override;

  // Device when a sound card is playing, FrameClock otherwise (asked for, or fallen back to).
  AudioOutput output() const { return output_; }
  // The SDL driver playing ("pulseaudio", "alsa", "dummy"...), or "frame clock".
  const std::string& driverName() const { return driverName_; }
  int sampleRate() const { return kSampleRate; }
  int bufferFrames() const { return kBufferFrames; }

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  // Frame clock only: keep every rendered frame (interleaved stereo) until taken.
  void SetRecording(bool record);
  std::vector<float> TakeRecording();

  // As of the last report.
  int activeVoices() const { return reports_.activeVoices; }
  int droppedStarts() const { return reports_.droppedStarts; }
  int64_t renderedFrames() const { return reports_.renderedFrames; }
  // Buffers the sound card waited for in vain (a gap was heard), since the device opened; 0 on the frame
  // clock, which has no deadline.
  int bufferUnderruns() const;

  // --- for AudioSource ---
  SourceKey Register(AudioSource& source);
  void Unregister(SourceKey key);
  VoiceId NewVoice() { return ++lastVoice_; }
  void Send(MixerCommand command) { pending_.push_back(std::move(command)); }

 private:
  void RenderFrameClock(float seconds);
  void Dispatch();

  AudioOutput output_;
  std::string driverName_;
  MixerBridge bridge_;
  std::vector<MixerCommand> pending_;
  MixerReports reports_;
  std::unordered_map<SourceKey, Ref<AudioSource>> sources_;
  SourceKey lastKey_ = 0;
  VoiceId lastVoice_ = 0;
  float listenerVolume_ = 1;
  int maxVoices_;

  // Frame clock.
  double clockSeconds_ = 0;
  int64_t clockFrames_ = 0;
  std::vector<float> scratch_;
  bool recording_ = false;
  std::vector<float> recorded_;
  int reportedDrops_ = 0;

  std::unique_ptr<SdlAudioDevice> device_;  // last: closed first, before the bridge it calls
};

// The listener: the master volume of everything that does not ignore it.
namespace AudioListener {
float volume();  // 1 when no audio system is installed
void SetVolume(float volume);  // clamped to 0..1; ignored without an audio system
}  // namespace AudioListener

// Installs the audio system on `engine`: a sound card unless `headless`, where the frame clock drives it.
AudioSystem& InstallAudio(Engine& engine, bool headless);

}  // namespace brimble
