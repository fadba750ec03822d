#pragma once
// Rigidbody: puts its object under the physics simulation. Dynamic bodies are moved by physics and write
// their pose back to the Transform after each step; kinematic bodies follow their Transform and push
// dynamic bodies out of the way. The solid colliders on the same object form the body's shape.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

namespace physics_detail {
struct WorldImpl;
struct BodyRecord;
}

enum RigidbodyConstraints : uint32_t {
  ConstraintsNone = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

// Discrete lets a fast, small body skip through a thin wall between two steps; Continuous sweeps it.
enum class CollisionDetectionMode : uint8_t { Discrete, Continuous };

// Physics steps 50 times a second and frames come 60 times: Interpolate shows a body between its last two
// steps on every frame, so a fast ball glides instead of stuttering. The Transform then trails physics by
// up to one step; position() still answers where physics has it.
enum class RigidbodyInterpolation : uint8_t { None, Interpolate };

enum class ForceMode : uint8_t {
  Force,           // newtons, over the next step
  Acceleration,    // units/s², over the next step, whatever the mass
  Impulse,         // at once, divided by the mass
  VelocityChange,  // at once, whatever the mass
};

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }  // slows linear motion, per second
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t constraints);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& velocity);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // The body's pose as physics sees it (the Transform's after a step).
  Vector3 position() const;
  Quaternion rotation() const;
  // Kinematic bodies: where to be at the next step, which gives them the velocity to push others.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldImpl;
  void Changed();  // a setting the Bullet body reflects

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  uint32_t constraints_ = ConstraintsNone;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  Vector3 velocity_{0, 0, 0};         // kept while the body is not in the world
  Vector3 angularVelocity_{0, 0, 0};
  physics_detail::BodyRecord* record_ = nullptr;
};

}  // namespace brimble
