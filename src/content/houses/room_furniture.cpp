/*
 * Bakes the room's base meshes from unit shapes and builds the furniture that cannot be exchanged.
 * Floor, wallpaper, carpet, bed and door are baked here but placed by the decor catalogue, which
 * paints them. The window, plant, lamp, picture and toy are listed in DefaultFurniture, and
 * BuildDefaultFurniture turns that list into objects under the room. Their meshes go through
 * SharedMesh, so a second room reuses what the first one baked.
 */
#include "content/houses/room_furniture.h"

#include <array>
#include <cmath>
#include <string>

#include "content/houses/house_models.h"
#include "platform/core/resource_cache.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace brimble::HouseArt {

using namespace Room;

namespace {

constexpr Color C(uint32_t rgb) { return Color::Hex(rgb); }

const UnitShapes& U() { return Units(); }

void Put(MeshBuilder& b, const std::shared_ptr<Mesh>& shape, Vector3 at, Vector3 size, Color c, Vector3 euler = Vector3(0)) {
  b.Add(*shape, at, size, c, Rot::Euler(euler));
}

}  // namespace

std::shared_ptr<Mesh> FloorMesh() {
  MeshBuilder b;
  const int planks = 12;
  for (int i = 0; i < planks; ++i) {
    // Planks lie along X and are stacked from front to back, each centred in its twelfth of the
    // depth. Their tops are at 0, the level everything else stands on.
    const float z = kFront + (kBack - kFront) * (i + 0.5f) / planks;
    Put(b, U().box, {kMiddle, -0.1f, z}, {kWidth, 0.2f, (kBack - kFront) / planks - 0.02f}, i % 2 ? C(0xfffaf4) : C(0xf0e6dc));
  }
  return b.Build("Room/Floor");
}

std::shared_ptr<Mesh> WallpaperMesh() {
  MeshBuilder b;
  const int stripes = 24;
  for (int i = 0; i < stripes; ++i) {
    const float x = kLeft + kWidth * (i + 0.5f) / stripes;
    // Unlike the planks, the stripes are cut without a gap, because they are the back wall itself
    // and nothing behind would cover a slit.
    Put(b, U().box, {x, kHeight * 0.5f, kBack + 0.1f}, {kWidth / stripes, kHeight, 0.2f}, i % 2 ? C(0xffffff) : C(0xecebea));
  }
  Put(b, U().box, {kMiddle, 0.15f, kBack - 0.02f}, {kWidth, 0.3f, 0.08f}, C(0xffffff));  // skirting
  Put(b, U().box, {kMiddle, 1.4f, kBack - 0.02f}, {kWidth, 0.08f, 0.06f}, C(0xdedede));  // a rail
  for (float x : {kLeft - 0.1f, kRight + 0.1f}) Put(b, U().box, {x, kHeight * 0.5f, (kBack + kFront) * 0.5f}, {0.2f, kHeight, kBack - kFront + 0.4f}, C(0xf6f6f6));
  return b.Build("Room/Wallpaper");
}

std::shared_ptr<Mesh> WindowMesh() {
  MeshBuilder b;
  // The window carries its place on the wall inside the mesh, so its entry in DefaultFurniture
  // stays at the origin; a position there would be added to this one.
  const Vector3 at{-7.5f, 2.6f, kBack - 0.05f};
  Put(b, U().box, at, {2.4f, 1.8f, 0.1f}, C(0xffffff));
  Put(b, U().box, at + Vector3(0, 0.1f, -0.04f), {2.1f, 1.4f, 0.06f}, C(0xaee3f5));
  Put(b, U().sphere, at + Vector3(0.5f, 0.35f, -0.06f), {0.6f, 0.3f, 0.02f}, C(0xffffff));  // a cloud outside
  Put(b, U().box, at + Vector3(0, 0.1f, -0.08f), {0.06f, 1.4f, 0.03f}, C(0xffffff));
  Put(b, U().box, at + Vector3(0, -0.9f, -0.12f), {2.6f, 0.1f, 0.3f}, C(0xffffff));  // the sill
  for (float side : {-1.f, 1.f})  // curtains
    Put(b, U().soft, at + Vector3(side * 1.35f, 0, -0.15f), {0.55f, 2.1f, 0.12f}, C(0xf7a8c4));
  Put(b, U().cylinder, at + Vector3(0, 1.1f, -0.15f), {0.06f, 3.2f, 0.06f}, C(0xc99a6b), {0, 0, 90});
  return b.Build("Room/Window");
}

std::shared_ptr<Mesh> CarpetMesh() {
  // Three ovals, each 0.01 higher than the last so that they don't flicker. The outer 4.4 by 2.9
  // is also the size of the carpet's tap box.
  MeshBuilder b;
  Put(b, U().cylinder, {0, 0.01f, 0}, {4.4f, 0.02f, 2.9f}, C(0xdcdcdc));
  Put(b, U().cylinder, {0, 0.02f, 0}, {3.8f, 0.02f, 2.35f}, C(0xffffff));
  Put(b, U().cylinder, {0, 0.03f, 0}, {1.2f, 0.02f, 0.8f}, C(0xeeeeee));
  return b.Build("Room/Carpet");
}

std::shared_ptr<Mesh> BedMesh() {
  MeshBuilder b;
  // The ring's radii of 0.75 and 0.3 add up to 1.05, so the bed is 2.1 across, matching its tap
  // box.
  b.Add(*Mesh::Torus(0.75f, 0.3f, 28, 12), {0, 0.3f, 0}, {1, 0.8f, 1}, C(0xf2f2f2));
  Put(b, U().cylinder, {0, 0.12f, 0}, {1.6f, 0.16f, 1.6f}, C(0xffffff));
  b.Add(*Shapes::Heart(0.35f, 0.08f), {0.35f, 0.24f, 0.1f}, Vector3(1), C(0xffd0dc), Rot::Euler(90, 20, 0));
  return b.Build("Room/Bed");
}

std::shared_ptr<Mesh> BowlsMesh() {
  MeshBuilder b;
  for (int i = 0; i < 2; ++i) {
    const float x = i * 0.8f;
    Put(b, U().cylinder, {x, 0.12f, 0}, {0.6f, 0.24f, 0.6f}, i == 0 ? C(0xff8f7d) : C(0x6cb8d9));
    Put(b, U().cylinder, {x, 0.245f, 0}, {0.48f, 0.02f, 0.48f}, i == 0 ? C(0xc98a55) : C(0xbfe8ff));
  }
  return b.Build("Room/Bowls");
}

std::shared_ptr<Mesh> DoorMesh() {
  // The origin is the middle of the threshold. The leaf and the knob step towards -Z, the side
  // seen from the room.
  MeshBuilder b;
  Put(b, U().box, {0, 1.2f, 0}, {1.5f, 2.4f, 0.12f}, C(0xffffff));
  Put(b, U().box, {0, 1.15f, -0.05f}, {1.25f, 2.2f, 0.08f}, C(0xeeeeee));
  Put(b, U().sphere, {0.45f, 1.1f, -0.12f}, Vector3(0.12f), C(0xfff0b8));
  return b.Build("Room/Door");
}

std::shared_ptr<Mesh> PlantMesh() {
  MeshBuilder b;
  Put(b, U().cylinder, {0, 0.3f, 0}, {0.7f, 0.6f, 0.7f}, C(0xff9f8f));
  for (int i = 0; i < 5; ++i) {
    // 1.256 radians is 72 degrees, a fifth of a turn. The tilt below uses the same angle, so each
    // leaf leans 20 degrees outwards: at a = 0 it stands on the +Z side and tips towards +Z.
    const float a = i * 1.256f;
    Put(b, U().sphere, {std::sin(a) * 0.25f, 0.95f + (i % 2) * 0.2f, std::cos(a) * 0.25f}, {0.45f, 0.7f, 0.45f}, C(0x7cc98a),
        {std::cos(a) * 20.f, 0, -std::sin(a) * 20.f});
  }
  return b.Build("Room/Plant");
}

std::shared_ptr<Mesh> LampMesh() {
  MeshBuilder b;
  Put(b, U().cylinder, {0, 0.05f, 0}, {0.5f, 0.1f, 0.5f}, C(0xc99a6b));
  Put(b, U().cylinder, {0, 1.0f, 0}, {0.08f, 1.9f, 0.08f}, C(0xc99a6b));
  Put(b, U().cone, {0, 2.1f, 0}, {0.9f, 0.6f, 0.9f}, C(0xffe38f));
  return b.Build("Room/Lamp");
}

std::shared_ptr<Mesh> PictureMesh() {
  // Centred on its origin instead of standing on it, as it hangs on the wall: its entry places the
  // middle 2.7 up, above the bed.
  MeshBuilder b;
  Put(b, U().box, {0, 0, 0}, {1.1f, 0.9f, 0.06f}, C(0xc99a6b));
  Put(b, U().box, {0, 0, -0.03f}, {0.9f, 0.7f, 0.04f}, C(0xfffbf5));
  b.Add(*Shapes::Heart(0.4f, 0.06f), {0, -0.02f, -0.06f}, Vector3(1), C(0xff8fa8));
  return b.Build("Room/Picture");
}

std::shared_ptr<Mesh> ToyMesh() {
  MeshBuilder b;
  Put(b, U().sphere, {0, 0.22f, 0}, Vector3(0.44f), C(0xffe38f));
  // The band's radius equals the ball's, so half its thickness is sunk in and the rest stands out
  // as a stripe.
  b.Add(*Mesh::Torus(0.22f, 0.035f, 20, 6), {0, 0.22f, 0}, Vector3(1), C(0xff8f7d), Rot::Euler(70, 0, 20));
  return b.Build("Room/Toy");
}

// The list is made on the first call and kept, so the returned span stays valid. The window, plant
// and the rest get no tap box; pieces that can be exchanged belong in the decor catalogue instead.
std::span<const Furniture> DefaultFurniture() {
  static const std::array<Furniture, 5> pieces = {{
      {"Window", kWindowLook, Vector3(0)},
      {"Plant", kPlantLook, {-13.1f, 0, 3.1f}},
      {"Lamp", kLampLook, {-9.9f, 0, 3.35f}},
      {"Picture", kPictureLook, {-2.5f, 2.7f, kBack - 0.05f}},
      {"Toy", kToyLook, {-2.9f, 0, 0.1f}},
  }};
  return pieces;
}

std::shared_ptr<Mesh> SharedMesh(const FurnitureLook& look) {
  // Bakes only when the key is new. Two looks with the same key would share whichever mesh was
  // made first.
  return ResourceCache::Get().GetOrMake<Mesh>(look.key, look.bake);
}

GameObject& BuildFurniture(Transform& room, const Furniture& piece) {
  GameObject& object = GameObject::Create(piece.name, &room);
  object.transform().SetLocalPosition(piece.at);
  object.AddComponent<MeshRenderer>(SharedMesh(piece.look), HouseMaterial());
  return object;
}

// Doesn't look for furniture already there: calling it twice on one room gives two of each.
void BuildDefaultFurniture(Transform& room) {
  for (const Furniture& piece : DefaultFurniture()) BuildFurniture(room, piece);
}

}  // namespace brimble::HouseArt
