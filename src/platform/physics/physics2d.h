#pragma once
// 2D colliders for the flat games (memory cards, puzzle grids): boxes in their object's x-y plane, found
// by a point or by a camera ray. They take no part in the 3D simulation and raise no contacts.

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/physics/ray.h"

namespace brimble {

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  const Vector2& offset() const { return offset_; }
  void SetOffset(const Vector2& offset) { offset_ = offset; }
  bool isTrigger = false;

  // Whether the world point (z ignored) lies inside.
  virtual bool OverlapPoint(const Vector2& point) const = 0;
  // Where a 2D ray (origin, normalised direction) first meets the collider, within maxDistance.
  virtual bool Raycast(const Vector2& origin, const Vector2& direction, float maxDistance, float& distance,
                       Vector2& normal) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vector2 offset_{0, 0};
  bool registered_ = false;
};

class BoxCollider2D final : public Collider2D {
 public:
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }

  bool OverlapPoint(const Vector2& point) const override;
  bool Raycast(const Vector2& origin, const Vector2& direction, float maxDistance, float& distance,
               Vector2& normal) const override;

 private:
  Vector2 size_{1, 1};
};

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point{0, 0};
  Vector2 normal{0, 0};
  float distance = 0;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

namespace Physics2D {
inline constexpr LayerMask DefaultRaycastLayers{~(1u << Layers::IgnoreRaycast)};

// The first enabled collider (in the order they were switched on) containing the point.
Collider2D* OverlapPoint(const Vector2& point, LayerMask mask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapPointAll(const Vector2& point, LayerMask mask = DefaultRaycastLayers);
// A ray in the x-y plane. A zero direction tests the origin itself, at distance 0.
RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = INFINITY,
                     LayerMask mask = DefaultRaycastLayers);
// A 3D ray (a camera's, through the pointer) against every collider at the depth of its own object;
// the nearest along the ray wins.
RaycastHit2D GetRayIntersection(const Ray& ray, float distance = INFINITY, LayerMask mask = DefaultRaycastLayers);
}  // namespace Physics2D

}  // namespace brimble
