#pragma once
// The pet room's furniture as it is seen: the wood floor, striped wallpaper, a window with curtains, a
// door, a rug, a pet bed, bowls, a plant, a lamp, a picture and a toy ball. Each piece is its own named
// object with its own mesh builder, so that decoration can swap one piece for another.
//
// The room spans x kLeft..kRight (-14..4) so that the house camera, kept between x -9 and -1, always
// sees walls; the back wall is at z kBack, the open front at kFront.

#include <memory>
#include <span>

#include "platform/core/engine.h"
#include "platform/render/mesh.h"

namespace brimble::HouseArt {

namespace Room {
inline constexpr float kLeft = -14.f, kRight = 4.f, kBack = 4.f, kFront = -2.f, kHeight = 5.f;
inline constexpr float kWidth = kRight - kLeft, kMiddle = (kLeft + kRight) * 0.5f;
}  // namespace Room

// Each piece's mesh, baked on each call (SharedMesh keeps one per engine).
std::shared_ptr<Mesh> FloorMesh();
std::shared_ptr<Mesh> WallpaperMesh();
std::shared_ptr<Mesh> WindowMesh();
std::shared_ptr<Mesh> DoorMesh();
std::shared_ptr<Mesh> CarpetMesh();
std::shared_ptr<Mesh> BedMesh();
std::shared_ptr<Mesh> BowlsMesh();
std::shared_ptr<Mesh> PlantMesh();
std::shared_ptr<Mesh> LampMesh();
std::shared_ptr<Mesh> PictureMesh();
std::shared_ptr<Mesh> ToyMesh();

// A piece's look: its mesh builder and the name its mesh is shared under.
struct FurnitureLook {
  const char* key;
  std::shared_ptr<Mesh> (*bake)();
};
inline constexpr FurnitureLook kFloorLook{"Room/Floor", FloorMesh};
inline constexpr FurnitureLook kWallpaperLook{"Room/Wallpaper", WallpaperMesh};
inline constexpr FurnitureLook kWindowLook{"Room/Window", WindowMesh};
inline constexpr FurnitureLook kDoorLook{"Room/Door", DoorMesh};
inline constexpr FurnitureLook kCarpetLook{"Room/Carpet", CarpetMesh};
inline constexpr FurnitureLook kBedLook{"Room/Bed", BedMesh};
inline constexpr FurnitureLook kBowlsLook{"Room/Bowls", BowlsMesh};
inline constexpr FurnitureLook kPlantLook{"Room/Plant", PlantMesh};
inline constexpr FurnitureLook kLampLook{"Room/Lamp", LampMesh};
inline constexpr FurnitureLook kPictureLook{"Room/Picture", PictureMesh};
inline constexpr FurnitureLook kToyLook{"Room/Toy", ToyMesh};

// The mesh of a look, made once per engine and shared.
std::shared_ptr<Mesh> SharedMesh(const FurnitureLook& look);

struct Furniture {
  const char* name;    // the object's name, what decoration finds it by
  FurnitureLook look;
  Vector3 at;          // in the room
};

// The room's fixed furniture, in drawing order; the pieces decoration exchanges are in room_decor.h.
std::span<const Furniture> DefaultFurniture();

// One piece under `room`: a named object drawing its look's shared mesh.
GameObject& BuildFurniture(Transform& room, const Furniture& piece);
// Every piece of DefaultFurniture under `room`.
void BuildDefaultFurniture(Transform& room);

}  // namespace brimble::HouseArt
