#pragma once
// The shell's sound: a pool of five effect players and one music player with a programme of tracks,
// and two volumes (effects, music) that hold for the whole run. Any code may play a sound through the
// static calls; when the scene has no manager, a bare one (no clips, no music) is made on the spot.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace brimble {

class AudioManager : public Component {
 public:
  static constexpr int kPlayers = 5;

  static inline Ref<AudioManager> instance;
  static inline float musicVolume = 0.75f;
  static inline float sfxVolume = 0.75f;

  std::vector<AudioClipPtr> musicList;
  // Tunes still being made: each joins musicList when it is ready, and the music starts, fading in, with
  // the first of them, so a scene never waits for its tune.
  std::vector<AudioClipFuture> pendingMusic;
  static constexpr float kMusicFadeInSeconds = 1.5f;
  bool playMusic = true;
  bool shuffle = false;
  int currentTrackID = 0;
  Ref<AudioSource> musicSource;
  std::vector<Ref<AudioSource>> audioSourceList;
  AudioClipPtr buttonClick;
  AudioClipPtr getCoin;
  Ref<GameObject> thisObj;
  Ref<Transform> thisT;

  static void Init();
  static void PlayButtonClick();
  static void PlayButtonGetCoin();
  // Plays the clip on a free effect player and returns its number (0..4).
  static int PlaySound(AudioClipPtr clip);
  // The effect player with that number, or nullptr.
  static AudioSource* GetPLayAudioSource(int ID);
  static void SetSFXVolume(float val);
  static void SetMusicVolume(float val);
  // The run-wide volumes back to a cold start's.
  static void ResetRunState();

  int _PlaySound(AudioClipPtr clip);

  void Awake() override;
  void Update() override;

 private:
  static AudioManager& Get();
  int FreePlayer() const;
  void StartMusic();
  void TakeReadyMusic();
  void FadeInMusic();
  float musicFade_ = 1;  // 0..1 of the music volume, rising while a late tune fades in
};

}  // namespace brimble
