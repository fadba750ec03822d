/*
 * Collects offsets, turns, scales and blend shape weights into a Pose, then puts one pose or a
 * blend of two onto a live model. PoseTarget looks up a named part on first use and remembers its
 * rest transform. Apply composes the blended changes onto that rest transform, not onto the
 * current one, so repeated calls do not add up. Blend shape weights go to the SkinnedMeshRenderer
 * found from the root.
 */
#include "platform/anim/pose.h"

#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace brimble {

// Appends a part with identity values when the path is new, so a path appears at most once in
// parts_. The reference points into the vector and holds only until another part is added or the
// pose is cleared.
Pose::Part& Pose::PartAt(std::string_view path) {
  for (Part& part : parts_)
    if (part.path == path) return part;
  parts_.push_back({std::string(path)});
  return parts_.back();
}

void Pose::Move(std::string_view path, const Vector3& offset) { PartAt(path).offset += offset; }
void Pose::Rotate(std::string_view path, const Quaternion& rotation) {
  Part& part = PartAt(path);
  // Multiplying on the right applies the new turn in the part's already turned axes, so the order
  // of Rotate calls matters.
  part.rotation = part.rotation * rotation;
}
void Pose::Rotate(std::string_view path, const Vector3& eulerDegrees) { Rotate(path, Rot::Euler(eulerDegrees)); }
void Pose::Scale(std::string_view path, const Vector3& factor) { PartAt(path).scale *= factor; }

// The last weight set for an index wins, whereas Move, Rotate and Scale accumulate.
void Pose::SetBlendShape(int index, float weight) {
  for (auto& [i, w] : blendShapes_)
    if (i == index) {
      w = weight;
      return;
    }
  blendShapes_.emplace_back(index, weight);
}

void Pose::Clear() {
  parts_.clear();
  blendShapes_.clear();
}

const Pose::Part* Pose::Find(std::string_view path) const {
  for (const Part& part : parts_)
    if (part.path == path) return &part;
  return nullptr;
}

const float* Pose::FindBlendShape(int index) const {
  for (const auto& [i, w] : blendShapes_)
    if (i == index) return &w;
  return nullptr;
}

// --- PoseTarget -------------------------------------------------------------------------------------

PoseTarget::Bone* PoseTarget::Bind(std::string_view path) {
  for (Bone& bone : bones_)
    if (bone.path == path) return &bone;
  if (!root_) return nullptr;
  Transform* t = path.empty() ? root_.Get() : root_->Find(path);
  if (!t) Log::Warning("'{}' has no part '{}' to animate", root_->gameObject().name, path);
  // A part that was not found is stored too, with a null transform, so its warning is logged once
  // and not on each Apply.
  Bone bone{std::string(path), t};
  if (t) {
    bone.restPosition = t->localPosition();
    bone.restRotation = t->localRotation();
    bone.restScale = t->localScale();
  }
  bones_.push_back(std::move(bone));
  return &bones_.back();
}

SkinnedMeshRenderer* PoseTarget::Mesh() {
  if (!meshSearched_ && root_) {
    mesh_ = root_->gameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
    // Set even when the search finds nothing, so a model without a mesh is not searched again.
    meshSearched_ = true;
  }
  return mesh_.Get();
}

void PoseTarget::Apply(const Pose& from, const Pose* to, float t) {
  if (!to) {
    to = &from;
    t = 0.f;
  }
  for (Bone& bone : bones_) bone.animated = false;
  const Pose::Part rest;
  auto place = [&](std::string_view path) {
    Bone* bone = Bind(path);
    if (!bone || bone->animated) return;
    bone->animated = true;
    if (!bone->transform) return;
    const Pose::Part* a = from.Find(path);
    const Pose::Part* b = to->Find(path);
    if (!a) a = &rest;
    if (!b) b = &rest;
    // A part missing from one pose blends with identity: an offset of 0.2 in `from` alone gives
    // 0.15 at t = 0.25.
    const Vector3 offset = a->offset + (b->offset - a->offset) * t;
    const Quaternion rotation = glm::slerp(a->rotation, b->rotation, t);
    const Vector3 scale = a->scale + (b->scale - a->scale) * t;
    bone->transform->SetLocalPosition(bone->restPosition + offset);
    bone->transform->SetLocalRotation(bone->restRotation * rotation);
    bone->transform->SetLocalScale(bone->restScale * scale);
  };
  // Bones bound during this call have just been placed or have no transform, so only the older
  // ones may need returning to rest.
  const size_t boundBefore = bones_.size();
  for (const Pose::Part& part : from.parts()) place(part.path);
  for (const Pose::Part& part : to->parts()) place(part.path);
  // Parts animated before but by neither pose now go back to rest.
  for (size_t i = 0; i < boundBefore; ++i) {
    Bone& bone = bones_[i];
    if (bone.animated || !bone.transform) continue;
    bone.transform->SetLocalPosition(bone.restPosition);
    bone.transform->SetLocalRotation(bone.restRotation);
    bone.transform->SetLocalScale(bone.restScale);
  }

  if (from.blendShapes().empty() && to->blendShapes().empty()) return;
  SkinnedMeshRenderer* mesh = Mesh();
  if (!mesh) return;
  auto blend = [&](int index) {
    const float* a = from.FindBlendShape(index);
    const float* b = to->FindBlendShape(index);
    const float now = mesh->GetBlendShapeWeight(index);  // a shape one pose leaves alone holds its weight
    const float wa = a ? *a : now, wb = b ? *b : now;
    mesh->SetBlendShapeWeight(index, wa + (wb - wa) * t);
  };
  for (const auto& [index, weight] : from.blendShapes()) blend(index);
  for (const auto& [index, weight] : to->blendShapes())
    if (!from.FindBlendShape(index)) blend(index);
}

// Leaves blend shape weights as they are and keeps the bindings, so a later Apply still starts
// from the same rest poses.
void PoseTarget::Reset() {
  for (Bone& bone : bones_) {
    if (!bone.transform) continue;
    bone.transform->SetLocalPosition(bone.restPosition);
    bone.transform->SetLocalRotation(bone.restRotation);
    bone.transform->SetLocalScale(bone.restScale);
  }
}

}  // namespace brimble
