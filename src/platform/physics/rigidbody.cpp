/*
 * Keeps a body's settings in its own fields and passes changes on to the physics world, which owns
 * the Bullet side. Setters store the value and report it through Changed, so they also work while
 * the component has no record. Velocities and forces act on the Bullet body directly, so they
 * first have pending changes built; without a body they fall back to the stored velocities. Poses
 * are read from Bullet but set through the Transform.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/physics_world.h"

namespace brimble {

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::~Rigidbody() {
  if (record_)
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Rigidbody::OnDisable() {
  // TryGet is used because Get would install a world just to remove a body from it, and at
  // shutdown there may be no engine left.
  if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this);
}

void Rigidbody::Changed() {
  if (record_)
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->BodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  // The floor keeps the division by mass in AddForce finite, even for zero or negative input.
  mass_ = std::max(mass, 1e-4f);
  Changed();
}
void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.f);
  Changed();
}
void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.f);
  Changed();
}
void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  Changed();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  Changed();
}
void Rigidbody::SetConstraints(uint32_t constraints) {
  constraints_ = constraints;
  Changed();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detection_ = mode;
  Changed();
}

namespace {
// The Bullet body once pending changes are built; nullptr while the component is out of the world.
btRigidBody* BuiltBody(physics_detail::BodyRecord* record) {
  if (!record) return nullptr;
  // Building here instead of at the next step means that a velocity or force set right after a
  // setting change lands on the up-to-date body.
  if (!record->body || record->dirty)
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->impl().ApplyStructureChanges();
  return record->body.get();
}
}  // namespace

Vector3 Rigidbody::velocity() const {
  const btRigidBody* body = record_ && !record_->dirty ? record_->body.get() : nullptr;
  return body ? FromBt(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  // Bullet does not apply the linear factor in setLinearVelocity, so it is done here: a factor of
  // (1, 0, 1) turns (3, 4, 5) into (3, 0, 5).
  if (btRigidBody* body = BuiltBody(record_); body && !isKinematic_)
    body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
}

Vector3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = record_ && !record_->dirty ? record_->body.get() : nullptr;
  return body ? FromBt(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  angularVelocity_ = velocity;
  if (btRigidBody* body = BuiltBody(record_); body && !isKinematic_)
    body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* body = BuiltBody(record_);
  if (isKinematic_) return;
  if (!body) {
    // Not simulated yet: only instant changes can be kept until it is.
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    // An impulse of 6 on a mass of 2 adds 3 to the stored velocity.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    return;
  }
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
    // Bullet divides forces by the mass, so multiplying first cancels it: 10 on a mass of 2 goes
    // in as 20 and accelerates by 10.
    case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + ToBt(force) * body->getLinearFactor());
      break;
  }
}

Vector3 Rigidbody::position() const {
  const btRigidBody* body = record_ ? record_->body.get() : nullptr;
  if (!body) return transform().position();
  const btTransform& pose = body->getWorldTransform();
  // The Bullet body's origin is offset from the object's, so the offset is turned with the body
  // and taken off. With offset (0, 1, 0) and no rotation, a body at (0, 3, 0) gives (0, 2, 0).
  return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * record_->centerOffset;
}

Quaternion Rigidbody::rotation() const {
  const btRigidBody* body = record_ ? record_->body.get() : nullptr;
  return body ? FromBt(body->getWorldTransform().getRotation()) : transform().rotation();
}

// Until the world next syncs, position() still answers with the old Bullet pose.
void Rigidbody::MovePosition(const Vector3& position) { transform().SetPosition(position); }
void Rigidbody::MoveRotation(const Quaternion& rotation) { transform().SetRotation(rotation); }

}  // namespace brimble
