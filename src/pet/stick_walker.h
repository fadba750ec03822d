#pragma once
// What both joystick walkers (PLayerMove, PlayerOutMove) hold and do alike: their shared fields, reading
// the stick, turning like a car, the half second of stillness that ends a walk, the speeds by their ramp,
// and the follow camera swinging back behind the pet.

#include "pet/steering.h"
#include "platform/core/engine.h"

namespace brimble {

class CameraRig;
class CharacterController;
class Joystick;

class StickWalker {
 public:
  float turn_rate = 60;
  float pitch = 20;                 // the camera's last pitch read
  Vector3 rotation_euler{0, 0, 0};  // this frame's turn
  Ref<CharacterController> _charactercontroller;
  Vector3 snap_pos{0, 0, 0};        // scratch: the new heading or facing direction
  bool is_check_toback = false;     // the follow camera still has to swing back behind the idle pet
  float walk_speed = 1.5f;
  float run_speed = 3;
  float time_add = 0;               // seconds without the stick while moving
  float cameraspeedleft = 0, cameraspeedright = 0;
  float current_run_speed = 0, current_walk_speed = 0;  // negative: backing off
  bool is_can_run = false;
  Ref<Joystick> _joystick;          // when the scene sets none, the first active joystick

  void SetIsCanRun(bool _is_run) { is_can_run = _is_run; }
  float CurrentSpeed() const { return is_can_run ? current_run_speed : current_walk_speed; }

 protected:
  ~StickWalker() = default;

  static bool HasInput(const Vector3& input) { return input.x != 0 || input.y != 0; }
  Vector2 ReadStick();
  void StopSpeeds() { current_run_speed = current_walk_speed = 0; }
  // The town's turn: the heading drops by input x times the turn rate; the pet stays upright.
  void TurnLikeACar(Transform& pet, float inputX, float deltaTime);
  // Notes the stick for the camera's input; true once half a second without it has gathered.
  bool StillLongEnough(const Vector3& input, float deltaTime);
  // The running or the walking speed one ramp step on; the other is 0.
  template <class Ramp>
  void RampSpeeds(float inputY, Ramp&& ramp) {
    if (is_can_run) {
      current_walk_speed = 0;
      current_run_speed = ramp(current_run_speed, run_speed, inputY);
    } else {
      current_run_speed = 0;
      current_walk_speed = ramp(current_walk_speed, walk_speed, inputY);
    }
  }
  // While idle: swings the follow camera back to yaw 0 until it is within a degree, then lets go.
  void SwingBackWhileIdle(CameraRig* rig, bool clearOnArrival);
  // While moving (the physics step): turns the camera towards yaw 0 at the swing speed of this stick.
  void SwingWhileMoving(CameraRig* rig, float inputX);

  Vector3 input_{0, 0, 0};  // this frame's stick, read again by the physics step
};

}  // namespace brimble
