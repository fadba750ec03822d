/*
 * Holds the exchangeable decor as tables and turns them into meshes, materials and objects. Small
 * functions bake each mesh from unit shapes; kPieces describes where every piece stands, how it is
 * tapped and which items it offers, and kPieceLooks names the base mesh at the same index.
 * RegisterRoomDecor puts paints into Resources and models into the engine as templates, while
 * BuildDecorPiece makes a piece's own object with its base mesh and plain paint. The tables are
 * tied together only by path strings and by array order, so a new item needs its path in kPaints
 * or kModels as well. Meshes are baked on first use and then shared through ResourceCache.
 */
#include "content/houses/room_decor.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/houses/house_models.h"
#include "content/houses/room_furniture.h"
#include "platform/core/resource_cache.h"
#include "platform/core/resources.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace brimble::HouseArt {

using namespace Room;

namespace {

constexpr Color C(uint32_t rgb) { return Color::Hex(rgb); }
// Looked up at each use instead of being kept, because the unit shapes are made once per engine
// and a stored reference would tie this code to one of them.
const UnitShapes& U() { return Units(); }

// The shapes are 1 across, so `size` is the finished size in units. It counts along the shape's
// own axes, before the turn: a cylinder's y size is its length even when `euler` (degrees) lays it
// on its side.
void Put(MeshBuilder& b, const std::shared_ptr<Mesh>& shape, Vector3 at, Vector3 size, Color c,
         Vector3 euler = Vector3(0)) {
  b.Add(*shape, at, size, c, Rot::Euler(euler));
}
// A flat disc lying on the floor.
void Disc(MeshBuilder& b, Vector3 at, float diameter, Color c, float squash = 1.f) {
  Put(b, U().cylinder, at, {diameter, 0.02f, diameter * squash}, c);
}
// A paw print lying on the floor, toes towards -Z (the viewer).
void FloorPaw(MeshBuilder& b, Vector3 at, float size, Color c) {
  // The pad sits a little behind `at` and the toes fan out in front of it, so `at` is roughly the
  // middle of the whole print.
  Disc(b, at + Vector3(0, 0, size * 0.12f), size * 0.55f, c, 0.85f);
  for (int i = 0; i < 4; ++i) {
    // Four toes at -60, -20, 20 and 60 degrees. The minus on the cosine below sends them towards
    // -Z; without it the paw would point at the back wall.
    const float a = Mathf::Deg2Rad * (-60.f + i * 40.f);
    Disc(b, at + Vector3(std::sin(a) * size * 0.45f, 0, -std::cos(a) * size * 0.42f), size * 0.22f, c);
  }
}
void Bone(MeshBuilder& b, Vector3 at, float length, Color c, Vector3 euler = Vector3(0)) {
  // The bone is put together round its own origin first and then added as one mesh, so that
  // `euler` turns it as a whole. Turning each part in its own Put would spin the knobs in place
  // and leave them off the shaft.
  MeshBuilder bone;
  // The shaft is turned 90 degrees about Z to lie along X. For a length of 0.46 it is 0.368 long,
  // with knobs centred 0.193 either side of the middle.
  Put(bone, U().cylinder, {0, 0, 0}, {length * 0.22f, length * 0.8f, length * 0.22f}, c, {0, 0, 90});
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f}) Put(bone, U().sphere, {x * length * 0.42f, 0, z * length * 0.1f}, Vector3(length * 0.24f), c);
  b.Add(bone, Matrix4(glm::translate(Matrix4(1), at) * glm::mat4_cast(Rot::Euler(euler))));
}

// --- the room's pieces --------------------------------------------------------------------------------------

constexpr Vector3 kKennel{0.f, 0, 2.5f};
// KennelBody adds this height inside its mesh, while the arch and the cushion get it through their
// position in kPieces. A change here moves all of them together, but adding it in both places
// would lift a piece twice.
constexpr float kDeck = 0.15f;  // the kennel stands on its deck

// Bakes a chequered floor straight in room coordinates, so its object must stay at the room's
// origin. `spark` with alpha 0 means no sparkles, which is how CheckerTiles asks for a bare
// pattern.
std::shared_ptr<Mesh> Tiles(const char* name, Color a, Color b, Color spark) {
  MeshBuilder m;
  const int across = 18, deep = 6;
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < deep; ++j) {
      // Tiles are 0.2 thick and centred at -0.1, which puts their top at 0, the height the rugs,
      // bowls and beds are built up from.
      const Vector3 at{kLeft + (i + 0.5f) * kWidth / across, -0.1f, kFront + (j + 0.5f) * (kBack - kFront) / deep};
      Put(m, U().soft, at, {kWidth / across - 0.04f, 0.2f, (kBack - kFront) / deep - 0.04f}, (i + j) % 2 ? a : b);
      // Picks every fifth tile of a row and moves one tile along with each row: 0, 5, 10, 15 in
      // row 0, then 1, 6, 11, 16 in row 1. The 45 degree turn makes the square a diamond.
      if (spark.a > 0 && (i * 7 + j * 3) % 5 == 0)
        Put(m, U().box, at + Vector3(0, 0.1f, 0), {0.22f, 0.01f, 0.22f}, spark, {0, 45, 0});
    }
  // The grout, seen through the 0.04 gaps. Its top is at -0.2, just where the tiles end, so the
  // floor has no holes.
  Put(m, U().box, {kMiddle, -0.21f, (kBack + kFront) * 0.5f}, {kWidth, 0.02f, kBack - kFront}, C(0xd9cfc4));
  return m.Build(name);
}

// The layers end at 0.02, 0.03 and 0.04. Each must rise above the one below, since faces at the
// same height would flicker through each other.
std::shared_ptr<Mesh> PawRug() {
  MeshBuilder m;
  Put(m, U().cylinder, {0, 0.01f, 0}, {4.4f, 0.02f, 2.9f}, C(0xffb49a));
  Put(m, U().cylinder, {0, 0.02f, 0}, {4.0f, 0.02f, 2.55f}, C(0xfff1d6));
  FloorPaw(m, {0, 0.03f, 0}, 1.5f, C(0xe59a7a));
  return m.Build("Decor/PawRug");
}

std::shared_ptr<Mesh> RainbowRug() {
  MeshBuilder m;
  const Color bands[] = {C(0xff9aa2), C(0xffc3a0), C(0xffe38f), C(0xb5e8a8), C(0x9fd3f0), C(0xc9b6f2)};
  Put(m, U().soft, {0, 0.01f, 0}, {4.4f, 0.02f, 2.7f}, C(0xfffbf5));
  // Band centres run from -1.75 to 1.75 in steps of 0.7, so the row is centred; a width of 0.66
  // leaves 0.04 of the cream base between bands.
  for (int i = 0; i < 6; ++i)
    Put(m, U().box, {-1.75f + i * 0.7f, 0.025f, 0}, {0.66f, 0.02f, 2.4f}, bands[i]);
  return m.Build("Decor/RainbowRug");
}

// Built with its foot at the origin like DoorMesh, so it fits the same spot on the wall. Each
// half-round top is a cylinder turned 90 degrees about X and centred on the upper edge of its box:
// the frame's box ends at 2.0 and its disc of 1.5 carries it up to 2.75. Further parts step
// towards -Z to stay visible.
std::shared_ptr<Mesh> RoundDoor() {
  MeshBuilder m;
  Put(m, U().box, {0, 1.0f, 0}, {1.5f, 2.0f, 0.12f}, C(0xffffff));
  Put(m, U().cylinder, {0, 2.0f, 0}, {1.5f, 0.12f, 1.5f}, C(0xffffff), {90, 0, 0});
  Put(m, U().box, {0, 0.98f, -0.05f}, {1.25f, 1.96f, 0.08f}, C(0x8fd6a0));
  Put(m, U().cylinder, {0, 1.98f, -0.05f}, {1.25f, 0.08f, 1.25f}, C(0x8fd6a0), {90, 0, 0});
  Put(m, U().cylinder, {0, 1.95f, -0.1f}, {0.5f, 0.04f, 0.5f}, C(0xd6f0ff), {90, 0, 0});  // a round window
  Put(m, U().sphere, {0.42f, 1.05f, -0.12f}, Vector3(0.13f), C(0xffd36b));
  return m.Build("Decor/RoundDoor");
}

// `inside` is a thin disc reaching 0.255, a little over the body's top at 0.24; level with it, the
// two faces would fight. `kibble` tells the food bowl from the water bowl, which are otherwise the
// same shape.
std::shared_ptr<Mesh> Bowl(const char* name, Color body, Color inside, bool kibble) {
  MeshBuilder m;
  Put(m, U().cylinder, {0, 0.12f, 0}, {0.62f, 0.24f, 0.62f}, body);
  Put(m, U().cylinder, {0, 0.245f, 0}, {0.5f, 0.02f, 0.5f}, inside);
  if (kibble)
    for (int i = 0; i < 7; ++i) {
      const float a = i * 0.9f;
      Put(m, U().bead, {std::sin(a) * 0.14f * (i % 3), 0.265f, std::cos(a) * 0.14f * (i % 3)}, Vector3(0.09f), C(0xd39a68));
    }
  return m.Build(name);
}

std::shared_ptr<Mesh> BoneBowl() {
  MeshBuilder m;
  Put(m, U().cylinder, {0, 0.13f, 0}, {0.66f, 0.26f, 0.66f}, C(0xff8f7d));
  Put(m, U().cylinder, {0, 0.265f, 0}, {0.54f, 0.02f, 0.54f}, C(0xd39a68));
  Bone(m, {0, 0.34f, -0.05f}, 0.46f, C(0xfffbf5), {0, 15, 0});
  return m.Build("Decor/BoneBowl");
}

std::shared_ptr<Mesh> PawDish() {
  MeshBuilder m;
  Put(m, U().cylinder, {0, 0.04f, 0}, {0.78f, 0.08f, 0.78f}, C(0xc99a6b));  // a little wooden stand
  Put(m, U().cylinder, {0, 0.17f, 0}, {0.6f, 0.2f, 0.6f}, C(0xb5e8a8));
  Put(m, U().cylinder, {0, 0.275f, 0}, {0.48f, 0.02f, 0.48f}, C(0xd39a68));
  Put(m, U().sphere, {0, 0.17f, -0.3f}, {0.16f, 0.12f, 0.03f}, C(0xffffff));  // a paw pad on its side
  return m.Build("Decor/PawDish");
}

std::shared_ptr<Mesh> Fountain() {
  MeshBuilder m;
  Put(m, U().cylinder, {0, 0.1f, 0}, {0.7f, 0.2f, 0.7f}, C(0x9fd3f0));
  Put(m, U().cylinder, {0, 0.205f, 0}, {0.58f, 0.02f, 0.58f}, C(0xd6f4ff));
  Put(m, U().cylinder, {0, 0.35f, 0}, {0.1f, 0.3f, 0.1f}, C(0xffffff));
  Put(m, U().cylinder, {0, 0.5f, 0}, {0.32f, 0.08f, 0.32f}, C(0x9fd3f0));
  Put(m, U().sphere, {0, 0.6f, 0}, {0.12f, 0.16f, 0.12f}, C(0xbfeaff));  // the splash
  return m.Build("Decor/Fountain");
}

std::shared_ptr<Mesh> BasketBed() {
  MeshBuilder m;
  // The rim is a ring squeezed to 0.8 along Z, which makes the basket oval; the base and the
  // cushion below are oval as well.
  m.Add(*Mesh::Torus(0.85f, 0.22f, 28, 10), {0, 0.26f, 0}, {1, 0.9f, 0.8f}, C(0xd8a46c));
  Put(m, U().cylinder, {0, 0.1f, 0}, {1.8f, 0.2f, 1.45f}, C(0xc48f58));
  Put(m, U().cylinder, {0, 0.22f, 0}, {1.5f, 0.12f, 1.15f}, C(0xfff1d6));
  // The handle's curve is moved up 0.4 and back 0.55 point by point before the tube is made round
  // it, which is why the tube itself goes in at the origin.
  const std::vector<Vector3> handle = Shapes::Arc(0.5f, 20, 160, 10);
  std::vector<Vector3> lifted;
  for (const Vector3& p : handle) lifted.push_back(p + Vector3(0, 0.4f, 0.55f));
  const float radius[] = {0.05f};
  m.Add(*Shapes::Tube(lifted, radius), Vector3(0), Vector3(1), C(0xc48f58));
  return m.Build("Decor/BasketBed");
}

std::shared_ptr<Mesh> CloudBed() {
  MeshBuilder m;
  Put(m, U().cylinder, {0, 0.12f, 0}, {1.7f, 0.24f, 1.5f}, C(0xd6f0ff));
  for (int i = 0; i < 7; ++i) {
    // Seven puffs 51 degrees apart come to 357, near enough to a full turn that the ring looks
    // closed. The radii of 0.78 and 0.66 follow the oval base.
    const float a = Mathf::Deg2Rad * (i * 51.f);
    Put(m, U().sphere, {std::sin(a) * 0.78f, 0.3f, std::cos(a) * 0.66f}, Vector3(0.62f), C(0xffffff));
  }
  Put(m, U().sphere, {0, 0.22f, 0}, {1.0f, 0.22f, 0.9f}, C(0xbfe3ff));
  return m.Build("Decor/CloudBed");
}

// A wallpaper model: the back wall and the two side walls in `wall`, with a skirting, and a pattern of
// dots made by `pattern` on the back wall.
template <class Pattern>
std::shared_ptr<Mesh> Paper(const char* name, Color wall, Pattern pattern) {
  // Like the floor, wallpaper is baked in room coordinates. Walls are 0.2 thick and stand 0.1
  // outside the room's edges, so their inner faces fall exactly on kBack, kLeft and kRight. The
  // side walls run 0.2 past each end, which closes the corners behind the back wall.
  MeshBuilder m;
  Put(m, U().box, {kMiddle, kHeight * 0.5f, kBack + 0.1f}, {kWidth, kHeight, 0.2f}, wall);
  for (float x : {kLeft - 0.1f, kRight + 0.1f})
    Put(m, U().box, {x, kHeight * 0.5f, (kBack + kFront) * 0.5f}, {0.2f, kHeight, kBack - kFront + 0.4f}, wall);
  Put(m, U().box, {kMiddle, 0.15f, kBack - 0.02f}, {kWidth, 0.3f, 0.08f}, C(0xffffff));
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 7; ++j) {
      // Odd rows shift by half a step to stagger the dots. In such a row i = 29 gives (29 + 0.5 +
      // 0.5) / 30, the full width, which would sink a dot into the right wall; the check on x
      // below drops it.
      const float x = kLeft + (i + 0.5f + (j % 2) * 0.5f) * kWidth / 30;
      const float y = 0.7f + j * 0.62f;
      if (x < kRight - 0.1f) pattern(m, Vector3(x, y, kBack - 0.01f), i, j);
    }
  return m.Build(name);
}

// --- the kennel -------------------------------------------------------------------------------------------

constexpr float kKennelWidth = 2.1f, kKennelDepth = 1.7f, kKennelWall = 1.3f;
// The hole's height counts from the deck, not from the floor. KennelBody leaves the hole and
// KennelTrim frames it from the same two numbers, so the arch follows when they change.
constexpr float kHoleWidth = 0.95f, kHoleHeight = 1.0f;

// Walls round a door hole facing -Z, and a gable roof; `wall` and `roof` colours, the inside in shadow.
std::shared_ptr<Mesh> KennelBody(const char* name, Color wall, Color roof, bool logs) {
  // The hole is not cut out but left open between three boxes. With a width of 2.1 and a hole of
  // 0.95 each side panel is 0.575 wide, from 0.475 to 1.05, and the lintel fills the 0.3 between
  // the hole's top and the wall's.
  MeshBuilder m;
  const float w = kKennelWidth, d = kKennelDepth, h = kKennelWall, y0 = kDeck;
  Put(m, U().box, {0, y0 + h * 0.5f, d * 0.5f - 0.05f}, {w, h, 0.1f}, wall);  // back
  for (float s : {-1.f, 1.f}) Put(m, U().box, {s * (w * 0.5f - 0.05f), y0 + h * 0.5f, 0}, {0.1f, h, d}, wall);
  const float side = (w - kHoleWidth) * 0.5f;
  for (float s : {-1.f, 1.f})
    Put(m, U().box, {s * (kHoleWidth + side) * 0.5f, y0 + h * 0.5f, -d * 0.5f + 0.05f}, {side, h, 0.1f}, wall);
  Put(m, U().box, {0, y0 + (h + kHoleHeight) * 0.5f, -d * 0.5f + 0.05f}, {kHoleWidth, h - kHoleHeight, 0.1f}, wall);
  // Stands 0.01 in front of the back wall's inner face and is 0.2 narrower than the house, just
  // fitting between the side walls, so the dark shows through the hole and not from outside.
  Put(m, U().box, {0, y0 + h * 0.5f, d * 0.5f - 0.12f}, {w - 0.2f, h, 0.02f}, C(0x6f6470));  // the shade inside
  if (logs)
    for (int i = 0; i < 6; ++i)
      for (float s : {-1.f, 1.f})
        Put(m, U().cylinder, {s * w * 0.5f, y0 + 0.11f + i * 0.22f, 0}, {0.2f, d + 0.14f, 0.2f}, C(0xa8744a), {90, 0, 0});
  // The roof rests on the walls' top and is 0.5 wider and 0.4 deeper than they are, which gives
  // eaves of 0.25 at the sides and 0.2 at front and back.
  m.Add(*Shapes::Prism(w + 0.5f, 0.85f, d + 0.4f), {0, y0 + h, 0}, Vector3(1), roof);
  Put(m, U().box, {0, y0 + h + 0.86f, 0}, {0.14f, 0.1f, d + 0.44f}, C(0xffffff));  // the ridge
  return m.Build(name);
}

std::shared_ptr<Mesh> KennelTrim(const char* name, Color trim, bool heart) {
  MeshBuilder m;
  const float t = 0.12f;
  // The posts stand outside the hole: centred at 0.535 and 0.12 wide, their inner edge is at
  // 0.475, exactly where the opening begins.
  for (float s : {-1.f, 1.f}) Put(m, U().soft, {s * (kHoleWidth + t) * 0.5f, kHoleHeight * 0.5f, 0}, {t, kHoleHeight, 0.16f}, trim);
  Put(m, U().soft, {0, kHoleHeight + t * 0.5f, 0}, {kHoleWidth + 2 * t, t, 0.16f}, trim);
  if (heart)
    m.Add(*Shapes::Heart(0.36f, 0.1f), {0, kHoleHeight + 0.3f, -0.06f}, Vector3(1), C(0xff6f91));
  else
    Put(m, U().sphere, {0, kHoleHeight + 0.25f, -0.06f}, {0.3f, 0.2f, 0.06f}, C(0xffffff));  // a name plate
  return m.Build(name);
}

// Both kinds are exactly kDeck high, so the kennel, arch and cushion rest on either without
// moving. Planks are centred from -1.05 to 1.05 and 0.4 wide, which makes the deck 2.5 across, the
// width of its tap box.
std::shared_ptr<Mesh> Deck(const char* name, bool stones) {
  MeshBuilder m;
  if (!stones) {
    for (int i = 0; i < 6; ++i)
      Put(m, U().box, {-1.05f + i * 0.42f, kDeck * 0.5f, 0}, {0.4f, kDeck, 2.1f}, i % 2 ? C(0xf2ebe4) : C(0xffffff));
  } else {
    const Color greys[] = {C(0xcfd3d8), C(0xe3e6ea), C(0xbfc6cf)};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        Put(m, U().soft, {-0.8f + i * 0.8f, kDeck * 0.5f, -0.7f + j * 0.7f}, {0.76f, kDeck, 0.66f}, greys[(i + j) % 3]);
  }
  return m.Build(name);
}

// Lies on the room's floor, not on the deck: its centre is 1.55 before the kennel's and the deck
// ends at 1.05. The bone shape is a strip with four discs at its corners for knobs.
std::shared_ptr<Mesh> Mat(const char* name, bool bone) {
  MeshBuilder m;
  if (!bone) {
    Put(m, U().soft, {0, 0.015f, 0}, {1.6f, 0.03f, 0.85f}, C(0xe6e6e6));
    Put(m, U().soft, {0, 0.03f, 0}, {1.36f, 0.02f, 0.64f}, C(0xffffff));
    FloorPaw(m, {0, 0.04f, 0}, 0.42f, C(0xd8d8d8));
  } else {
    Put(m, U().soft, {0, 0.015f, 0}, {1.2f, 0.03f, 0.45f}, C(0xfff6e0));
    for (float x : {-1.f, 1.f})
      for (float z : {-1.f, 1.f}) Disc(m, {x * 0.66f, 0.015f, z * 0.2f}, 0.5f, C(0xfff6e0));
    Put(m, U().soft, {0, 0.035f, 0}, {0.9f, 0.01f, 0.2f}, C(0xf2c48d));
  }
  return m.Build(name);
}

// The piece is placed 0.5 before the kennel's centre, so this cushion's front edge comes 0.09 past
// the front wall and can be seen in the doorway.
std::shared_ptr<Mesh> Cushion(const char* name) {
  MeshBuilder m;
  Put(m, U().cylinder, {0, 0.08f, 0}, {0.88f, 0.16f, 0.88f}, C(0xffffff));
  m.Add(*Mesh::Torus(0.42f, 0.08f, 24, 8), {0, 0.14f, 0}, Vector3(1), C(0xececec));
  return m.Build(name);
}

std::shared_ptr<Mesh> DonutCushion() {
  MeshBuilder m;
  m.Add(*Mesh::Torus(0.34f, 0.13f, 24, 10), {0, 0.13f, 0}, Vector3(1), C(0xff9ec1));
  Put(m, U().cylinder, {0, 0.06f, 0}, {0.6f, 0.1f, 0.6f}, C(0xf3d3a6));
  const Color sprinkles[] = {C(0xffffff), C(0xffe38f), C(0x9fd3f0), C(0xb5e8a8)};
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of 0.52 radians come to about one full turn. Radius 0.34 and height 0.26 are
    // the crest of the ring, and the 40 degree turns keep the sprinkles from lining up.
    const float a = i * 0.52f;
    Put(m, U().box, {std::sin(a) * 0.34f, 0.26f, std::cos(a) * 0.34f}, {0.08f, 0.025f, 0.025f}, sprinkles[i % 4], {0, i * 40.f, 0});
  }
  return m.Build("Decor/DonutCushion");
}

// Each pillow sinks 0.01 into the one below (the first ends at 0.16, the second starts at 0.15),
// so no light shows between them.
std::shared_ptr<Mesh> PillowPile() {
  MeshBuilder m;
  Put(m, U().soft, {-0.12f, 0.08f, 0.05f}, {0.8f, 0.16f, 0.7f}, C(0xc9b6f2));
  Put(m, U().soft, {0.12f, 0.22f, -0.02f}, {0.66f, 0.14f, 0.58f}, C(0xffe38f), {0, 20, 0});
  Put(m, U().soft, {-0.02f, 0.34f, 0.02f}, {0.5f, 0.12f, 0.44f}, C(0xffb3c7), {0, -15, 0});
  return m.Build("Decor/PillowPile");
}

// --- looks by path ------------------------------------------------------------------------------------------

struct ModelRecipe {
  const char* path;
  // A plain function pointer: the lambdas in the table may not capture, and a recipe can be copied
  // freely into a template.
  std::shared_ptr<Mesh> (*bake)();
};

// The size is written out, so a row too many fails to compile, but a row too few leaves an empty
// recipe with a null path. Fountain serves two paths; since the cache is keyed by path, each gets
// its own mesh. Every model shares the origin of the piece it replaces.
const std::array<ModelRecipe, 19> kModels = {{
    {"Decor/Models/CheckerTiles", [] { return Tiles("Decor/CheckerTiles", C(0xffd6e0), C(0xfff6ea), Color(0, 0, 0, 0)); }},
    {"Decor/Models/SkyTiles", [] { return Tiles("Decor/SkyTiles", C(0xcfe9fb), C(0xffffff), C(0xffd95a)); }},
    {"Decor/Models/PawRug", PawRug},
    {"Decor/Models/RainbowRug", RainbowRug},
    {"Decor/Models/RoundDoor", RoundDoor},
    {"Decor/Models/BoneBowl", BoneBowl},
    {"Decor/Models/Fountain", Fountain},
    {"Decor/Models/BasketBed", BasketBed},
    {"Decor/Models/CloudBed", CloudBed},
    {"Decor/Models/StarPaper",
     [] {
       return Paper("Decor/StarPaper", C(0xd6ecff), [](MeshBuilder& m, Vector3 at, int i, int j) {
         if ((i + j) % 2 == 0) Put(m, U().box, at, {0.16f, 0.16f, 0.02f}, C(0xffd95a), {0, 0, 45});
       });
     }},
    {"Decor/Models/DottyPaper",
     [] {
       return Paper("Decor/DottyPaper", C(0xfff4e8), [](MeshBuilder& m, Vector3 at, int i, int) {
         Put(m, U().sphere, at, {0.2f, 0.2f, 0.03f}, i % 3 == 0 ? C(0xffb3c7) : C(0xffd6e0));
       });
     }},
    {"Decor/Models/StoneStep", [] { return Deck("Decor/StoneStep", true); }},
    {"Decor/Models/BoneMat", [] { return Mat("Decor/BoneMat", true); }},
    {"Decor/Models/HeartArch", [] { return KennelTrim("Decor/HeartArch", C(0xffc2d4), true); }},
    {"Decor/Models/PawDish", PawDish},
    {"Decor/Models/DonutCushion", DonutCushion},
    {"Decor/Models/PillowPile", PillowPile},
    {"Decor/Models/LogCabin", [] { return KennelBody("Decor/LogCabin", C(0xc68b5a), C(0x7cc98a), true); }},
    {"Decor/Models/SplashFountain", Fountain},
}};

struct Paint {
  const char* path;
  uint32_t rgb;
};

// Every path that a Material item or a piece's `plain` names has to be here, as nothing checks the
// strings when compiling. Plain is no item: it is the faded look of the kennel's pieces.
const Paint kPaints[] = {
    {"Decor/Materials/Plain", 0xd2cac2},
    {"Decor/Materials/Honey", 0xebc496},      {"Decor/Materials/MintWood", 0xc2e6d2},
    {"Decor/Materials/Lilac", 0xd9c9f7},      {"Decor/Materials/Peach", 0xffd3bd},
    {"Decor/Materials/Oak", 0xd6a775},        {"Decor/Materials/SkyBlue", 0xa6d6f2},
    {"Decor/Materials/Coral", 0xff9b8a},      {"Decor/Materials/Sunny", 0xffdb70},
    {"Decor/Materials/Sea", 0x86c5ea},        {"Decor/Materials/Mint", 0xa8e3c0},
    {"Decor/Materials/Rose", 0xffb3c7},       {"Decor/Materials/PeachPaper", 0xffe4d6},
    {"Decor/Materials/MintPaper", 0xdff5e6},  {"Decor/Materials/LilacPaper", 0xebe2fb},
    {"Decor/Materials/Pine", 0xf0d3a8},       {"Decor/Materials/Berry", 0xf7a1b8},
    {"Decor/Materials/Cream", 0xfff3dc},      {"Decor/Materials/Lemon", 0xfff0a0},
    {"Decor/Materials/Pond", 0x8fd0e8},       {"Decor/Materials/Lime", 0xd3ef9a},
    {"Decor/Materials/Cherry", 0xff9a9a},     {"Decor/Materials/Grass", 0xa9dca0},
};

// --- the catalogue -----------------------------------------------------------------------------------------

using L = DecorLook;
constexpr auto M = L::Material;
constexpr auto O = L::Model;

// These arrays are viewed, not copied, by the spans in kPieces, so they must live as long as the
// catalogue. Order matters: the first row is the base item and the rest follow in browsing order.
constexpr DecorItem kFloor[] = {{"HoneyPlanks", M, "Decor/Materials/Honey", 100, true},
                                {"MintPlanks", M, "Decor/Materials/MintWood", 150, false},
                                {"CheckerTiles", O, "Decor/Models/CheckerTiles", 250, false},
                                {"StarryTiles", O, "Decor/Models/SkyTiles", 300, false}};
constexpr DecorItem kCarpet[] = {{"LilacRug", M, "Decor/Materials/Lilac", 100, true},
                                 {"PeachRug", M, "Decor/Materials/Peach", 150, false},
                                 {"PawRug", O, "Decor/Models/PawRug", 200, false},
                                 {"RainbowRug", O, "Decor/Models/RainbowRug", 300, false}};
constexpr DecorItem kDoor[] = {{"OakDoor", M, "Decor/Materials/Oak", 100, true},
                               {"SkyDoor", M, "Decor/Materials/SkyBlue", 150, false},
                               {"RoundGreenDoor", O, "Decor/Models/RoundDoor", 250, false}};
constexpr DecorItem kFoodBowl[] = {{"CoralBowl", M, "Decor/Materials/Coral", 100, true},
                                   {"SunnyBowl", M, "Decor/Materials/Sunny", 120, false},
                                   {"BoneBowl", O, "Decor/Models/BoneBowl", 200, false}};
constexpr DecorItem kWaterBowl[] = {{"SeaBowl", M, "Decor/Materials/Sea", 100, true},
                                    {"MintBowl", M, "Decor/Materials/Mint", 120, false},
                                    {"LittleFountain", O, "Decor/Models/Fountain", 250, false}};
constexpr DecorItem kBed[] = {{"SkyBed", M, "Decor/Materials/SkyBlue", 100, true},
                              {"RoseBed", M, "Decor/Materials/Rose", 150, false},
                              {"BasketBed", O, "Decor/Models/BasketBed", 250, false},
                              {"CloudBed", O, "Decor/Models/CloudBed", 350, false}};
constexpr DecorItem kWallpaper[] = {{"PeachStripes", M, "Decor/Materials/PeachPaper", 100, true},
                                    {"MintStripes", M, "Decor/Materials/MintPaper", 150, false},
                                    {"LilacStripes", M, "Decor/Materials/LilacPaper", 150, false},
                                    {"DottyPaper", O, "Decor/Models/DottyPaper", 250, false},
                                    {"StarryPaper", O, "Decor/Models/StarPaper", 300, false}};
// From here on no row is `chosen`, which is what leaves the kennel locked at first. Setting it on
// a first row would furnish that piece from the start.
constexpr DecorItem kKennelFloor[] = {{"PineDeck", M, "Decor/Materials/Pine", 100, false},
                                      {"BerryDeck", M, "Decor/Materials/Berry", 150, false},
                                      {"SteppingStones", O, "Decor/Models/StoneStep", 250, false}};
constexpr DecorItem kKennelMat[] = {{"WelcomeMat", M, "Decor/Materials/Cream", 100, false},
                                    {"BerryMat", M, "Decor/Materials/Berry", 150, false},
                                    {"BoneMat", O, "Decor/Models/BoneMat", 200, false}};
constexpr DecorItem kKennelDoor[] = {{"CreamArch", M, "Decor/Materials/Cream", 100, false},
                                     {"SunnyArch", M, "Decor/Materials/Sunny", 150, false},
                                     {"HeartArch", O, "Decor/Models/HeartArch", 300, false}};
constexpr DecorItem kKennelFood[] = {{"BerryDish", M, "Decor/Materials/Berry", 100, false},
                                     {"LemonDish", M, "Decor/Materials/Lemon", 120, false},
                                     {"PawDish", O, "Decor/Models/PawDish", 200, false}};
constexpr DecorItem kKennelWater[] = {{"PondDish", M, "Decor/Materials/Pond", 100, false},
                                      {"LimeDish", M, "Decor/Materials/Lime", 120, false},
                                      {"SplashFountain", O, "Decor/Models/SplashFountain", 250, false}};
constexpr DecorItem kKennelBed[] = {{"CosyCushion", M, "Decor/Materials/Cream", 100, false},
                                    {"SunnyCushion", M, "Decor/Materials/Sunny", 150, false},
                                    {"DonutCushion", O, "Decor/Models/DonutCushion", 250, false},
                                    {"PillowPile", O, "Decor/Models/PillowPile", 300, false}};
constexpr DecorItem kKennelWalls[] = {{"CherryPaint", M, "Decor/Materials/Cherry", 100, false},
                                      {"SkyPaint", M, "Decor/Materials/SkyBlue", 150, false},
                                      {"GrassPaint", M, "Decor/Materials/Grass", 150, false},
                                      {"LogCabin", O, "Decor/Models/LogCabin", 400, false}};

// The base meshes below are mostly near-white greys, leaving the hue to whichever paint the piece
// wears. The models above carry their own colours and are drawn with HouseMaterial.
std::shared_ptr<Mesh> KennelWallsMesh() { return KennelBody("Decor/KennelWalls", C(0xffffff), C(0xe8e8e8), false); }
std::shared_ptr<Mesh> KennelTrimMesh() { return KennelTrim("Decor/KennelTrim", C(0xffffff), false); }
std::shared_ptr<Mesh> KennelDeckMesh() { return Deck("Decor/KennelDeck", false); }
std::shared_ptr<Mesh> KennelMatMesh() { return Mat("Decor/KennelMat", false); }
std::shared_ptr<Mesh> CushionMesh() { return Cushion("Decor/Cushion"); }
std::shared_ptr<Mesh> FoodBowlMesh() { return Bowl("Decor/FoodBowl", C(0xf6f6f6), C(0xffffff), true); }
std::shared_ptr<Mesh> WaterBowlMesh() { return Bowl("Decor/WaterBowl", C(0xf6f6f6), C(0xd8f1ff), false); }

// `key` is the mesh's name in ResourceCache. The kennel's bowls use the same keys as the room's,
// so one mesh serves both and only the paint differs.
struct PieceLook {
  const char* key;
  std::shared_ptr<Mesh> (*bake)();
};

// Holds the door just clear of the wall: its 0.12 thick frame ends 0.02 before the wall's face,
// and its front stands proud of the skirting.
constexpr float kWallZ = kBack - 0.08f;
constexpr Vector3 kFullFloor{kMiddle, -0.05f, (kBack + kFront) * 0.5f};

// Floor and Wallpaper stand at the origin because their meshes are baked in room coordinates; the
// others are baked round their own origin and moved by `at`. Rows must keep the order of
// kPieceLooks, and a room piece's `plain` is the paint of its first item, so it looks right before
// a choice is shown.
const std::array<DecorPiece, 14> kPieces = {{
    {"Floor", "Floor", "🪵", "Decor/Materials/Honey", Vector3(0), kFullFloor, {kWidth, 0.12f, kBack - kFront}, kFloor},
    {"Carpet", "Rug", "🧶", "Decor/Materials/Lilac", {-5.f, 0, 1.2f}, {0, 0.05f, 0}, {4.4f, 0.1f, 2.9f}, kCarpet},
    {"Door", "Door", "🚪", "Decor/Materials/Oak", {-11.4f, 0, kWallZ}, {0, 1.2f, 0}, {1.5f, 2.4f, 0.3f}, kDoor},
    {"FoodBowl", "Food bowl", "🍖", "Decor/Materials/Coral", {-9.1f, 0, 1.9f}, {0, 0.25f, 0}, {0.7f, 0.5f, 0.7f},
     kFoodBowl},
    {"WaterBowl", "Water bowl", "💧", "Decor/Materials/Sea", {-8.3f, 0, 1.9f}, {0, 0.25f, 0}, {0.7f, 0.5f, 0.7f},
     kWaterBowl},
    {"Bed", "Bed", "🛏️", "Decor/Materials/SkyBlue", {-2.5f, 0, 2.9f}, {0, 0.35f, 0}, {2.1f, 0.7f, 2.1f}, kBed},
    {"Wallpaper", "Wallpaper", "🖼️", "Decor/Materials/PeachPaper", Vector3(0), {kMiddle, kHeight * 0.5f, kBack - 0.05f},
     {kWidth, kHeight, 0.3f}, kWallpaper},
    {"KennelFloor", "Deck", "🪵", "Decor/Materials/Plain", kKennel, {0, 0.1f, 0}, {2.5f, 0.2f, 2.2f},
     kKennelFloor},
    {"KennelMat", "Mat", "🧶", "Decor/Materials/Plain", kKennel + Vector3(0, 0, -1.55f), {0, 0.05f, 0},
     {1.6f, 0.1f, 0.9f}, kKennelMat},
    {"KennelDoor", "Arch", "🚪", "Decor/Materials/Plain", kKennel + Vector3(0, kDeck, -kKennelDepth * 0.5f - 0.06f),
     {0, 0.65f, 0}, {1.3f, 1.4f, 0.25f}, kKennelDoor},
    {"KennelFoodBowl", "Food bowl", "🍖", "Decor/Materials/Plain", kKennel + Vector3(1.9f, 0, -1.15f),
     {0, 0.25f, 0}, {0.7f, 0.5f, 0.7f}, kKennelFood},
    {"KennelWaterBowl", "Water bowl", "💧", "Decor/Materials/Plain", kKennel + Vector3(2.7f, 0, -0.55f),
     {0, 0.25f, 0}, {0.7f, 0.5f, 0.7f}, kKennelWater},
    {"KennelBed", "Cushion", "🛏️", "Decor/Materials/Plain", kKennel + Vector3(0, kDeck, -0.5f), {0, 0.2f, 0},
     {0.9f, 0.4f, 0.9f}, kKennelBed},
    {"KennelWalls", "Walls", "🏠", "Decor/Materials/Plain", kKennel, {0, 1.2f, 0.1f}, {2.3f, 2.2f, 1.9f},
     kKennelWalls},
}};

// The mesh each piece is built with, in the order of kPieces.
const std::array<PieceLook, 14> kPieceLooks = {{
    {"Room/Floor", FloorMesh},
    {"Room/Carpet", CarpetMesh},
    {"Room/Door", DoorMesh},
    {"Decor/FoodBowl", FoodBowlMesh},
    {"Decor/WaterBowl", WaterBowlMesh},
    {"Room/Bed", BedMesh},
    {"Room/Wallpaper", WallpaperMesh},
    {"Decor/KennelDeck", KennelDeckMesh},
    {"Decor/KennelMat", KennelMatMesh},
    {"Decor/KennelTrim", KennelTrimMesh},
    {"Decor/FoodBowl", FoodBowlMesh},
    {"Decor/WaterBowl", WaterBowlMesh},
    {"Decor/Cushion", CushionMesh},
    {"Decor/KennelWalls", KennelWallsMesh},
}};

std::shared_ptr<Material> PaintMaterial(const Paint& paint) {
  auto material = Material::Lit(C(paint.rgb));
  material->name = paint.path;
  material->smoothness = 0.2f;
  return material;
}

// Paths that already load are left alone, so repeated calls neither replace a material in use nor
// make a second one.
void RegisterPaints() {
  for (const Paint& paint : kPaints)
    if (!Resources::Load<Material>(paint.path)) Resources::Register(paint.path, PaintMaterial(paint));
}

}  // namespace

// Gives out the table itself, not a copy. BuildDecorPiece needs that, since it finds a piece's
// mesh from its address.
std::span<const DecorPiece> DecorCatalogue() { return kPieces; }

void RegisterRoomDecor(Engine& engine) {
  RegisterPaints();
  for (const ModelRecipe& model : kModels) {
    // Skips what this engine already has, which makes a second call harmless and still lets a new
    // engine get its own templates.
    if (engine.HasTemplate(model.path)) continue;
    // The recipe is captured by value and the mesh is baked only when the template is first built,
    // not here. The object gets neither position nor collider, so its parent decides where it
    // stands.
    engine.RegisterTemplate(model.path, [model](Transform* parent) -> GameObject& {
      const std::string_view path = model.path;
      // The object is named after the last part of the path: "Decor/Models/PawRug" gives "PawRug".
      // Without a slash, rfind's npos plus 1 wraps to 0 and the whole path is used.
      GameObject& go = GameObject::Create(std::string(path.substr(path.rfind('/') + 1)), parent);
      go.AddComponent<MeshRenderer>(ResourceCache::Get().GetOrMake<Mesh>(model.path, model.bake), HouseMaterial());
      return go;
    });
  }
}

GameObject& BuildDecorPiece(Transform& room, const DecorPiece& piece) {
  // Makes sure the `plain` material can be loaded below even when RegisterRoomDecor has not run
  // yet.
  RegisterPaints();
  // `piece` must be an element of DecorCatalogue(), not a copy, as its index comes from its
  // address: KennelDoor is element 9 and gets look 9, the trim. An index beyond the table takes
  // look 0.
  const size_t index = static_cast<size_t>(&piece - kPieces.data());
  const PieceLook& look = kPieceLooks[index < kPieceLooks.size() ? index : 0];
  GameObject& object = GameObject::Create(piece.object, &room);
  object.transform().SetLocalPosition(piece.at);
  object.AddComponent<MeshRenderer>(ResourceCache::Get().GetOrMake<Mesh>(look.key, look.bake),
                                    Resources::Load<Material>(piece.plain));
  // The tap box is centred relative to the object, so it moves along with `at`.
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.SetSize(piece.tapSize);
  box.SetCenter(piece.tapCenter);
  return object;
}

}  // namespace brimble::HouseArt
