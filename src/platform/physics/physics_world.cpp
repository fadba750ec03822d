// The physics world on Bullet: records for colliders and bodies, the step, contacts and queries.

#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody.h"

namespace brimble {
namespace physics_detail {
namespace {

// Solid contacts closer than this count as touching; Bullet keeps points a little before they meet.
constexpr float kTouchSlop = 0.01f;
// Rays "without a length limit" stop here; beyond it float precision would blur the hit point.
constexpr float kMaxQueryDistance = 10000.f;
// Floor for half extents and radii given to Bullet, so a collider flattened to zero by its scale
// still gets a shape with some size.
constexpr float kMinExtent = 1e-4f;

// --- combining materials (Bullet asks these for every new contact point) ------------------------------

PhysicCombine CombineOf(const btCollisionObject* object, int shift) {
  // One int carries both modes: bits 0 to 3 hold the friction mode and bits 4 to 7 the bounce
  // mode, so shift is 0 or 4. ApplyMaterial does the packing and must keep the same layout.
  return static_cast<PhysicCombine>((object->getUserIndex2() >> shift) & 0xf);
}

// Taking the larger enum value is what makes the later mode win, so the declaration order of
// PhysicCombine is part of the behaviour. A Bouncy ball on a default floor gets friction min(0,
// 0.6) = 0 and bounce max(1, 0) = 1.
float Combine(PhysicCombine a, PhysicCombine b, float x, float y) {
  switch (std::max(a, b)) {
    case PhysicCombine::Average: return (x + y) * 0.5f;
    case PhysicCombine::Minimum: return std::min(x, y);
    case PhysicCombine::Multiply: return x * y;
    case PhysicCombine::Maximum: return std::max(x, y);
  }
  // Reached only when the stored bits match no mode; the first object's value then stands.
  return x;
}

// Bullet's speculative-contact restitution passes only rigid bodies, so either side may be missing.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a || !b) return a ? a->getFriction() : b ? b->getFriction() : 0;
  return Combine(CombineOf(a, 0), CombineOf(b, 0), a->getFriction(), b->getFriction());
}

// Same scheme as the friction callback, but with the mode read from the upper four bits.
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a || !b) return a ? a->getRestitution() : b ? b->getRestitution() : 0;
  return Combine(CombineOf(a, 4), CombineOf(b, 4), a->getRestitution(), b->getRestitution());
}

// Friction has only a lower limit, while bounciness is held to 0..1 so that a material cannot add
// speed on each bounce. For Bouncy the packed modes are Minimum (1) and Maximum (3), giving 1 | 3
// << 4 = 49.
void ApplyMaterial(btCollisionObject& object, const PhysicMaterial& material) {
  object.setFriction(std::max(0.f, material.friction));
  object.setRestitution(std::clamp(material.bounciness, 0.f, 1.f));
  object.setUserIndex2(static_cast<int>(material.frictionCombine) | (static_cast<int>(material.bounceCombine) << 4));
}

// Mirrored objects have negative scale; sizes need the magnitude only.
Vector3 AbsScale(const Transform& t) {
  const Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Characters take a separate path through the world: they stay upright, never join a body and have
// their own collision group.
bool IsCharacter(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

// Two parts of one model (a pet and the trigger on its head) never touch each other.
bool SameModel(const Collider& a, const Collider& b) {
  // Asked in both directions because a contact pair can arrive with either part first.
  const Transform& ta = a.transform();
  const Transform& tb = b.transform();
  return ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

// Static colliders are btRigidBody objects here too, so the upcast alone would not tell them
// apart; the flag check does.
bool IsDynamic(const btCollisionObject* object) {
  return btRigidBody::upcast(object) && !object->isStaticOrKinematicObject();
}

// Bullet's per-step damping factor that matches "lose drag × v per second".
float DampingFor(float drag, float dt) {
  // Bullet multiplies velocity by (1 - damping)^dt each step. Solving that for a factor of 1 / (1
  // + drag * dt) gives this formula. With drag 1 and dt 0.02 the damping is about 0.63, and
  // 0.37^0.02 is about 0.98 = 1 / 1.02. The early return also keeps dt = 0 out of the division.
  if (drag <= 0.f || dt <= 0.f) return 0.f;
  return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

// The thinnest half size of a shape, from which RebuildBody derives how far a fast body may travel
// before it needs a sweep.
float SmallestExtent(const ColliderShape& d) {
  switch (d.kind) {
    case ColliderShape::Kind::Box: return std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: return d.radius;
  }
  return d.radius;
}

// --- query filters ----------------------------------------------------------------------------------------

}  // namespace

// Bullet casts between two points, so a ray becomes a segment, and an unlimited distance is cut to
// 10000. A zero or near-zero direction gives no segment, which callers treat as a miss. The
// direction should have unit length: callers turn a hit fraction into a distance by multiplying
// with length, so 0.25 of a 20 unit segment is reported as 5.
std::optional<Segment> SegmentOf(const Ray& ray, float maxDistance) {
  const float length = std::min(maxDistance, kMaxQueryDistance);
  if (length <= 0.f || glm::length(ray.direction) < 0.5f) return std::nullopt;
  return Segment{ToBt(ray.origin), ToBt(ray.GetPoint(length)), length};
}

// Common end of the single-hit queries and of RaycastAll. A Bullet hit that maps to no collider
// counts as a miss, and hit may be null when the caller wants only a yes or no. On a miss *hit
// keeps its old contents.
bool Report(Collider* collider, const btVector3& point, const btVector3& normal, float distance, RaycastHit* hit) {
  if (!collider) return false;
  if (hit) *hit = {collider, FromBt(point), glm::normalize(FromBt(normal)), distance};
  return true;
}

namespace {

// Shared filter of the queries, run before the exact shape test. Triggers are recognised by their
// missing contact response. The layer is that of the object owning the Bullet object, so for a
// body with several colliders the rigidbody's object decides, not the single child.
bool Accepts(const btCollisionObject* object, LayerMask mask, bool hitTriggers) {
  if (!object->getUserPointer()) return false;
  if (!object->hasContactResponse() && !hitTriggers) return false;
  const Transform* t = WorldImpl::TransformOf(object);
  return t && mask.Contains(t->gameObject().layer);
}

// For a compound shape Bullet puts the child's index in m_triangleIndex. A plain shape has no such
// info and yields -1, which ColliderOf knows how to read.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Bullet's closest-hit callback remembers the object but not which child of a compound was struck,
// so this one keeps the index as well. Overriding needsCollision replaces Bullet's group and mask
// test: queries go by layer and trigger setting, not by the collision groups of RebuildCollider.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, LayerMask mask_, bool triggers_)
      : ClosestRayResultCallback(from, to), mask(mask_), triggers(triggers_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Bullet reports a further result only when it is nearer than the best so far, so the last
    // index stored belongs to the hit that is kept.
    childIndex = ChildIndexOf(result.m_localShapeInfo);
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  LayerMask mask;
  bool triggers;
  int childIndex = -1;
};

// Collects hits in whatever order Bullet finds them; RaycastAll sorts them afterwards.
struct AllRays : btCollisionWorld::RayResultCallback {
  AllRays(const btVector3& from_, const btVector3& to_, LayerMask mask_, bool triggers_)
      : from(from_), to(to_), mask(mask_), triggers(triggers_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_collisionObject = result.m_collisionObject;
    // A normal is a direction, so it takes only the rotation of the object. That is enough for
    // compound children too, since RebuildBody adds them unrotated.
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hits.push_back({result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo), result.m_hitFraction, normal});
    return m_closestHitFraction;  // keep going: every hit counts
  }
  struct Hit {
    const btCollisionObject* object;
    int childIndex;
    float fraction;
    btVector3 normal;
  };
  btVector3 from, to;
  LayerMask mask;
  bool triggers;
  std::vector<Hit> hits;
};

// Closest hit for a moving convex shape, with the option to leave out a whole subtree, such as the
// caster's own model.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, LayerMask mask_, bool triggers_, const Transform* ignore_)
      : ClosestConvexResultCallback(from, to), mask(mask_), triggers(triggers_), ignore(ignore_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!Accepts(object, mask, triggers)) return false;
    // TransformOf cannot be null here, because Accepts has already turned down objects without
    // one.
    return !ignore || !WorldImpl::TransformOf(object)->IsChildOf(*ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    childIndex = ChildIndexOf(result.m_localShapeInfo);
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  LayerMask mask;
  bool triggers;
  const Transform* ignore;
  int childIndex = -1;
};

// Gathers the colliders that a temporary probe object touches.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject* probe_, LayerMask mask_, bool triggers_)
      : probe(probe_), mask(mask_), triggers(triggers_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != probe && Accepts(object, mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // The probe may be on either side of a contact, so the other side's object and child index
    // must be picked together.
    const bool probeFirst = w0->getCollisionObject() == probe;
    Collider* c = WorldImpl::ColliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                        probeFirst ? index1 : index0);
    // Bullet calls this for each contact point, and one collider can have several; the search
    // keeps it to one entry.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const btCollisionObject* probe;
  LayerMask mask;
  bool triggers;
  std::vector<Collider*> found;
};

// Calls fn on each component of the collider's object while that object is active. Contacts reach
// switched-off components too, so a contact can switch one on.
template <class Fn>
void NotifyObjectOf(Collider& collider, Fn&& fn) {
  GameObject& go = collider.gameObject();
  if (!go.IsAlive() || !go.activeInHierarchy()) return;
  // A handler may add or remove components, which would upset a loop over the live list. The loop
  // therefore runs over a copy of weak references, skips those that have gone, and stops calling
  // once a handler has switched the object off.
  std::vector<Ref<Component>> listeners;
  listeners.reserve(go.components().size());
  for (const auto& c : go.components()) listeners.emplace_back(c.get());
  for (const auto& ref : listeners)
    if (Component* c = ref.Get(); c && go.activeInHierarchy()) fn(*c);
}

}  // namespace

// --- shapes -------------------------------------------------------------------------------------------------

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& d) {
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half(std::max(d.halfExtents.x, kMinExtent), std::max(d.halfExtents.y, kMinExtent),
                           std::max(d.halfExtents.z, kMinExtent));
      // A board with a half thickness of 0.02 gets a margin of 0.01 instead of 0.04.
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet rounds a box's corners by its margin: keep the margin well inside thin boards.
      box->setMargin(std::min(0.04f, std::min({half.x(), half.y(), half.z()}) * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(d.radius, kMinExtent));
    case ColliderShape::Kind::Capsule: {
      const float r = std::max(d.radius, kMinExtent);
      // Bullet's capsule height covers only the straight middle part, without the round ends:
      // height 2 and radius 0.5 leave a cylinder of 1. A height below the diameter leaves 0, which
      // is a sphere.
      const float cylinder = std::max(0.f, d.height - 2.f * r);
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  // Fallback for a kind outside the enum, so callers always receive a shape.
  return std::make_unique<btSphereShape>(0.5f);
}

// World pose of a collider that has its own Bullet object. No scale is applied here, so desc must
// already contain it. With upright set, the centre still swings round with the object's rotation,
// but the shape itself does not tilt.
btTransform ShapePose(const Transform& transform, const ColliderShape& desc, bool upright) {
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  const Vector3 origin = position + rotation * desc.center;
  return btTransform(upright ? btQuaternion::getIdentity() : ToBt(rotation), ToBt(origin));
}

// --- the world -------------------------------------------------------------------------------------------------

WorldImpl::WorldImpl() {
  // These two callbacks are global in Bullet, so they apply to every Bullet world in the process,
  // and they read the user index that ApplyMaterial fills.
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  // Bullet's default pools hold 4,096 contacts and pair algorithms (4 MB); a scene of ours has a few dozen
  // touching pairs, and pairs past the pool come from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  // Each part keeps raw pointers to the ones made before it, hence this order; the world needs all
  // of them for as long as it exists.
  configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    configuration.get());
  world->setGravity(btVector3(0, -9.81f, 0));
  // Fast bodies meet walls through speculative contacts; without this they stop dead instead of bouncing.
  world->setApplySpeculativeContactRestitution(true);
  // Static colliders sleep; their boxes are refreshed only when they move.
  world->setForceUpdateAllAabbs(false);
}

// Colliders and rigidbodies can outlive the world. Clearing their record_ makes a later Remove
// call return early instead of following a pointer to a freed record.
WorldImpl::~WorldImpl() {
  for (auto& b : bodies) {
    if (b->body) world->removeRigidBody(b->body.get());
    b->rigidbody->record_ = nullptr;
  }
  for (auto& c : colliders) {
    if (c->object) world->removeCollisionObject(c->object.get());
    c->collider->record_ = nullptr;
  }
  // Bodies go first because they point at shapes that the collider records own.
  bodies.clear();
  colliders.clear();
}

// The user pointer leads to an Owner that names either a single collider or a body record. An
// object without an owner, such as the probe of OverlapSphere, gives null.
Transform* WorldImpl::TransformOf(const btCollisionObject* object) {
  const auto* owner = static_cast<const Owner*>(object->getUserPointer());
  if (!owner) return nullptr;
  if (owner->collider) return &owner->collider->transform();
  return owner->body ? &owner->body->rigidbody->transform() : nullptr;
}

// Finds the collider behind a Bullet hit. For a body, childIndex is a position in its children
// list, which has the same order as the compound's child shapes.
Collider* WorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) {
  const auto* owner = static_cast<const Owner*>(object->getUserPointer());
  if (!owner) return nullptr;
  if (owner->collider) return owner->collider;
  if (!owner->body) return nullptr;
  const auto& children = owner->body->children;
  // A body with one collider uses that shape directly, without a compound, so Bullet reports no
  // child index and the only child is meant.
  if (childIndex < 0 && children.size() == 1) childIndex = 0;
  if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<size_t>(childIndex)]->collider;
}

// Creates only the record; the Bullet object follows at the next ApplyStructureChanges. Records
// are held by unique_ptr so that their addresses survive growth of the vector, since colliders,
// owners and bodies keep raw pointers to them.
ColliderRecord& WorldImpl::AddCollider(Collider& collider) {
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  ColliderRecord& r = *record;
  colliders.push_back(std::move(record));
  collider.record_ = &r;
  MarkColliderDirty(r);
  return r;
}

// Order matters: live contacts become pending exits first, then the shape leaves Bullet, and the
// record is freed last because both earlier steps need it.
void WorldImpl::RemoveCollider(Collider& collider) {
  ColliderRecord* r = collider.record_;
  if (!r) return;
  ForgetContactsOf(collider);
  DetachCollider(*r);
  collider.record_ = nullptr;
  std::erase_if(colliders, [&](const auto& p) { return p.get() == r; });
}

// Like AddCollider, this leaves the Bullet body to be built at the next sync. The owner points
// back at the record, whose address does not change.
BodyRecord& WorldImpl::AddBody(Rigidbody& rb) {
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &rb;
  record->owner.body = record.get();
  BodyRecord& b = *record;
  bodies.push_back(std::move(record));
  rb.record_ = &b;
  MarkBodyDirty(b);
  // The object's colliders leave their own objects and join the body (triggers change group).
  for (Collider* c : rb.gameObject().GetComponents<Collider>())
    if (c->record_) MarkColliderDirty(*c->record_);
  return b;
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  if (b->body) {
    // The velocity is saved on the component, where RebuildBody reads it, so a rigidbody that is
    // added again carries on at its old speed.
    rb.velocity_ = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    world->removeRigidBody(b->body.get());
  }
  // The record is about to be freed, so the children drop their pointers to it. Marked dirty
  // below, they are rebuilt as objects of their own.
  for (ColliderRecord* c : b->children) c->body = nullptr;
  rb.record_ = nullptr;
  for (Collider* c : rb.gameObject().GetComponents<Collider>())
    if (c->record_) MarkColliderDirty(*c->record_);
  std::erase_if(bodies, [&](const auto& p) { return p.get() == b; });
}

// Marking is cheap and can happen many times; the rebuild runs once, at the next
// ApplyStructureChanges.
void WorldImpl::MarkColliderDirty(ColliderRecord& r) {
  r.dirty = true;
  structureDirty = true;
}

void WorldImpl::MarkBodyDirty(BodyRecord& b) {
  b.dirty = true;
  structureDirty = true;
}

// Moves this collider's pairs from touching to exits straight away, to be delivered with the next
// batch. With the pair gone from touching, UpdateContacts will not report the same exit twice, and
// a collider that comes back produces a fresh enter.
void WorldImpl::ForgetContactsOf(Collider& collider) {
  const uint64_t id = collider.GetInstanceID();
  for (auto it = touching.begin(); it != touching.end();) {
    if (it->first.first == id || it->first.second == id) {
      exits.push_back(std::move(it->second));
      it = touching.erase(it);
    } else {
      ++it;
    }
  }
}

// Takes a collider out of Bullet in either of its two forms: as an object of its own, or as one
// shape of a body. In the second case the whole body is dropped, its velocity saved, and it is
// marked for a rebuild with the children that remain.
void WorldImpl::DetachCollider(ColliderRecord& r) {
  if (r.object) {
    world->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  if (BodyRecord* b = r.body) {
    // The body still uses this shape: take it out of the world until it is rebuilt.
    if (b->body) {
      b->rigidbody->velocity_ = FromBt(b->body->getLinearVelocity());
      b->rigidbody->angularVelocity_ = FromBt(b->body->getAngularVelocity());
      world->removeRigidBody(b->body.get());
      b->body.reset();
      b->motion.reset();
      b->compound.reset();
    }
    std::erase(b->children, &r);
    r.body = nullptr;
    MarkBodyDirty(*b);
  }
}

void WorldImpl::RebuildCollider(ColliderRecord& r) {
  // Detaching comes first because the old Bullet object or body still points at r.shape, which is
  // replaced below.
  DetachCollider(r);
  Collider& c = *r.collider;
  Transform& t = c.transform();
  // The description is kept so that SyncTransforms can later tell a change of size from a mere
  // move.
  r.desc = c.Shape(AbsScale(t));
  r.shape = MakeShape(r.desc);
  r.dirty = false;

  Rigidbody* rb = c.attachedRigidbody();
  const bool character = IsCharacter(c);
  // A solid collider with a registered rigidbody gets no Bullet object: it only joins the body's
  // children. Triggers and characters stay separate even when there is a rigidbody.
  if (rb && rb->record_ && !c.isTrigger() && !character) {
    r.body = rb->record_;
    r.body->children.push_back(&r);
    MarkBodyDirty(*r.body);
    return;
  }

  // Static colliders are massless rigid bodies rather than bare collision objects, so that every
  // contact Bullet resolves can read both sides' materials.
  r.object = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, r.shape.get()));
  r.owner = {&c, nullptr};
  r.object->setUserPointer(&r.owner);
  ApplyMaterial(*r.object, c.material());

  // Bullet pairs two objects only if each one's group is in the other's mask, so both sides must
  // agree. Static solids list neither each other nor characters, which is why the solver never
  // handles a character against a wall.
  int group, mask;
  if (character) {
    r.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT);
    r.object->forceActivationState(DISABLE_DEACTIVATION);
    group = kCharacter;
    mask = kDynamic | kStaticTrigger | kBodyTrigger;
  } else if (c.isTrigger()) {
    // Bullet skips a pair when both sides are inactive. A trigger that travels with a rigidbody is
    // therefore kinematic and kept awake, so that it also notices sleeping static colliders; one
    // without a rigidbody can sleep and wait for something active to reach it.
    const int kind = rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setCollisionFlags(kind | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    r.object->forceActivationState(rb ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    group = rb ? kBodyTrigger : kStaticTrigger;
    mask = rb ? kAllGroups : (kDynamic | kKinematic | kCharacter | kBodyTrigger);
  } else {
    r.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    r.object->forceActivationState(ISLAND_SLEEPING);
    group = kStaticSolid;
    mask = kDynamic | kBodyTrigger;
  }
  // Placing has to come before adding: Bullet computes the bounding box on adding, and a sleeping
  // object's box is not refreshed by itself.
  PlaceObject(r);
  world->addRigidBody(static_cast<btRigidBody*>(r.object.get()), group, mask);
}

// Sets both transforms so that the move counts as a jump. Bullet derives a kinematic object's
// speed from the gap between the two, which is zero here. The stored version tells SyncTransforms
// that this pose is up to date.
void WorldImpl::PlaceObject(ColliderRecord& r) {
  const Transform& t = r.collider->transform();
  const btTransform pose = ShapePose(t, r.desc, IsCharacter(*r.collider));
  r.object->setWorldTransform(pose);
  r.object->setInterpolationWorldTransform(pose);
  r.version = t.version();
}

// Pose of the Bullet body, whose origin lies at centerOffset from the object's own. With an offset
// of (0, 1, 0) and a quarter turn about z, the body sits at (-1, 0, 0) from the object. ShowPose
// does the reverse.
btTransform WorldImpl::BodyPose(const BodyRecord& b) const {
  const Transform& t = b.rigidbody->transform();
  const Quaternion rotation = t.rotation();
  return btTransform(ToBt(rotation), ToBt(t.position() + rotation * b.centerOffset));
}

// Builds the Bullet body afresh from the component's settings and the current children. It relies
// on those children having their shape and desc already, which is why ApplyStructureChanges
// handles colliders first.
void WorldImpl::RebuildBody(BodyRecord& b) {
  Rigidbody& rb = *b.rigidbody;
  // A live body knows the current velocity better than the component does, so it is copied back
  // before the body goes and applied again at the end.
  if (b.body) {
    rb.velocity_ = FromBt(b.body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
    world->removeRigidBody(b.body.get());
  }
  b.body.reset();
  b.motion.reset();
  b.compound.reset();
  b.dirty = false;

  btCollisionShape* shape;
  b.centerOffset = Vec3::zero;
  // With a single collider the body's origin moves to that collider's centre and the shape is used
  // as it is. With several, or none, the origin stays at the object's and each centre becomes an
  // offset inside a compound. Children are added in list order, which ColliderOf depends on.
  if (b.children.size() == 1) {
    shape = b.children.front()->shape.get();
    b.centerOffset = b.children.front()->desc.center;
  } else {
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
    for (ColliderRecord* c : b.children)
      b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->desc.center)), c->shape.get());
    shape = b.compound.get();
  }

  const bool kinematic = rb.isKinematic_;
  // Mass 0 means immovable to Bullet, so a dynamic body gets at least 1e-4 and only kinematic ones
  // get 0.
  const float mass = kinematic ? 0.f : std::max(rb.mass_, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // An empty compound has no volume to compute inertia from, and zero inertia would stop the
    // body from turning. A body of mass 2 without colliders gets 0.2 on each axis.
    if (b.children.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  const btTransform pose = BodyPose(b);
  // Only kinematic bodies have a motion state. Bullet reads it during the step and works out the
  // body's velocity from how far it moved, which is what lets a moving platform push things.
  if (kinematic) b.motion = std::make_unique<btDefaultMotionState>(pose);
  btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), shape, inertia);
  info.m_startWorldTransform = pose;
  b.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body;
  body.setUserPointer(&b.owner);
  // A Bullet body has a single material, so the first collider's applies to the whole body;
  // without colliders the defaults do.
  ApplyMaterial(body, b.children.empty() ? PhysicMaterial{} : b.children.front()->collider->material());
  body.forceActivationState(DISABLE_DEACTIVATION);

  const uint32_t k = rb.constraints_;
  // A factor of 0 cancels all movement on that axis and 1 leaves it free.
  body.setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
  body.setDamping(DampingFor(rb.drag_, lastStep), DampingFor(rb.angularDrag_, lastStep));

  int group = kDynamic, mask = kAllGroups;
  if (kinematic) {
    // Mass 0 made Bullet mark the body static; swapping that flag for the kinematic one is what
    // makes it follow its motion state.
    body.setCollisionFlags(
        (body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
    group = kKinematic;
    mask = kDynamic | kStaticTrigger | kBodyTrigger;
  } else if (rb.detection_ == CollisionDetectionMode::Continuous && !b.children.empty()) {
    // The smallest part sets the limit, as it would slip through a wall first. For a sphere of
    // radius 0.5, moving more than 0.25 in one step triggers a sweep with a sphere of radius 0.4.
    float extent = SmallestExtent(b.children.front()->desc);
    for (const ColliderRecord* c : b.children) extent = std::min(extent, SmallestExtent(c->desc));
    body.setCcdMotionThreshold(extent * 0.5f);
    body.setCcdSweptSphereRadius(extent * 0.8f);
  }
  // The flag must be set before adding, because addRigidBody otherwise gives the body the world's
  // gravity.
  if (!rb.useGravity_) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world->addRigidBody(&body, group, mask);
  if (!rb.useGravity_) body.setGravity(btVector3(0, 0, 0));
  if (!kinematic) {
    // Multiplying by the factors drops saved speed along frozen axes.
    body.setLinearVelocity(ToBt(rb.velocity_) * body.getLinearFactor());
    body.setAngularVelocity(ToBt(rb.angularVelocity_) * body.getAngularFactor());
  }
  // Without this, Interpolate could blend from a pose that belongs to the previous body.
  b.poseBeforeStep = body.getWorldTransform();
  b.version = rb.transform().version();
}

void WorldImpl::ApplyStructureChanges() {
  if (!structureDirty) return;
  structureDirty = false;
  // Colliders come before bodies because RebuildCollider attaches shapes to bodies and marks those
  // bodies dirty. That also raises structureDirty again, so the next call makes one extra pass
  // that finds nothing to do.
  for (size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i]->dirty) RebuildCollider(*colliders[i]);
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->dirty) RebuildBody(*bodies[i]);
}

// Carries transforms changed by the game into Bullet. A version equal to the stored one means
// nothing moved, or that the last change was written by physics itself.
void WorldImpl::SyncTransforms() {
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& r = *colliders[i];
    if (!r.object) continue;
    const Transform& t = r.collider->transform();
    if (t.version() == r.version) continue;
    // Only a change of scale or settings alters the description and needs a new shape; a plain
    // move just places the existing object.
    if (r.collider->Shape(AbsScale(t)) != r.desc) {
      RebuildCollider(r);
      continue;
    }
    PlaceObject(r);
    // The world does not refresh the boxes of sleeping objects, so without this call queries and
    // contacts would look for the collider at its old place.
    world->updateSingleAabb(r.object.get());
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRecord& b = *bodies[i];
    if (!b.body) continue;
    const Transform& t = b.rigidbody->transform();
    if (t.version() == b.version) continue;
    const Vector3 scale = AbsScale(t);
    bool reshaped = false;
    for (ColliderRecord* c : b.children)
      if (c->collider->Shape(scale) != c->desc) {
        MarkColliderDirty(*c);
        reshaped = true;
      }
    if (reshaped) continue;  // rebuilt below, at its new pose
    const btTransform pose = BodyPose(b);
    // A kinematic body gets its new pose through the motion state and keeps the old interpolation
    // transform, so Bullet sees a motion with a speed. A dynamic body has both transforms set and
    // simply jumps, keeping its velocity.
    if (b.motion) b.motion->setWorldTransform(pose);
    b.body->setWorldTransform(pose);
    // Also reset here so that Interpolate does not draw a slide from the old place to the new one.
    b.poseBeforeStep = pose;
    if (!b.motion) b.body->setInterpolationWorldTransform(pose);
    world->updateSingleAabb(b.body.get());
    b.version = t.version();
  }
  // Rebuilds the bodies whose colliders were marked in the loop above.
  ApplyStructureChanges();
}

// Runs before each step and at the start of each PhysicsWorld query, so both see changes the game
// has just made. Freshly built objects already hold the current version and are passed over by
// SyncTransforms.
void WorldImpl::Sync() {
  ApplyStructureChanges();
  SyncTransforms();
}

void WorldImpl::Step(float dt) {
  lastStep = dt;
  for (auto& b : bodies) {
    if (!b->body) continue;
    // The solver changes velocities during the step. Contact events need the speed from before the
    // impact, and Interpolate needs the old pose.
    b->velocityBeforeStep = b->body->getLinearVelocity();
    b->poseBeforeStep = b->body->getWorldTransform();
  }
  // Zero substeps makes Bullet advance by exactly dt in one go, without its own time accumulator;
  // the caller is the one who keeps the step fixed.
  world->stepSimulation(dt, 0, dt);
}

// Writes a body pose to the transform, undoing the offset that BodyPose adds. Storing the version
// afterwards keeps SyncTransforms from taking this write for a move by the game.
void WorldImpl::ShowPose(BodyRecord& b, const btTransform& pose) {
  Transform& t = b.rigidbody->transform();
  const Quaternion rotation = FromBt(pose.getRotation());
  t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * b.centerOffset, rotation);
  (void)t.position();  // computes the world matrix now, so later changes above it are noticed
  b.version = t.version();
}

// Dynamic bodies only: for kinematic ones the transform is the source and Bullet the follower.
// This also replaces any blended pose left by Interpolate with the simulated one.
void WorldImpl::WriteBack() {
  for (auto& b : bodies)
    if (b->body && !b->body->isStaticOrKinematicObject()) ShowPose(*b, b->body->getWorldTransform());
}

void WorldImpl::Interpolate(float alpha) {
  for (auto& b : bodies) {
    if (!b->body || b->body->isStaticOrKinematicObject()) continue;
    if (b->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate) continue;
    if (b->rigidbody->transform().version() != b->version) continue;  // moved by the game: leave it be
    const btTransform& now = b->body->getWorldTransform();
    const btTransform& before = b->poseBeforeStep;
    const btTransform shown(before.getRotation().slerp(now.getRotation(), alpha),
                            before.getOrigin().lerp(now.getOrigin(), alpha));
    ShowPose(*b, shown);
  }
}

// Speed used for contact events. Characters report their own, and colliders without a body count
// as still. A dynamic body gives its speed from before the step, since the solver has already
// altered the current one; a kinematic body is not altered by impacts, so its current speed will
// do.
Vector3 WorldImpl::VelocityOf(const Collider& collider) const {
  if (const auto* cc = dynamic_cast<const CharacterController*>(&collider)) return cc->velocity();
  const ColliderRecord* r = collider.record_;
  if (!r || !r->body || !r->body->body) return Vec3::zero;
  const BodyRecord& b = *r->body;
  return FromBt(b.body->isStaticOrKinematicObject() ? b.body->getLinearVelocity() : b.velocityBeforeStep);
}

// Compares the pairs touching now with those of the previous step and queues the differences as
// enters and exits. It reads Bullet's manifolds only; handlers run later, in DeliverContacts.
void WorldImpl::UpdateContacts() {
  std::map<PairKey, Touch> now;
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* c0 = ColliderOf(o0, p.m_index0);
      Collider* c1 = ColliderOf(o1, p.m_index1);
      if (!c0 || !c1 || SameModel(*c0, *c1)) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      // Triggers need a real overlap, whereas solids resting on each other may hover a hair apart
      // and count up to 0.01.
      if (p.getDistance() > (trigger ? 0.f : kTouchSlop)) continue;
      if (!trigger && !IsDynamic(o0) && !IsDynamic(o1)) continue;
      // Bullet may list a pair in either order, so the lower instance ID goes first: 7 and 3 give
      // the key (3, 7) each step. Otherwise a mere swap would look like an exit and an enter.
      const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      // Several points, or several manifolds, can belong to one pair. The first creates the entry
      // and the later ones only add contacts.
      auto [it, fresh] = now.try_emplace(PairKey{a->GetInstanceID(), b->GetInstanceID()});
      Touch& touch = it->second;
      if (fresh) {
        touch.a = a;
        touch.b = b;
        touch.trigger = trigger;
        touch.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
      }
      if (!trigger) {
        const Vector3 normalOnB = FromBt(p.m_normalWorldOnB);  // from body 1 towards body 0
        const Vector3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
        // The stored normal points from b towards a. Bullet's points from body 1 towards body 0,
        // which is the same unless the pair was swapped.
        touch.contactsOnA.push_back({point, swap ? -normalOnB : normalOnB, p.getDistance()});
      }
    }
  }
  for (auto& [key, touch] : touching) {
    if (now.contains(key)) continue;
    // Overwrites the speed from the last contact with the speed at parting, provided both
    // colliders still exist.
    if (touch.a && touch.b) touch.relativeVelocity = VelocityOf(*touch.b) - VelocityOf(*touch.a);
    touch.contactsOnA.clear();
    exits.push_back(std::move(touch));
  }
  // Copied rather than moved, because now becomes the touching map that the next step compares
  // against.
  for (const auto& [key, touch] : now)
    if (!touching.contains(key)) enters.push_back(touch);
  touching = std::move(now);
}

namespace {
// Tells both sides about one pair. The other collider is looked up again for each trigger handler,
// since an earlier handler may have destroyed it.
void Deliver(const Touch& touch, bool enter) {
  Collider* a = touch.a.Get();
  Collider* b = touch.b.Get();
  if (!a || !b) return;  // a destroyed collider has no one left to tell about
  if (touch.trigger) {
    NotifyObjectOf(*a, [&](Component& c) {
      if (Collider* other = touch.b.Get()) enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
    });
    NotifyObjectOf(*b, [&](Component& c) {
      if (Collider* other = touch.a.Get()) enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
    });
    return;
  }
  Collision onA{touch.b, touch.a, touch.relativeVelocity, touch.contactsOnA};
  // The same contact seen from b: the velocity and the normals change sign, the points stay.
  Collision onB{touch.a, touch.b, -touch.relativeVelocity, touch.contactsOnA};
  for (ContactPoint& p : onB.contacts) p.normal = -p.normal;
  NotifyObjectOf(*a, [&](Component& c) { enter ? c.OnCollisionEnter(onA) : c.OnCollisionExit(onA); });
  // Checked again because a handler on a's object may have destroyed b.
  if (touch.b) NotifyObjectOf(*touch.b.Get(), [&](Component& c) {
    enter ? c.OnCollisionEnter(onB) : c.OnCollisionExit(onB);
  });
}
}  // namespace

void WorldImpl::DeliverContacts() {
  // Handlers can remove colliders, which pushes new entries into exits. Taking the lists out first
  // keeps these loops on fixed data, and the new entries wait for the next delivery.
  const std::vector<Touch> leaving = std::move(exits);
  const std::vector<Touch> arriving = std::move(enters);
  exits.clear();
  enters.clear();
  // Exits go first, so an object passing from one trigger straight into another leaves the first
  // before entering the second.
  for (const Touch& t : leaving) Deliver(t, false);
  for (const Touch& t : arriving) Deliver(t, true);
}

// Tests one collider only, with no layer or trigger filter. It does not sync, so it sees the poses
// Bullet currently holds, and a collider not yet built is never hit.
bool WorldImpl::RaycastCollider(const ColliderRecord& r, const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const auto segment = SegmentOf(ray, maxDistance);
  if (!segment) return false;
  btCollisionWorld::ClosestRayResultCallback cb(segment->from, segment->to);
  const btTransform fromT(btQuaternion::getIdentity(), segment->from), toT(btQuaternion::getIdentity(), segment->to);
  if (r.object) {
    btCollisionWorld::rayTestSingle(fromT, toT, r.object.get(), r.shape.get(), r.object->getWorldTransform(), cb);
  } else if (r.body && r.body->body) {
    // In a compound the shape sits at its centre offset from the body; a lone shape shares the
    // body's origin, so adding the offset would count it twice.
    const btVector3 local = r.body->compound ? ToBt(r.desc.center) : btVector3(0, 0, 0);
    const btTransform pose = r.body->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), local);
    btCollisionWorld::rayTestSingle(fromT, toT, r.body->body.get(), r.shape.get(), pose, cb);
  }
  return cb.hasHit() && Report(r.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                               cb.m_closestHitFraction * segment->length, &hit);
}

}  // namespace physics_detail

using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::WorldImpl;

namespace {
bool HitsTriggers(const PhysicsWorld& world, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers);
}
}  // namespace

// --- PhysicsWorld -------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}
// The 2D colliders may live on; clearing the flag lets them register with another world. The 3D
// ones are released by WorldImpl's destructor.
PhysicsWorld::~PhysicsWorld() {
  for (Collider2D* c : colliders2D_) c->registered_ = false;
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().GetOrAddSystem<PhysicsWorld>(); }
PhysicsWorld* PhysicsWorld::TryGet() { return Engine::CurrentSystem<PhysicsWorld>(); }

// The order matters: the game's moves go in, the step runs, results reach the transforms, and only
// then do handlers run. They thus see final positions and can add or remove objects without
// disturbing a running step.
void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  impl_->Sync();
  impl_->Step(fixedDeltaTime);
  impl_->WriteBack();
  impl_->UpdateContacts();
  impl_->DeliverContacts();
}

void PhysicsWorld::Animate(float) {
  const TimeState& time = Engine::Current().time();
  if (time.fixedDeltaTime <= 0.f) return;
  // Share of the next fixed step that has already passed: 0.005 s gathered at a 0.02 s step gives
  // 0.25.
  impl_->Interpolate(std::clamp(static_cast<float>(time.fixedAccumulator / time.fixedDeltaTime), 0.f, 1.f));
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world->getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->world->setGravity(ToBt(gravity));
  // Keeps bodies that opted out of gravity weightless under the new value.
  for (auto& b : impl_->bodies)
    if (b->body && !b->rigidbody->useGravity()) b->body->setGravity(btVector3(0, 0, 0));
}

// Counts Bullet objects, not colliders: a body with three solid colliders is one object, and
// additions still waiting for a sync are not included.
int PhysicsWorld::objectCount() const { return impl_->world->getNumCollisionObjects(); }

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
  impl_->Sync();
  const auto segment = physics_detail::SegmentOf(ray, maxDistance);
  if (!segment) return false;
  physics_detail::ClosestRay cb(segment->from, segment->to, mask, HitsTriggers(*this, triggers));
  impl_->world->rayTest(segment->from, segment->to, cb);
  return cb.hasHit() && physics_detail::Report(WorldImpl::ColliderOf(cb.m_collisionObject, cb.childIndex),
                                               cb.m_hitPointWorld, cb.m_hitNormalWorld,
                                               cb.m_closestHitFraction * segment->length, hit);
}

// Returns hits nearest first. A body with several colliders can appear once for each collider
// struck.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
  impl_->Sync();
  std::vector<RaycastHit> hits;
  const auto segment = physics_detail::SegmentOf(ray, maxDistance);
  if (!segment) return hits;
  physics_detail::AllRays cb(segment->from, segment->to, mask, HitsTriggers(*this, triggers));
  impl_->world->rayTest(segment->from, segment->to, cb);
  for (const auto& h : cb.hits) {
    RaycastHit found;
    const float distance = h.fraction * segment->length;
    if (physics_detail::Report(WorldImpl::ColliderOf(h.object, h.childIndex), ToBt(ray.GetPoint(distance)), h.normal,
                               distance, &found))
      hits.push_back(found);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

// The reported distance is how far the sphere's centre travels before touching, not the distance
// to the hit point.
bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance, LayerMask mask,
                              QueryTriggerInteraction triggers, const Transform* ignore) {
  impl_->Sync();
  const auto segment = physics_detail::SegmentOf(ray, maxDistance);
  if (!segment || radius <= 0.f) return false;
  btSphereShape sphere(radius);
  physics_detail::ClosestSweep cb(segment->from, segment->to, mask, HitsTriggers(*this, triggers), ignore);
  impl_->world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), segment->from),
                                btTransform(btQuaternion::getIdentity(), segment->to), cb);
  return cb.hasHit() && physics_detail::Report(WorldImpl::ColliderOf(cb.m_hitCollisionObject, cb.childIndex),
                                               cb.m_hitPointWorld, cb.m_hitNormalWorld,
                                               cb.m_closestHitFraction * segment->length, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
  impl_->Sync();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world; it exists only for this test and borrows the sphere on
  // the stack. The result has no particular order.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  physics_detail::Overlaps cb(&probe, mask, HitsTriggers(*this, triggers));
  impl_->world->contactTest(&probe, cb);
  return cb.found;
}

void PhysicsWorld::Add(Collider& collider) {
  // Adding twice does nothing, so a collider never has two records.
  if (!collider.record_) impl_->AddCollider(collider);
}
void PhysicsWorld::Remove(Collider& collider) { impl_->RemoveCollider(collider); }
// A collider without a record is ignored, as its settings are read when it is added and built.
void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider.record_) impl_->MarkColliderDirty(*collider.record_);
}
void PhysicsWorld::Add(Rigidbody& body) {
  if (!body.record_) impl_->AddBody(body);
}
void PhysicsWorld::Remove(Rigidbody& body) { impl_->RemoveBody(body); }
void PhysicsWorld::BodyChanged(Rigidbody& body) {
  if (body.record_) impl_->MarkBodyDirty(*body.record_);
}

// The list holds plain pointers that the destructor follows, so a 2D collider must be removed
// before it is destroyed. The flag prevents double entries.
void PhysicsWorld::Add(Collider2D& collider) {
  if (collider.registered_) return;
  collider.registered_ = true;
  colliders2D_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  if (!collider.registered_) return;
  collider.registered_ = false;
  std::erase(colliders2D_, &collider);
}

}  // namespace brimble
