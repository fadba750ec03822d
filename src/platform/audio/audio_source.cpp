/*
 * Turns playback calls into mixer commands while keeping transport state that answers at once.
 * Calls change that state directly and queue a command; voice positions and endings come back
 * later through the system and correct it. Voice ids tie the two sides together: a report whose id
 * the source no longer holds changes nothing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"

namespace brimble {

AudioSystem* AudioSource::System() { return AudioSystem::Current(); }

SourceKey AudioSource::Key(AudioSystem& system) {
  // Registration waits for the first start, so a key of 0 means the mixer has never heard of this
  // source.
  if (key_ == 0) key_ = system.Register(*this);
  return key_;
}

void AudioSource::Send(MixerCommand::Kind kind) {
  if (key_ == 0) return;  // never played: the mixer has no voice of ours
  if (AudioSystem* system = System()) system->Send(MixerCommand::ForSource(kind, key_));
}

// --- settings -------------------------------------------------------------------------------------------

void AudioSource::SettingsChanged() {
  if (key_ == 0 || (!mainActive_ && oneShots_.empty())) return;  // the next start carries them
  if (AudioSystem* system = System()) system->Send(MixerCommand::Update(key_, settings_));
}

template <class T>
void AudioSource::Change(T& setting, T value) {
  if (value == setting) return;
  setting = value;
  SettingsChanged();
}

void AudioSource::SetVolume(float volume) {
  // Non-finite input is replaced before the comparison in Change: clamp would pass NaN on, and NaN
  // never equals the stored value.
  Change(settings_.volume, std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f);
}

void AudioSource::SetPitch(float pitch) {
  Change(settings_.pitch, std::isfinite(pitch) ? std::clamp(pitch, 0.f, Mixer::kMaxPitch) : 1.f);
}

void AudioSource::SetLoop(bool loop) { Change(settings_.loop, loop); }
void AudioSource::SetMute(bool mute) { Change(settings_.mute, mute); }
void AudioSource::SetIgnoreListenerVolume(bool ignore) { Change(settings_.ignoreListenerVolume, ignore); }

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (mainActive_)
    if (AudioSystem* system = System()) CutMain(*system);
  mainActive_ = false;
  clip_ = std::move(clip);
  time_ = 0;
}

// --- transport ------------------------------------------------------------------------------------------

bool AudioSource::isPlaying() const { return !paused_ && (mainActive_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  const double length = clip_ ? clip_->length() : 0.0;
  // The last frame is the furthest seek, since the mixer refuses a start at or past the end: with
  // 48000 frames at 48000 Hz, seeking to 1 s lands on frame 47999. For an empty clip this is
  // negative, and the length test below keeps it out of clamp.
  const double last = clip_ ? (clip_->samples() - 1) / static_cast<double>(clip_->frequency()) : 0.0;
  time_ = std::isfinite(seconds) && length > 0 ? std::clamp(static_cast<double>(seconds), 0.0, last) : 0.0;
  AudioSystem* system = System();
  if (!system || !mainActive_) return;
  // There is no command to move a voice, so a seek cuts the old one and starts another under a new
  // id.
  if (mainVoice_ != 0) CutMain(*system);
  if (!paused_) StartMain(*system);  // paused: the new place is taken up on UnPause
}

void AudioSource::StartMain(AudioSystem& system) {
  if (!clip_) return;
  mainActive_ = true;
  mainVoice_ = system.NewVoice();
  // The start position counts the clip's own frames, not output frames: 1.5 s at 44100 Hz is frame
  // 66150.
  system.Send(MixerCommand::Start(Key(system), mainVoice_, clip_, settings_, time_ * clip_->frequency()));
}

void AudioSource::CutMain(AudioSystem& system) {
  if (mainVoice_ != 0) system.Send(MixerCommand::Cut(mainVoice_));
  // Dropping the id makes late reports about the old voice miss. mainActive_ and time_ are left
  // for the caller to settle.
  mainVoice_ = 0;
}

void AudioSource::Play() {
  AudioSystem* system = System();
  if (!system) return;
  if (paused_) {
    UnPause();
    // Reached when just one-shots were held: resuming them starts no main voice.
    if (!mainActive_) StartMain(*system);
    return;
  }
  if (mainActive_) {
    CutMain(*system);
    time_ = 0;
  }
  StartMain(*system);
}

void AudioSource::Pause() {
  if (!isPlaying() || !System()) return;
  paused_ = true;
  Send(MixerCommand::Kind::Pause);
}

void AudioSource::UnPause() {
  AudioSystem* system = System();
  if (!paused_ || !system) return;
  paused_ = false;
  Send(MixerCommand::Kind::Resume);
  // After a seek while paused the mixer holds no main voice to resume, so one starts here from
  // time_.
  if (mainActive_ && mainVoice_ == 0) StartMain(*system);
}

void AudioSource::Stop() {
  Send(MixerCommand::Kind::Stop);
  mainActive_ = false;
  paused_ = false;
  mainVoice_ = 0;
  oneShots_.clear();
  time_ = 0;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  AudioSystem* system = System();
  if (!system || !clip) return;
  const VoiceId voice = system->NewVoice();
  oneShots_.push_back(voice);
  // Travels apart from the settings, so a later volume change does not overwrite it.
  const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.f, 1.f) : 0.f;
  system->Send(MixerCommand::StartOneShot(Key(*system), voice, std::move(clip), settings_, scale));
  // Must follow the start in the queue: a pause reaches just the voices the mixer already has, and
  // new ones begin unpaused.
  if (paused_) Send(MixerCommand::Kind::Pause);  // held with the rest until UnPause
}

// --- lifecycle and reports ----------------------------------------------------------------------------

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // Stop needs the key to address the mixer, so it comes before the key is given up.
  Stop();
  if (key_ != 0)
    if (AudioSystem* system = System()) system->Unregister(key_);
  key_ = 0;
}

void AudioSource::OnVoicePosition(VoiceId voice, double frame) {
  if (voice == mainVoice_ && clip_) time_ = frame / clip_->frequency();
}

void AudioSource::OnVoiceEnded(VoiceId voice) {
  // Also reached when the mixer refuses a start, as it reports such a voice as ended.
  if (voice == mainVoice_) {
    mainActive_ = false;
    mainVoice_ = 0;
    time_ = 0;
    return;
  }
  std::erase(oneShots_, voice);
}

}  // namespace brimble
