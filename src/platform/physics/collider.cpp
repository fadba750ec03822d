/*
 * Ties colliders to the physics world and turns their settings into scaled shape descriptions.
 * Enabling registers a collider, while disabling or destroying it takes it out again. Setters
 * store the new value and then report the change through MarkShapeChanged, after which the world
 * rebuilds from what Shape returns.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace brimble {

// The world's record holds a plain pointer to this collider, so one still registered must leave
// before its memory goes.
Collider::~Collider() {
  if (record_)
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this);
}

// Without a record there is nothing to rebuild, and the stored values are simply read at the next
// call to Shape.
void Collider::MarkShapeChanged() {
  if (record_)
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->ColliderChanged(*this);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  MarkShapeChanged();
}

// Looked up on each call instead of cached, so switching the Rigidbody on or off shows at once.
Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* body = GetComponent<Rigidbody>();
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  PhysicsWorld* world = PhysicsWorld::TryGet();
  if (!world || !record_) return false;
  // Brings moved Transforms and changed shapes into Bullet first, or the ray would test an old
  // pose. The record is read again only after that.
  world->impl().Sync();
  return record_ && world->impl().RaycastCollider(*record_, ray, maxDistance, hit);
}

// --- shapes ---------------------------------------------------------------------------------------------

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  MarkShapeChanged();
}

ColliderShape BoxCollider::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  // Size (2, 1, 4) at scale (1, 3, 0.5) gives half extents (1, 1.5, 1).
  s.halfExtents = glm::abs(size_ * scale) * 0.5f;
  s.center = center() * scale;
  return s;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

ColliderShape SphereCollider::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes
  // 1.5.
  s.radius = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
  s.center = center() * scale;
  return s;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Shape uses the axis to index the scale, so it must stay within 0 to 2.
  direction_ = std::clamp(axis, 0, 2);
  MarkShapeChanged();
}

ColliderShape CapsuleCollider::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = direction_;
  // The radius follows the larger scale of the two axes across the capsule. Upright, with radius
  // 0.5, height 2 and scale (3, 1, 2), it becomes 1.5, and the height is raised from 2 to 3.
  const float across = direction_ == 0 ? std::max(scale.y, scale.z)
                       : direction_ == 1 ? std::max(scale.x, scale.z)
                                         : std::max(scale.x, scale.y);
  s.radius = std::fabs(radius_) * across;
  s.height = std::max(std::fabs(height_) * scale[direction_], 2.f * s.radius);
  s.center = center() * scale;
  return s;
}

}  // namespace brimble
