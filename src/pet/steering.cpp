/*
 * Works out stick readings, speed ramps, headings and camera swing speeds for the walkers. It
 * keeps no state: the idle timer's seconds and both swing speeds belong to the caller and come in
 * by reference.
 */
#include "pet/steering.h"

#include "platform/motion/camera_rig.h"
#include "platform/motion/joystick.h"

namespace brimble::Steering {

Vector3 TownInput(Vector2 stick) {
  const Vector3 raw{stick.x, stick.y, stick.y};
  // A zero vector has no direction, and normalising it would give NaN.
  if (raw == Vector3(0)) return Vector3(0);
  const Vector3 n = glm::normalize(raw);
  // Since y enters twice, a stick pushed straight forward gives about 0.71 here, not 1.
  return {n.y <= kBackFrom ? 0.f : -n.x, n.y, n.z};
}

Vector3 HouseInput(Vector2 stick) { return {stick.x, stick.y, stick.y}; }

Vector2 StickOf(const Joystick* stick) { return stick ? stick->Direction() : Vector2(0); }

float TownRamp(float speed, float top, float inputY, float step, float deadZoneStep, float backLimit) {
  if (inputY >= kForwardFrom) return std::min(speed + step, top);
  if (inputY <= kBackFrom) return std::max(speed - step, backLimit);
  // In the dead zone the clamp stops the speed at 0. A speed of the opposite sign goes to 0 at
  // once: -0.5 with inputY 0.05 becomes 0.
  if (inputY >= 0) return std::max(speed - deadZoneStep, 0.f);
  return std::min(speed + deadZoneStep, 0.f);
}

float TurnedHeading(float heading, float inputX, float turnRate, float deltaTime) {
  return heading - inputX * turnRate * deltaTime;
}

bool IdleTimer::AddStill(float deltaTime) {
  time_add += deltaTime;
  if (time_add < kIdleAfterSeconds) return false;
  // Any excess is dropped: two frames of 0.3 seconds reach 0.6, and counting restarts from 0.
  time_add = 0;
  return true;
}

void UpdateSwingSpeeds(float inputX, float deltaTime, float& left, float& right) {
  // From rest the swing reaches its limit of 100 after one second of turning.
  const auto grow = [deltaTime](float speed) { return std::min(speed + kSwingAcceleration * deltaTime, kSwingMax); };
  if (inputX > 0) {
    left = 0;
    right = grow(right);
  } else if (inputX < 0) {
    left = grow(left);
    right = 0;
  } else {
    left = right = 0;
  }
}

float SwingSpeed(float inputX, float left, float right) {
  if (inputX > 0) return right;
  if (inputX < 0) return left;
  return kSwingBackSpeed;
}

CameraMotor* FollowMotor(CameraRig* rig) { return rig ? rig->GetMotor(CameraRig::kFollowMotor) : nullptr; }

}  // namespace brimble::Steering
