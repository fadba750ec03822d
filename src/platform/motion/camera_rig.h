#pragma once
// The third-person camera rig: follows a target from behind and above, orbits it with a yaw-and-pitch
// motor, and pulls in so that walls never hide the pet.
//
// The motor's yaw is local: 0 is straight behind the target, positive to its right. When the target turns
// the camera keeps its world direction, so the local yaw drifts; the movers then ask the motor to swing
// back (TurnTo 0) at a speed of their choosing, which gives the lazy follow of a filmed chase.
//
//   CameraMotor* motor = rig->GetMotor(CameraRig::kFollowMotor);
//   if (Mathf::RoundToInt(motor->GetLocalYaw()) != 0) motor->TurnTo(0, motor->GetLocalPitch(), 50, false);
//
// The rig moves its own object (the camera's, or the camera's parent) in LateUpdate. CameraRigInput turns
// touch drags into orbiting.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace brimble {

class CameraMotor {
 public:
  explicit CameraMotor(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Degrees in (-180, 180] from straight behind the target.
  float GetLocalYaw() const;
  // Degrees above the target's horizon (the camera looks down that much).
  float GetLocalPitch() const { return pitch_; }
  // Turns towards this local yaw and pitch at `speed` degrees per second, holding it there afterwards,
  // or forgetting it on arrival.
  void TurnTo(float localYaw, float localPitch, float speed, bool clearOnArrival);
  void ClearTarget() { turning_ = false; }
  bool hasTarget() const { return turning_; }
  // Orbits by a drag: degrees of yaw and pitch.
  void AddInput(float yawDegrees, float pitchDegrees);
  // Puts the camera at this local yaw and pitch at once.
  void SetLocal(float localYaw, float localPitch);

  float minPitch = -5.f;
  float maxPitch = 70.f;

  // Moves on by `seconds` for a target facing `targetYaw`; the rig calls it every frame.
  void Step(float seconds, float targetYaw);
  float worldYaw() const { return worldYaw_; }

 private:
  std::string name_;
  float targetYaw_ = 0;
  float worldYaw_ = 0;
  float pitch_ = 20;
  bool turning_ = false;
  float goalYaw_ = 0, goalPitch_ = 0, speed_ = 0;
  bool clearOnArrival_ = false;
};

class CameraRig : public Component {
 public:
  static constexpr const char* kFollowMotor = "3rd Person FollowA";
  static constexpr int kExecutionOrder = 100;  // after the movers, so it sees where they went

  CameraRig() : motor_(kFollowMotor) {}

  void SetTarget(Transform* target);
  Transform* target() const { return target_.Get(); }
  // The motor of that name, or nullptr.
  CameraMotor* GetMotor(std::string_view name);
  CameraMotor& motor() { return motor_; }

  float distance = 4.f;          // from the focus point, when nothing is in the way
  float height = 1.2f;           // of the focus point above the target's origin
  float followSmoothTime = 0.1f; // seconds the focus lags behind the target; 0 follows rigidly
  float pullInRadius = 0.25f;    // the camera's own size, kept clear of walls
  float minDistance = 0.6f;
  float pullOutSpeed = 3.f;      // units per second back out once a wall is passed
  LayerMask obstacles = DefaultObstacles();  // what may hide the target (triggers never do)

  // Every layer but "Ignore Raycast" and the UI; a game leaves out its own characters' layers as well.
  static LayerMask DefaultObstacles();

  // Jumps to the place the camera is heading for (after a new target, a scene change).
  void Snap();
  float currentDistance() const { return distanceNow_; }

  void LateUpdate() override;

 private:
  void Place(float seconds, bool snap);

  CameraMotor motor_;
  Ref<Transform> target_;
  Vector3 focus_{0, 0, 0};
  float distanceNow_ = 0;
  bool placed_ = false;
};

// Touch drags that orbit the rig on the same object. While a pet is being driven the first finger is on
// the joystick, so only a second finger orbits; otherwise the first. A drag counts once its finger has
// gone 15 pixels from where it went down.
class CameraRigInput : public Component {
 public:
  static inline bool Is_Move = false;  // set by the movers while the pet is driven
  static constexpr float kDragThreshold = 15.f;

  float degreesPerPixel = 0.3f;

  void Update() override;
};

}  // namespace brimble
