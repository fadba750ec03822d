/*
 * Builds rays and planes with unit directions and normals, so that dot products give true
 * distances, and intersects the two.
 */
#include "platform/core/ray.h"

#include <cmath>

namespace brimble {

namespace {
Vector3 UnitOr(const Vector3& v, const Vector3& fallback) {
  const float length = glm::length(v);
  // A vector too short to have a direction takes the fallback instead of dividing by almost zero.
  return length > Mathf::Epsilon ? v / length : fallback;
}
}  // namespace

Ray::Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(UnitOr(direction_, Vec3::forward)) {}

Plane::Plane(const Vector3& normal_, const Vector3& pointOnPlane) : normal(UnitOr(normal_, Vec3::up)) {
  distance = -glm::dot(normal, pointOnPlane);
}

Plane::Plane(const Vector3& normal_, float distance_) : normal(UnitOr(normal_, Vec3::up)), distance(distance_) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float facing = glm::dot(ray.direction, normal);
  if (std::fabs(facing) < Mathf::Epsilon) {
    enter = 0.f;
    return false;
  }
  // Each unit along the ray changes the plane distance by facing: from distance 5 with facing
  // -0.5, enter is 10.
  enter = -GetDistanceToPoint(ray.origin) / facing;
  return enter > 0.f;
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  float enter = 0;
  if (!Raycast(ray, enter)) return std::nullopt;
  return enter;
}

}  // namespace brimble
