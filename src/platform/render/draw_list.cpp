/*
 * Collects a frame's meshes and quads as draw items, then sorts them into drawing order. Quad
 * vertices share one array, and each item refers to its range by index. Callers add items and fill
 * the returned quad spans first; sorting then moves the vertices to match the new order. Items
 * take the clip in force when they are added.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace brimble {

uint32_t QuadVertex::Pack(const Color& c) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 128. Red ends up in the lowest byte and alpha in the
  // highest.
  auto byte = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void DrawList::Clear() {
  items_.clear();
  vertices_.clear();
  clip_ = {};
}

// The item keeps pointers to the mesh and material, so both must outlive its use.
void DrawList::AddMesh(const Mesh& mesh, const Material& material, const Matrix4& model, int sortingOrder, float depth) {
  DrawItem item;
  item.kind = DrawItem::Kind::Mesh;
  item.mesh = &mesh;
  item.material = &material;
  item.model = model;
  item.blend = material.blend;
  item.queue = material.queue();
  item.sortingOrder = sortingOrder;
  item.depth = depth;
  item.clip = clip_;
  item.sequence = static_cast<uint32_t>(items_.size());
  items_.push_back(item);
}

std::span<QuadVertex> DrawList::AddQuads(const Texture* texture, int quadCount, BlendMode blend, int sortingOrder,
                                         float depth, bool depthTest) {
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  const uint32_t count = static_cast<uint32_t>(std::max(0, quadCount)) * 4;
  vertices_.resize(first + count);
  DrawItem item;
  item.kind = DrawItem::Kind::Quads;
  item.texture = texture;
  item.firstVertex = first;
  item.vertexCount = count;
  item.blend = blend;
  item.queue = blend == BlendMode::Opaque ? 2000 : 3000;
  item.sortingOrder = sortingOrder;
  item.depth = depth;
  item.clip = clip_;
  item.depthTest = depthTest;
  item.sequence = static_cast<uint32_t>(items_.size());
  items_.push_back(item);
  // The caller must fill this span before the next AddQuads, since growing the array can move it.
  // A zero or negative count gives an empty span.
  return std::span<QuadVertex>(vertices_).subspan(first, count);
}

void DrawList::SortForCamera() {
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // In a queue, opaque meshes come first, near to far, so the depth test rejects hidden pixels before they
    // are shaded; then whatever blends, in painter's order.
    const bool aSolid = a.kind == DrawItem::Kind::Mesh && a.blend == BlendMode::Opaque;
    const bool bSolid = b.kind == DrawItem::Kind::Mesh && b.blend == BlendMode::Opaque;
    if (aSolid != bSolid) return aSolid;
    if (aSolid) {
      if (a.depth != b.depth) return a.depth < b.depth;
      // Comparing addresses has no meaning as an order; it only puts equal materials side by side.
      return a.material < b.material;
    }
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Farther items go first, so of two with equal sorting order at depths 4 and 9, the one at 9
    // is drawn first and the nearer blends over it.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  // Lay the quads out in drawing order, so neighbours that share a texture can go out as one draw.
  ordered_.clear();
  ordered_.reserve(vertices_.size());
  for (DrawItem& item : items_) {
    if (item.kind != DrawItem::Kind::Quads) continue;
    const uint32_t first = static_cast<uint32_t>(ordered_.size());
    ordered_.insert(ordered_.end(), vertices_.begin() + item.firstVertex, vertices_.begin() + item.firstVertex + item.vertexCount);
    // The old index is used for the copy before it is replaced. If A holds vertices 0-3 and B 4-11
    // but B draws first, B now starts at 0 and A at 8.
    item.firstVertex = first;
  }
  // Swapping keeps both buffers' memory for reuse. Spans from AddQuads must not be written after
  // this.
  vertices_.swap(ordered_);
}

void WriteQuad(std::span<QuadVertex> out, const Vector3 corners[4], const Rect& uv, uint32_t color) {
  // Corners are expected in this order: left at y + height, left at y, right at y, right at y +
  // height. Another order would turn or mirror the picture.
  const Vector2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = {corners[i], uvs[i], color};
}

}  // namespace brimble
