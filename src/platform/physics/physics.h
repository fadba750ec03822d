#pragma once
// Physics queries for game code, on the running engine's PhysicsWorld.
//
//   RaycastHit hit;
//   if (Physics::Raycast(ray, hit, 800.f, LayerMask::GetMask({"Touchable"}))) ClickPart(hit.collider->name());
//
// Distances default to "as far as it goes" (10 000 units); masks default to every layer but
// "Ignore Raycast"; triggers are hit unless the query says otherwise.

#include <vector>

#include "platform/core/layers.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray.h"
#include "platform/physics/rigidbody.h"

namespace brimble::Physics {

inline constexpr LayerMask DefaultRaycastLayers{~(1u << Layers::IgnoreRaycast)};
inline constexpr LayerMask AllLayers = LayerMask::Everything();

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY, LayerMask mask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, float maxDistance = INFINITY, LayerMask mask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = INFINITY,
             LayerMask mask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY, LayerMask mask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Whether anything lies on the segment from start to end.
bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask = DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = INFINITY,
                LayerMask mask = DefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

Vector3 gravity();
void SetGravity(const Vector3& gravity);

}  // namespace brimble::Physics
