/*
 * Builds rays and planes and intersects them. Vectors too short to normalise become a zero
 * direction or an up normal, which avoids dividing by zero. A plane holds the points where
 * dot(normal, point) + distance is 0.
 */
#include "platform/physics/ray.h"

namespace brimble {

Ray::Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_) {
  const float length = glm::length(direction_);
  direction = length > Mathf::Epsilon ? direction_ / length : Vec3::zero;
}

Plane::Plane(const Vector3& normal_, const Vector3& pointOnPlane) {
  const float length = glm::length(normal_);
  normal = length > Mathf::Epsilon ? normal_ / length : Vec3::up;
  distance = -glm::dot(normal, pointOnPlane);
}

Plane::Plane(const Vector3& normal_, float distance_) : distance(distance_) {
  const float length = glm::length(normal_);
  normal = length > Mathf::Epsilon ? normal_ / length : Vec3::up;
}

float Plane::GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float facing = glm::dot(ray.direction, normal);
  // From (0, 5, 0) straight down onto y = 0, along and facing are -5 and -1, so enter is 5.
  const float along = -glm::dot(ray.origin, normal) - distance;
  if (std::fabs(facing) < Mathf::Epsilon) {
    enter = 0.f;
    return false;
  }
  enter = along / facing;
  return enter > 0.f;
}

}  // namespace brimble
