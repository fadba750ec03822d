#pragma once
// UIBirstles: the tooth-brushing panel. A bar shows how clean the teeth are; a sparkle follows the finger
// while it moves and fades 0.4 s after the last finger lifts; the panel closes itself once the bar is full.

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class UIProgressBar;

class UIBirstles : public Component {
 public:
  static inline Ref<UIBirstles> instance;
  static constexpr float kEffectFadeSeconds = 0.4f;

  Ref<GameObject> _uipanelplayer;  // shown again when the panel closes
  Ref<UIProgressBar> _slider;
  Ref<GameObject> _ca_effect;      // the scrub effect under the finger
  bool iscan_visble = true;        // no finger is down: the effect's fade timer runs
  float max_distance = 0;          // seconds since the finger last moved, counted while none is down
  AudioClipPtr _ca;                // the brushing sound
  int _clip_tag = 0;               // the sound player that plays it
  AudioClipPtr _clean;             // the sparkle of a full bar

  void ButtonBack();
  void ChangeProgressNum(float num, Vector3 _vel);

  void Awake() override { instance = *this; }
  void OnEnable() override;
  void Update() override;

 private:
  void Move(Vector3 _position);
};

}  // namespace brimble
