#pragma once
// The base of the movers the player steers (walking, the boat): two states checked every frame, and the
// follow camera rig.

#include <cstdint>

#include "pet/p_layer_base.h"

namespace brimble {

class CameraRig;

class PLayerMoveBase : public PLayerBase {
 public:
  // Note the numbering: the reverse of PLayerBaseAI::PlayerState.
  enum class PlayerState : int32_t { Idle = 0, Move = 1 };

  PlayerState _current_state = PlayerState::Idle;
  // When the scene sets none, the first camera rig of the scene, found when the mover is created.
  Ref<CameraRig> _camera;

  void Awake() override;
  // Every frame, no gate: Move -> CheckMove, Idle -> CheckIdle.
  void CheckPlayerState() override;

  virtual void ChangeToIdle() {}
  virtual void CheckIdle() {}
  virtual void CheckIdleEnd() {}
  virtual void ChangeToMove() {}
  virtual void CheckMove() {}
  virtual void CheckMoveEnd() {}
};

}  // namespace brimble
