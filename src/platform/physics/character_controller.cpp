// The character controller: sweeps of its capsule through the Bullet world.
//
// A move runs in three passes, as walking characters usually do: up by the step height (so ledges are
// climbed), across with sliding, then down by the step height plus the move's own fall (so the capsule
// stays on a ramp or stair it walks down). Before moving it pushes itself out of anything it overlaps.

#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/physics_world.h"

namespace brimble {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace physics_detail {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr float kTinyMove = 1e-5f;

// A surface the controller may stand on, for the controller itself.
bool Blocks(const btCollisionObject* object, const btCollisionObject* self, const Transform& root) {
  if (object == self || !object->hasContactResponse() || !object->getUserPointer()) return false;
  const Transform* t = WorldImpl::TransformOf(object);
  return t && !t->IsChildOf(root);  // never trips over its own model's parts
}

struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
  Sweep(const btVector3& from, const btVector3& to, const btCollisionObject* self_, const Transform& root_)
      : ClosestConvexResultCallback(from, to), self(self_), root(root_), motion(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, root);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Surfaces we slide along or move away from do not stop us.
    if (normal.dot(motion) >= -1e-3f * motion.length()) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  const btCollisionObject* self;
  const Transform& root;
  btVector3 motion;
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
  Penetrations(const btCollisionObject* self_, const Transform& root_) : self(self_), root(root_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, root);
  }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -p.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from the second object to the first: away from whatever we are not.
    push = (w0->getCollisionObject() == self ? p.m_normalWorldOnB : -p.m_normalWorldOnB) * depth;
    return 0;
  }
  const btCollisionObject* self;
  const Transform& root;
  float deepest = 0.f;
  btVector3 push{0, 0, 0};
};

struct MoveState {
  btCollisionWorld& world;
  btCollisionObject& object;
  const btConvexShape& shape;
  const Transform& root;
  btVector3 position;
  float skin;
  float walkableUp;  // cosine of the slope limit
  float halfHeight;  // from the capsule's centre to its feet
  uint8_t flags = CollisionNone;

  void Touch(const btVector3& normal) {
    if (normal.y() >= walkableUp)
      flags |= CollisionBelow;
    else if (normal.y() < -0.7f)
      flags |= CollisionAbove;
    else
      flags |= CollisionSides;
  }

  // Sweeps towards position + motion; returns the fraction reached and the surface met.
  bool Cast(const btVector3& motion, float& fraction, btVector3& normal, btVector3* point = nullptr) const {
    const btVector3 to = position + motion;
    Sweep cb(position, to, &object, root);
    world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), position),
                          btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit()) return false;
    fraction = cb.m_closestHitFraction;
    normal = cb.m_hitNormalWorld.safeNormalize();
    if (point) *point = cb.m_hitPointWorld;
    return true;
  }

  // A capsule resting on the edge of a ledge gets the edge's slanted normal; the face just beyond the
  // edge tells whether it stands on something flat that its feet (at height `feet` before coming
  // down) had cleared.
  bool GroundBeyond(const btVector3& point, float feet) const {
    btVector3 away = point - position;
    away.setY(0);
    if (away.length2() > 1e-8f) away.normalize();
    const btVector3 from = point + away * 0.02f + btVector3(0, 0.05f, 0);
    const btVector3 to = from - btVector3(0, 0.15f, 0);
    struct Probe : btCollisionWorld::ClosestRayResultCallback {
      Probe(const btVector3& a, const btVector3& b, const btCollisionObject* self_, const Transform& root_)
          : ClosestRayResultCallback(a, b), self(self_), root(root_) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, root);
      }
      const btCollisionObject* self;
      const Transform& root;
    } probe(from, to, &object, root);
    world.rayTest(from, to, probe);
    return probe.hasHit() && probe.m_hitNormalWorld.normalized().y() >= walkableUp &&
           probe.m_hitPointWorld.y() <= feet + skin + 1e-3f;
  }

  // Moves along a straight line, stopping short of the first surface; returns the distance covered.
  float Straight(const btVector3& motion) {
    const float length = motion.length();
    if (length < kTinyMove) return 0.f;
    float fraction;
    btVector3 normal;
    if (!Cast(motion, fraction, normal)) {
      position += motion;
      return length;
    }
    const float travel = std::max(0.f, fraction * length - skin);
    position += motion / length * travel;
    Touch(normal);
    return travel;
  }

  // Moves across, sliding along walls and up walkable ramps.
  void Slide(btVector3 remaining) {
    const btVector3 wanted = remaining;
    for (int i = 0; i < kSlideIterations && remaining.length() > kTinyMove; ++i) {
      const float length = remaining.length();
      float fraction;
      btVector3 normal;
      if (!Cast(remaining, fraction, normal)) {
        position += remaining;
        return;
      }
      const float travel = std::max(0.f, fraction * length - skin);
      position += remaining / length * travel;
      remaining *= 1.f - travel / length;
      Touch(normal);
      if (normal.y() < walkableUp) {
        // A wall: slide sideways along it, never up it.
        normal.setY(0);
        if (normal.length2() < 1e-8f) return;
        normal.normalize();
      }
      remaining -= normal * remaining.dot(normal);
      if (remaining.dot(wanted) <= 0.f) return;  // sliding back the way we came: stop in the corner
    }
  }

  // Comes down by `fall`, or by up to `snap` more onto ground that is there; true when grounded.
  void Down(float fall, float snap) {
    const float reach = fall + snap;
    if (reach < kTinyMove) return;
    float fraction;
    btVector3 normal, point;
    const btVector3 motion(0, -reach, 0);
    if (!Cast(motion, fraction, normal, &point)) {
      position.setY(position.y() - fall);
      return;
    }
    const float drop = std::max(0.f, fraction * reach - skin);
    const bool walkable = normal.y() >= walkableUp || GroundBeyond(point, position.y() - halfHeight);
    if (walkable || fraction * reach <= fall) {
      position.setY(position.y() - drop);
      if (walkable) normal = btVector3(0, 1, 0);
      Touch(normal);
    } else {
      position.setY(position.y() - fall);
    }
  }

  void Recover() {
    for (int i = 0; i < kRecoverIterations; ++i) {
      object.setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
      Penetrations cb(&object, root);
      world.contactTest(&object, cb);
      if (cb.deepest <= 0.f) return;
      position += cb.push;
    }
  }
};

}  // namespace

CollisionFlags WorldImpl::MoveCharacter(CharacterController& controller, const Vector3& motion, bool wasGrounded) {
  Sync();
  ColliderRecord* r = controller.record_;
  if (!r || !r->object) return CollisionNone;
  Transform& t = controller.transform();
  const Quaternion rotation = t.rotation();
  const Vector3 centerOffset = rotation * r->desc.center;

  MoveState m{*world,
              *r->object,
              *static_cast<const btConvexShape*>(r->shape.get()),
              t,
              ToBt(t.position() + centerOffset),
              std::max(controller.skinWidth, 0.f),
              std::cos(std::clamp(controller.slopeLimit, 0.f, 89.f) * Mathf::Deg2Rad),
              r->desc.height * 0.5f};
  m.Recover();

  const btVector3 across(motion.x, 0, motion.z);
  const bool walking = across.length2() > kTinyMove * kTinyMove;
  const float rise = std::max(motion.y, 0.f);
  const float step = wasGrounded && walking ? std::max(controller.stepOffset, 0.f) : 0.f;

  const float lifted = m.Straight(btVector3(0, rise + step, 0));
  const float stepLifted = std::max(0.f, lifted - rise);
  if (walking) m.Slide(across);
  const bool mayStick = wasGrounded && motion.y <= 0.f;
  m.Down(std::max(-motion.y, 0.f) + stepLifted, mayStick ? std::max(controller.stepOffset, 0.f) : 0.f);

  t.SetPosition(FromBt(m.position) - centerOffset);
  PlaceObject(*r);
  world->updateSingleAabb(r->object.get());
  return static_cast<CollisionFlags>(m.flags);
}

}  // namespace physics_detail

void CharacterController::SetRadius(float radius) {
  radius_ = std::max(radius, 1e-3f);
  MarkShapeChanged();
}

void CharacterController::SetHeight(float height) {
  height_ = std::max(height, 0.f);
  MarkShapeChanged();
}

ColliderShape CharacterController::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = 1;
  s.radius = radius_ * std::max(scale.x, scale.z);
  s.height = std::max(height_ * scale.y, 2.f * s.radius);
  s.center = center() * scale;
  return s;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!isActiveAndEnabled()) {
    if (!warnedDisabled_) Log::Warning("'{}': Move called on a character controller that is switched off", name());
    warnedDisabled_ = true;
    return CollisionNone;
  }
  const Vector3 before = transform().position();
  flags_ = PhysicsWorld::Get().impl().MoveCharacter(*this, motion, isGrounded());
  const float dt = Time::deltaTime();
  velocity_ = dt > 0.f ? (transform().position() - before) / dt : Vec3::zero;
  return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime();
  const float gravity = PhysicsWorld::Get().gravity().y;
  fallSpeed_ = (isGrounded() ? 0.f : fallSpeed_) + gravity * dt;
  Move(Vector3(speed.x, fallSpeed_, speed.z) * dt);
  if (isGrounded()) fallSpeed_ = 0.f;
  return isGrounded();
}

}  // namespace brimble
