// 2D colliders: tests in the collider's own space, so rotated and scaled cards work too.

#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace brimble {

// The world lists 2D colliders by plain pointer, so a registered one has to leave that list before
// it is destroyed.
Collider2D::~Collider2D() {
  if (registered_)
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this);
}

namespace {
// The point in the collider's local x-y plane.
Vector2 ToLocal(const Transform& t, const Vector2& world) {
  // A 2D point has no depth, so it borrows the object's own z and lies in the collider's plane
  // before position, rotation and scale are undone.
  const Vector3 local = t.InverseTransformPoint(Vector3(world, t.position().z));
  return {local.x, local.y};
}
}  // namespace

bool BoxCollider2D::OverlapPoint(const Vector2& point) const {
  const Vector2 p = ToLocal(transform(), point) - offset();
  const Vector2 half = glm::abs(size_) * 0.5f;
  return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
}

bool BoxCollider2D::Raycast(const Vector2& origin, const Vector2& direction, float maxDistance, float& distance,
                            Vector2& normal) const {
  const Transform& t = transform();
  const Vector2 o = ToLocal(t, origin) - offset();
  // Transforming a second point one world unit along the ray keeps the scale in the direction: on
  // an unrotated object scaled by 2, (1, 0) becomes (0.5, 0).
  const Vector3 far3 = t.InverseTransformPoint(Vector3(origin + direction, t.position().z));
  const Vector2 d = Vector2(far3.x, far3.y) - offset() - o;  // local direction, scaled with the world
  const Vector2 half = glm::abs(size_) * 0.5f;
  // Narrows the stretch of ray lying inside the box, one axis at a time. From local (-3, 0) along
  // (1, 0) with half size 0.5, x gives 2.5 to 3.5 and y sets no limit, so the distance is 2.5.
  float enter = 0.f, leave = INFINITY;
  int axis = -1;
  for (int i = 0; i < 2; ++i) {
    // Parallel to this pair of sides: dividing would blow up, so the ray either misses outright or
    // the axis sets no limit.
    if (std::fabs(d[i]) < 1e-9f) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    leave = std::min(leave, t1);
    // Also rejects a box behind the origin, whose `leave` is negative while `enter` never drops
    // below 0.
    if (enter > leave) return false;
  }
  if (enter > maxDistance) return false;
  distance = enter;  // d is the local image of one world unit, so the parameter is a world distance
  if (axis < 0) {
    normal = -direction;  // starts inside
  } else {
    Vector2 local{0, 0};
    // The side entered faces against the ray's travel on that axis.
    local[axis] = d[axis] > 0 ? -1.f : 1.f;
    const Vector3 n = t.TransformDirection(Vector3(local, 0));
    normal = glm::length(Vector2(n)) > 0 ? glm::normalize(Vector2(n)) : local;
  }
  return true;
}

namespace Physics2D {
namespace {
bool Selectable(const Collider2D* c, LayerMask mask) {
  return c->isActiveAndEnabled() && mask.Contains(c->gameObject().layer);
}
const std::vector<Collider2D*>& Registered() {
  // Static, so the reference returned stays valid when there is no world.
  static const std::vector<Collider2D*> none;
  PhysicsWorld* world = PhysicsWorld::TryGet();
  return world ? world->colliders2D() : none;
}
}  // namespace

Collider2D* OverlapPoint(const Vector2& point, LayerMask mask) {
  for (Collider2D* c : Registered())
    if (Selectable(c, mask) && c->OverlapPoint(point)) return c;
  return nullptr;
}

std::vector<Collider2D*> OverlapPointAll(const Vector2& point, LayerMask mask) {
  std::vector<Collider2D*> found;
  for (Collider2D* c : Registered())
    if (Selectable(c, mask) && c->OverlapPoint(point)) found.push_back(c);
  return found;
}

RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance, LayerMask mask) {
  RaycastHit2D best;
  // Too short to normalise, so it becomes a point test.
  if (glm::length(direction) < Mathf::Epsilon) {
    if (Collider2D* c = OverlapPoint(origin, mask)) best = {c, origin, {0, 0}, 0.f};
    return best;
  }
  const Vector2 dir = glm::normalize(direction);
  for (Collider2D* c : Registered()) {
    float d;
    Vector2 normal;
    if (!Selectable(c, mask) || !c->Raycast(origin, dir, distance, d, normal)) continue;
    // Strictly nearer only, so at equal distances the collider registered earlier is kept.
    if (!best || d < best.distance) best = {c, origin + dir * d, normal, d};
  }
  return best;
}

RaycastHit2D GetRayIntersection(const Ray& ray, float distance, LayerMask mask) {
  RaycastHit2D best;
  for (Collider2D* c : Registered()) {
    if (!Selectable(c, mask)) continue;
    const float z = c->transform().position().z;
    // Stays 0 for a ray running within the collider's plane, which then tests just its origin.
    // Otherwise it is where the ray crosses that plane: from z -10 with direction z 0.5, a
    // collider at z 0 is met at 20.
    float along = 0.f;
    if (std::fabs(ray.direction.z) > Mathf::Epsilon)
      along = (z - ray.origin.z) / ray.direction.z;
    else if (std::fabs(ray.origin.z - z) > Mathf::Epsilon)
      continue;  // runs parallel to the collider's plane, off it
    // A negative value means the plane lies behind the ray's origin.
    if (along < 0.f || along > distance) continue;
    const Vector3 at = ray.GetPoint(along);
    if (!c->OverlapPoint(Vector2(at))) continue;
    if (!best || along < best.distance) best = {c, Vector2(at), {0, 0}, along};
  }
  return best;
}
}  // namespace Physics2D

}  // namespace brimble
