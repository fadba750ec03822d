/*
 * Draws one mesh with one material, and with a deformed copy of the mesh while a blend-shape
 * weight is non-zero. Submit picks the material, asks DrawnMesh for the geometry and queues both
 * with a depth for sorting. Weight setters only mark the copy stale, so the blending cost falls on
 * the next draw.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"

namespace brimble {

namespace {
// Signed depth along the view direction, not straight-line distance: with the camera at the origin
// and forward (0, 0, 1), the point (3, 0, 4) gives 4, not 5.
float DistanceFrom(const Camera& camera, const Vector3& point) {
  return glm::dot(point - camera.transform().position(), camera.transform().forward());
}

std::shared_ptr<Material> DefaultMaterial() {
  static const std::shared_ptr<Material> material = Material::Lit(Color::Hex(0xd8d8e0));
  return material;
}
}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material)
    : mesh(std::move(m)), material_(std::move(material)) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Giving up ownership makes the next material() call clone again instead of editing the shared
  // one.
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    // The default is cloned as well, since every renderer without a material draws with that same
    // instance.
    material_ = material_ ? material_->Clone() : DefaultMaterial()->Clone();
    ownsMaterial_ = true;
  }
  return *material_;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[static_cast<size_t>(index)] : 0.f;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || !mesh || index >= mesh->blendShapeCount()) return;
  // Weights grow only up to the highest index set; GetBlendShapeWeight reads anything beyond as 0.
  if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.f);
  if (weights_[static_cast<size_t>(index)] == weight) return;
  weights_[static_cast<size_t>(index)] = weight;
  // Reached only when the weight really changed, so setting the same value each frame costs no new
  // blend.
  blendedFor_ = 0;
}

bool MeshRenderer::SetBlendShapeWeight(std::string_view shapeName, float weight) {
  const int index = mesh ? mesh->GetBlendShapeIndex(shapeName) : -1;
  if (index < 0) return false;
  SetBlendShapeWeight(index, weight);
  return true;
}

Bounds MeshRenderer::bounds() const {
  if (!mesh) return Bounds(transform().position(), Vec3::zero);
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

// Needs a non-null mesh, which Submit checks first.
const Mesh& MeshRenderer::DrawnMesh() {
  bool blended = false;
  for (float w : weights_) blended = blended || w != 0.f;
  if (!blended) return *mesh;
  if (!blended_) blended_ = std::make_shared<Mesh>();
  if (blendedFor_ != mesh->version()) {
    mesh->Blend(weights_, blended_->vertices, blended_->normals);
    blended_->uv = mesh->uv;
    blended_->colors = mesh->colors;
    blended_->triangles = mesh->triangles;
    blended_->MarkChanged();
    blendedFor_ = mesh->version();
  }
  return *blended_;
}

void MeshRenderer::Submit(DrawList& list, const Camera& camera) {
  if (!mesh || mesh->triangles.empty()) return;
  const Material& m = material_ ? *material_ : *DefaultMaterial();
  list.AddMesh(DrawnMesh(), m, transform().localToWorldMatrix(), sortingOrder, DistanceFrom(camera, bounds().center));
}

}  // namespace brimble
