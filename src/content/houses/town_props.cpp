/*
 * Bakes the town's scenery into meshes from the places and sizes it is given. The grass is a plane
 * coloured vertex by vertex. Paths, trees and flowers each make a few unit-sized shapes once, add
 * scaled and coloured copies of them to a MeshBuilder, and build one merged mesh. Because the
 * shapes are one unit across, the scale passed with each copy is its finished size.
 */
#include "content/houses/town_props.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/render/mesh_builder.h"

namespace brimble::HouseArt {

namespace {
constexpr Color C(uint32_t rgb) { return Color::Hex(rgb); }
constexpr Color kTrunk = C(0xa9795a);
constexpr Color kSand = C(0xf6dcb8);
constexpr Color kSandEdge = C(0xe3c396);

// A smooth value noise in [0, 1] for the grass's patches.
float Patchy(float x, float z) {
  // The two waves of 0.25 round 0.5 keep the result within 0 and 1. The cosine inside the first
  // sine bends its bands, so the patches don't look like straight stripes.
  return 0.5f + 0.25f * std::sin(x * 0.21f + std::cos(z * 0.17f) * 2.f) + 0.25f * std::sin(z * 0.23f - x * 0.07f);
}
}  // namespace

std::shared_ptr<Mesh> GrassMesh(float width, float depth) {
  auto grass = Mesh::Plane(width, depth, 20);
  // Drops any colours the plane came with, so that the loop leaves exactly one per vertex, in
  // vertex order.
  grass->colors.clear();
  const Color light = C(0xb9e6a0), deep = C(0x9fd98c);
  for (const Vector3& v : grass->vertices) grass->colors.push_back(Color::Lerp(deep, light, Patchy(v.x, v.z)));
  grass->name = "Grass";
  grass->MarkChanged();
  return grass;
}

std::shared_ptr<Mesh> PathsMesh(std::span<const PathPiece> pieces) {
  MeshBuilder b;
  const auto slab = Mesh::Box();
  for (const PathPiece& p : pieces) {
    // The edge reaches 0.1 past the sand on each side and tops out at 0.04, while the sand's top
    // is at 0.06. The gap stops the two flickering, and where level paths cross, the sand of one
    // covers the edge of the other.
    b.Add(*slab, p.centre + Vector3(0, 0.02f, 0), {p.size.x + 0.2f, 0.04f, p.size.y + 0.2f}, kSandEdge);
    b.Add(*slab, p.centre + Vector3(0, 0.035f, 0), {p.size.x, 0.05f, p.size.y}, kSand);
  }
  return b.Build("Paths");
}

float TrunkRadius(const TreeSpot& tree) { return 0.22f * tree.size; }
// Kept by hand beside the crowns in TreesMesh: a round tree of size 1 ends at 2.0 + 0.95 = 2.95,
// just under 3.1. Change both together.
float TreeHeight(const TreeSpot& tree) { return (tree.kind == TreeKind::Pine ? 3.6f : 3.1f) * tree.size; }

std::shared_ptr<Mesh> TreesMesh(std::span<const TreeSpot> trees) {
  MeshBuilder b;
  const auto trunk = Mesh::Cylinder(0.5f, 1.f, 7);
  const auto ball = Mesh::Sphere(0.5f, 9, 6);
  const auto cone = Mesh::Cone(0.5f, 1.f, 9);
  for (const TreeSpot& t : trees) {
    const float s = t.size;
    const Vector3 p = t.position;
    b.Add(*trunk, p + Vector3(0, 0.6f * s, 0), {TrunkRadius(t) * 2, 1.2f * s, TrunkRadius(t) * 2}, kTrunk);
    switch (t.kind) {
      case TreeKind::Round:
        b.Add(*ball, p + Vector3(0, 2.0f * s, 0), Vector3(1.9f * s), C(0x7cc98a));
        b.Add(*ball, p + Vector3(0.45f * s, 2.35f * s, -0.2f * s), Vector3(1.2f * s), C(0x8fd694));
        b.Add(*ball, p + Vector3(-0.5f * s, 1.85f * s, -0.3f * s), Vector3(1.1f * s), C(0x6dbf7c));
        break;
      case TreeKind::Pine:
        // Three cones centred at 1.4, 2.15 and 2.9, with widths 1.9, 1.45 and 1.0. Each is 1.2
        // high but only 0.75 above the last, so they overlap without gaps.
        for (int i = 0; i < 3; ++i)
          b.Add(*cone, p + Vector3(0, (1.4f + i * 0.75f) * s, 0), Vector3((1.9f - i * 0.45f) * s, 1.2f * s, (1.9f - i * 0.45f) * s),
                i == 1 ? C(0x5fb47a) : C(0x6cc08a));
        break;
      case TreeKind::Blossom:
        b.Add(*ball, p + Vector3(0, 2.0f * s, 0), Vector3(1.8f * s), C(0xffc2d6));
        b.Add(*ball, p + Vector3(0.4f * s, 2.35f * s, 0.1f * s), Vector3(1.1f * s), C(0xffd6e3));
        b.Add(*ball, p + Vector3(-0.45f * s, 1.9f * s, -0.25f * s), Vector3(1.0f * s), C(0xf7a8c4));
        break;
    }
  }
  return b.Build("Trees");
}

std::shared_ptr<Mesh> FlowersMesh(std::span<const Vector3> patches, int perPatch, uint32_t seed) {
  MeshBuilder b;
  RandomSource random(seed);
  const auto petal = Mesh::Sphere(0.5f, 5, 3);
  const auto stem = Mesh::Cylinder(0.5f, 1.f, 3);
  const Color colours[] = {C(0xff8f7d), C(0xffe38f), C(0xc9b6f2), C(0xffffff), C(0xf7a8c4)};
  for (const Vector3& patch : patches)
    for (int i = 0; i < perPatch; ++i) {
      // Each flower draws its angle, distance and colour in that order, so an extra draw would
      // change every flower after it. The distance runs evenly from 0.2 to 1.1, which crowds
      // flowers towards the middle of a patch.
      const float a = random.NextFloat() * 2 * Mathf::PI, r = 0.2f + random.NextFloat() * 0.9f;
      const Vector3 at = patch + Vector3(std::cos(a) * r, 0, std::sin(a) * r);
      b.Add(*stem, at + Vector3(0, 0.09f, 0), {0.03f, 0.18f, 0.03f}, C(0x6cc071));
      b.Add(*petal, at + Vector3(0, 0.2f, 0), {0.16f, 0.09f, 0.16f}, colours[random.Below(5)]);
    }
  return b.Build("Flowers");
}

}  // namespace brimble::HouseArt
