#include "pet/player_out_move.h"

#include "pet/player_ani_controller.h"
#include "pet/steering.h"
#include "platform/motion/camera_rig.h"
#include "platform/motion/joystick.h"
#include "platform/physics/physics.h"

namespace brimble {

namespace {
bool HasInput(const Vector3& input) { return input.x != 0 || input.y != 0; }
}  // namespace

void PlayerOutMove::Awake() {
  PLayerMoveBase::Awake();
  _charactercontroller = GetComponent<CharacterController>();
}

void PlayerOutMove::OnEnable() {
  if (_charactercontroller) _charactercontroller->SetEnabled(true);
}

void PlayerOutMove::Start() { ChangeToIdle(); }

Vector3 PlayerOutMove::GetAccel() {
  if (!_joystick) _joystick = FindObjectOfType<Joystick>();
  return Steering::TownInput(Steering::StickOf(_joystick.Get()));
}

float PlayerOutMove::Ramp(float speed, float top, float inputY) const {
  return Steering::TownRamp(speed, top, inputY, kRampStep, kDeadZoneStep, -0.5f * walk_speed);
}

void PlayerOutMove::ChangeToIdle() {
  _current_state = PlayerState::Idle;
  is_check_toback = true;
  current_run_speed = current_walk_speed = 0;
  // The first idle after starting leaves the animator in whatever the model is doing.
  if (is_first_loading) {
    is_first_loading = false;
    return;
  }
  if (!m_Animation) return;
  m_Animation->PlayAnimation("Idle", true);
  SetAnimations(false, false, false);
}

void PlayerOutMove::ChangeToMove() {
  _current_state = PlayerState::Move;
  current_run_speed = current_walk_speed = 0;
}

void PlayerOutMove::Update() {
  moveDirection.y -= gravity * Time::deltaTime();
  PLayerMoveBase::Update();
}

void PlayerOutMove::CheckIdle() {
  input_ = GetAccel();
  CameraRigInput::Is_Move = HasInput(input_);
  if (CameraRigInput::Is_Move) CheckIdleEnd();
  if (is_check_toback) {
    if (CameraMotor* motor = Steering::FollowMotor(_camera.Get())) {
      if (static_cast<int>(motor->GetLocalYaw()) != 0) {
        pitch = motor->GetLocalPitch();
        motor->TurnTo(0, pitch, Steering::kSwingBackSpeed, true);
      } else {
        motor->ClearTarget();
        is_check_toback = false;
      }
    }
  }
  cameraspeedleft = cameraspeedright = 0;
}

void PlayerOutMove::CheckMove() {
  input_ = GetAccel();
  const float dt = Time::deltaTime();
  rotation_euler = {0, -input_.x * turn_rate * dt, 0};
  transform().SetRotation(Rot::Euler(0, Steering::TurnedHeading(transform().eulerAngles().y, input_.x, turn_rate, dt), 0));
  if (HasInput(input_)) {
    CameraRigInput::Is_Move = true;
  } else if (Steering::IdleTimer{time_add}.AddStill(dt)) {
    CameraRigInput::Is_Move = false;
    CheckMoveEnd();
    return;
  }
  if (is_can_run) {
    current_walk_speed = 0;
    current_run_speed = Ramp(current_run_speed, run_speed, input_.y);
  } else {
    current_run_speed = 0;
    current_walk_speed = Ramp(current_walk_speed, walk_speed, input_.y);
  }
  Steering::UpdateSwingSpeeds(input_.x, dt, cameraspeedleft, cameraspeedright);
}

void PlayerOutMove::FixedUpdate() {
  if (!_charactercontroller) return;
  if (_current_state == PlayerState::Idle) {
    _charactercontroller->Move(moveDirection);
  } else {
    SwitchAnimation();
    _charactercontroller->Move(transform().forward() * CurrentSpeed() + moveDirection);
    if (CameraMotor* motor = Steering::FollowMotor(_camera.Get())) {
      pitch = motor->GetLocalPitch();
      motor->TurnTo(0, pitch, Steering::SwingSpeed(input_.x, cameraspeedleft, cameraspeedright), true);
    }
  }
  // Standing on the ground stops the fall, so a walk off a ledge after a long wait does not drop at once.
  if (_charactercontroller->isGrounded() && moveDirection.y < 0) moveDirection.y = 0;
}

void PlayerOutMove::SetAnimations(bool walk, bool run, bool back) {
  m_Animation->PlayAnimation("Walk", walk);
  m_Animation->PlayAnimation("Run", run);
  m_Animation->PlayAnimation("Back", back);
}

void PlayerOutMove::SwitchAnimation() {
  if (!m_Animation) return;
  m_Animation->PlayAnimation("Idle", false);
  const float speed = CurrentSpeed();
  if (is_can_run)
    SetAnimations(speed == 0, speed > 0, speed < 0);
  else
    SetAnimations(speed > 0, false, speed <= 0);
}

bool PlayerOutMove::IsGrounded() const {
  // From a little above the feet: a ray that starts on the very surface it should find can miss it.
  constexpr float kLift = 0.05f;
  const Ray down(transform().position() + Vec3::up * kLift, Vec3::down);
  for (const RaycastHit& hit : Physics::RaycastAll(down, margin + kLift, Physics::DefaultRaycastLayers,
                                                   QueryTriggerInteraction::Ignore)) {
    const Transform* t = hit.transform();
    if (t && !t->IsChildOf(transform())) return true;
  }
  return false;
}

void PlayerOutMove::SetPlayerJump() {
  if (IsGrounded()) moveDirection.y = jumpSpeed;
}

}  // namespace brimble
