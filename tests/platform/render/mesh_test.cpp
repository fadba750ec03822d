// Generated shapes: closed, facing outwards, of the size asked; blend shapes mix by weight.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "platform/render/mesh.h"

namespace brimble {
namespace {

// The size is the full width, height and depth expected of bounds().size(), not a half extent and
// not the arguments of the factory: a sphere of radius 0.5 is entered as {1, 1, 1}.
struct Shape {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  Vector3 size;
};

// Every triangle winds clockwise seen from outside: its geometric normal points away from the centre.
TEST(GeneratedMeshes, FaceOutwardsAndHaveTheirSize) {
  // The torus is the one whose size has to be worked out: a ring radius of 0.5 and a tube radius
  // of 0.2 give 2 * (0.5 + 0.2) = 1.4 across and 2 * 0.2 = 0.4 high. The capsule's height of 2
  // includes its round ends.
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
      // The cross product's length is twice the triangle's area. Near zero its direction is only
      // rounding noise, so such slivers are counted apart instead of being judged as inward or
      // outward.
      const Vector3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-7f) {
        ++degenerate;
        continue;
      }
      const Vector3 centroid = (a + b + c) / 3.f;
      // For the torus "outwards" is away from the ring through the tube's middle.
      Vector3 centre = s.mesh->bounds().center;
      // A face on the inner side of the tube points at the middle of the hole, so the box centre
      // would call it inward. With the centroid at (0.3, 0, 0) the centre becomes (0.5, 0, 0), the
      // offset (-0.2, 0, 0), and a normal along -X rightly gives a positive dot product. The 0.5
      // must match the ring radius in the table.
      if (std::string(s.name) == "torus") centre = glm::normalize(Vector3(centroid.x, 0, centroid.z)) * 0.5f;
      if (glm::dot(face, centroid - centre) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << s.name;
    // Some collapsed triangles are allowed, but not a mesh made of nothing else, which would pass
    // the inward check without one face having been judged.
    EXPECT_LT(degenerate, static_cast<int>(m.triangles.size() / 3)) << s.name;
  }
}

TEST(GeneratedMeshes, APlaneFacesUpAndAQuadFacesTheViewer) {
  const auto plane = Mesh::Plane(4, 2, 3);
  for (const Vector3& n : plane->normals) EXPECT_EQ(n, Vector3(0, 1, 0));
  // Three segments a side need four vertices a side, 4 * 4 = 16, so neighbouring squares share
  // their corners.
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
  // Weights are percentages: 50 of an offset of (0, 1, 0) raises a vertex by 0.5.
  const float half[] = {50.f};
  mesh->Blend(half, vertices, normals);
  EXPECT_NEAR(vertices[0].y - mesh->vertices[0].y, 0.5f, 1e-5f);
  const float none[] = {0.f};
  // The output vectors still hold the half-lifted result, so this also shows that Blend replaces
  // what it is given and does not add to it.
  mesh->Blend(none, vertices, normals);
  EXPECT_EQ(vertices, mesh->vertices);
}

// A town-wide mesh cut into tiles: every triangle lands in exactly one tile, in the cell of its centre, with
// its corners' positions and colours intact.
TEST(SplitIntoTiles, KeepsEveryTriangleOnceInTheCellOfItsCentre) {
  auto plane = Mesh::Plane(20, 10, 8);
  // The colour repeats the vertex's own x and z, so a colour that ends up at the wrong vertex
  // shows without any index map between the plane and its tiles.
  for (const Vector3& v : plane->vertices) plane->colors.push_back(Color(v.x, v.z, 0, 1));
  constexpr float kTile = 5.f;
  const auto tiles = plane->SplitIntoTiles(kTile);
  ASSERT_EQ(tiles.size(), 8u) << "20 x 10 in tiles of 5";

  // Multisets keep duplicates: a triangle put into two tiles, or lost, makes them unequal, where
  // plain sets would hide the double.
  std::multiset<std::array<float, 9>> original, split;
  auto corners = [](const Mesh& m, size_t t) {
    // The corners stay in index order, so a triangle whose winding was flipped by the split no
    // longer matches its original.
    std::array<float, 9> c{};
    for (int k = 0; k < 3; ++k)
      for (int axis = 0; axis < 3; ++axis) c[k * 3 + axis] = m.vertices[m.triangles[t + k]][axis];
    return c;
  };
  for (size_t t = 0; t < plane->triangles.size(); t += 3) original.insert(corners(*plane, t));
  for (const auto& tile : tiles) {
    ASSERT_EQ(tile->colors.size(), tile->vertices.size());
    std::set<std::pair<int, int>> cells;
    for (size_t t = 0; t < tile->triangles.size(); t += 3) {
      split.insert(corners(*tile, t));
      const Vector3 centre = (tile->vertices[tile->triangles[t]] + tile->vertices[tile->triangles[t + 1]] +
                              tile->vertices[tile->triangles[t + 2]]) / 3.f;
      // A plain cast rounds towards zero and would merge the cells on both sides of it: a centre
      // at -1 belongs to cell -1, but -0.2 cast to int is 0.
      cells.insert({static_cast<int>(std::floor(centre.x / kTile)), static_cast<int>(std::floor(centre.z / kTile))});
    }
    EXPECT_EQ(cells.size(), 1u) << "one tile, one cell";
    for (size_t v = 0; v < tile->vertices.size(); ++v)
      EXPECT_EQ(tile->colors[v], Color(tile->vertices[v].x, tile->vertices[v].z, 0, 1)) << "colour travels with its vertex";
    // Triangles go by their centre and may hang over the cell's edge, so one grid square of 20 / 8
    // = 2.5 is allowed on top of the 5.
    EXPECT_LE(tile->bounds().size().x, kTile + 20.f / 8.f) << "a tile is about a tile wide";
  }
  EXPECT_EQ(split, original);

  auto box = Mesh::Box();
  // Half a tile along x and z takes a mesh around the origin, where four cells meet, to the middle
  // of cell (0, 0).
  for (Vector3& v : box->vertices) v += Vector3(2.5f, 0, 2.5f);
  EXPECT_EQ(box->SplitIntoTiles(kTile).size(), 1u) << "a mesh inside one cell stays whole";
}

TEST(Geometry, BoundsRaysAndFrusta) {
  // Bounds takes a centre and a full size, so this box spans z from 4 to 6 and the ray from the
  // origin enters it at 4.
  const Bounds box({0, 0, 5}, {2, 2, 2});
  const auto hit = box.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(*hit, 4.f);
  EXPECT_FALSE(box.IntersectRay(Ray({0, 3, 0}, {0, 0, 1})));
  const Bounds turned = Bounds({0, 0, 0}, {2, 2, 2}).Transformed(TRS({1, 0, 0}, Rot::Euler(0, 45, 0), Vec3::one));
  // Turned by 45 degrees, half widths of 1 reach cos 45 + sin 45 = 1.414 along x, the square root
  // of 2.
  EXPECT_NEAR(turned.extents.x, std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(turned.center.x, 1.f, 1e-5f);
  const Frustum f = Frustum::FromMatrix(glm::perspectiveLH_NO(glm::radians(60.f), 1.f, 0.3f, 100.f));
  EXPECT_TRUE(f.Contains({0, 0, 10}));
  EXPECT_FALSE(f.Contains({0, 0, -10}));
  // At z = 10 a 60 degree view reaches 10 * tan 30, about 5.8, to each side, and this box starts
  // at 29.5.
  EXPECT_FALSE(f.Intersects(Bounds({30, 0, 10}, {1, 1, 1})));
}

}  // namespace
}  // namespace brimble
