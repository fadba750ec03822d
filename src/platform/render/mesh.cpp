/*
 * Generates the basic shapes and implements the work on mesh arrays: tiling, bounds, normals and
 * blend shapes. A shape function feeds a ShapeBuilder, mostly with grids computed from a point and
 * a normal per (u, v), and ends with Finish, which settles the winding from the normals and calls
 * MarkChanged. Since the normals decide which way a triangle faces, a wrong normal also turns its
 * surface inside out. The arrays are public, so code that fills them directly has to call
 * MarkChanged itself, as SplitIntoTiles does.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <unordered_map>

namespace brimble {

namespace {
// Atomic, so meshes constructed on different threads at the same time still get different ids.
std::atomic<uint64_t> g_nextMeshId{1};
constexpr float kTau = 2.f * Mathf::PI;

// Builds shapes a vertex and a quad at a time; Finish() turns every triangle to face its normals.
class ShapeBuilder {
 public:
  uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    mesh_->vertices.push_back(p);
    mesh_->normals.push_back(n);
    mesh_->uv.push_back(uv);
    return static_cast<uint32_t>(mesh_->vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_->triangles.insert(mesh_->triangles.end(), {a, b, c}); }
  // The corners must follow the outline in either direction; the quad is cut along the diagonal
  // from a to c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)` with u, v in 0..1.
  template <class At>
  void Grid(int columns, int rows, At&& at) {
    // Earlier calls may have left vertices in the mesh (a box makes six grids), so the indices
    // start from here.
    const uint32_t base = static_cast<uint32_t>(mesh_->vertices.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) {
        const float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
        const auto [p, n] = at(u, v);
        Vertex(p, n, {u, v});
      }
    // One more vertex than cells in a row. On shapes that close on themselves the last column
    // repeats the first one's positions with u = 1, which keeps the texture from running backwards
    // across the seam.
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        // With 2 columns, the cell at row 1, column 1 starts at base + 4 and its quad is 4, 5, 8,
        // 7 past the base.
        const uint32_t i = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
        Quad(i, i + 1, i + stride + 1, i + stride);
      }
  }
  // Hands the mesh over and leaves the builder without one, so this must be the last call on it.
  std::shared_ptr<Mesh> Finish(std::string name) {
    // Clockwise seen from the front: the geometric normal cross(b - a, c - a) agrees with the vertex normals.
    auto& t = mesh_->triangles;
    const auto& v = mesh_->vertices;
    const auto& n = mesh_->normals;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // Swapping two corners reverses the winding, so shapes may emit triangles in either order.
      // Triangles collapsed to a line or point, as at a sphere's poles, give a zero product and
      // stay as they are.
      if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) std::swap(t[i + 1], t[i + 2]);
    }
    mesh_->name = std::move(name);
    mesh_->MarkChanged();
    return std::move(mesh_);
  }

 private:
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

struct PointNormal {
  Vector3 p, n;
};

// Angle 0 points along +Z and a quarter turn along +X.
Vector3 OnCircle(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

// A flat disc facing `up` (+1) or down (-1) at height y.
void Disc(ShapeBuilder& b, float radius, float y, float up, int segments) {
  const Vector3 n{0, up, 0};
  const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments;
    const Vector3 e0 = OnCircle(a0), e1 = OnCircle(a1);
    // The z term is subtracted because v runs downwards in the image: the rim point at +Z gets
    // (0.5, 0), the top edge of the texture.
    const uint32_t v0 = b.Vertex(e0 * radius + Vector3(0, y, 0), n, {0.5f + e0.x * 0.5f, 0.5f - e0.z * 0.5f});
    const uint32_t v1 = b.Vertex(e1 * radius + Vector3(0, y, 0), n, {0.5f + e1.x * 0.5f, 0.5f - e1.z * 0.5f});
    b.Triangle(centre, v0, v1);
  }
}

// Box faces as grids; `shape` turns a point on the box (and its face normal) into the final point.
template <class Shape>
void BoxFaces(ShapeBuilder& b, int divisions, Shape&& shape) {
  // Each row holds a face's normal, then the directions in which u and decreasing v run across it.
  const Vector3 axes[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& face : axes) {
    const Vector3 n = face[0], right = face[1], up = face[2];
    b.Grid(divisions, divisions, [&](float u, float v) {
      const Vector3 onBox = n * 0.5f + right * (u - 0.5f) + up * (0.5f - v);
      return shape(onBox, n);
    });
  }
}
}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++version_;
}

std::vector<std::shared_ptr<Mesh>> Mesh::SplitIntoTiles(float tileSize) const {
  struct Tile {
    std::shared_ptr<Mesh> mesh;
    std::unordered_map<uint32_t, uint32_t> remap;  // vertex index here -> in the tile
  };
  std::map<std::pair<int, int>, Tile> tiles;  // ordered, so the tiles come out the same every run
  // Keeps a zero or negative tile size from dividing by zero or mirroring the cells.
  const float size = std::max(tileSize, 0.001f);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const uint32_t corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
    const Vector3 centre = (vertices[corner[0]] + vertices[corner[1]] + vertices[corner[2]]) / 3.f;
    // floor rather than a plain cast, which rounds towards zero: with tiles of 10, centres at x =
    // -3 and x = 3 belong to cells -1 and 0, but a cast would put both in 0 and make that tile
    // double width.
    Tile& tile = tiles[{static_cast<int>(std::floor(centre.x / size)), static_cast<int>(std::floor(centre.z / size))}];
    if (!tile.mesh) {
      tile.mesh = std::make_shared<Mesh>();
      tile.mesh->name = name + " tile";
    }
    Mesh& m = *tile.mesh;
    for (uint32_t v : corner) {
      // A vertex is copied the first time a tile meets it and reused after that; one on the border
      // between tiles ends up in each tile that uses it.
      auto [it, added] = tile.remap.try_emplace(v, static_cast<uint32_t>(m.vertices.size()));
      if (added) {
        m.vertices.push_back(vertices[v]);
        // Normals, texture coordinates and colours may be absent, in which case the tile goes
        // without them too.
        if (v < normals.size()) m.normals.push_back(normals[v]);
        if (v < uv.size()) m.uv.push_back(uv[v]);
        if (v < colors.size()) m.colors.push_back(colors[v]);
      }
      m.triangles.push_back(it->second);
    }
  }
  std::vector<std::shared_ptr<Mesh>> result;
  for (auto& [cell, tile] : tiles) {
    tile.mesh->MarkChanged();
    result.push_back(std::move(tile.mesh));
  }
  return result;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
  bounds_ = Bounds::FromMinMax(lo, hi);
}

// Only vertices shared by index are smoothed together; duplicates at the same position keep
// separate normals, which preserves hard edges. The version does not change here, so MarkChanged
// is still needed afterwards.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0));
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so large
    // triangles pull a shared normal harder than slivers do.
    const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face, normals[b] += face, normals[c] += face;
  }
  for (Vector3& n : normals) {
    const float length = glm::length(n);
    // A vertex that no triangle uses, or whose faces cancel out, has no direction to scale and
    // gets straight up.
    n = length > Mathf::Epsilon ? n / length : Vector3(0, 1, 0);
  }
}

int Mesh::AddBlendShape(std::string shapeName, std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals) {
  // Pads with zero offsets, or cuts, to the current vertex count, so the vertices should be in
  // place before shapes are added.
  deltaVertices.resize(vertices.size(), Vector3(0));
  if (!deltaNormals.empty()) deltaNormals.resize(vertices.size(), Vector3(0));
  blendShapes_.push_back({std::move(shapeName), std::move(deltaVertices), std::move(deltaNormals)});
  return blendShapeCount() - 1;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
  // With duplicate names the first one added wins.
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

const std::string& Mesh::GetBlendShapeName(int index) const {
  // Static, so the reference returned for a bad index stays valid after the call.
  static const std::string none;
  return index >= 0 && index < blendShapeCount() ? blendShapes_[static_cast<size_t>(index)].name : none;
}

void Mesh::Blend(std::span<const float> weights, std::vector<Vector3>& outVertices, std::vector<Vector3>& outNormals) const {
  outVertices = vertices;
  outNormals = normals;
  // Surplus weights are ignored, and shapes without a weight count as zero.
  const size_t count = std::min(weights.size(), blendShapes_.size());
  for (size_t s = 0; s < count; ++s) {
    // A weight of 50 adds half of each offset. Weights are not clamped, so 150 overshoots and a
    // negative one pushes the other way.
    const float w = weights[s] / 100.f;
    if (w == 0.f) continue;
    const BlendShape& shape = blendShapes_[s];
    for (size_t i = 0; i < outVertices.size() && i < shape.deltaVertices.size(); ++i)
      outVertices[i] += shape.deltaVertices[i] * w;
    for (size_t i = 0; i < outNormals.size() && i < shape.deltaNormals.size(); ++i) outNormals[i] += shape.deltaNormals[i] * w;
  }
  // Adding offsets changes the normals' lengths. They are rescaled once, and only if a shape with
  // a nonzero weight carries normal offsets.
  if (!outNormals.empty())
    for (size_t s = 0; s < count; ++s)
      if (weights[s] != 0.f && !blendShapes_[s].deltaNormals.empty()) {
        for (Vector3& n : outNormals) n = glm::normalize(n);
        break;
      }
}

// --- generated shapes ---------------------------------------------------------------------------------

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
  ShapeBuilder b;
  BoxFaces(b, 1, [&](const Vector3& p, const Vector3& n) { return PointNormal{p * size, n}; });
  return b.Finish("Box");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  ShapeBuilder b;
  // Fewer than three segments would enclose no volume, and a single ring would have nothing but
  // the two poles.
  segments = std::max(3, segments), rings = std::max(2, rings);
  b.Grid(segments, rings, [&](float u, float v) {
    const float polar = v * Mathf::PI;  // 0 at the top
    const Vector3 n = Vector3(std::sin(polar) * std::sin(u * kTau), std::cos(polar), std::sin(polar) * std::cos(u * kTau));
    return PointNormal{n * radius, n};
  });
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  ShapeBuilder b;
  segments = std::max(3, segments);
  const float half = height * 0.5f;
  b.Grid(segments, 1, [&](float u, float v) {
    const Vector3 n = OnCircle(u * kTau);
    return PointNormal{n * radius + Vector3(0, half - v * height, 0), n};
  });
  // The caps bring their own vertices with vertical normals, so the rim stays a sharp edge instead
  // of being shaded round.
  Disc(b, radius, half, 1, segments);
  Disc(b, radius, -half, -1, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  ShapeBuilder b;
  segments = std::max(3, segments);
  const float half = height * 0.5f;
  // For radius 0.5 and height 1 this is 0.5: the normal (1, 0.5) is perpendicular to the side's
  // run of 0.5 out and 1 down.
  const float slope = radius / height;  // the side's normal leans up by this much
  b.Grid(segments, 1, [&](float u, float v) {
    const Vector3 around = OnCircle(u * kTau);
    const Vector3 n = glm::normalize(around + Vector3(0, slope, 0));
    // At v = 0 the whole row sits on the apex, but each vertex keeps its own normal, so the
    // shading turns smoothly around the tip.
    return PointNormal{around * (radius * v) + Vector3(0, half - v * height, 0), n};
  });
  Disc(b, radius, -half, -1, segments);
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  ShapeBuilder b;
  segments = std::max(3, segments), rings = std::max(2, rings);
  // Half the length of the cylinder part: 0.5 for radius 0.5 and height 2. A height below twice
  // the radius gives 0, which makes a full sphere taller than asked for.
  const float straight = std::max(0.f, height * 0.5f - radius);
  // Two hemispheres of `rings` bands each, joined by one cylinder band.
  const int bands = rings * 2 + 1;
  b.Grid(segments, bands, [&](float u, float v) {
    // Recovers the row number from v; rounding absorbs the float error of the division in Grid.
    const int band = static_cast<int>(std::lround(v * bands));
    const bool top = band <= rings;
    // With 2 rings, rows 0 to 2 lie at 0, 45 and 90 degrees and rows 3 to 5 at 90, 135 and 180.
    // The two rows at 90 differ only in height, and the band between them is the cylinder.
    const float polar = top ? (Mathf::PI * 0.5f) * band / rings : Mathf::PI * 0.5f + (Mathf::PI * 0.5f) * (band - rings - 1) / rings;
    const Vector3 n(std::sin(polar) * std::sin(u * kTau), std::cos(polar), std::sin(polar) * std::cos(u * kTau));
    return PointNormal{n * radius + Vector3(0, top ? straight : -straight, 0), n};
  });
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
  ShapeBuilder b;
  subdivisions = std::max(1, subdivisions);
  b.Grid(subdivisions, subdivisions, [&](float u, float v) {
    return PointNormal{{(u - 0.5f) * width, 0, (0.5f - v) * depth}, {0, 1, 0}};
  });
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  ShapeBuilder b;
  b.Grid(1, 1, [&](float u, float v) { return PointNormal{{(u - 0.5f) * width, (0.5f - v) * height, 0}, {0, 0, -1}}; });
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> Mesh::Pyramid(float base, float height) {
  ShapeBuilder b;
  const float h = base * 0.5f, top = height * 0.5f, bottom = -height * 0.5f;
  const Vector3 apex{0, top, 0};
  const Vector3 corners[4] = {{-h, bottom, -h}, {h, bottom, -h}, {h, bottom, h}, {-h, bottom, h}};
  for (int i = 0; i < 4; ++i) {
    const Vector3 a = corners[i], c = corners[(i + 1) % 4];
    // The cross product may point into the solid, so the next lines compare it with the direction
    // from the axis to the base edge's middle and flip it if needed.
    const Vector3 n = glm::normalize(glm::cross(c - a, apex - a));
    const Vector3 mid = (a + c) * 0.5f;
    const Vector3 outward = glm::dot(n, Vector3(mid.x, 0, mid.z)) > 0 ? n : -n;
    // Each side has its own three vertices, which keeps it flat shaded. C++ does not fix the order
    // of these Vertex calls, but each returns its own index, so the triangle is right either way.
    b.Triangle(b.Vertex(a, outward, {0, 1}), b.Vertex(apex, outward, {0.5f, 0}), b.Vertex(c, outward, {1, 1}));
  }
  const Vector3 down{0, -1, 0};
  b.Quad(b.Vertex(corners[0], down, {0, 0}), b.Vertex(corners[1], down, {1, 0}), b.Vertex(corners[2], down, {1, 1}),
         b.Vertex(corners[3], down, {0, 1}));
  return b.Finish("Pyramid");
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
  ShapeBuilder b;
  segments = std::max(3, segments), sides = std::max(3, sides);
  b.Grid(segments, sides, [&](float u, float v) {
    const Vector3 ring = OnCircle(u * kTau);
    const float a = v * kTau;
    // The radius reaches to the middle of the tube, so the outer edge lies at radius + tube.
    const Vector3 n = ring * std::cos(a) + Vector3(0, std::sin(a), 0);
    return PointNormal{ring * radius + n * tube, n};
  });
  return b.Finish("Torus");
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const Vector3& size, float radius, int segments) {
  ShapeBuilder b;
  // Half the shortest side is the limit; beyond it the inner box would have a negative extent.
  radius = std::clamp(radius, 0.f, std::min({size.x, size.y, size.z}) * 0.5f);
  segments = std::max(1, segments);
  const Vector3 inner = size * 0.5f - Vector3(radius);
  // Each face is a grid fine enough near its edges for the rounding; points are pulled onto the rounded
  // surface: the inner box plus `radius` along the direction from it.
  const int divisions = segments * 2 + 1;
  BoxFaces(b, divisions, [&](const Vector3& onBox, const Vector3& faceNormal) {
    Vector3 p = onBox * size;
    // Spread the grid so its outer cells take the rounded border and the middle cell the flat part.
    for (int axis = 0; axis < 3; ++axis) {
      if (faceNormal[axis] != 0) continue;
      const float t = onBox[axis] + 0.5f;  // 0..1 across the face
      const float cell = t * divisions;
      float offset;
      // For size 1, radius 0.2 and 2 segments, inner is 0.3 and cells 0 to 5 land at -0.5, -0.4,
      // -0.3, 0.3, 0.4 and 0.5.
      if (cell <= segments) offset = -inner[axis] - radius * (1 - cell / segments);
      else if (cell >= segments + 1) offset = inner[axis] + radius * ((cell - segments - 1) / segments);
      else offset = -inner[axis] + (cell - segments) * 2 * inner[axis];
      p[axis] = offset;
    }
    // The nearest point of the inner box. Faces meeting at an edge reach the same point and normal
    // there, so the rounding shows no seam.
    const Vector3 clamped = glm::clamp(p, -inner, inner);
    Vector3 n = p - clamped;
    const float length = glm::length(n);
    // With radius 0 the point already lies on the inner box and there is no direction to take, so
    // the face normal stands in and the result is a plain box.
    n = length > Mathf::Epsilon ? n / length : faceNormal;
    return PointNormal{clamped + n * radius, n};
  });
  return b.Finish("RoundedBox");
}

}  // namespace brimble
