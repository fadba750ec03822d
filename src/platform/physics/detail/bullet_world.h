#pragma once
// Inside the physics world: the Bullet objects and the records that tie them to our components.
// Only the physics sources include this header; game code never sees Bullet.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace brimble {
class Rigidbody;
class CharacterController;
class Transform;
}  // namespace brimble

namespace brimble::physics_detail {

// Broadphase groups, chosen so that Bullet only pairs what can raise a contact callback: nothing pairs
// two static colliders, and kinematic movers meet static solids only through queries and sweeps.
enum Group : int {
  kStaticSolid = 1 << 0,
  kStaticTrigger = 1 << 1,
  kDynamic = 1 << 2,
  kKinematic = 1 << 3,
  kCharacter = 1 << 4,
  kBodyTrigger = 1 << 5,  // a trigger on an object that has a Rigidbody
  kAllGroups = (1 << 6) - 1,
};

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

struct BodyRecord;

// What a Bullet object belongs to, kept in its user pointer.
struct Owner {
  Collider* collider = nullptr;  // an object of the collider's own
  BodyRecord* body = nullptr;    // a rigid body: the compound child index names the collider
};

struct ColliderRecord {
  Collider* collider = nullptr;
  BodyRecord* body = nullptr;  // set while the collider is part of a rigid body's compound
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // when not part of a body
  Owner owner;
  ColliderShape desc;
  uint64_t version = ~0ull;  // the Transform version last copied to Bullet
  bool dirty = true;
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  // Several colliders make a compound; a single one is the body's own shape, with the body's origin at
  // the collider's centre (Bullet only sweeps convex shapes, and fast balls need those sweeps).
  std::unique_ptr<btCompoundShape> compound;
  Vector3 centerOffset{0, 0, 0};
  std::unique_ptr<btDefaultMotionState> motion;  // kinematic bodies: Bullet reads their pose from it
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> children;  // in the order of the compound's children
  Owner owner;
  uint64_t version = ~0ull;
  btVector3 velocityBeforeStep{0, 0, 0};
  btTransform poseBeforeStep = btTransform::getIdentity();  // for interpolated bodies
  bool dirty = true;
};

// A pair of colliders in contact, keyed by their instance ids (smaller first) for a stable order.
using PairKey = std::pair<uint64_t, uint64_t>;
struct Touch {
  Ref<Collider> a, b;
  bool trigger = false;
  Vector3 relativeVelocity{0, 0, 0};  // of b relative to a
  std::vector<ContactPoint> contactsOnA;  // normals point from b to a
};

struct WorldImpl {
  WorldImpl();
  ~WorldImpl();

  // Rebuilds what changed and copies moved Transforms into Bullet.
  void Sync();
  void ApplyStructureChanges();
  void SyncTransforms();
  void Step(float dt);
  void WriteBack();
  // Shows interpolated bodies `alpha` of the way from their pose before the last step to their pose now.
  void Interpolate(float alpha);
  void ShowPose(BodyRecord& record, const btTransform& pose);
  void UpdateContacts();
  void DeliverContacts();

  ColliderRecord& AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  BodyRecord& AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void MarkColliderDirty(ColliderRecord& record);
  void MarkBodyDirty(BodyRecord& record);

  void RebuildCollider(ColliderRecord& record);
  void DetachCollider(ColliderRecord& record);
  void RebuildBody(BodyRecord& record);
  void PlaceObject(ColliderRecord& record);
  btTransform BodyPose(const BodyRecord& record) const;
  Vector3 VelocityOf(const Collider& collider) const;

  // Collider of a Bullet object (with the compound child index for bodies).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static Transform* TransformOf(const btCollisionObject* object);
  void ForgetContactsOf(Collider& collider);

  // Queries and sweeps.
  bool RaycastCollider(const ColliderRecord& record, const Ray& ray, float maxDistance, RaycastHit& hit) const;
  CollisionFlags MoveCharacter(CharacterController& controller, const Vector3& motion, bool wasGrounded);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  bool structureDirty = false;
  float lastStep = 0.02f;

  std::map<PairKey, Touch> touching;
  std::vector<Touch> exits;    // to deliver, exits first
  std::vector<Touch> enters;
};

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& desc);

// The stretch of a ray a query looks along; nothing for a ray without direction or length.
struct Segment {
  btVector3 from, to;
  float length;
};
std::optional<Segment> SegmentOf(const Ray& ray, float maxDistance);
// Fills `hit` (when given) for a query that found `collider`; false when it found none of ours.
bool Report(Collider* collider, const btVector3& point, const btVector3& normal, float distance, RaycastHit* hit);
// World pose of a collider's shape: the object's pose moved by the shape's centre.
btTransform ShapePose(const Transform& transform, const ColliderShape& desc, bool upright);

}  // namespace brimble::physics_detail
