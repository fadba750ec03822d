#pragma once
// Poses: what an animation state or clip makes of a model at one moment.
//
// A pose function fills a Pose for a normalised time t in [0, 1]:
//
//   state.pose = [](Pose& pose, float t) {
//     pose.Rotate("Body/Head", Vector3(0, 0, 12 * std::sin(t * 2 * Mathf::PI)));
//     pose.Move("Body", Vector3(0, 0.05f * std::sin(t * 4 * Mathf::PI), 0));
//     pose.SetBlendShape(7, t < 0.9f ? 0 : 100);  // a blink at the end
//   };
//
// Parts are named by their path below the animated object; moves, turns and scales are relative to the
// part's rest pose (its pose when first animated). A part a pose leaves alone returns to rest. Leave the
// animated object itself ("") to the movement code; animate the parts under it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace brimble {

class Transform;
class SkinnedMeshRenderer;

class Pose {
 public:
  struct Part {
    std::string path;
    Vector3 offset{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
  };

  void Move(std::string_view path, const Vector3& offset);
  void Rotate(std::string_view path, const Quaternion& rotation);
  void Rotate(std::string_view path, const Vector3& eulerDegrees);
  void Scale(std::string_view path, const Vector3& factor);
  void Scale(std::string_view path, float factor) { Scale(path, Vector3(factor)); }
  // A blend shape weight (0..100) of the model's first skinned mesh.
  void SetBlendShape(int index, float weight);

  void Clear();
  const std::vector<Part>& parts() const { return parts_; }
  const std::vector<std::pair<int, float>>& blendShapes() const { return blendShapes_; }
  const Part* Find(std::string_view path) const;
  const float* FindBlendShape(int index) const;

 private:
  Part& PartAt(std::string_view path);
  std::vector<Part> parts_;
  std::vector<std::pair<int, float>> blendShapes_;
};

// Applies poses to one model: finds its parts, remembers their rest pose, blends two poses.
class PoseTarget {
 public:
  explicit PoseTarget(Transform& root) : root_(root) {}
  // Shows `from`, or a mix of `from` and `to` by `t` (0 all `from`, 1 all `to`).
  void Apply(const Pose& from, const Pose* to = nullptr, float t = 0.f);
  // Puts every part this target has moved back to rest.
  void Reset();

 private:
  struct Bone {
    std::string path;
    Ref<Transform> transform;
    Vector3 restPosition{0, 0, 0};
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restScale{1, 1, 1};
    bool animated = false;
  };
  Bone* Bind(std::string_view path);
  SkinnedMeshRenderer* Mesh();

  Ref<Transform> root_;
  std::vector<Bone> bones_;
  Ref<SkinnedMeshRenderer> mesh_;
  bool meshSearched_ = false;
};

}  // namespace brimble
