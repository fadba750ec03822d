#pragma once
// A self-contained town walker: slow acceleration, its own gravity and a jump. Nothing else in the game
// refers to it; it steers the town's way, as PLayerMove does outdoors.

#include "pet/p_layer_move_base.h"

namespace brimble {

class CharacterController;
class Joystick;

class PlayerOutMove : public PLayerMoveBase {
 public:
  static constexpr float kRampStep = 0.001f;      // per frame, forward and back
  static constexpr float kDeadZoneStep = 0.02f;   // per frame, back towards 0

  float turn_rate = 60;
  float pitch = 20;
  Vector3 rotation_euler{0, 0, 0};
  Ref<CharacterController> _charactercontroller;
  Vector3 snap_pos{0, 0, 0};
  bool is_check_toback = false;
  float walk_speed = 1.5f;
  float run_speed = 3;
  float time_add = 0;
  float cameraspeedleft = 0, cameraspeedright = 0;
  float current_run_speed = 0, current_walk_speed = 0;
  bool is_can_run = false;
  bool is_first_loading = true;
  float jumpSpeed = 0.1f;
  float gravity = 0.2f;
  float margin = 0.1f;
  Vector3 moveDirection{0, 0, 0};
  Ref<Joystick> _joystick;

  Vector3 GetAccel();
  void SetIsCanRun(bool _is_run) { is_can_run = _is_run; }
  float Ramp(float speed, float top, float inputY) const;
  float CurrentSpeed() const { return is_can_run ? current_run_speed : current_walk_speed; }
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

  Vector3 input_{0, 0, 0};
};

}  // namespace brimble
