/*
 * Plays the quiz's effects as one-shots on one AudioSource and keeps the on/off choice in
 * PlayerPrefs, from which setVolume derives both the listener's volume and the icon.
 */
#include "minigames/puzzle/quiz/sound_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_label.h"

namespace brimble {

namespace {
constexpr const char* kSoundKey = "sound";
}

void SoundController::Start() {
  // Publishes this instance as the shared one; the last to start wins.
  sound = this;
  source_ = GetComponent<AudioSource>();
  if (!source_) source_ = &gameObject().AddComponent<AudioSource>();
  setVolume();
}

void SoundController::setVolume() {
  const bool on = PlayerPrefs::GetInt(kSoundKey, 1) != 0;
  AudioListener::SetVolume(on ? 1.f : 0.f);
  // The glyph follows the switch both ways, so turning sound back on does not leave the muted sign up.
  if (soundIcon) soundIcon->text = on ? kOnGlyph : kMutedGlyph;
}

void SoundController::switchSound() {
  // Stored before setVolume, which reads the key back: with nothing stored, the first press writes
  // 0 and mutes.
  PlayerPrefs::SetInt(kSoundKey, PlayerPrefs::GetInt(kSoundKey, 1) == 0 ? 1 : 0);
  setVolume();
}

void SoundController::playWrong() { Play(wrong); }
void SoundController::playlevelUp() { Play(levelUp); }
void SoundController::playbestScore() { Play(bestScore); }
void SoundController::playGameOver() { Play(gameover); }

void SoundController::Play(const AudioClipPtr& clip) {
  if (clip && source_) source_->PlayOneShot(clip);
}

}  // namespace brimble
