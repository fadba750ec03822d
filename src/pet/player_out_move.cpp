/*
 * Walks a pet in two states, idle and moving, through a character controller. The per-frame side
 * reads the stick, gathers gravity in moveDirection.y and ramps the speeds; FixedUpdate then
 * applies them to the controller and sets the animator switches. input_, moveDirection and the
 * current speed are what the two sides share. Both state changes zero the speeds, so each walk
 * starts from rest.
 */
#include "pet/player_out_move.h"

#include "pet/player_ani_controller.h"
#include "platform/motion/camera_rig.h"
#include "platform/physics/physics.h"

namespace brimble {

void PlayerOutMove::Awake() {
  PLayerMoveBase::Awake();
  _charactercontroller = GetComponent<CharacterController>();
}

void PlayerOutMove::OnEnable() {
  if (_charactercontroller) _charactercontroller->SetEnabled(true);
}

void PlayerOutMove::Start() { ChangeToIdle(); }

Vector3 PlayerOutMove::GetAccel() { return Steering::TownInput(ReadStick()); }

float PlayerOutMove::Ramp(float speed, float top, float inputY) const {
  // The backing limit comes from walk_speed even while running: with 1.5 it is -0.75. At 0.001 a
  // frame, reaching a top speed of 1.5 takes 1500 frames.
  return Steering::TownRamp(speed, top, inputY, kRampStep, kDeadZoneStep, -0.5f * walk_speed);
}

void PlayerOutMove::ChangeToIdle() {
  _current_state = PlayerState::Idle;
  // Asks SwingBackWhileIdle to bring the camera behind the pet; it clears the flag once the camera
  // is there.
  is_check_toback = true;
  StopSpeeds();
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
  StopSpeeds();
}

void PlayerOutMove::Update() {
  moveDirection.y -= gravity * Time::deltaTime();
  PLayerMoveBase::Update();
}

void PlayerOutMove::CheckIdle() {
  input_ = GetAccel();
  CameraRigInput::Is_Move = HasInput(input_);
  if (CameraRigInput::Is_Move) CheckIdleEnd();
  SwingBackWhileIdle(_camera.Get(), true);
  // The next turn's camera swing then builds up from 0 again.
  cameraspeedleft = cameraspeedright = 0;
}

void PlayerOutMove::CheckMove() {
  const float dt = Time::deltaTime();
  input_ = GetAccel();
  TurnLikeACar(transform(), input_.x, dt);
  if (StillLongEnough(input_, dt)) {
    CheckMoveEnd();
    // Leaving here keeps the speeds that ChangeToIdle has just zeroed from being ramped again in
    // the same frame.
    return;
  }
  RampSpeeds(input_.y, [this](float v, float top, float y) { return Ramp(v, top, y); });
  Steering::UpdateSwingSpeeds(input_.x, dt, cameraspeedleft, cameraspeedright);
}

void PlayerOutMove::FixedUpdate() {
  if (!_charactercontroller) return;
  if (_current_state == PlayerState::Idle) {
    // The controller is moved while idle too, so a fall or jump goes on without stick input.
    _charactercontroller->Move(moveDirection);
  } else {
    SwitchAnimation();
    _charactercontroller->Move(transform().forward() * CurrentSpeed() + moveDirection);
    SwingWhileMoving(_camera.Get(), input_.x);
  }
  // Standing on the ground stops the fall, so a walk off a ledge after a long wait does not drop at once.
  if (_charactercontroller->isGrounded() && moveDirection.y < 0) moveDirection.y = 0;
}

// Uses m_Animation unchecked; both callers test it first.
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
  // The ray is longer by the lift, 0.15 in all, so it still reaches 0.1 below the feet. All hits
  // are examined because the pet's own colliders may come first, and triggers are ignored, so a
  // plot's tap box is no ground.
  for (const RaycastHit& hit : Physics::RaycastAll(down, margin + kLift, Physics::DefaultRaycastLayers,
                                                   QueryTriggerInteraction::Ignore)) {
    const Transform* t = hit.transform();
    if (t && !t->IsChildOf(transform())) return true;
  }
  return false;
}

void PlayerOutMove::SetPlayerJump() {
  // Replaces the vertical speed instead of adding to it. With 0.1 up and gravity 0.2 per second,
  // the rise ends after half a second.
  if (IsGrounded()) moveDirection.y = jumpSpeed;
}

}  // namespace brimble
