/*
 * Lets a standing town pet's idle period run out once and turns the pet towards visitors. Start
 * begins a period through ChangeToIdle; CheckIdleEnd stops the checks, and a lucky
 * SetPlayStandOrSitDown begins another.
 */
#include "town/p_layer_out_door_auto_move.h"

#include "pet/player_info.h"
#include "platform/core/random.h"
#include "platform/motion/nav_agent.h"
#include "platform/motion/tween.h"
#include "platform/physics/character_controller.h"

namespace brimble {

void PLayerOutDoorAutoMove::Awake() {
  PLayerBaseAI::Awake();
  _charactercontroller = GetComponent<CharacterController>();
  OnMessage("SetPlayStandOrSitDown", [this](MessageValue) { SetPlayStandOrSitDown(); });
}

void PLayerOutDoorAutoMove::OnEnable() {
  if (agent) agent->SetEnabled(true);
  // A standing pet is no obstacle and touches nothing; walking it switches the collider back on.
  if (_charactercontroller) _charactercontroller->SetEnabled(false);
}

void PLayerOutDoorAutoMove::Start() {
  PLayerBaseAI::Start();
  ChangeToIdle();
}

void PLayerOutDoorAutoMove::CheckIdle() {
  if (info && info->IsSelect()) return;
  PLayerBaseAI::CheckIdle();
}

void PLayerOutDoorAutoMove::CheckIdleEnd() {
  is_can_check = false;
  StartSequence(RandomActionLater(0));
}

Sequence PLayerOutDoorAutoMove::RandomActionLater(float seconds) {
  co_await WaitSeconds(seconds);
  RandomAction();
}

void PLayerOutDoorAutoMove::SetPlayStandOrSitDown() {
  // The draw is one of 0 to 5, and only 0 restarts the period.
  if (Random::Range(0, kRestartOneIn) == 0) ChangeToIdle();
}

void PLayerOutDoorAutoMove::PLayerReactionEnd(Transform* _face_position) {
  if (!_face_position) return;
  Vector3 towards = _face_position->position() - transform().position();
  // Without the height the pet turns but does not tilt: an offset of (3, 2, 4) becomes (3, 0, 4).
  // A point straight above leaves length zero, which cannot be normalized, so the next test
  // returns first.
  towards.y = 0;
  if (glm::length(towards) < Mathf::Epsilon) return;
  start_r = transform().rotation();
  end_r = Rot::LookRotation(glm::normalize(towards));
  Tweens::Rotate(transform(), Rot::ToEuler(end_r), kFaceSeconds);
}

}  // namespace brimble
