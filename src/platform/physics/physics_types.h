#pragma once
// Values that physics hands to the game: ray-cast hits, contacts, surface materials.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/ray.h"

namespace brimble {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// Whether a query sees trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

// How two touching surfaces combine their friction or bounciness. When the two ask for different modes,
// the later one in this list wins.
enum class PhysicCombine : uint8_t { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
  float friction = 0.6f;   // 0 slides like ice, 1 grips
  float bounciness = 0.f;  // 0 stops dead, 1 keeps all of its speed
  PhysicCombine frictionCombine = PhysicCombine::Average;
  PhysicCombine bounceCombine = PhysicCombine::Average;

  // A surface that keeps every bit of speed: balls, and the walls and paddles they bounce off.
  static constexpr PhysicMaterial Bouncy() { return {0.f, 1.f, PhysicCombine::Minimum, PhysicCombine::Maximum}; }
  friend constexpr bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
  GameObject* gameObject() const;
};

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // points from the other collider towards this one
  float separation = 0;     // negative while the two overlap
};

// A contact between two solid colliders, as seen from one of them.
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Collider> thisCollider;
  // Velocity of the other body relative to this one: just before the contact for enter, at parting for exit.
  Vector3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;  // empty on exit

  GameObject* gameObject() const;  // the other object
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

// Where a character controller touched something during its last Move.
enum CollisionFlags : uint8_t { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

}  // namespace brimble
