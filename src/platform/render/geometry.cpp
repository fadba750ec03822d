/*
 * Box and view-volume tests for culling and picking. Boxes are kept as centre and half size, so
 * merging goes through min/max corners and back, while overlap and plane tests use the half size
 * directly. A frustum is taken from a view-projection matrix and then tests points or boxes
 * against its planes.
 */
#include "platform/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brimble {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// The size grows by `amount` in total, half of it on each side.
void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 d = glm::abs(center - other.center);
  const Vector3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

// The result is in multiples of the direction's length, and 0 when the origin is inside. For x
// from -1 to 1, an origin at -3 and direction 1, that slab gives 2 and 4.
std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  // Slabs: the ray is inside the box between the largest entry and the smallest exit.
  float enter = 0, exit = std::numeric_limits<float>::max();
  const Vector3 lo = min(), hi = max();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis], d = ray.direction[axis];
    // Parallel to this slab: dividing would blow up, so the origin alone decides.
    if (std::fabs(d) < Mathf::Epsilon) {
      if (o < lo[axis] || o > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    // Also rejects a box behind the ray, since `enter` starts at 0 and `exit` is then negative.
    if (enter > exit) return std::nullopt;
  }
  return enter;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
  // Arvo's method: the new extents are the absolute rotation-scale applied to the old ones.
  const Vector3 c = Vector3(m * Vector4(center, 1.f));
  Vector3 e{0, 0, 0};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::fabs(m[col][row]) * extents[col];
  // Fields are set directly because the two-argument constructor would halve the extents.
  Bounds result;
  result.center = c;
  result.extents = e;
  return result;
}

Frustum Frustum::FromMatrix(const Matrix4& vp) {
  // Gribb & Hartmann: each plane is a sum or difference of the matrix's rows.
  auto row = [&](int r) { return Vector4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    const Vector3 n(raw[i]);
    // Scaling normal and distance alike makes plane distances true lengths, comparable with a
    // box's reach.
    const float length = glm::length(n);
    f.planes[i].normal = n / length;
    f.planes[i].distance = raw[i].w / length;
  }
  return f;
}

// Conservative: a box outside near a corner of the volume can still pass, as no single plane
// excludes it.
bool Frustum::Intersects(const Bounds& box) const {
  for (const Plane& p : planes) {
    // The box's half width along the normal: (0.6, 0.8, 0) with extents (1, 2, 3) gives 2.2.
    const float reach = glm::dot(glm::abs(p.normal), box.extents);
    if (p.GetDistanceToPoint(box.center) < -reach) return false;
  }
  return true;
}

bool Frustum::Contains(const Vector3& point) const {
  return std::all_of(planes.begin(), planes.end(), [&](const Plane& p) { return p.GetDistanceToPoint(point) >= 0; });
}

}  // namespace brimble
