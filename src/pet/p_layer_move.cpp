#include "pet/p_layer_move.h"

#include "pet/player_ani_controller.h"
#include "pet/steering.h"
#include "platform/motion/camera_rig.h"
#include "platform/motion/joystick.h"
#include "platform/physics/character_controller.h"
#include "town/camera_move.h"

namespace brimble {

namespace {
bool HasInput(const Vector3& input) { return input.x != 0 || input.y != 0; }
}  // namespace

void PLayerMove::Awake() {
  PLayerMoveBase::Awake();
  _charactercontroller = GetComponent<CharacterController>();
}

void PLayerMove::OnEnable() {
  if (_charactercontroller) _charactercontroller->SetEnabled(true);
}

void PLayerMove::OnDisable() {
  if (!m_Animation) return;
  m_Animation->SetRunState(false);
  m_Animation->SeWalkState(false);
}

void PLayerMove::Start() {
  startposition = transform().position();
  startquation = transform().rotation();
  ChangeToIdle();
}

bool PLayerMove::InHouse() const { return SceneManager::GetActiveScene().name() == "InDoor"; }

Vector3 PLayerMove::GetAccel() {
  if (!_joystick) _joystick = FindObjectOfType<Joystick>();
  const Vector2 stick = Steering::StickOf(_joystick.Get());
  return CurrentScene == SceneType::OutDoor ? Steering::TownInput(stick) : Steering::HouseInput(stick);
}

void PLayerMove::PlayerResetPosition() { transform().SetPositionAndRotation(startposition, startquation); }

void PLayerMove::ChangeToIdle() {
  _current_state = PlayerState::Idle;
  is_check_toback = true;
  current_run_speed = current_walk_speed = 0;
  if (!m_Animation) return;
  m_Animation->SetRunState(false);
  m_Animation->SeWalkState(false);
  m_Animation->SetBackState(false);
}

void PLayerMove::ChangeToMove() {
  _current_state = PlayerState::Move;
  current_run_speed = current_walk_speed = 0;
}

void PLayerMove::CheckIdle() {
  input_ = GetAccel();
  CameraRigInput::Is_Move = HasInput(input_);
  if (CameraRigInput::Is_Move) CheckIdleEnd();
  if (!InHouse() && is_check_toback) {
    if (CameraMotor* motor = Steering::FollowMotor(_camera.Get())) {
      if (static_cast<int>(motor->GetLocalYaw()) != 0) {
        pitch = motor->GetLocalPitch();
        motor->TurnTo(0, pitch, Steering::kSwingBackSpeed, false);
      } else {
        motor->ClearTarget();
        is_check_toback = false;
      }
    }
  }
  cameraspeedleft = cameraspeedright = 0;
}

void PLayerMove::CheckMove() {
  input_ = GetAccel();
  Turn(input_);
  if (HasInput(input_)) {
    CameraRigInput::Is_Move = true;
  } else if (Steering::IdleTimer{time_add}.AddStill(Time::deltaTime())) {
    CameraRigInput::Is_Move = false;
    CheckMoveEnd();
    return;
  }
  UpdateSpeeds(input_.y);
  Steering::UpdateSwingSpeeds(input_.x, Time::deltaTime(), cameraspeedleft, cameraspeedright);
}

void PLayerMove::Turn(const Vector3& input) {
  const float dt = Time::deltaTime();
  if (CurrentScene == SceneType::OutDoor) {
    const float heading = transform().eulerAngles().y;
    rotation_euler = {0, -input.x * turn_rate * dt, 0};
    transform().SetRotation(Rot::Euler(0, Steering::TurnedHeading(heading, input.x, turn_rate, dt), 0));
    return;
  }
  if (!HasInput(input)) return;
  snap_pos = glm::normalize(Vector3(input.x, 0, input.y));
  transform().SetRotation(Rot::Slerp(transform().rotation(), Rot::LookRotation(snap_pos), kHouseTurnRate * dt));
}

float PLayerMove::Ramp(float speed, float top, float inputY) const {
  if (CurrentScene == SceneType::InDoor) return std::min(speed + kRampStep, top);
  return Steering::TownRamp(speed, top, inputY, kRampStep, kRampStep, -0.5f * walk_speed);
}

void PLayerMove::UpdateSpeeds(float inputY) {
  if (is_can_run) {
    current_walk_speed = 0;
    current_run_speed = Ramp(current_run_speed, run_speed, inputY);
  } else {
    current_run_speed = 0;
    current_walk_speed = Ramp(current_walk_speed, walk_speed, inputY);
  }
}

void PLayerMove::FixedUpdate() {
  if (_current_state != PlayerState::Move) return;
  SwitchAnimation();
  if (_charactercontroller) _charactercontroller->SimpleMove(transform().forward() * CurrentSpeed());
  FollowWithCamera(input_.x);
}

void PLayerMove::SwitchAnimation() {
  if (!m_Animation) return;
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

void PLayerMove::FollowWithCamera(float inputX) {
  if (InHouse()) {
    if (CameraMove::instance) CameraMove::instance->MoveX(transform().localPosition().x);
    return;
  }
  CameraMotor* motor = Steering::FollowMotor(_camera.Get());
  if (!motor) return;
  pitch = motor->GetLocalPitch();
  motor->TurnTo(0, pitch, Steering::SwingSpeed(inputX, cameraspeedleft, cameraspeedright), true);
}

}  // namespace brimble
