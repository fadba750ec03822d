// The room's furniture: one named object per piece, inside the room, its mesh made once and shared, and a
// piece swappable on its own.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/houses/room_furniture.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

using namespace HouseArt;

class RoomFurnitureTest : public testing::EngineTest {};

TEST_F(RoomFurnitureTest, EachPieceIsItsOwnNamedObjectWithASharedMeshInsideTheRoom) {
  DeferAwake defer;
  // Two rooms are furnished, since sharing a mesh can only be seen by comparing the same piece in
  // both.
  Transform& first = GameObject::Create("Room").transform();
  Transform& second = GameObject::Create("Room2").transform();
  BuildDefaultFurniture(first);
  BuildDefaultFurniture(second);
  // One child for each piece and nothing besides; the searches by name below would not notice an
  // extra object.
  ASSERT_EQ(first.childCount(), static_cast<int>(DefaultFurniture().size()));
  std::set<std::string> names;
  for (const Furniture& piece : DefaultFurniture()) {
    SCOPED_TRACE(piece.name);
    names.insert(piece.name);
    Transform* here = first.Find(piece.name);
    Transform* there = second.Find(piece.name);
    ASSERT_TRUE(here && there);
    const MeshRenderer* drawn = here->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(drawn && drawn->mesh && !drawn->mesh->triangles.empty());
    EXPECT_EQ(drawn->mesh, there->gameObject().GetComponent<MeshRenderer>()->mesh);
    const Bounds b = drawn->mesh->bounds();
    // The mesh's bounds are relative to the piece, so its place in the room is added first: a
    // piece at x = -1.6 whose mesh reaches 0.8 to the left ends at -2.4. The limits then allow
    // half a unit beyond the walls.
    const Vector3 low = piece.at + b.min(), high = piece.at + b.max();
    EXPECT_GE(low.x, Room::kLeft - 0.5f);
    EXPECT_LE(high.x, Room::kRight + 0.5f);
    EXPECT_LE(high.z, Room::kBack + 0.5f);
    EXPECT_LE(high.y, Room::kHeight + 0.5f);
  }
  EXPECT_EQ(names.size(), DefaultFurniture().size());  // no two pieces share a name
}

TEST_F(RoomFurnitureTest, APieceBuiltWithAnotherLookDrawsThatLook) {
  DeferAwake defer;
  Transform& room = GameObject::Create("Room").transform();
  GameObject& bed = BuildFurniture(room, {"Bed", kBedLook, {-1.6f, 0, 2.6f}});
  // Name and look are independent: this is called Bed but drawn as a plant. Building it does not
  // remove the earlier Bed, which is still read at the end of the test.
  GameObject& swapped = BuildFurniture(room, {"Bed", kPlantLook, {1, 0, 2}});
  EXPECT_EQ(swapped.name, "Bed");
  EXPECT_EQ(swapped.transform().localPosition(), Vector3(1, 0, 2));
  // The very mesh that SharedMesh hands out, so a swapped piece adds no copy of its own.
  EXPECT_EQ(swapped.GetComponent<MeshRenderer>()->mesh, SharedMesh(kPlantLook));
  EXPECT_NE(swapped.GetComponent<MeshRenderer>()->mesh, bed.GetComponent<MeshRenderer>()->mesh);
}

}  // namespace
}  // namespace brimble
