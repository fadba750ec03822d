/*
 * Stops and restarts a car's tweens from trigger events. Entering and leaving both pass IsPlayer
 * and end in SetTweens, which skips tweens that are not set.
 */
#include "town/car_aniamtion.h"

#include "platform/core/layers.h"
#include "platform/physics/collider.h"
#include "platform/ui/tween_path.h"
#include "shell/audio_manager.h"

namespace brimble {

namespace {
bool IsPlayer(const Collider& other) { return other.gameObject().layer == Layers::NameToLayer("Player"); }
}  // namespace

void CarAniamtion::Start() {
  // A path tween wins; a plain position tween is the fallback.
  _troation = GetComponent<TweenPath>();
  if (!_troation) _troation = GetComponent<TweenPosition>();
}

void CarAniamtion::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  AudioManager::PlaySound(_carclip);
  SetTweens(false);
}

void CarAniamtion::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  SetTweens(true);
}

void CarAniamtion::SetTweens(bool on) {
  for (const Ref<UITweener>* tween : {&_troation, &_troation1, &_troation2}) {
    if (!*tween) continue;
    (*tween)->SetEnabled(on);
    // There is no reset here, so the drive goes on from where it stopped.
    if (on) (*tween)->PlayForward();
  }
}

}  // namespace brimble
