/*
 * Scalar, vector and rotation helpers on top of glm. The angle functions build on Repeat and
 * DeltaAngle, which bring any difference to the shortest turn, and RotateTowards builds on the
 * quaternion Angle. Nothing is stored between calls; SmoothDamp leaves its running velocity with
 * the caller. Several functions test for zero lengths first and return a plain fallback, since
 * normalising would divide by zero.
 */
#include "platform/core/math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace brimble {

namespace Mathf {

float InverseLerp(float a, float b, float v) {
  // An empty range gives 0 instead of a division by zero. A reversed one works: InverseLerp(10, 0,
  // 2.5) is -7.5 / -10 = 0.75.
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// floor rounds down, so negatives wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
// catches rounding that lands just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }

float PingPong(float t, float length) {
  // The doubled period holds the way up and the way back: PingPong(5, 3) gives 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 exceeds 180 and becomes -20.
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the caller's own target comes back, otherwise a value counted on from current:
  // from 350 to 10, a step of 30 returns 10 and a step of 5 returns 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// The caller must keep velocity and pass it back on the next call, as it carries the motion from
// step to step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Critically damped spring (Game Programming Gems 4, 1.10).
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed. The target is then shifted to match, which is why the
  // real one was saved above.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Both sides agree when the output has passed the real target, coming from below or above; it
  // then snaps there and velocity becomes 0.
  if ((originalTarget - current > 0.f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / std::max(deltaTime, 1e-6f);
  }
  return output;
}

bool Approximately(float a, float b) {
  // The tolerance grows with the values but never drops below 8e-6, so numbers near zero can still
  // match; around 1000 it is about 0.001.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  // The zero test matters for a negative maxDistance, where the first test fails and the division
  // would be 0 / 0.
  if (distance <= maxDistance || distance == 0.f) return target;
  return current + delta / distance * maxDistance;
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
  const Vector2 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.f) return target;
  return current + delta / distance * maxDistance;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float length = glm::length(v);
  return length > maxLength && length > 0.f ? v / length * maxLength : v;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sq = glm::dot(planeNormal, planeNormal);
  if (sq < Epsilon) return v;
  // Dividing by the squared length lets the normal have any length: (1, 3, 0) on normal (0, 2, 0)
  // loses 6 / 4 * 2 = 3 and gives (1, 0, 0).
  return v - planeNormal * (glm::dot(v, planeNormal) / sq);
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  return std::acos(Clamp(glm::dot(from, to) / denominator, -1.f, 1.f)) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float unsignedAngle = Angle(from, to);
  // The cross product points along axis for a positive turn: forward to right about up is +90.
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -unsignedAngle : unsignedAngle;
}

}  // namespace Mathf

namespace Rot {

Quaternion Euler(float x, float y, float z) {
  const Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

static float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f) wrapped += 360.f;
  // Keeps rounding noise around zero from reading as almost a full turn: -0.0001 becomes 0.
  if (wrapped >= 359.9995f) wrapped = 0.f;
  return wrapped;
}

Vector3 ToEuler(const Quaternion& q) {
  // M = Ry * Rx * Rz; m[col][row] in glm.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // These names give row then column, the reverse of glm's index order.
  const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
  const float sx = Mathf::Clamp(-m12, -1.f, 1.f);
  // asin keeps pitch within 90 degrees of level, so Euler(100, 0, 0) reads back as the equal
  // rotation (80, 180, 180).
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: fold roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // At pitch 90 only yaw minus roll matters: yaw 50 with roll 20 comes back as yaw 30 with roll
    // 0.
    z = 0.f;
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const float length = glm::length(axis);
  if (length < Mathf::Epsilon) return identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / length);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float length = glm::length(forward);
  if (length < Mathf::Epsilon) return identity;
  const Vector3 z = forward / length;
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < Mathf::Epsilon) {
    // Forward is parallel to up: pick any perpendicular right.
    x = glm::cross(std::fabs(z.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), z);
  }
  x = glm::normalize(x);
  // Rebuilt from the other two so the axes are perpendicular; the up argument only settles the
  // roll.
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // The dot product gives the cosine of half the angle, hence the doubling. Differences under
  // about 0.16 degrees count as 0, which makes RotateTowards snap to its goal.
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.f) return to;
  // The step becomes a fraction of the whole turn: 30 of 90 degrees is t = 1/3.
  return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < Mathf::Epsilon || lt < Mathf::Epsilon) return identity;
  return glm::rotation(from / lf, to / lt);
}

}  // namespace Rot

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Scaling the rotation's columns equals rotation times scale, so a point is scaled, then
  // rotated, then moved.
  Matrix4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.f);
  return m;
}

}  // namespace brimble
