#pragma once
// SkinnedMeshRenderer: a model's blend shapes, as indexed weights from 0 to 100.
//
// It draws nothing itself. The model that owns it (the art kit) says what each weight does to its
// geometry: a callback per blend shape, or BlendShapes::Morph, which moves, turns and scales one part of
// the model from its rest pose as the weight goes from 0 to 100 (eyelids closing, a mouth opening).
// A renderer that draws real morph targets reads the weights and version() instead.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

// Called with the new weight (0..100) whenever it changes.
using BlendShapeMapping = std::function<void(float weight)>;

class SkinnedMeshRenderer final : public Component {
 public:
  // Adds a blend shape at the next index and returns that index.
  int AddBlendShape(std::string name, BlendShapeMapping mapping = {});
  // Defines the blend shape at `index`, adding unnamed ones before it when needed.
  void DefineBlendShape(int index, std::string name, BlendShapeMapping mapping = {});

  int blendShapeCount() const { return static_cast<int>(shapes_.size()); }
  std::string_view GetBlendShapeName(int index) const;
  int GetBlendShapeIndex(std::string_view name) const;  // -1 when absent

  // Clamped to 0..100. An index the model does not have is a content error: warned about once, ignored.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;  // 0 for an index the model does not have

  // Bumped whenever a weight changes.
  uint64_t version() const { return version_; }

 private:
  struct Shape {
    std::string name;
    float weight = 0;
    BlendShapeMapping mapping;
  };
  std::vector<Shape> shapes_;
  uint64_t version_ = 0;
  bool warned_ = false;
};

namespace BlendShapes {
// Moves `part` by `offset`, turns it by `rotation` and scales it by `scale` (all relative to its pose now)
// in proportion to the weight.
BlendShapeMapping Morph(Transform& part, const Vector3& offset, const Quaternion& rotation = Rot::identity,
                        const Vector3& scale = Vec3::one);
}  // namespace BlendShapes

}  // namespace brimble
