/*
 * Carries commands from sources to the mixer bridge, and voice reports back. Commands gather in
 * pending_ during the frame; EndFrame submits them, renders if no device does so, then collects
 * the reports and hands them to the sources by key. Losing the device just changes who calls the
 * bridge's Render, so sources need no separate path.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/core/log.h"

namespace brimble {

namespace {
constexpr const char* kFrameClockName = "frame clock";
constexpr int kScratchFrames = 1024;
}  // namespace

AudioSystem::AudioSystem(AudioSystemOptions options)
    : output_(AudioOutput::FrameClock), driverName_(kFrameClockName), bridge_(kSampleRate, options.maxVoices),
      maxVoices_(options.maxVoices) {
  pending_.reserve(256);
  if (options.output != AudioOutput::Device) return;
  std::string error;
  device_ = SdlAudioDevice::Open(
      options.driver, kSampleRate, kBufferFrames, [this](std::span<float> out) { bridge_.Render(out); }, error);
  if (!device_) {
    Log::Warning("sound: no audio device opened ({}); the game plays silently", error);
    return;
  }
  output_ = AudioOutput::Device;
  driverName_ = device_->driver();
  Log::Info("sound: {} at {} Hz, {} frames a buffer", driverName_, device_->sampleRate(), device_->bufferFrames());
}

// Defined here because the header merely forward-declares the device type, which unique_ptr must
// see complete to delete.
AudioSystem::~AudioSystem() { device_.reset(); }

int AudioSystem::bufferUnderruns() const { return device_ ? device_->underruns() : 0; }

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

// --- the frame ----------------------------------------------------------------------------------------

void AudioSystem::EndFrame() {
  if (device_ && device_->lost()) {
    // Nothing would take the commands any more; the frame clock does from here on.
    Log::Warning("sound: the audio device ({}) was lost; the game plays silently", driverName_);
    // The device goes before the frame clock takes over, so that its callback and the main thread
    // do not both render.
    device_.reset();
    output_ = AudioOutput::FrameClock;
    driverName_ = kFrameClockName;
  }
  // The order matters: on the frame clock, a sound started this frame is submitted, rendered and
  // reported before the frame is over.
  bridge_.Submit(pending_);
  if (output_ == AudioOutput::FrameClock) RenderFrameClock(Engine::Current().time().unscaledDeltaTime);
  bridge_.Collect(reports_);
  Dispatch();
  // The count is a running total, so the warning gives the difference: going from 5 to 7 reports
  // 2.
  if (reports_.droppedStarts > reportedDrops_) {
    Log::Warning("sound: all {} voices were busy; {} sound(s) did not play", maxVoices_,
                 reports_.droppedStarts - reportedDrops_);
    reportedDrops_ = reports_.droppedStarts;
  }
}

// Renders up to the frame clock: the total so far, rounded down, so no fraction of a sample is lost.
void AudioSystem::RenderFrameClock(float seconds) {
  // A negative or NaN frame time adds nothing, so the clock cannot run backwards.
  clockSeconds_ += std::max(0.f, seconds);
  // Two frames of 1/256 s are worth 187.5 samples each and render 187, then 188. The small
  // addition stops a total just under a whole number from losing a sample to rounding.
  const auto due = static_cast<int64_t>(std::floor(clockSeconds_ * kSampleRate + 1e-6));
  scratch_.resize(static_cast<size_t>(kScratchFrames) * Mixer::kChannels);
  while (clockFrames_ < due) {
    // Long frames go in pieces that fit the scratch buffer: 3000 frames render as 1024, 1024 and
    // 952.
    const auto frames = static_cast<size_t>(std::min<int64_t>(kScratchFrames, due - clockFrames_));
    std::span<float> out(scratch_.data(), frames * Mixer::kChannels);
    bridge_.Render(out);
    if (recording_) recorded_.insert(recorded_.end(), out.begin(), out.end());
    clockFrames_ += static_cast<int64_t>(frames);
  }
}

void AudioSystem::Dispatch() {
  // Endings go first: if both lists name a main voice, its position then no longer matches and
  // time stays at 0.
  for (const VoiceReport& r : reports_.ended) {
    auto it = sources_.find(r.source);
    if (it != sources_.end() && it->second) it->second->OnVoiceEnded(r.voice);
  }
  for (const VoiceReport& r : reports_.positions) {
    auto it = sources_.find(r.source);
    if (it != sources_.end() && it->second) it->second->OnVoicePosition(r.voice, r.frame);
  }
}

// --- sources and the listener -----------------------------------------------------------------------------

SourceKey AudioSystem::Register(AudioSource& source) {
  // Keys count up and are not reused, so a late report for a removed source cannot reach a newer
  // one.
  const SourceKey key = ++lastKey_;
  sources_.emplace(key, Ref<AudioSource>(source));
  return key;
}

void AudioSystem::Unregister(SourceKey key) { sources_.erase(key); }

void AudioSystem::SetListenerVolume(float volume) {
  // Non-finite input means full volume here, whereas a source's own volume falls to 0.
  volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  if (volume == listenerVolume_) return;
  listenerVolume_ = volume;
  Send(MixerCommand::Listener(volume));
}

void AudioSystem::SetRecording(bool record) {
  recording_ = record && output_ == AudioOutput::FrameClock;
  // Switching off discards whatever has not been taken, so take the recording first. Asking for
  // one while a device plays has the same effect.
  if (!recording_) recorded_.clear();
}

// Leaves an empty buffer behind and does not end the recording, so successive calls return
// successive stretches.
std::vector<float> AudioSystem::TakeRecording() { return std::exchange(recorded_, {}); }

namespace AudioListener {
float volume() {
  AudioSystem* system = AudioSystem::Current();
  return system ? system->listenerVolume() : 1.f;
}
void SetVolume(float volume) {
  if (AudioSystem* system = AudioSystem::Current()) system->SetListenerVolume(volume);
}
}  // namespace AudioListener

AudioSystem& InstallAudio(Engine& engine, bool headless) {
  AudioSystemOptions options;
  options.output = headless ? AudioOutput::FrameClock : AudioOutput::Device;
  return engine.AddSystem<AudioSystem>(options);
}

}  // namespace brimble
