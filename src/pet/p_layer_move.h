#pragma once
// Walking the pet with the joystick. In the town the stick steers like a car (left and right turn, forward
// and back drive) and the follow camera swings back behind the pet; in the house the pet turns towards
// the stick and the house camera follows it sideways. Enabled only on the pet being driven.

#include <cstdint>

#include "pet/p_layer_move_base.h"

namespace brimble {

class CharacterController;
class Joystick;

class PLayerMove : public PLayerMoveBase {
 public:
  enum class SceneType : int32_t { OutDoor = 0, InDoor = 1 };

  static constexpr float kRampStep = 0.3f;        // per frame
  static constexpr float kHouseTurnRate = 5.f;    // share of the way to the stick's direction per second

  SceneType CurrentScene = SceneType::OutDoor;
  float turn_rate = 60;
  float pitch = 20;
  Vector3 rotation_euler{0, 0, 0};
  Ref<CharacterController> _charactercontroller;
  Vector3 startposition{0, 0, 0};
  Quaternion startquation{1, 0, 0, 0};
  Vector3 snap_pos{0, 0, 0};
  bool is_check_toback = false;
  float walk_speed = 1.5f;
  float run_speed = 3;
  float time_add = 0;
  float cameraspeedleft = 0, cameraspeedright = 0;
  float current_run_speed = 0, current_walk_speed = 0;
  bool is_can_run = false;
  // The stick; when the scene sets none, the first active joystick is used.
  Ref<Joystick> _joystick;

  // The stick as this mover reads it (see Steering::TownInput / HouseInput).
  Vector3 GetAccel();

  void PlayerResetPosition();
  void SetIsCanRun(bool _is_run) { is_can_run = _is_run; }
  // One frame's speed ramp towards `top` for stick y `inputY` (steps are per frame).
  float Ramp(float speed, float top, float inputY) const;
  float CurrentSpeed() const { return is_can_run ? current_run_speed : current_walk_speed; }

  void ChangeToIdle() override;
  void CheckIdle() override;
  void CheckIdleEnd() override { ChangeToMove(); }
  void ChangeToMove() override;
  void CheckMove() override;
  void CheckMoveEnd() override { ChangeToIdle(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void Turn(const Vector3& input);
  void UpdateSpeeds(float inputY);
  void SwitchAnimation();
  void FollowWithCamera(float inputX);
  bool InHouse() const;

  Vector3 input_{0, 0, 0};  // this frame's stick, read by the physics step
};

}  // namespace brimble
