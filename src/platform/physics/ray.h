#pragma once
// Rays and planes: what camera picking and physics queries are asked with.

#include "platform/core/math.h"

namespace brimble {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // normalised by the constructor

  Ray() = default;
  Ray(const Vector3& origin_, const Vector3& direction_);
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane through the point `normal * -distance`: points p on it have dot(normal, p) + distance == 0.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  Plane(const Vector3& normal_, const Vector3& pointOnPlane);
  Plane(const Vector3& normal_, float distance_);

  float GetDistanceToPoint(const Vector3& point) const;
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.f; }
  // The distance along the ray to the plane. False when the ray runs parallel to it or the plane lies
  // behind the ray's origin; `enter` is 0 for a parallel ray and the (negative) distance behind otherwise.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace brimble
