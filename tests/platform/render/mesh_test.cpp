// Generated shapes: closed, facing outwards, of the size asked; blend shapes mix by weight.

#include <gtest/gtest.h>

#include "platform/render/mesh.h"

namespace brimble {
namespace {

struct Shape {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  Vector3 size;
};

// Every triangle winds clockwise seen from outside: its geometric normal points away from the centre.
TEST(GeneratedMeshes, FaceOutwardsAndHaveTheirSize) {
  const Shape shapes[] = {
      {"box", Mesh::Box({2, 1, 3}), {2, 1, 3}},
      {"sphere", Mesh::Sphere(0.5f), {1, 1, 1}},
      {"cylinder", Mesh::Cylinder(0.5f, 2.f), {1, 2, 1}},
      {"cone", Mesh::Cone(0.5f, 1.f), {1, 1, 1}},
      {"capsule", Mesh::Capsule(0.5f, 2.f), {1, 2, 1}},
      {"pyramid", Mesh::Pyramid(1.f, 1.f), {1, 1, 1}},
      {"torus", Mesh::Torus(0.5f, 0.2f), {1.4f, 0.4f, 1.4f}},
      {"rounded box", Mesh::RoundedBox({1, 2, 1}, 0.2f), {1, 2, 1}},
  };
  for (const Shape& s : shapes) {
    const Mesh& m = *s.mesh;
    ASSERT_FALSE(m.triangles.empty()) << s.name;
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << s.name;
    ASSERT_EQ(m.uv.size(), m.vertices.size()) << s.name;
    const Vector3 size = m.bounds().size();
    EXPECT_NEAR(size.x, s.size.x, 0.01f) << s.name;
    EXPECT_NEAR(size.y, s.size.y, 0.01f) << s.name;
    EXPECT_NEAR(size.z, s.size.z, 0.01f) << s.name;
    int inward = 0, degenerate = 0;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      const Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
      const Vector3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-7f) {
        ++degenerate;
        continue;
      }
      const Vector3 centroid = (a + b + c) / 3.f;
      // For the torus "outwards" is away from the ring through the tube's middle.
      Vector3 centre = s.mesh->bounds().center;
      if (std::string(s.name) == "torus") centre = glm::normalize(Vector3(centroid.x, 0, centroid.z)) * 0.5f;
      if (glm::dot(face, centroid - centre) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << s.name;
    EXPECT_LT(degenerate, static_cast<int>(m.triangles.size() / 3)) << s.name;
  }
}

TEST(GeneratedMeshes, APlaneFacesUpAndAQuadFacesTheViewer) {
  const auto plane = Mesh::Plane(4, 2, 3);
  for (const Vector3& n : plane->normals) EXPECT_EQ(n, Vector3(0, 1, 0));
  EXPECT_EQ(plane->vertexCount(), 16);
  const auto quad = Mesh::Quad();
  const Vector3 a = quad->vertices[quad->triangles[0]], b = quad->vertices[quad->triangles[1]], c = quad->vertices[quad->triangles[2]];
  EXPECT_LT(glm::cross(b - a, c - a).z, 0) << "towards -Z, where a camera at the origin looks from";
}

TEST(BlendShapes, MixByWeightAndFindByName) {
  auto mesh = Mesh::Box();
  std::vector<Vector3> up(mesh->vertices.size(), Vector3(0, 1, 0));
  const int index = mesh->AddBlendShape("Lift", up);
  EXPECT_EQ(mesh->GetBlendShapeIndex("Lift"), index);
  EXPECT_EQ(mesh->GetBlendShapeIndex("Nope"), -1);
  std::vector<Vector3> vertices, normals;
  const float half[] = {50.f};
  mesh->Blend(half, vertices, normals);
  EXPECT_NEAR(vertices[0].y - mesh->vertices[0].y, 0.5f, 1e-5f);
  const float none[] = {0.f};
  mesh->Blend(none, vertices, normals);
  EXPECT_EQ(vertices, mesh->vertices);
}

TEST(Geometry, BoundsRaysAndFrusta) {
  const Bounds box({0, 0, 5}, {2, 2, 2});
  const auto hit = box.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(*hit, 4.f);
  EXPECT_FALSE(box.IntersectRay(Ray({0, 3, 0}, {0, 0, 1})));
  const Bounds turned = Bounds({0, 0, 0}, {2, 2, 2}).Transformed(TRS({1, 0, 0}, Rot::Euler(0, 45, 0), Vec3::one));
  EXPECT_NEAR(turned.extents.x, std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(turned.center.x, 1.f, 1e-5f);
  const Frustum f = Frustum::FromMatrix(glm::perspectiveLH_NO(glm::radians(60.f), 1.f, 0.3f, 100.f));
  EXPECT_TRUE(f.Contains({0, 0, 10}));
  EXPECT_FALSE(f.Contains({0, 0, -10}));
  EXPECT_FALSE(f.Intersects(Bounds({30, 0, 10}, {1, 1, 1})));
}

}  // namespace
}  // namespace brimble
