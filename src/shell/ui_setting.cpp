/*
 * Turns the stored sound and music switches into volumes and "off" marks. Each button saves the
 * flipped value and then calls the matching Apply method, which reads it back from GamePrefsKey,
 * so the save has to come first. Start applies both the same way after half a second, then hides
 * the panel's camera.
 */
#include "shell/ui_setting.h"

#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/panel_camera.h"

namespace brimble {

void UISetting::Awake() { instance = *this; }

void UISetting::Start() { StartSequence(ApplyLater()); }

Sequence UISetting::ApplyLater() {
  co_await WaitSeconds(0.5);
  ApplyMusic();
  ApplySound();
  SetPanelCameraVisible(*this, false);
}

void UISetting::SettingVisible(bool is_visible) {
  // Without a panel its camera is left alone too.
  if (!panel) return;
  panel->SetActive(is_visible);
  SetPanelCameraVisible(*this, is_visible);
}

void UISetting::ApplySound() {
  const bool on = GamePrefsKey::GetIsSound();
  AudioManager::SetSFXVolume(on ? 1.f : 0.f);
  if (_soundclose) _soundclose->SetActive(!on);
}

void UISetting::ApplyMusic() {
  const bool on = GamePrefsKey::GetIsMusic();
  AudioManager::SetMusicVolume(on ? 1.f : 0.f);
  if (_musicclose) _musicclose->SetActive(!on);
}

void UISetting::ButtonSound() {
  AudioManager::PlayButtonClick();  // heard at the old volume
  GamePrefsKey::SaveIsSound(!GamePrefsKey::GetIsSound());
  ApplySound();
}

void UISetting::ButtonMusic() {
  AudioManager::PlayButtonClick();
  GamePrefsKey::SaveIsMusic(!GamePrefsKey::GetIsMusic());
  ApplyMusic();
}

}  // namespace brimble
