#pragma once
// What the two joystick movers share: reading the stick the town's way, turning like a car, the half
// second of stillness that ends a walk, and the follow camera's swing speeds while turning.

#include "platform/core/math.h"

namespace brimble {

class CameraMotor;
class CameraRig;
class Joystick;

namespace Steering {

inline constexpr float kForwardFrom = 0.1f;  // stick y at or above: drive forward
inline constexpr float kBackFrom = -0.3f;    // stick y at or below: back off, and no turning
inline constexpr float kIdleAfterSeconds = 0.5f;
inline constexpr float kSwingAcceleration = 100.f;  // per second
inline constexpr float kSwingMax = 100.f;
inline constexpr float kSwingBackSpeed = 50.f;

// The town's stick rule: n = normalise(X, Y, Y); (-n.x, n.y, n.z), no turning while backing.
Vector3 TownInput(Vector2 stick);
// The house's: (X, Y, Y) as it is.
Vector3 HouseInput(Vector2 stick);
// The joystick's direction, or none when there is no stick.
Vector2 StickOf(const Joystick* stick);

// One frame of the town's speed ramp towards `top` for stick y `inputY`: forward grows by `step`, back
// falls by `step` down to `backLimit`, the dead zone between returns to 0 by `deadZoneStep`.
float TownRamp(float speed, float top, float inputY, float step, float deadZoneStep, float backLimit);

// The heading after a frame of turning (degrees about the vertical axis).
float TurnedHeading(float heading, float inputX, float turnRate, float deltaTime);

// The half second without input that ends a move. It is not cleared when input returns, so short pauses
// add up.
struct IdleTimer {
  float& time_add;
  // Adds a frame without input; true (and back to 0) once half a second has gathered.
  bool AddStill(float deltaTime);
};

// Camera swing speeds while the stick turns the pet: the side it turns to grows, the other drops to 0.
void UpdateSwingSpeeds(float inputX, float deltaTime, float& left, float& right);
// The swing speed for this input: right while x > 0, left while x < 0, else the swing-back speed.
float SwingSpeed(float inputX, float left, float right);

// The rig's follow motor ("3rd Person FollowA"), or nullptr.
CameraMotor* FollowMotor(CameraRig* rig);

}  // namespace Steering
}  // namespace brimble
