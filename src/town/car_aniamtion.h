#pragma once
// On each car of the town: it drives its round on its own position tween and, while a pet (anything on
// the layer "Player") is inside the trigger in front of it, stops where it is and honks; when the pet has
// gone it drives on from there. `_troation1` and `_troation2` are two more tweens that stop and go with it
// (the wheels).

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class UITweener;

class CarAniamtion : public Component {
 public:
  Ref<UITweener> _troation;   // the car's own position tween, found when it starts
  Ref<UITweener> _troation1;  // set in the scene
  Ref<UITweener> _troation2;
  AudioClipPtr _carclip;      // the horn

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void SetTweens(bool on);
};

}  // namespace brimble
