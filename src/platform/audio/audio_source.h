#pragma once
// AudioSource: a component that plays clips.
//
// One main voice plays `clip` (Play, Pause, UnPause, Stop, `time`, `loop`); any number of one-shots
// (PlayOneShot) play beside it and share its volume, pitch, mute and pause. `isPlaying` is true while
// either sounds. Transport calls take effect at once on the source's own state; the mixer hears them at
// the end of the frame, and `time` follows the mixer from then on.
//
//   Play()     on a playing source: starts the clip again from the beginning (the old voice is faded out);
//              on a paused one: resumes it; otherwise plays from `time` (0 unless set).
//   Pause()    holds every voice; UnPause() (or Play()) goes on.
//   Stop()     fades every voice out; `time` goes back to 0.
//   SetClip()  to another clip stops the main voice.
//   The end of a one-time clip stops the source and puts `time` back to 0.
//
// Disabling the component (or its object) stops it; with playOnAwake it plays again when enabled.
// Without an AudioSystem nothing plays: settings are kept, `isPlaying` stays false and `time` stays where
// it was put (0 unless set).

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace brimble {

class AudioSystem;

class AudioSource final : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);
  float volume() const { return settings_.volume; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return settings_.pitch; }
  void SetPitch(float pitch);  // clamped to 0..16; at 0 the voice holds, silent
  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  bool mute() const { return settings_.mute; }
  void SetMute(bool mute);
  bool ignoreListenerVolume() const { return settings_.ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool ignore);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Seconds into the clip of the main voice.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);  // clamped into the clip
  bool isPlaying() const;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  // Plays `clip` once beside the main voice, at volume × volumeScale (0..1).
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  AudioSystem* System();
  SourceKey Key(AudioSystem& system);
  void StartMain(AudioSystem& system);
  void CutMain(AudioSystem& system);
  void SettingsChanged();
  template <class T>
  void Change(T& setting, T value);
  void Send(MixerCommand::Kind kind);
  void OnVoicePosition(VoiceId voice, double frame);
  void OnVoiceEnded(VoiceId voice);

  AudioClipPtr clip_;
  VoiceSettings settings_;
  bool playOnAwake_ = true;
  bool mainActive_ = false;  // the main voice plays or is paused
  bool paused_ = false;      // every voice holds, new one-shots too
  double time_ = 0;
  VoiceId mainVoice_ = 0;  // 0 while the main voice is not in the mixer (stopped, or paused after a seek)
  std::vector<VoiceId> oneShots_;
  SourceKey key_ = 0;
};

}  // namespace brimble
