/*
 * Keeps one manager that plays effects on a pool of child players and music on a source of its
 * own. The static play calls create it when needed, and Awake builds the pool and starts any music
 * that is ready. Update then takes in late tunes, raises their fade and picks the next track when
 * one ends. The volumes are static, so they can be set before a manager exists and outlive it.
 */
#include "shell/audio_manager.h"

#include <algorithm>

namespace brimble {

AudioManager& AudioManager::Get() {
  if (!instance) Init();
  return *instance;
}

void AudioManager::Init() {
  if (instance) return;
  auto& manager = GameObject::Create("AudioManager").AddComponent<AudioManager>();
  // Inside a builder Awake waits; the manager is the instance already, and makes its players then.
  if (!instance) instance = manager;
}

void AudioManager::ResetRunState() {
  musicVolume = 0.75f;
  sfxVolume = 0.75f;
}

void AudioManager::Awake() {
  if (instance && instance.Get() != this) {
    // A second manager takes its whole object with it, before making any players.
    Destroy(&gameObject());
    return;
  }
  instance = *this;
  thisObj = gameObject();
  thisT = transform();
  TakeReadyMusic();
  if (playMusic && !musicList.empty()) StartMusic();
  for (int i = 0; i < kPlayers; ++i) {
    auto& player = GameObject::Create("Player" + std::to_string(i), &transform()).AddComponent<AudioSource>();
    player.SetPlayOnAwake(false);
    player.SetLoop(false);
    player.SetVolume(sfxVolume);
    audioSourceList.emplace_back(player);
  }
}

void AudioManager::StartMusic() {
  auto& source = gameObject().AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  // Looping stays off so that isPlaying turns false at the end of a track and Update can choose
  // the next.
  source.SetLoop(false);
  source.SetVolume(musicVolume * musicFade_);
  source.SetIgnoreListenerVolume(true);
  musicSource = source;
  if (shuffle) currentTrackID = Random::Range(0, static_cast<int>(musicList.size()));
  source.SetClip(musicList[static_cast<size_t>(currentTrackID) % musicList.size()]);
  source.Play();
}

void AudioManager::TakeReadyMusic() {
  // A ready tune leaves the list even when its clip is null, so it is not asked again.
  std::erase_if(pendingMusic, [this](const AudioClipFuture& tune) {
    if (!IsReady(tune)) return false;
    if (AudioClipPtr clip = tune.get()) musicList.push_back(std::move(clip));
    return true;
  });
}

void AudioManager::FadeInMusic() {
  if (musicFade_ >= 1 || !musicSource) return;
  // Runs on unscaled time: after 0.75 of the 1.5 seconds musicFade_ is 0.5, so a volume of 0.8
  // plays at 0.4.
  musicFade_ = std::min(1.f, musicFade_ + Time::unscaledDeltaTime() / kMusicFadeInSeconds);
  musicSource->SetVolume(musicVolume * musicFade_);
}

void AudioManager::Update() {
  if (!pendingMusic.empty()) {
    // Only tunes that reach an empty list start the music and its fade; later ones just join the
    // rotation.
    const bool silent = musicList.empty();
    TakeReadyMusic();
    if (silent && playMusic && !musicList.empty() && !musicSource) {
      musicFade_ = 0;
      StartMusic();
    }
  }
  FadeInMusic();
  if (!musicSource || musicSource->isPlaying() || musicList.empty()) return;
  size_t track;
  if (shuffle) {
    track = static_cast<size_t>(Random::Range(0, static_cast<int>(musicList.size())));
  } else {
    // The track chosen at creation comes round again once before the list moves on.
    track = static_cast<size_t>(currentTrackID) % musicList.size();
    currentTrackID = static_cast<int>((track + 1) % musicList.size());
  }
  musicSource->SetClip(musicList[track]);
  musicSource->Play();
}

int AudioManager::FreePlayer() const {
  for (size_t i = 0; i < audioSourceList.size(); ++i)
    if (audioSourceList[i] && !audioSourceList[i]->isPlaying()) return static_cast<int>(i);
  return 0;  // all busy: the oldest slot's sound is cut off
}

int AudioManager::_PlaySound(AudioClipPtr clip) {
  const int id = FreePlayer();
  if (static_cast<size_t>(id) < audioSourceList.size() && audioSourceList[static_cast<size_t>(id)] && clip) {
    AudioSource& player = *audioSourceList[static_cast<size_t>(id)];
    player.SetClip(std::move(clip));
    player.Play();
  }
  // The number comes back even when nothing was played, as with a null clip, so a bare manager's
  // button sounds are simply silent.
  return id;
}

void AudioManager::PlayButtonClick() {
  AudioManager& manager = Get();
  manager._PlaySound(manager.buttonClick);
}

void AudioManager::PlayButtonGetCoin() {
  AudioManager& manager = Get();
  manager._PlaySound(manager.getCoin);
}

int AudioManager::PlaySound(AudioClipPtr clip) { return Get()._PlaySound(std::move(clip)); }

AudioSource* AudioManager::GetPLayAudioSource(int ID) {
  // Unlike PlaySound, asking for a player never creates a manager.
  if (!instance || ID < 0 || static_cast<size_t>(ID) >= instance->audioSourceList.size()) return nullptr;
  return instance->audioSourceList[static_cast<size_t>(ID)].Get();
}

void AudioManager::SetSFXVolume(float val) {
  sfxVolume = val;
  if (!instance) return;
  for (auto& player : instance->audioSourceList)
    if (player) player->SetVolume(val);
}

void AudioManager::SetMusicVolume(float val) {
  musicVolume = val;
  // Scaled by the fade, so a change halfway through does not jump to full volume.
  if (instance && instance->musicSource) instance->musicSource->SetVolume(val * instance->musicFade_);
}

}  // namespace brimble
