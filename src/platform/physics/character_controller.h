#pragma once
// CharacterController: an upright capsule that walks. Move sweeps it through the world and slides it
// along whatever it meets; it climbs ramps up to `slopeLimit` and ledges up to `stepOffset`, and keeps
// to the ground when walking down them. It is not pushed by physics, but dynamic bodies bump into it and
// triggers notice it. Switching the component off takes its capsule out of the world and stops Move.

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace brimble {

class CharacterController final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }  // end to end, at least twice the radius
  void SetHeight(float height);
  float slopeLimit = 45.f;  // degrees; steeper ground is a wall
  float stepOffset = 0.3f;  // ledges up to this high are climbed
  float skinWidth = 0.01f;  // the gap kept from surfaces

  // Moves by `motion` (a displacement) with sliding. Returns where it touched.
  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` units per second over this step's time, ignoring speed.y; gravity is added.
  // Returns whether it stands on the ground afterwards.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
  CollisionFlags collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }  // of the last Move

  ColliderShape Shape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  CollisionFlags flags_ = CollisionNone;
  Vector3 velocity_{0, 0, 0};
  float fallSpeed_ = 0.f;  // SimpleMove's gravity
  bool warnedDisabled_ = false;
};

}  // namespace brimble
