/*
 * Finds the object, Transform and body behind a hit or collision by asking its collider at each
 * call, so the answers follow its present state. With no collider they are null, as is the body
 * without an enabled Rigidbody.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace brimble {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* Collision::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace brimble
