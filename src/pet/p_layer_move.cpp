/*
 * Drives a pet from the stick in two rhythms: the per-frame check reads the input, turns the pet
 * and ramps its speed, and FixedUpdate moves the body, the animation and the camera with the
 * results. Stick input leads from Idle to Move, and a long enough pause leads back. CurrentScene
 * selects the steering while the active scene's name selects the camera, so the two have to agree.
 */
#include "pet/p_layer_move.h"

#include "pet/player_ani_controller.h"
#include "platform/motion/camera_rig.h"
#include "platform/physics/character_controller.h"
#include "indoor/camera_move.h"

namespace brimble {

void PLayerMove::Awake() {
  PLayerMoveBase::Awake();
  _charactercontroller = GetComponent<CharacterController>();
}

void PLayerMove::OnEnable() {
  if (_charactercontroller) _charactercontroller->SetEnabled(true);
}

// Without this a pet switched off in mid-walk would keep its walking or running animation.
void PLayerMove::OnDisable() {
  if (!m_Animation) return;
  m_Animation->SetRunState(false);
  m_Animation->SeWalkState(false);
}

void PLayerMove::Start() {
  startposition = transform().position();
  startquation = transform().rotation();
  // ChangeToIdle turns is_check_toback on, so it has to come before the line that turns it off.
  ChangeToIdle();
  // A walk starts with the camera where the town put it; it swings behind the pet once the pet has moved.
  is_check_toback = false;
}

bool PLayerMove::InHouse() const { return SceneManager::GetActiveScene().name() == "InDoor"; }

Vector3 PLayerMove::GetAccel() {
  const Vector2 stick = ReadStick();
  return CurrentScene == SceneType::OutDoor ? Steering::TownInput(stick) : Steering::HouseInput(stick);
}

void PLayerMove::PlayerResetPosition() { transform().SetPositionAndRotation(startposition, startquation); }

void PLayerMove::ChangeToIdle() {
  _current_state = PlayerState::Idle;
  is_check_toback = true;
  StopSpeeds();
  if (!m_Animation) return;
  m_Animation->SetRunState(false);
  m_Animation->SeWalkState(false);
  m_Animation->SetBackState(false);
}

void PLayerMove::ChangeToMove() {
  _current_state = PlayerState::Move;
  StopSpeeds();
}

void PLayerMove::CheckIdle() {
  input_ = GetAccel();
  CameraRigInput::Is_Move = HasInput(input_);
  if (CameraRigInput::Is_Move) CheckIdleEnd();
  if (!InHouse()) SwingBackWhileIdle(_camera.Get(), false);
  // Clears the camera's swing speeds, so the next walk builds them up from zero.
  cameraspeedleft = cameraspeedright = 0;
}

void PLayerMove::CheckMove() {
  const float dt = Time::deltaTime();
  input_ = GetAccel();
  if (CurrentScene == SceneType::OutDoor)
    TurnLikeACar(transform(), input_.x, dt);
  else
    TurnInHouse(input_);
  if (StillLongEnough(input_, dt)) {
    CheckMoveEnd();
    // Leaves before the ramp, which would otherwise raise the speeds that ChangeToIdle has just
    // stopped.
    return;
  }
  RampSpeeds(input_.y, [this](float v, float top, float y) { return Ramp(v, top, y); });
  Steering::UpdateSwingSpeeds(input_.x, dt, cameraspeedleft, cameraspeedright);
}

void PLayerMove::TurnInHouse(const Vector3& input) {
  if (!HasInput(input)) return;
  // The stick's x and y become x and z on the ground. A zero vector cannot be normalised, hence
  // the check above; without input the pet keeps its heading.
  snap_pos = glm::normalize(Vector3(input.x, 0, input.y));
  // Turns by a share of the angle that is left, so the turn slows as it closes in: at 0.02 s a
  // frame the share is 0.1, and 90 degrees become 81.
  transform().SetRotation(Rot::Slerp(transform().rotation(), Rot::LookRotation(snap_pos), kHouseTurnRate * Time::deltaTime()));
}

float PLayerMove::Ramp(float speed, float top, float inputY) const {
  // The house ignores the stick's y, since the pet already faces the way it is pushed. With a top
  // of 1.0 the speed goes 0.3, 0.6, 0.9, 1.0.
  if (CurrentScene == SceneType::InDoor) return std::min(speed + kRampStep, top);
  return Steering::TownRamp(speed, top, inputY, kRampStep, kRampStep, -0.5f * walk_speed);
}

void PLayerMove::FixedUpdate() {
  // Idle needs no movement here; its camera swing is done in CheckIdle.
  if (_current_state != PlayerState::Move) return;
  SwitchAnimation();
  if (_charactercontroller) _charactercontroller->SimpleMove(transform().forward() * CurrentSpeed());
  if (!InHouse()) {
    SwingWhileMoving(_camera.Get(), input_.x);
  } else if (CameraMove::instance) {
    CameraMove::instance->MoveX(transform().localPosition().x);
  }
}

void PLayerMove::SwitchAnimation() {
  if (!m_Animation) return;
  // The speed that counts depends on is_can_run. A speed of 0 falls to the back state, so during
  // Move either the forward or the back state is on.
  if (is_can_run) {
    m_Animation->SetRunState(current_run_speed > 0);
    m_Animation->SeWalkState(false);
    m_Animation->SetBackState(current_run_speed <= 0);
    return;
  }
  m_Animation->SetRunState(false);
  m_Animation->SeWalkState(current_walk_speed > 0);
  m_Animation->SetBackState(current_walk_speed <= 0);
}

}  // namespace brimble
