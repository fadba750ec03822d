// Transforms: local and world values, directions, and the hierarchy.

#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble {

Transform::Transform() { isTransform_ = true; }

void Transform::MarkDirty() {
  // Counted before the early return, so repeated changes to this transform still show when nobody
  // has read the matrix in between.
  ++version_;
  if (worldDirty_) return;  // descendants of a dirty transform are dirty already
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Kept at unit length so that rounding does not build up over repeated Rotate calls.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return Rot::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Rot::Euler(degrees)); }

const Matrix4& Transform::localToWorldMatrix() const {
  // The matrix is rebuilt on the first read after a change. A const read can therefore write the
  // cache here and in the ancestors, so reads from several threads need outside locking.
  if (worldDirty_) {
    const Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent cleans it first, so a clean transform has no dirty ancestor. MarkDirty's
    // early return relies on this.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

// Inverted anew on each call, so code converting many points should keep the result.
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// Multiplied up the chain of parents rather than taken from the matrix, where scale would be mixed
// in.
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
  // Removes the parent's turn: under a parent turned 90 degrees about y, a world turn of 90 about
  // y is stored as no local turn.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return Rot::ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Rot::Euler(degrees)); }

// A product per axis that ignores rotation, so it is only approximate when a turned child sits
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }

// The fourth component 1 brings in the translation; TransformVector uses 0 to leave it out but
// keep the scale, and TransformDirection applies rotation alone.
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.f)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * Vector4(v, 0.f));
}

void Transform::Translate(const Vector3& delta, Space space) {
  // A Self delta is turned but not scaled, so its length is in world units.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = Rot::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  const Quaternion q = Rot::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = Rot::AngleAxis(degrees, axis);
  // Swings the offset from the point: at (1, 0, 0), 180 degrees about y round the origin leads to
  // (-1, 0, 0). The rotation below then turns the object by the same amount.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // With the target at this position there is no direction to face, so the rotation stays.
  if (glm::length(direction) > Mathf::Epsilon) SetRotation(Rot::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf counts the transform itself, so this refuses self-parenting too. A cycle would make
  // the walks up parent_ endless.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Warning("'{}' cannot become a child of its own descendant '{}'", gameObject().name,
                 newParent->gameObject().name);
    return;
  }
  // Read before relinking, since all three are worked out through the old parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);

  GameObject& go = gameObject();
  // Detaching keeps the object in its present scene; a new parent brings it into the parent's.
  Scene* targetScene = newParent ? newParent->gameObject().scene() : go.scene();
  if (targetScene && targetScene != go.scene()) Engine::Current().MoveSubtree(go, *targetScene);

  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one;
    // World scale 6 under parent scale 2 gives local 3. A zero parent axis cannot be divided out,
    // so the world value is stored.
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
  }
  // Needed even when the local values are kept, because the world matrix now depends on another
  // parent.
  MarkDirty();
  Engine::Current().HierarchyChanged();
  Engine::Current().OnActiveChanged(go);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // Takes one name per round, and the first child with that name wins without going back to try
  // another. An empty path returns this transform, and "A/" finds the same as "A".
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_)
      if (child->gameObject().name == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Clamped after the removal, so the index counts the other siblings: moving A to 1 in A, B, C
  // gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  Engine::Current().HierarchyChanged();
}

void Transform::SetAsLastSibling() {
  // The size is one past the last place once this child is taken out, and the clamp brings it back
  // to the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // Copied because SetParent removes each child from children_ during the loop.
  const std::vector<Transform*> children = children_;
  for (Transform* child : children) child->SetParent(nullptr);
}

}  // namespace brimble
