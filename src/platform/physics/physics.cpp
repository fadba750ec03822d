/*
 * Passes the free query functions on to the PhysicsWorld, which is fetched on each call, so no
 * state is kept here. The world takes the hit as a pointer, and the overload without a hit passes
 * null because its caller only wants a yes or no.
 */
#include "platform/physics/physics.h"

namespace brimble::Physics {

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(ray, &hit, maxDistance, mask, triggers);
}

bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(ray, nullptr, maxDistance, mask, triggers);
}

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(Ray(origin, direction), &hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().RaycastAll(ray, maxDistance, mask, triggers);
}

bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask,
              QueryTriggerInteraction triggers) {
  // The distance between the points becomes the ray's range, so nothing beyond `end` counts: from
  // (0, 0, 0) to (0, 3, 4) it looks 5 units far.
  const float length = glm::length(end - start);
  // Points that coincide give no direction to look along, so this reports no hit and leaves `hit`
  // untouched.
  if (length < Mathf::Epsilon) return false;
  return PhysicsWorld::Get().Raycast(Ray(start, end - start), &hit, length, mask, triggers);
}

bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().SphereCast(ray, radius, &hit, maxDistance, mask, triggers);
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                     QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, mask, triggers);
}

Vector3 gravity() { return PhysicsWorld::Get().gravity(); }
void SetGravity(const Vector3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }

}  // namespace brimble::Physics
