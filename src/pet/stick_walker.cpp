/*
 * Gives the walkers their stick reading, turning, stillness test and camera swing, joining the
 * Steering arithmetic to the fields kept here.
 */
#include "pet/stick_walker.h"

#include "platform/motion/camera_rig.h"
#include "platform/motion/joystick.h"

namespace brimble {

Vector2 StickWalker::ReadStick() {
  // The search repeats on each read until a joystick is found, so one that appears later is still
  // picked up.
  if (!_joystick) _joystick = FindObjectOfType<Joystick>();
  return Steering::StickOf(_joystick.Get());
}

void StickWalker::TurnLikeACar(Transform& pet, float inputX, float deltaTime) {
  rotation_euler = {0, -inputX * turn_rate * deltaTime, 0};
  pet.SetRotation(Rot::Euler(0, Steering::TurnedHeading(pet.eulerAngles().y, inputX, turn_rate, deltaTime), 0));
}

bool StickWalker::StillLongEnough(const Vector3& input, float deltaTime) {
  if (HasInput(input)) {
    CameraRigInput::Is_Move = true;
    return false;
  }
  if (!Steering::IdleTimer{time_add}.AddStill(deltaTime)) return false;
  // Cleared only when the half second is full, so a short pause still counts as moving for the
  // camera.
  CameraRigInput::Is_Move = false;
  return true;
}

void StickWalker::SwingBackWhileIdle(CameraRig* rig, bool clearOnArrival) {
  if (is_check_toback) {
    if (CameraMotor* motor = Steering::FollowMotor(rig)) {
      // The cast drops the fraction, so any yaw strictly between -1 and 1 counts as arrived.
      if (static_cast<int>(motor->GetLocalYaw()) != 0) {
        pitch = motor->GetLocalPitch();
        motor->TurnTo(0, pitch, Steering::kSwingBackSpeed, clearOnArrival);
      } else {
        motor->ClearTarget();
        is_check_toback = false;
      }
    }
  }
}

void StickWalker::SwingWhileMoving(CameraRig* rig, float inputX) {
  CameraMotor* motor = Steering::FollowMotor(rig);
  if (!motor) return;
  // The camera's own pitch is handed back as the target, so only the yaw is steered.
  pitch = motor->GetLocalPitch();
  motor->TurnTo(0, pitch, Steering::SwingSpeed(inputX, cameraspeedleft, cameraspeedright), true);
}

}  // namespace brimble
