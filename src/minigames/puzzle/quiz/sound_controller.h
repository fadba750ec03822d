#pragma once
// SoundController: the quiz's sound effects and its own sound switch ("sound", on by default).
//
// The switch sets the master volume of the whole game, as the quiz always has: a quiz muted here stays
// silent in every other scene until the quiz turns it back on. Its button shows 🔊 or 🔇 (emoji font).

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class AudioSource;
class UILabel;

class SoundController final : public Component {
 public:
  static inline Ref<SoundController> sound;
  static constexpr const char* kOnGlyph = "🔊";
  static constexpr const char* kMutedGlyph = "🔇";

  AudioClipPtr wrong, levelUp, bestScore, gameover;
  Ref<UILabel> soundIcon;

  void switchSound();
  void setVolume();
  void playWrong();
  void playlevelUp();
  void playbestScore();
  void playGameOver();

  void Start() override;

 private:
  void Play(const AudioClipPtr& clip);
  Ref<AudioSource> source_;
};

}  // namespace brimble
