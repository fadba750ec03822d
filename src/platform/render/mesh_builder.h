#pragma once
// MeshBuilder: one mesh made of many generated shapes, each placed, turned, scaled and coloured, so that a
// model's part or a whole house draws in a single call. The colours go into the vertex colours: draw the
// result with a white material (or one that tints it).
//
//   MeshBuilder head;
//   head.Add(*sphere, {0, 0.4f, 0}, {0.7f, 0.62f, 0.64f}, Palette::Honey)
//       .Add(*sphere, {0.14f, 0.45f, 0.3f}, Vector3(0.1f), Palette::Ink);
//   renderer.mesh = head.Build("PetA/Head");
//
// Shapes with negative scale (mirrored ears) are turned inside out by the placement; the builder winds
// their triangles back so that they still face outwards.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace brimble {

class MeshBuilder {
 public:
  MeshBuilder();

  // Appends `shape` placed by `placement`, its vertex colours (white when it has none) times `color`.
  MeshBuilder& Add(const Mesh& shape, const Matrix4& placement, const Color& color);
  MeshBuilder& Add(const Mesh& shape, const Vector3& position, const Vector3& scale, const Color& color,
                   const Quaternion& rotation = Rot::identity);
  // Appends everything built so far in `other`, placed by `placement`.
  MeshBuilder& Add(const MeshBuilder& other, const Matrix4& placement);

  int vertexCount() const { return mesh_->vertexCount(); }
  bool empty() const { return mesh_->vertices.empty(); }
  // The finished mesh; the builder starts empty again.
  std::shared_ptr<Mesh> Build(std::string name);

 private:
  std::shared_ptr<Mesh> mesh_;
};

namespace Shapes {
// A round tube through `path` with a radius at each point (a single radius for all when `radii` has one),
// its ends closed. Tails, whiskers, handles, smiles.
std::shared_ptr<Mesh> Tube(std::span<const Vector3> path, std::span<const float> radii, int sides = 10);
// Points on a circular arc in the XY plane about the origin, from `fromDegrees` to `toDegrees`
// (0 is +X, 90 is +Y).
std::vector<Vector3> Arc(float radius, float fromDegrees, float toDegrees, int steps);
// A triangular prism: a triangle of `width` and `height` in the XY plane (its base on y = 0, its apex at
// x = (apex - 0.5) * width), `depth` long along Z and centred on it. Gable roofs, wedges of cheese.
std::shared_ptr<Mesh> Prism(float width = 1.f, float height = 1.f, float depth = 1.f, float apex = 0.5f);
// A heart in the XY plane facing -Z, `size` across, `depth` thick: a soft, puffy one.
std::shared_ptr<Mesh> Heart(float size = 1.f, float depth = 0.3f);
}  // namespace Shapes

}  // namespace brimble
