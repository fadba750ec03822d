/*
 * Places a camera behind a target in three stages each LateUpdate: the motor settles yaw and
 * pitch, the focus point glides after the target, and a sphere cast shortens the distance when
 * something is in the way. The motor stores its yaw in world degrees and derives the local yaw
 * from the target's last known heading, so Step must receive that heading before local values mean
 * anything. Touch drags feed the same motor through AddInput.
 */
#include "platform/motion/camera_rig.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"

namespace brimble {

// --- the motor -----------------------------------------------------------------------------------------------

float CameraMotor::GetLocalYaw() const { return Mathf::DeltaAngle(targetYaw_, worldYaw_); }

// The pitch goal is clamped so that it can be reached; a negative speed becomes 0 and holds the
// camera where it is. Without clearOnArrival the goal stays active and keeps pulling back after
// later drags or target turns.
void CameraMotor::TurnTo(float localYaw, float localPitch, float speed, bool clearOnArrival) {
  turning_ = true;
  goalYaw_ = localYaw;
  goalPitch_ = Mathf::Clamp(localPitch, minPitch, maxPitch);
  speed_ = std::max(0.f, speed);
  clearOnArrival_ = clearOnArrival;
}

void CameraMotor::AddInput(float yawDegrees, float pitchDegrees) {
  worldYaw_ = Mathf::Repeat(worldYaw_ + yawDegrees, 360.f);
  pitch_ = Mathf::Clamp(pitch_ + pitchDegrees, minPitch, maxPitch);
}

void CameraMotor::SetLocal(float localYaw, float localPitch) {
  worldYaw_ = Mathf::Repeat(targetYaw_ + localYaw, 360.f);
  pitch_ = Mathf::Clamp(localPitch, minPitch, maxPitch);
}

void CameraMotor::Step(float seconds, float targetYaw) {
  targetYaw_ = targetYaw;
  // Without a goal the world yaw is left alone: a target turning by 30 degrees changes the local
  // yaw by -30.
  if (!turning_) return;
  // Yaw and pitch each get the full step: at speed 50 and 0.1 s, both may move 5 degrees.
  const float step = speed_ * seconds;
  float yaw = Mathf::MoveTowardsAngle(GetLocalYaw(), goalYaw_, step);
  pitch_ = Mathf::MoveTowards(pitch_, goalPitch_, step);
  const bool arrived = std::fabs(Mathf::DeltaAngle(yaw, goalYaw_)) < 1e-3f && std::fabs(pitch_ - goalPitch_) < 1e-3f;
  if (arrived) {
    yaw = goalYaw_;
    pitch_ = goalPitch_;
    if (clearOnArrival_) turning_ = false;
  }
  worldYaw_ = Mathf::Repeat(targetYaw_ + yaw, 360.f);
}

// --- the rig ----------------------------------------------------------------------------------------------------

LayerMask CameraRig::DefaultObstacles() {
  return ~(LayerMask::Only(Layers::IgnoreRaycast) | LayerMask::Only(Layers::UI));
}

void CameraRig::SetTarget(Transform* target) {
  const bool changed = target_.Get() != target;
  target_ = target;
  // The zero-second Step only hands over the new heading, which SetLocal needs. Clearing placed_
  // makes the next LateUpdate jump instead of gliding across from the old target.
  if (changed && target) {
    // A new pet to follow: start from straight behind it.
    motor_.Step(0.f, target->eulerAngles().y);
    motor_.SetLocal(0.f, motor_.GetLocalPitch());
    placed_ = false;
  }
}

CameraMotor* CameraRig::GetMotor(std::string_view name) { return name == motor_.name() ? &motor_ : nullptr; }

void CameraRig::Snap() { Place(0.f, true); }

void CameraRig::LateUpdate() { Place(Time::deltaTime(), !placed_); }

void CameraRig::Place(float seconds, bool snap) {
  if (!target_) return;
  Transform& target = *target_;
  motor_.Step(seconds, target.eulerAngles().y);

  const Vector3 goal = target.position() + Vec3::up * height;
  if (snap || followSmoothTime <= 0.f)
    focus_ = goal;
  else
    focus_ += (goal - focus_) * (1.f - std::exp(-seconds / followSmoothTime));

  const Quaternion rotation = Rot::Euler(motor_.GetLocalPitch(), motor_.worldYaw(), 0.f);
  const Vector3 back = -(rotation * Vec3::forward);

  // Pull in in front of whatever stands between the focus and the camera; ease back out once it is gone.
  float room = distance;
  RaycastHit hit;
  if (PhysicsWorld::Get().SphereCast(Ray(focus_, back), pullInRadius, &hit, distance, obstacles,
                                     QueryTriggerInteraction::Ignore, &target))
    room = std::max(minDistance, hit.distance - 0.05f);
  // Pulling in is immediate, since easing would leave the obstacle in view; only the way out is
  // limited by pullOutSpeed.
  if (snap || room < distanceNow_)
    distanceNow_ = room;
  else
    distanceNow_ = Mathf::MoveTowards(distanceNow_, room, pullOutSpeed * seconds);

  transform().SetPositionAndRotation(focus_ + back * distanceNow_, rotation);
  placed_ = true;
}

// --- touch input ------------------------------------------------------------------------------------------------

void CameraRigInput::Update() {
  auto* rig = GetComponent<CameraRig>();
  // This is a position in the touch list, not a fingerId.
  const int finger = Is_Move ? 1 : 0;
  if (!rig || Input::touchCount() <= finger) return;
  const Touch touch = Input::GetTouch(finger);
  if (touch.phase != TouchPhase::Moved) return;
  // Measured straight from the start point, so a finger that comes back within the threshold stops
  // orbiting.
  if (glm::distance(touch.position, touch.startPosition) < kDragThreshold) return;
  // At the default 0.3, dragging 100 pixels right adds 30 degrees of yaw; dragging up lowers the
  // pitch.
  rig->motor().AddInput(touch.deltaPosition.x * degreesPerPixel, -touch.deltaPosition.y * degreesPerPixel);
}

}  // namespace brimble
