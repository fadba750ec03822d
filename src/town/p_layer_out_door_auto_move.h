#pragma once
// On each pet in the town: the pet the player is not walking stands where it is, on the navigation mesh.
// It counts idle seconds while it is not the selected pet and, when `idle_time_max` have passed, falls
// silent (nothing more is checked) until something starts a new idle period. Two hooks are for the scene
// and the pets' animation data: SetPlayStandOrSitDown (sometimes restarts the idle period) and
// PLayerReactionEnd (turns the pet to face a point). Both are also reachable as name-based messages.

#include "pet/p_layer_base_ai.h"

namespace brimble {

class CharacterController;

class PLayerOutDoorAutoMove : public PLayerBaseAI {
 public:
  static constexpr float kFaceSeconds = 1.2f;
  static constexpr int kRestartOneIn = 6;

  Ref<CharacterController> _charactercontroller;
  Quaternion start_r{1, 0, 0, 0};
  Quaternion end_r{1, 0, 0, 0};

  // Counts only while the pet is not the selected one.
  void CheckIdle() override;
  // Checks off; the random action runs a frame later (it does nothing).
  void CheckIdleEnd() override;
  void RandomAction() {}
  // One call in six (by the game's random numbers) starts a new idle period.
  void SetPlayStandOrSitDown();
  // Turns the pet, in place and upright, to face the point over 1.2 seconds.
  void PLayerReactionEnd(Transform* _face_position) override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  Sequence RandomActionLater(float seconds);
};

}  // namespace brimble
