#pragma once
// Small geometric types shared by rendering, the UI and physics queries: rays, planes, boxes, frusta.

#include <array>
#include <optional>

#include "platform/core/math.h"

namespace brimble {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d);
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An infinite plane: points p with dot(normal, p) + distance == 0.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  Plane(const Vector3& inNormal, float d);
  float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
  // The distance along the ray to the plane, when the ray meets it in front of its origin.
  std::optional<float> Raycast(const Ray& ray) const;
};

// An axis-aligned box.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount);
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  std::optional<float> IntersectRay(const Ray& ray) const;
  // The box around this box after a transform (rotation grows it).
  Bounds Transformed(const Matrix4& m) const;
};

// The six planes of a camera's view volume, normals pointing inwards.
struct Frustum {
  std::array<Plane, 6> planes;

  static Frustum FromMatrix(const Matrix4& viewProjection);
  bool Intersects(const Bounds& box) const;
  bool Contains(const Vector3& point) const;
};

}  // namespace brimble
