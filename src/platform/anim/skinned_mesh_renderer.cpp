/*
 * Stores a model's blend shapes by index and passes a changed weight to the shape's mapping, which
 * alters the geometry. Morph builds such a mapping for one part, working from the transform the
 * part has when Morph is called.
 */
#include "platform/anim/skinned_mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace brimble {

int SkinnedMeshRenderer::AddBlendShape(std::string name, BlendShapeMapping mapping) {
  shapes_.push_back({std::move(name), 0.f, std::move(mapping)});
  return static_cast<int>(shapes_.size()) - 1;
}

void SkinnedMeshRenderer::DefineBlendShape(int index, std::string name, BlendShapeMapping mapping) {
  if (index < 0) return;
  // Defining index 7 on a model with three shapes grows the list to eight; 3 to 6 stay unnamed,
  // with weight 0 and no mapping.
  if (index >= blendShapeCount()) shapes_.resize(static_cast<size_t>(index) + 1);
  Shape& shape = shapes_[static_cast<size_t>(index)];
  shape.name = std::move(name);
  shape.mapping = std::move(mapping);
  // A redefined shape keeps its weight, so the new mapping runs at once to bring the geometry in
  // line.
  if (shape.mapping) shape.mapping(shape.weight);
}

std::string_view SkinnedMeshRenderer::GetBlendShapeName(int index) const {
  return index >= 0 && index < blendShapeCount() ? std::string_view(shapes_[static_cast<size_t>(index)].name)
                                                 : std::string_view{};
}

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
  for (int i = 0; i < blendShapeCount(); ++i)
    if (shapes_[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    if (!warned_)
      Log::Warning("'{}' has no blend shape {} (it has {})", gameObject().name, index, blendShapeCount());
    warned_ = true;
    return;
  }
  Shape& shape = shapes_[static_cast<size_t>(index)];
  // Clamping comes before the comparison, so asking for 150 when the weight is already 100 changes
  // nothing and calls no mapping.
  weight = Mathf::Clamp(weight, 0.f, 100.f);
  if (weight == shape.weight) return;
  shape.weight = weight;
  ++version_;
  if (shape.mapping) shape.mapping(weight);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < blendShapeCount() ? shapes_[static_cast<size_t>(index)].weight : 0.f;
}

BlendShapeMapping BlendShapes::Morph(Transform& part, const Vector3& offset, const Quaternion& rotation,
                                     const Vector3& scale) {
  // The rest transform is captured by value here, and each call computes from it, so weights may
  // arrive in any order: 25 always gives a quarter of the offset.
  return [target = Ref<Transform>(part), restPosition = part.localPosition(), restRotation = part.localRotation(),
          restScale = part.localScale(), offset, rotation, scale](float weight) {
    if (!target) return;
    const float t = weight / 100.f;
    target->SetLocalPosition(restPosition + offset * t);
    target->SetLocalRotation(restRotation * Rot::Slerp(Rot::identity, rotation, t));
    target->SetLocalScale(restScale * Mathf::Lerp(Vec3::one, scale, t));
  };
}

}  // namespace brimble
