/*
 * Drives the boat as two states, idle and moving. The Check methods read the stick, turn the boat
 * and set its speeds; FixedUpdate then moves the controller at the current speed and swings the
 * camera by the last `input_`. Input while idle starts the move, and a stick still for long enough
 * ends it. Both changes of state call StopSpeeds, so neither state inherits speed from the other.
 */
#include "town/boat_move.h"

#include "platform/motion/camera_rig.h"
#include "platform/physics/character_controller.h"

namespace brimble {

void BoatMove::Awake() {
  PLayerMoveBase::Awake();
  _charactercontroller = GetComponent<CharacterController>();
}

void BoatMove::OnEnable() {
  if (_charactercontroller) _charactercontroller->SetEnabled(true);
}

void BoatMove::Start() { ChangeToIdle(); }

Vector3 BoatMove::GetAccel() { return Steering::TownInput(ReadStick()); }

float BoatMove::Ramp(float speed, float top, float inputY) const {
  return Steering::TownRamp(speed, top, inputY, kRampStep, kRampStep, -0.5f * walk_speed);
}

void BoatMove::ChangeToIdle() {
  _current_state = PlayerState::Idle;
  // Asks the idle checks to bring the camera round behind the boat once more.
  is_check_toback = true;
  StopSpeeds();
}

void BoatMove::ChangeToMove() {
  _current_state = PlayerState::Move;
  StopSpeeds();
}

void BoatMove::CheckIdle() {
  input_ = GetAccel();
  CameraRigInput::Is_Move = HasInput(input_);
  // The state changes here, yet the rest of this idle check still runs once.
  if (CameraRigInput::Is_Move) CheckIdleEnd();
  SwingBackWhileIdle();
  cameraspeedleft = cameraspeedright = 0;
}

// As the walking pet's swing-back, except that away from the town the camera is left alone, and in the
// house it keeps its target.
void BoatMove::SwingBackWhileIdle() {
  if (!is_check_toback) return;
  CameraMotor* motor = Steering::FollowMotor(_camera.Get());
  if (!motor) return;
  const std::string& scene = SceneManager::GetActiveScene().name();
  // The cast drops the fraction, so a yaw of 0.7 counts as 0 and ends the swing, while 1.2 keeps
  // it going.
  if (static_cast<int>(motor->GetLocalYaw()) != 0) {
    if (scene != "OutDoor") return;
    pitch = motor->GetLocalPitch();
    motor->TurnTo(0, pitch, Steering::kSwingBackSpeed, false);
    return;
  }
  if (scene != "InDoor") motor->ClearTarget();
  is_check_toback = false;
}

void BoatMove::CheckMove() {
  const float dt = Time::deltaTime();
  input_ = GetAccel();
  TurnLikeACar(transform(), input_.x, dt);
  if (StillLongEnough(input_, dt)) {
    // Returns right after the stop: the ramp below would build up again the speeds that
    // ChangeToIdle has just cleared.
    CheckMoveEnd();
    return;
  }
  RampSpeeds(input_.y, [this](float v, float top, float y) { return Ramp(v, top, y); });
  Steering::UpdateSwingSpeeds(input_.x, dt, cameraspeedleft, cameraspeedright);
}

void BoatMove::FixedUpdate() {
  if (_current_state != PlayerState::Move) return;
  if (_charactercontroller) _charactercontroller->SimpleMove(transform().forward() * CurrentSpeed());
  SwingWhileMoving(_camera.Get(), input_.x);
}

}  // namespace brimble
