/*
 * Merges placed and tinted shapes into one mesh, and builds tubes, arcs, prisms and hearts. Add
 * transforms a shape and appends it to the mesh in progress; Build hands that mesh over and starts
 * an empty one. Triangles are wound afterwards by FaceOutwards, which relies on the vertex
 * normals, so these must be in place before it runs.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>

namespace brimble {

namespace {
constexpr float kTau = 2.f * Mathf::PI;

// Turns every triangle from `first` on so that it faces the way its vertex normals point.
void FaceOutwards(Mesh& mesh, size_t first) {
  auto& t = mesh.triangles;
  const auto& v = mesh.vertices;
  const auto& n = mesh.normals;
  // `first` is a position in the index array, not a triangle number, and must be a multiple of
  // three.
  for (size_t i = first; i + 2 < t.size(); i += 3) {
    const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) std::swap(t[i + 1], t[i + 2]);
  }
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

MeshBuilder::MeshBuilder() : mesh_(std::make_shared<Mesh>()) {}

MeshBuilder& MeshBuilder::Add(const Mesh& shape, const Matrix4& placement, const Color& color) {
  Mesh& out = *mesh_;
  // The shape's indices count from zero, so they are shifted past the vertices already here.
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  const size_t firstTriangle = out.triangles.size();
  // The inverse transpose keeps normals perpendicular under uneven scaling: with x doubled, (1, 1,
  // 0) becomes (0.5, 1, 0) before it is normalised, whereas the plain matrix would give (2, 1, 0).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  for (size_t i = 0; i < shape.vertices.size(); ++i) {
    out.vertices.push_back(Vector3(placement * Vector4(shape.vertices[i], 1)));
    // Whatever the shape lacks gets a default, here and below, so the normals, texture coordinates
    // and colours keep one entry per vertex even when mixed shapes are merged.
    const Vector3 n = i < shape.normals.size() ? normalMatrix * shape.normals[i] : Vector3(0, 1, 0);
    const float length = glm::length(n);
    out.normals.push_back(length > Mathf::Epsilon ? n / length : Vector3(0, 1, 0));
    out.uv.push_back(i < shape.uv.size() ? shape.uv[i] : Vector2(0));
    out.colors.push_back(i < shape.colors.size() ? Times(shape.colors[i], color) : color);
  }
  for (uint32_t index : shape.triangles) out.triangles.push_back(base + index);
  // A mirroring placement reverses the winding of what it places; only the triangles just added
  // need the check.
  FaceOutwards(out, firstTriangle);
  return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& shape, const Vector3& position, const Vector3& scale, const Color& color,
                              const Quaternion& rotation) {
  return Add(shape, TRS(position, rotation, scale), color);
}

MeshBuilder& MeshBuilder::Add(const MeshBuilder& other, const Matrix4& placement) {
  // The other builder's vertex colours already carry their tints, and multiplying by white leaves
  // them alone.
  return Add(*other.mesh_, placement, Color::White());
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  std::shared_ptr<Mesh> done = std::move(mesh_);
  // Add writes through this pointer, so a fresh mesh has to replace the one given away.
  mesh_ = std::make_shared<Mesh>();
  // Grown a shape at a time, the arrays hold up to twice what they use; a finished mesh lives as long as
  // its scene.
  done->vertices.shrink_to_fit();
  done->normals.shrink_to_fit();
  done->uv.shrink_to_fit();
  done->colors.shrink_to_fit();
  done->triangles.shrink_to_fit();
  done->name = std::move(name);
  done->MarkChanged();
  return done;
}

namespace Shapes {

std::shared_ptr<Mesh> Tube(std::span<const Vector3> path, std::span<const float> radii, int sides) {
  auto mesh = std::make_shared<Mesh>();
  // Input that cannot form a tube yields an empty mesh, not null.
  if (path.size() < 2 || radii.empty() || sides < 3) return mesh;
  const size_t rings = path.size();
  // One radius serves the whole path; a list shorter than the path repeats its last entry.
  auto radiusAt = [&](size_t i) { return radii.size() == 1 ? radii[0] : radii[std::min(i, radii.size() - 1)]; };
  auto tangentAt = [&](size_t i) {
    // Inner points take the direction between their two neighbours, which tilts a ring halfway
    // into a bend; the ends have only one neighbour to go by.
    const Vector3 d = path[std::min(i + 1, rings - 1)] - path[i == 0 ? 0 : i - 1];
    return glm::length(d) > Mathf::Epsilon ? glm::normalize(d) : Vector3(0, 1, 0);
  };
  // A frame carried along the path without twisting.
  Vector3 tangent = tangentAt(0);
  // The helper axis must not be nearly parallel to the tangent, or the cross product shrinks
  // towards zero, so a steep path uses X instead of Y.
  Vector3 side = std::fabs(tangent.y) < 0.9f ? glm::normalize(glm::cross(tangent, Vector3(0, 1, 0)))
                                              : glm::normalize(glm::cross(tangent, Vector3(1, 0, 0)));
  for (size_t i = 0; i < rings; ++i) {
    const Vector3 t = tangentAt(i);
    // Takes the previous ring's side and removes its part along the new tangent. Choosing a side
    // afresh for each ring could make it jump and twist the tube.
    side = glm::normalize(side - t * glm::dot(side, t));
    const Vector3 up = glm::cross(t, side);
    // The extra vertex closes the ring at u = 1, on top of the one at u = 0.
    for (int s = 0; s <= sides; ++s) {
      const float a = kTau * static_cast<float>(s) / static_cast<float>(sides);
      const Vector3 n = side * std::cos(a) + up * std::sin(a);
      mesh->vertices.push_back(path[i] + n * radiusAt(i));
      mesh->normals.push_back(n);
      mesh->uv.push_back({static_cast<float>(s) / static_cast<float>(sides), static_cast<float>(i) / static_cast<float>(rings - 1)});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(sides + 1);
  for (uint32_t r = 0; r + 1 < rings; ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s) {
      // With 3 sides the stride is 4, so the first quad of ring 1 is 4, 5, 9, 8.
      const uint32_t a = r * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
      mesh->triangles.insert(mesh->triangles.end(), {a, b, c, a, c, d});
    }
  // Flat caps at both ends.
  for (int end = 0; end < 2; ++end) {
    const size_t ring = end == 0 ? 0 : rings - 1;
    const Vector3 n = tangentAt(ring) * (end == 0 ? -1.f : 1.f);
    const uint32_t centre = static_cast<uint32_t>(mesh->vertices.size());
    mesh->vertices.push_back(path[ring]);
    mesh->normals.push_back(n);
    mesh->uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= sides; ++s) {
      // Ring vertices were added first, so they are found at ring * stride + s. They are copied
      // because the cap needs normals along the path while the wall's point outwards.
      mesh->vertices.push_back(mesh->vertices[ring * stride + static_cast<size_t>(s)]);
      mesh->normals.push_back(n);
      mesh->uv.push_back({0.5f, 0.5f});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s)
      mesh->triangles.insert(mesh->triangles.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
  // Both caps list their corners in the same order although they face opposite ways, so one of
  // them is turned here.
  FaceOutwards(*mesh, 0);
  mesh->MarkChanged();
  return mesh;
}

std::vector<Vector3> Arc(float radius, float fromDegrees, float toDegrees, int steps) {
  std::vector<Vector3> points;
  // Gives steps + 1 points with both ends included: 0 to 90 degrees in 2 steps yields 0, 45 and
  // 90. Angles run from +X towards +Y.
  steps = std::max(steps, 1);
  for (int i = 0; i <= steps; ++i) {
    const float a = Mathf::Deg2Rad * Mathf::LerpUnclamped(fromDegrees, toDegrees, static_cast<float>(i) / steps);
    points.push_back({radius * std::cos(a), radius * std::sin(a), 0});
  }
  return points;
}

std::shared_ptr<Mesh> Prism(float width, float height, float depth, float apex) {
  auto mesh = std::make_shared<Mesh>();
  const float half = depth * 0.5f;
  // The base lies on y = 0, and `apex` slides the top corner along it: for width 2, 0 puts it at x
  // = -1, 0.5 at x = 0 and 1 at x = 1.
  const Vector2 corners[3] = {{-width * 0.5f, 0}, {(apex - 0.5f) * width, height}, {width * 0.5f, 0}};
  auto face = [&](std::initializer_list<Vector3> points, const Vector3& normal) {
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    for (const Vector3& p : points) {
      mesh->vertices.push_back(p);
      mesh->normals.push_back(normal);
      mesh->uv.push_back({p.x / width + 0.5f, 1.f - p.y / std::max(height, Mathf::Epsilon)});
    }
    // Fans out from the first point, so a face must be convex; four points give 0, 1, 2 and 0, 2,
    // 3.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) mesh->triangles.insert(mesh->triangles.end(), {base, base + i, base + i + 1});
  };
  for (float z : {-half, half})
    face({{corners[0].x, corners[0].y, z}, {corners[1].x, corners[1].y, z}, {corners[2].x, corners[2].y, z}},
         {0, 0, z < 0 ? -1.f : 1.f});
  for (int i = 0; i < 3; ++i) {
    const Vector2 a = corners[i], b = corners[(i + 1) % 3];
    const Vector2 edge = b - a;
    Vector3 normal = glm::normalize(Vector3(edge.y, -edge.x, 0));
    // A perpendicular to the edge can point either way; the one leading away from the triangle's
    // centroid is kept.
    if (glm::dot(Vector2(normal), (a + b) * 0.5f - Vector2((corners[0] + corners[1] + corners[2]) / 3.f)) < 0) normal = -normal;
    face({{a.x, a.y, -half}, {b.x, b.y, -half}, {b.x, b.y, half}, {a.x, a.y, half}}, normal);
  }
  FaceOutwards(*mesh, 0);
  mesh->name = "Prism";
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Mesh> Heart(float size, float depth) {
  // Two lobes and a point: a sphere squashed into each lobe and a turned box for the point, merged.
  MeshBuilder heart;
  // Both parts are one unit across, so the scales passed to Add are their final sizes.
  const auto ball = Mesh::Sphere(0.5f, 16, 10);
  const auto point = Mesh::RoundedBox(Vector3(1), 0.2f, 2);
  const float lobe = size * 0.52f;
  heart.Add(*ball, {-size * 0.22f, size * 0.12f, 0}, {lobe, lobe, depth}, Color::White());
  heart.Add(*ball, {size * 0.22f, size * 0.12f, 0}, {lobe, lobe, depth}, Color::White());
  // Turned by 45 degrees, the box points one rounded corner down as the tip, while its upper part
  // sinks between the lobes. It is slightly thinner than they are.
  heart.Add(*point, {0, -size * 0.1f, 0}, {size * 0.52f, size * 0.52f, depth * 0.9f}, Color::White(),
            Rot::Euler(0, 0, 45));
  return heart.Build("Heart");
}

}  // namespace Shapes
}  // namespace brimble
