#pragma once
// MeshRenderer: a mesh drawn with one material per submesh (a single mesh uses the first material).
// Blend-shape weights (0..100) deform the mesh's own morph targets. Models built of parts drive their
// eyelids and mouths through the animation's SkinnedMeshRenderer instead (anim/skinned_mesh_renderer.h).

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace brimble {

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material);

  // The material shared with other renderers; changing it changes all of them.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: copied from the shared one on first use.
  Material& material();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  // By the blend shape's name; false when the mesh has no such shape.
  bool SetBlendShapeWeight(std::string_view shapeName, float weight);
  const std::vector<float>& blendShapeWeights() const { return weights_; }

  Bounds bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;

 private:
  const Mesh& DrawnMesh();  // the mesh, or its blended copy when any weight is set

  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  std::vector<float> weights_;
  std::shared_ptr<Mesh> blended_;
  uint64_t blendedFor_ = 0;  // the mesh version the blended copy was made from; 0: stale
};

}  // namespace brimble
