/*
 * Bakes ten houses and an empty plot into single coloured meshes and turns them into game objects.
 * A recipe adds tinted shapes to a MeshBuilder; Bake() lays the common slab first and then runs
 * the recipe picked by tag. The resource cache keeps the results, so buildings of one kind share a
 * mesh, and they all share one white material because their colours are in the mesh. In the
 * recipes y = 0 is the ground, the slab's top is at 0.2 and the street lies towards -Z.
 */
#include "content/houses/house_models.h"

#include <cmath>
#include <string>

#include "platform/core/resource_cache.h"
#include "platform/physics/collider.h"
#include "content/game_layers.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace brimble::HouseArt {

namespace {

constexpr Color C(uint32_t rgb) { return Color::Hex(rgb); }
constexpr Color kStone = C(0xe6ddd0);
constexpr Color kWood = C(0xc99a6b);
constexpr Color kDarkWood = C(0x9c6b4e);
constexpr Color kGlass = C(0xaee3f5);
constexpr Color kWhite = C(0xfffdf8);
constexpr Color kGold = C(0xffd36b);
constexpr Color kLeaf = C(0x7cc98a);

const UnitShapes& U() { return Units(); }

// The shapes are one unit across and centred, so `size` is the finished width, height and depth,
// and `at` is the middle of the part. A wall 2 high that stands on the slab therefore has its
// centre at 1.2.
void Put(MeshBuilder& b, const std::shared_ptr<Mesh>& shape, Vector3 at, Vector3 size, Color c,
         Vector3 euler = Vector3(0)) {
  b.Add(*shape, at, size, c, Rot::Euler(euler));
}
// A disc facing the street (-Z): round windows, doors' arches, signs.
void Disc(MeshBuilder& b, Vector3 at, float diameter, float thickness, Color c) {
  // The cylinder's axis is Y. The quarter turn about X points it at the street, which is why the
  // thickness is the middle number of the size.
  Put(b, U().cylinder, at, {diameter, thickness, diameter}, c, {90, 0, 0});
}

// --- the parts every house has -------------------------------------------------------------------------

void Slab(MeshBuilder& b) { Put(b, U().soft, {0, 0.1f, 0}, {3.9f, 0.2f, 3.6f}, kStone); }

// A door with a round top on the front wall at z = `front`, with its step and a doormat.
void Door(MeshBuilder& b, float front, float width, float height, Color c, float x = 0, float base = 0.2f) {
  // The arch is a full disc whose lower half is hidden in the panel, so the straight part stops
  // half a width below the top. The cottage's door, 0.8 wide and 1.35 high, has 0.95 of straight
  // panel; the arch is centred at y 1.15 and tops out at 1.55, which is base plus height.
  const float straight = height - width * 0.5f;
  // Panel and arch are sunk 0.02 behind `front` and stand 0.08 before it, so no gap shows at the
  // wall.
  Put(b, U().box, {x, base + straight * 0.5f, front - 0.03f}, {width, straight, 0.1f}, c);
  Disc(b, {x, base + straight, front - 0.03f}, width, 0.1f, c);
  Put(b, U().bead, {x + width * 0.3f, base + straight * 0.55f, front - 0.1f}, Vector3(0.1f), kGold);
  // The mat's height is fixed to the slab and ignores `base`, so the treehouse's mat lies on the
  // slab although its door is at 2.5.
  Put(b, U().soft, {x, 0.21f, front - 0.45f}, {width * 1.3f, 0.03f, 0.5f}, C(0xff9f8f));
}

void Window(MeshBuilder& b, Vector3 at, Vector2 size, Color frame = kWhite) {
  // The faces step towards the street: frame at -0.04, glass at -0.06, bars at -0.08 from `at`.
  // Without the steps they would share a plane and flicker.
  Put(b, U().box, at, {size.x + 0.12f, size.y + 0.12f, 0.08f}, frame);
  Put(b, U().box, at + Vector3(0, 0, -0.03f), {size.x, size.y, 0.06f}, kGlass);
  Put(b, U().box, at + Vector3(0, 0, -0.07f), {0.05f, size.y, 0.02f}, frame);
  Put(b, U().box, at + Vector3(0, 0, -0.07f), {size.x, 0.05f, 0.02f}, frame);
}

void RoundWindow(MeshBuilder& b, Vector3 at, float diameter, Color frame = kWhite) {
  Disc(b, at, diameter + 0.14f, 0.08f, frame);
  Disc(b, at + Vector3(0, 0, -0.03f), diameter, 0.06f, kGlass);
}

// --- the ten houses --------------------------------------------------------------------------------------

void Cottage(MeshBuilder& b) {  // the puppy's: cream walls, a red gable roof, a bone over the door
  Put(b, U().soft, {0, 1.2f, 0}, {3.0f, 2.0f, 2.6f}, C(0xfff1dc));
  // A prism stands on its position, unlike the centred unit shapes. Starting at 2.15, it overlaps
  // the wall top at 2.2 and hides the seam. The quarter turn runs the ridge from side to side, so
  // a slope faces the street.
  b.Add(*Shapes::Prism(3.1f, 1.4f, 3.5f), {0, 2.15f, 0}, Vector3(1), C(0xff8f7d), Rot::Euler(0, 90, 0));
  Put(b, U().box, {0.85f, 2.9f, 0.4f}, {0.38f, 0.9f, 0.38f}, C(0xd98873));
  Door(b, -1.3f, 0.8f, 1.35f, C(0xb98b6e));
  for (float x : {-0.95f, 0.95f}) Window(b, {x, 1.35f, -1.33f}, {0.55f, 0.55f});
  Put(b, U().box, {0, 1.82f, -1.36f}, {0.42f, 0.09f, 0.06f}, kWhite);  // the bone
  // Two beads at each end of the 0.42 wide bar make the bone's knobs.
  for (float x : {-0.21f, 0.21f})
    for (float y : {-0.05f, 0.05f}) Put(b, U().bead, {x, 1.82f + y, -1.37f}, Vector3(0.11f), kWhite);
}

void Tower(MeshBuilder& b) {  // the kitty's: a round lilac tower whose roof has cat ears
  Put(b, U().cylinder, {0, 1.5f, 0}, {2.7f, 2.6f, 2.7f}, C(0xdccff7));
  Put(b, U().cone, {0, 3.65f, 0}, {3.3f, 1.7f, 3.3f}, C(0x9b86d9));
  for (float x : {-0.62f, 0.62f}) {
    Put(b, U().cone, {x, 4.05f, -0.15f}, {0.55f, 0.75f, 0.3f}, C(0x9b86d9), {0, 0, x < 0 ? 14.f : -14.f});
    // The pink inner ear is thinner but set further forward: its front is at -0.35, against -0.30
    // for the outer ear, so it shows.
    Put(b, U().cone, {x, 4.0f, -0.3f}, {0.3f, 0.5f, 0.1f}, C(0xf6a5c0), {0, 0, x < 0 ? 14.f : -14.f});
  }
  Door(b, -1.32f, 0.8f, 1.3f, C(0x8f88b8));
  RoundWindow(b, {0, 2.3f, -1.32f}, 0.55f);
}

void Mushroom(MeshBuilder& b) {  // the bunny's: a red-capped mushroom with white spots and a carrot
  Put(b, U().cylinder, {0, 1.1f, 0}, {2.3f, 1.9f, 2.3f}, C(0xfff4e6));
  Put(b, U().sphere, {0, 2.35f, 0}, {3.9f, 2.1f, 3.9f}, C(0xff7f86));
  Put(b, U().cylinder, {0, 2.25f, 0}, {3.7f, 0.12f, 3.7f}, C(0xffe3dc));
  for (int i = 0; i < 7; ++i) {
    const float a = i * 0.9f, up = 0.35f + 0.08f * static_cast<float>(i % 3);
    // Spots go round in steps of 0.9 radians, while `up` cycles through 0.35, 0.43 and 0.51 to
    // vary their height. The -0.4 draws them towards the street.
    const Vector3 dir = glm::normalize(Vector3(std::sin(a) * 0.8f, up * 2.f, std::cos(a) * 0.8f - 0.4f));
    // Scaling a unit direction by the cap's half sizes lands exactly on its surface. The first
    // spot's direction (0, 0.87, 0.50) gives y 3.26 and z 0.97. If the cap's size changes, this
    // factor must change with it.
    Put(b, U().bead, Vector3(0, 2.35f, 0) + dir * Vector3(1.95f, 1.05f, 1.95f), {0.42f, 0.2f, 0.42f}, kWhite,
        {0, a * Mathf::Rad2Deg, 0});
  }
  Door(b, -1.15f, 0.75f, 1.2f, C(0xf2b5a0));
  // The stem is round, so away from the middle the wall lies further back: at x 0.62 it is at
  // about -0.97, not -1.15.
  RoundWindow(b, {0.62f, 1.55f, -1.0f}, 0.38f);
  Put(b, U().cone, {-1.45f, 0.55f, -1.3f}, {0.3f, 0.7f, 0.3f}, C(0xff9f43), {180, 0, 0});  // the carrot
  for (float z : {-0.08f, 0.08f}) Put(b, U().sphere, {-1.45f, 1.0f, -1.3f + z}, {0.12f, 0.35f, 0.12f}, kLeaf);
}

void Egg(MeshBuilder& b) {  // the chick's: a big egg hatching from a nest of straw
  Put(b, U().sphere, {0, 1.75f, 0}, {2.8f, 3.3f, 2.8f}, C(0xfff8ec));
  Put(b, U().sphere, {0, 2.95f, 0}, {2.5f, 1.7f, 2.5f}, C(0xffe27a));
  for (int i = 0; i < 14; ++i) {  // the crack's zigzag
    const float a = i * Mathf::PI * 2 / 14;
    const float r = 1.28f;
    // Sine on X and cosine on Z measure the angle from +Z, so the same angle about Y turns each
    // tooth to face outwards. Centres are about 0.57 apart and teeth 0.34 wide, which leaves the
    // notches.
    Put(b, U().cone, {std::sin(a) * r, 2.42f, std::cos(a) * r}, {0.34f, 0.32f, 0.2f}, C(0xffe27a),
        {0, a * Mathf::Rad2Deg, 0});
  }
  b.Add(*Mesh::Torus(1.45f, 0.34f, 24, 10), {0, 0.38f, 0}, Vector3(1), C(0xe0b46a));
  Door(b, -1.33f, 0.75f, 1.15f, C(0xff9f43), 0, 0.25f);
  RoundWindow(b, {0, 2.05f, -1.3f}, 0.4f);
}

void Barn(MeshBuilder& b) {  // the piglet's: a pink brick house with a hipped roof and a mud puddle
  Put(b, U().soft, {0, 1.2f, 0}, {3.2f, 2.0f, 2.8f}, C(0xffc7d4));
  for (int row = 0; row < 5; ++row)  // bricks
    for (int i = 0; i < 4; ++i)
      Put(b, U().box, {-1.15f + i * 0.75f + (row % 2) * 0.35f, 0.45f + row * 0.38f, -1.41f}, {0.5f, 0.16f, 0.02f},
          C(0xf6a9bb));
  Put(b, U().pyramid, {0, 2.85f, 0}, {3.8f, 1.5f, 3.4f}, C(0xd9849a));
  Door(b, -1.42f, 0.85f, 1.3f, C(0xb96b80));
  for (float x : {-1.05f, 1.05f}) {
    Window(b, {x, 1.45f, -1.43f}, {0.5f, 0.5f});
    Put(b, U().box, {x, 1.1f, -1.55f}, {0.7f, 0.16f, 0.2f}, kWood);
    // The flowers' undersides meet the top of the box at 1.18.
    for (float dx : {-0.2f, 0.f, 0.2f}) Put(b, U().bead, {x + dx, 1.25f, -1.55f}, Vector3(0.14f), C(0xff8fa8));
  }
  Put(b, U().cylinder, {1.9f, 0.04f, -1.9f}, {1.1f, 0.04f, 0.8f}, C(0xb98b6e));
}

void Cheese(MeshBuilder& b) {  // the mousie's: a wedge of cheese full of holes
  // Not turned like the gable roofs, so the triangular side faces the street and carries the holes
  // and the door.
  b.Add(*Shapes::Prism(3.4f, 2.6f, 2.8f, 0.05f), {0, 0.2f, 0}, Vector3(1), C(0xffd95a));
  const Vector3 holes[] = {{-1.2f, 1.6f, -1.42f}, {-0.2f, 0.65f, -1.42f}, {0.85f, 0.45f, -1.42f}, {-0.8f, 2.2f, -1.42f}};
  for (const Vector3& h : holes) Disc(b, h, 0.42f, 0.04f, C(0xf0b33b));
  // One number sets both depth and height: -0.6 puts a hole at y 0.6, and 0.5 puts one at y 1.7.
  for (float z : {-0.6f, 0.5f}) Put(b, U().sphere, {-1.71f, 1.2f + z, z}, {0.06f, 0.5f, 0.5f}, C(0xf0b33b));
  Door(b, -1.42f, 0.7f, 1.05f, C(0xb98b6e), 0.3f);
  RoundWindow(b, {-0.95f, 1.05f, -1.43f}, 0.36f);
}

void Treehouse(MeshBuilder& b) {  // the monkey's: a hut high up a tree, with a ladder
  Put(b, U().cylinder, {0, 1.25f, 0.2f}, {0.9f, 2.3f, 0.9f}, kDarkWood);
  // Three roots about 120 degrees apart (2.1 radians), centred on the trunk's edge at radius 0.45.
  for (int i = 0; i < 3; ++i)
    Put(b, U().cone, {std::sin(i * 2.1f) * 0.45f, 0.33f, 0.2f + std::cos(i * 2.1f) * 0.45f}, {0.4f, 0.5f, 0.4f},
        kDarkWood, {std::cos(i * 2.1f) * 30.f, 0, -std::sin(i * 2.1f) * 30.f});
  // The deck's top is at 2.5. The hut's underside and the door's base use the same height, so all
  // three must move together.
  Put(b, U().cylinder, {0, 2.4f, 0}, {3.3f, 0.2f, 3.0f}, kWood);
  Put(b, U().soft, {0, 3.15f, 0.15f}, {2.2f, 1.3f, 1.8f}, C(0xe8b27a));
  b.Add(*Shapes::Prism(2.2f, 0.8f, 2.6f), {0, 3.78f, 0.15f}, Vector3(1), C(0x8fd694), Rot::Euler(0, 90, 0));
  for (const Vector3& leaf : {Vector3(-1.1f, 4.3f, 0.6f), Vector3(1.1f, 4.2f, 0.7f), Vector3(0, 4.6f, 0.9f), Vector3(0.2f, 4.2f, -0.4f)})
    Put(b, U().sphere, leaf, Vector3(1.4f), kLeaf);
  Door(b, -0.76f, 0.6f, 0.95f, kDarkWood, 0.3f, 2.5f);
  Window(b, {-0.6f, 3.2f, -0.77f}, {0.4f, 0.4f});
  for (float x : {-0.45f, 0.45f}) Put(b, U().box, {x - 0.2f, 1.25f, -1.45f}, {0.08f, 2.4f, 0.08f}, kWood, {-12, 0, 0});
  // The rungs are centred at x -0.2, midway between the rails at -0.65 and 0.25. They rise from
  // 0.35 to 2.15, each 0.095 nearer the hut.
  for (int i = 0; i < 5; ++i) Put(b, U().box, {-0.2f, 0.35f + i * 0.45f, -1.55f + i * 0.095f}, {0.9f, 0.06f, 0.06f}, kWood);
}

void Stable(MeshBuilder& b) {  // the pony's: a barn with a big crossed door, a horseshoe and hay
  Put(b, U().soft, {0, 1.2f, 0}, {3.2f, 2.0f, 2.8f}, C(0xf7a3b3));
  b.Add(*Shapes::Prism(3.2f, 1.5f, 3.5f), {0, 2.15f, 0}, Vector3(1), C(0xb9a3e8), Rot::Euler(0, 90, 0));
  // This wide door is built by hand instead of with Door(), so it brings its own mat. Its layers
  // face the street at -1.46, -1.48 and -1.505, which keeps the cross in front.
  Put(b, U().box, {0, 0.95f, -1.42f}, {1.3f, 1.5f, 0.08f}, kWhite);
  Put(b, U().box, {0, 0.95f, -1.45f}, {1.1f, 1.3f, 0.06f}, C(0xd9707f));
  for (float tilt : {-40.f, 40.f}) Put(b, U().box, {0, 0.95f, -1.49f}, {0.1f, 1.6f, 0.03f}, kWhite, {0, 0, tilt});
  Put(b, U().soft, {0, 0.21f, -1.85f}, {1.4f, 0.03f, 0.5f}, C(0xff9f8f));
  b.Add(*Mesh::Torus(0.16f, 0.04f, 16, 6), {0, 1.95f, -1.43f}, Vector3(1), kGold, Rot::Euler(90, 0, 0));
  Window(b, {0, 2.7f, -1.2f}, {0.5f, 0.4f});
  // Lying on its side, so the middle number, 0.7, is the bale's length and the other two its
  // diameter.
  Put(b, U().cylinder, {1.75f, 0.45f, -1.6f}, {0.8f, 0.7f, 0.8f}, C(0xf5d76e), {0, 0, 90});
}

void Pagoda(MeshBuilder& b) {  // the tiger's: two tiers of flared orange roofs on red pillars
  Put(b, U().soft, {0, 1.1f, 0}, {2.8f, 1.8f, 2.8f}, C(0xfff0dc));
  for (float x : {-1.35f, 1.35f})
    for (float z : {-1.35f, 1.35f}) Put(b, U().cylinder, {x, 1.1f, z}, {0.26f, 1.8f, 0.26f}, C(0xe05a4e));
  Put(b, U().pyramid, {0, 2.45f, 0}, {4.2f, 0.9f, 4.2f}, C(0xf28a4b));
  // The upper tier starts at 2.5, inside the lower roof that peaks at 2.9, so the roof closes
  // round it without a gap.
  Put(b, U().soft, {0, 3.0f, 0}, {1.8f, 1.0f, 1.8f}, C(0xfff0dc));
  Put(b, U().pyramid, {0, 3.95f, 0}, {3.0f, 1.1f, 3.0f}, C(0xf28a4b));
  Put(b, U().bead, {0, 4.6f, 0}, Vector3(0.3f), kGold);
  Door(b, -1.42f, 0.8f, 1.25f, C(0xe05a4e));
  RoundWindow(b, {0, 3.0f, -0.92f}, 0.4f);
  for (float x : {-0.55f, 0.55f}) Put(b, U().sphere, {x, 2.05f, -1.5f}, {0.3f, 0.36f, 0.3f}, C(0xff6b5b));  // lanterns
}

void Castle(MeshBuilder& b) {  // the dragon's: a round stone keep with battlements, a turret and a flag
  Put(b, U().cylinder, {0, 1.55f, 0}, {2.9f, 2.7f, 2.9f}, C(0xd2e8da));
  for (int i = 0; i < 10; ++i) {
    const float a = i * Mathf::PI * 2 / 10;
    // Blocks 0.42 wide with centres about 0.82 apart leave gaps of nearly the same width. Their
    // feet at 2.85 are sunk into the keep, whose top is at 2.9.
    Put(b, U().box, {std::sin(a) * 1.32f, 3.05f, std::cos(a) * 1.32f}, {0.42f, 0.4f, 0.3f}, C(0xbcd9c6),
        {0, a * Mathf::Rad2Deg, 0});
  }
  Put(b, U().cylinder, {0, 3.4f, 0.2f}, {1.0f, 1.2f, 1.0f}, C(0xd2e8da));
  Put(b, U().cone, {0, 4.45f, 0.2f}, {1.3f, 1.0f, 1.3f}, C(0xc9a2f2));
  Put(b, U().cylinder, {0, 5.2f, 0.2f}, {0.05f, 0.7f, 0.05f}, kDarkWood);
  // The quarter turn lays the prism on its side, so its base is at the pole and its point flies
  // outwards.
  b.Add(*Shapes::Prism(0.4f, 0.5f, 0.04f), {0.0f, 5.35f, 0.2f}, Vector3(1), C(0xff8fa8), Rot::Euler(0, 0, -90));
  Door(b, -1.42f, 0.85f, 1.35f, kDarkWood);
  // At x 0.8 the round wall has curved back to about -1.21, so the windows sit further in than the
  // door at -1.42.
  for (float x : {-0.8f, 0.8f}) Window(b, {x, 2.1f, -1.22f}, {0.22f, 0.5f}, C(0xbcd9c6));
}

using HouseRecipe = void (*)(MeshBuilder&);
// The position in this list is the house's tag, so reordering it gives pets different homes.
// HouseMesh() repeats the count of ten in its range check.
constexpr HouseRecipe kRecipes[10] = {Cottage, Tower, Mushroom, Egg, Barn, Cheese, Treehouse, Stable, Pagoda, Castle};

std::shared_ptr<Mesh> Bake(int tag) {
  MeshBuilder b;
  Slab(b);
  // There is no range check here; HouseMesh() only passes 0 to 9.
  kRecipes[tag](b);
  return b.Build("House" + std::to_string(tag));
}

// A paw print of four toes and a pad, on a plane facing -Z.
void Paw(MeshBuilder& b, Vector3 at, float size, Color c, const Mesh& disc) {
  const Quaternion facing = Rot::Euler(90, 0, 0);
  b.Add(disc, at + Vector3(0, -size * 0.15f, 0), {size * 0.55f, 0.03f, size * 0.55f}, c, facing);
  for (int i = 0; i < 4; ++i) {
    // Toes at -60, -20, 20 and 60 degrees from straight up. At size 0.42 the outer pair sits 0.16
    // to the sides and 0.08 up, the inner pair 0.06 and 0.16.
    const float a = Mathf::Deg2Rad * (-60.f + i * 40.f);
    b.Add(disc, at + Vector3(std::sin(a) * size * 0.45f, std::cos(a) * size * 0.4f, 0), {size * 0.22f, 0.03f, size * 0.22f}, c, facing);
  }
}

// Waits for a house: most of the town's plots look like this at first, so it is made of few triangles.
// The pad, the posts and the sign are plain boxes (rounded corners a pixel wide on the map only cost
// triangles), and the paw's pads are coarse discs.
std::shared_ptr<Mesh> BakeEmptyPlot() {
  MeshBuilder b;
  Put(b, U().box, {0, 0.04f, 0}, {kPlotSize - 0.4f, 0.08f, kPlotSize - 0.4f}, C(0xead3ad));
  for (int i = 0; i < 16; ++i) {  // a low picket border
    // `i / 4` picks the side and `i % 4` the place along it. `t` starts at one corner and stops a
    // step short of the next, which the following side supplies, so no corner gets two posts.
    const float t = (i % 4) / 4.f * (kPlotSize - 0.6f) - (kPlotSize - 0.6f) / 2.f;
    const float edge = (kPlotSize - 0.6f) / 2.f;
    const Vector3 posts[4] = {{t, 0, -edge}, {edge, 0, t}, {-t, 0, edge}, {-edge, 0, -t}};
    Put(b, U().box, posts[i / 4] + Vector3(0, 0.25f, 0), {0.14f, 0.42f, 0.14f}, kWhite);
    Put(b, U().pyramid, posts[i / 4] + Vector3(0, 0.5f, 0), {0.14f, 0.08f, 0.14f}, kWhite);  // a pointed top
  }
  Put(b, U().box, {1.5f, 0.55f, -1.6f}, {0.1f, 1.1f, 0.1f}, kWood);  // the sign: a paw, "a pet lives here soon"
  Put(b, U().box, {1.5f, 1.15f, -1.62f}, {0.95f, 0.65f, 0.08f}, kWhite);
  // Set just in front of the board, whose face is at -1.66.
  Paw(b, {1.5f, 1.15f, -1.68f}, 0.42f, C(0xff8f7d), *U().coin);
  for (const Vector3& f : {Vector3(-1.4f, 0.12f, -1.2f), Vector3(-0.9f, 0.12f, 1.3f), Vector3(1.2f, 0.12f, 1.1f)})
    Put(b, U().bead, f, Vector3(0.22f), C(0xffb3d1));
  return b.Build("EmptyPlot");
}

}  // namespace

const UnitShapes& Units() {
  return *ResourceCache::Get().GetOrMake<UnitShapes>("HouseArt/Units", [] { return std::make_shared<UnitShapes>(); });
}

std::shared_ptr<Mesh> HouseMesh(int tag) {
  // An unknown tag becomes the cottage. The key uses the corrected number, so -1 and 12 share
  // House0 instead of baking copies.
  const int t = tag >= 0 && tag < 10 ? tag : 0;
  // Baking calls Units(), which asks the same cache again, so the cache must allow a request made
  // from inside a maker.
  return ResourceCache::Get().GetOrMake<Mesh>("HouseArt/House" + std::to_string(t), [t] { return Bake(t); });
}

std::shared_ptr<Mesh> EmptyPlotMesh() {
  return ResourceCache::Get().GetOrMake<Mesh>("HouseArt/EmptyPlot", [] { return BakeEmptyPlot(); });
}

std::shared_ptr<Material> HouseMaterial() {
  return ResourceCache::Get().GetOrMake<Material>("HouseArt/Material", [] {
    // White leaves the colours baked into the mesh unchanged. The material is shared, so changing
    // it later recolours every house and plot.
    auto m = Material::Lit(Color::White());
    m->name = "House";
    m->smoothness = 0.2f;
    return m;
  });
}

GameObject& BuildHouse(int tag, Transform* parent) {
  GameObject& house = GameObject::Create("House", parent);
  house.AddComponent<MeshRenderer>(HouseMesh(tag), HouseMaterial());
  BoxCollider& walls = house.AddComponent<BoxCollider>();
  // The same box for every house, from the ground to y 3. Taller parts, such as the castle's
  // turret, rise above it.
  walls.SetSize({kHouseFootprint, 3.f, kHouseFootprint * 0.9f});
  walls.SetCenter({0, 1.5f, 0.1f});
  return house;
}

GameObject& BuildEmptyPlot(Transform* parent) {
  GameObject& ground = GameObject::Create("CityHall_Bottom", parent);
  ground.layer = GameLayers::Floor;
  ground.AddComponent<MeshRenderer>(EmptyPlotMesh(), HouseMaterial());
  BoxCollider& tap = ground.AddComponent<BoxCollider>();
  tap.SetIsTrigger(true);  // it takes taps; pets walk over it
  tap.SetSize({kPlotSize, 0.3f, kPlotSize});
  tap.SetCenter({0, 0.15f, 0});
  return ground;
}

}  // namespace brimble::HouseArt
