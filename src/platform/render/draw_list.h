#pragma once
// What one pass of the frame draws, built by renderers and widgets and handed to the back end.
//
// Meshes and quads refer to resources owned by their renderers; a list lives only for the frame that
// built it. Quads are four vertices each (bottom-left, top-left, top-right, bottom-right) in the space
// of the pass: world units for cameras, screen pixels (bottom-left origin) for the UI and the GUI.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace brimble {

struct QuadVertex {
  Vector3 position;
  Vector2 uv;
  uint32_t color;  // RGBA8, straight alpha

  static uint32_t Pack(const Color& c);
};

struct DrawItem {
  enum class Kind : uint8_t { Mesh, Quads };
  Kind kind = Kind::Mesh;
  // meshes
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4 model{1.f};
  // quads
  const Texture* texture = nullptr;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
  // both
  BlendMode blend = BlendMode::Opaque;
  int queue = 2000;
  int sortingOrder = 0;
  float depth = 0;          // distance from the camera, for sorting
  Rect clip{0, 0, 0, 0};    // screen pixels; empty: no clipping
  bool depthTest = true;
  uint32_t sequence = 0;    // submission order, the last tie-break
};

class DrawList {
 public:
  void Clear();
  void AddMesh(const Mesh& mesh, const Material& material, const Matrix4& model, int sortingOrder, float depth);
  // Room for `quadCount` quads drawn with `texture` (null: white); fill the returned vertices.
  std::span<QuadVertex> AddQuads(const Texture* texture, int quadCount, BlendMode blend, int sortingOrder,
                                 float depth, bool depthTest = true);
  // Quads added after this are clipped to `clip` (screen pixels); an empty rect turns clipping off.
  void SetClip(const Rect& clip) { clip_ = clip; }

  // By queue; in each, opaque meshes near to far, then the rest by sorting order and distance (far to near).
  void SortForCamera();
  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<QuadVertex>& vertices() const { return vertices_; }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<DrawItem> items_;
  std::vector<QuadVertex> vertices_;
  std::vector<QuadVertex> ordered_;  // scratch for sorting, kept to spare an allocation each frame
  Rect clip_{0, 0, 0, 0};
};

// Writes one quad's corners (bottom-left, top-left, top-right, bottom-right) with a uv rect (top-left
// origin) and a colour.
void WriteQuad(std::span<QuadVertex> out, const Vector3 corners[4], const Rect& uv, uint32_t color);

}  // namespace brimble
