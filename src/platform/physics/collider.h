#pragma once
// Colliders: the solid or trigger volumes physics sees. A collider follows its object's Transform; one on
// an object with a Rigidbody moves with that body instead. Layers come from GameObject::layer.
//
// Switching the component off (SetEnabled(false)) or deactivating its object takes it out of the world;
// any trigger or collision contact it had then ends with an exit callback to the side that is still there.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace brimble {

namespace physics_detail {
struct WorldImpl;
struct ColliderRecord;
}

// The physics-facing description of a collider, in world units (scale applied).
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                    // sphere, capsule
  float height = 2.f;                     // capsule, end to end
  int axis = 1;                           // capsule: 0 x, 1 y, 2 z
  Vector3 center{0, 0, 0};                // offset from the object's origin, scaled, in its local axes

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);

  // The enabled Rigidbody this collider moves with, if any.
  Rigidbody* attachedRigidbody() const;
  // Tests the ray against this collider alone (enabled and in the world), ignoring layers.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // The shape at the given world scale.
  virtual ColliderShape Shape(const Vector3& scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Any change of size or kind: the world rebuilds the shape before its next step or query.
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldImpl;
  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;
  PhysicMaterial material_;
  physics_detail::ColliderRecord* record_ = nullptr;  // owned by the world while registered
};

class BoxCollider final : public Collider {
 public:
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);
  ColliderShape Shape(const Vector3& scale) const override;

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }  // end to end, at least twice the radius
  void SetHeight(float height);
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void SetDirection(int axis);
  ColliderShape Shape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace brimble
