#pragma once
// PhysicsWorld: the engine system behind colliders, rigid bodies and character controllers, on Bullet.
//
// Each fixed step (step 3 of the frame, after FixedUpdate) it
//   1. brings Bullet up to date: rebuilds changed colliders and bodies, moves static colliders, triggers
//      and kinematic bodies to their Transforms, and teleports dynamic bodies whose Transform was set;
//   2. steps the simulation by the fixed step;
//   3. writes dynamic bodies' poses back to their Transforms;
//   4. delivers trigger and collision exits, then enters, to every component of both objects.
// Queries sync first too, so a collider moved in Update is found where it now is.
//
// Contacts follow the usual rules: a trigger contact needs one of the two to move (a rigid body of any
// kind or a character controller); a collision contact needs a dynamic body and two solid colliders.
//
// Components reach the world through PhysicsWorld::Get(), which installs it on first use, so scenes and
// tests work without setting it up; the game installs it at start-up all the same.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/physics_types.h"

namespace brimble {

class Collider;
class Collider2D;
class CharacterController;
class Transform;

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current engine's world, installed on first use.
  static PhysicsWorld& Get();
  // The current engine's world if it has one (nullptr when no engine runs).
  static PhysicsWorld* TryGet();

  int priority() const override { return -100; }
  void FixedStep(float fixedDeltaTime) override;
  void Animate(float deltaTime) override;  // interpolated bodies, before anything is drawn

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);
  bool queriesHitTriggers = true;  // what QueryTriggerInteraction::UseGlobal means

  // --- queries (every one takes a layer mask) --------------------------------------------------------
  bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider on the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Sweeps a sphere of `radius` along the ray; the first collider it would touch. Colliders on `ignore`
  // and its children are passed through (a camera looking past its own target).
  bool SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance, LayerMask mask,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                  const Transform* ignore = nullptr);
  // Colliders overlapping the sphere.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // --- 2D (cards, grid cells): flat boxes in the x-y plane, our own small code ----------------------------
  const std::vector<Collider2D*>& colliders2D() const { return colliders2D_; }

  // --- for colliders, bodies and controllers ----------------------------------------------------------------
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ColliderChanged(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void BodyChanged(Rigidbody& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  physics_detail::WorldImpl& impl() { return *impl_; }

  // Number of Bullet objects in the world (for tests and the debug overlay).
  int objectCount() const;

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
  std::vector<Collider2D*> colliders2D_;
};

}  // namespace brimble
