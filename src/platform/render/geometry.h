#pragma once
// Boxes and view volumes for culling and picking; rays and planes are the engine's (core/ray.h).

#include <array>
#include <optional>

#include "platform/core/math.h"
#include "platform/core/ray.h"

namespace brimble {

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
