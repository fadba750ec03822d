#pragma once
// Rays and planes: what camera picking, physics queries and plane casts are asked with.

#include <optional>

#include "platform/core/math.h"

namespace brimble {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length (normalised by the constructor)

  Ray() = default;
  Ray(const Vector3& origin_, const Vector3& direction_);
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An infinite plane: points p with dot(normal, p) + distance == 0.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  Plane(const Vector3& normal_, const Vector3& pointOnPlane);
  Plane(const Vector3& normal_, float distance_);
  float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.f; }
  // The distance along the ray to the plane when the ray meets it in front of its origin.
  std::optional<float> Raycast(const Ray& ray) const;
  // The same with the distance written out: false when the ray runs parallel to the plane (enter 0) or the
  // plane lies behind its origin (enter is then the negative distance).
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace brimble
