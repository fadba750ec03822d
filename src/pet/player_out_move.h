#pragma once
// A self-contained town walker: slow acceleration, its own gravity and a jump. Nothing else in the game
// refers to it; it steers the town's way, as PLayerMove does outdoors.

#include "pet/p_layer_move_base.h"
#include "pet/stick_walker.h"

namespace brimble {

class PlayerOutMove : public PLayerMoveBase, public StickWalker {
 public:
  static constexpr float kRampStep = 0.001f;     // per frame, forward and back
  static constexpr float kDeadZoneStep = 0.02f;  // per frame, back towards 0

  bool is_first_loading = true;
  float jumpSpeed = 0.1f;
  float gravity = 0.2f;
  float margin = 0.1f;
  Vector3 moveDirection{0, 0, 0};

  Vector3 GetAccel();
  float Ramp(float speed, float top, float inputY) const;
  // Jumps when standing on something (a ray `margin` long straight down hits).
  void SetPlayerJump();
  bool IsGrounded() const;

  void ChangeToIdle() override;
  void CheckIdle() override;
  void CheckIdleEnd() override { ChangeToMove(); }
  void ChangeToMove() override;
  void CheckMove() override;
  void CheckMoveEnd() override { ChangeToIdle(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void SwitchAnimation();
  void SetAnimations(bool walk, bool run, bool back);
};

}  // namespace brimble
