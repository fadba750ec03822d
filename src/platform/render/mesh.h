#pragma once
// Meshes: vertex positions, normals, texture coordinates, colours and triangles, with named blend shapes;
// and the generated shapes every scene builds from.
//
// Triangles wind clockwise seen from the front, as a left-handed, Y-up, +Z-forward world expects.
// Texture coordinates follow the image (v = 0 at the top), see texture.h.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/geometry.h"

namespace brimble {

struct BlendShape {
  std::string name;
  std::vector<Vector3> deltaVertices;  // one per vertex
  std::vector<Vector3> deltaNormals;   // one per vertex, or empty
};

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;       // empty: white
  std::vector<uint32_t> triangles;

  Mesh();

  // Call after editing the arrays: recomputes the bounds and tells the renderer to upload again.
  void MarkChanged();
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // Blend shapes: per-vertex offsets mixed in by weight (0..100, as artists set them).
  int AddBlendShape(std::string shapeName, std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals = {});
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  int GetBlendShapeIndex(std::string_view shapeName) const;  // -1 when absent
  const std::string& GetBlendShapeName(int index) const;
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }

  // Positions (and normals) with blend-shape weights applied, into the caller's arrays.
  void Blend(std::span<const float> weights, std::vector<Vector3>& outVertices, std::vector<Vector3>& outNormals) const;

  // The triangles cut into square tiles of the XZ plane (by where each triangle's centre lies), one mesh
  // per tile that has any, each with the vertices it uses. A mesh spread over a whole town is drawn as
  // tiles so the camera culls what it cannot see. Blend shapes are not carried over.
  std::vector<std::shared_ptr<Mesh>> SplitIntoTiles(float tileSize) const;

  // --- generated shapes, centred on the origin (the plane lies in XZ, facing up) -----------------
  static std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 32);
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 32);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 32, int rings = 8);
  static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int subdivisions = 1);
  static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);  // in XY, facing -Z (the viewer)
  static std::shared_ptr<Mesh> Pyramid(float base = 1.f, float height = 1.f);
  static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.2f, int segments = 32, int sides = 16);
  static std::shared_ptr<Mesh> RoundedBox(const Vector3& size = {1, 1, 1}, float radius = 0.15f, int segments = 4);

 private:
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  uint64_t id_ = 0;
  uint64_t version_ = 1;
};

}  // namespace brimble
