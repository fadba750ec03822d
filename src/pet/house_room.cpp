/*
 * Assembles the inside of a house in code and returns references to the parts other code needs.
 * BuildHouseRoom makes the camera, light, furniture and walls first, then the standing spots, and
 * then the pets, which take their place and rotation from the indoor spot. The roster and the
 * returned struct both list the pets in tag order, so a pet's tag is also its index in either.
 */
#include "pet/house_room.h"

#include <string>

#include "content/houses/room_decor.h"
#include "content/houses/room_furniture.h"
#include "content/pets/pet_look.h"
#include "pet/pet_prefab.h"
#include "pet/player_manager.h"
#include "platform/core/layers.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace brimble {

namespace {

constexpr Color C(uint32_t rgb) { return Color::Hex(rgb); }
using namespace HouseArt::Room;
// The two spots and the camera share x = -5, so the pet stays in the middle of the picture; the
// food spot is 0.8 nearer to the camera.
const Vector3 kIndoorSpot{-5.f, 0, 1.0f};
const Vector3 kFoodSpot{-5.f, 0, 0.2f};
const Vector3 kEye{-5.f, 1.7f, -4.3f};

void Walls(Transform& room) {
  GameObject& walls = GameObject::Create("Walls", &room);
  // The camera looks in through the front wall: taps pass through the walls to what stands in the room.
  walls.layer = Layers::IgnoreRaycast;
  // Each pair is a centre and a full size. The boxes lie outside the room with their inner faces
  // on its edges: the back wall is 0.5 thick and centred at kBack + 0.25, so it starts exactly at
  // kBack. The floor is 1 high and centred at -0.5, which puts its top at y = 0, where the pets
  // stand.
  const std::pair<Vector3, Vector3> boxes[] = {
      {{kMiddle, -0.5f, (kBack + kFront) * 0.5f}, {kWidth, 1.f, kBack - kFront}},   // the floor
      {{kMiddle, 1.5f, kBack + 0.25f}, {kWidth, 3.f, 0.5f}},                       // the back wall
      {{kMiddle, 1.5f, kFront - 0.25f}, {kWidth, 3.f, 0.5f}},                      // in front, unseen
      {{kLeft - 0.25f, 1.5f, (kBack + kFront) * 0.5f}, {0.5f, 3.f, kBack - kFront}},
      {{kRight + 0.25f, 1.5f, (kBack + kFront) * 0.5f}, {0.5f, 3.f, kBack - kFront}}};
  for (const auto& [centre, size] : boxes) {
    BoxCollider& box = walls.AddComponent<BoxCollider>();
    box.SetCenter(centre);
    box.SetSize(size);
  }
}

void Light3D() {
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetRotation(Rot::Euler(42, -30, 0));
  sun.AddComponent<Light>().intensity = 0.72f;
  RenderSettings::SetAmbientLight(C(0x7a6a78));
}

GameObject& RoomCamera() {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.tag = "MainCamera";
  eye.transform().SetPosition(kEye);
  // Looks straight ahead and slightly down: 0.95 lower over a distance of 5.9, about 9 degrees.
  eye.transform().LookAt(Vector3(kEye.x, 0.75f, 1.6f));
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 46;
  camera.backgroundColor = C(0xfff1e6);
  return eye;
}

GameObject& Spot(const char* name, const Vector3& at) {
  GameObject& spot = GameObject::Create(name);
  spot.transform().SetPosition(at);
  // Half a turn about the vertical, so that a pet taking this rotation faces the camera.
  spot.transform().SetRotation(Rot::Euler(0, 180, 0));
  return spot;
}

}  // namespace

HouseRoom BuildHouseRoom(Scene&) {
  // The manager is created before its pet list is filled; its Awake waits until this function
  // returns.
  DeferAwake defer;
  HouseRoom house;
  house.camera = RoomCamera();
  Light3D();
  GameObject& room = GameObject::Create("Room");
  HouseArt::BuildDefaultFurniture(room.transform());
  for (const HouseArt::DecorPiece& piece : HouseArt::DecorCatalogue()) HouseArt::BuildDecorPiece(room.transform(), piece);
  Walls(room.transform());
  house.furniture = room.transform();

  GameObject& indoor = Spot("PlayerIndoorPos", kIndoorSpot);
  house.indoorSpot = indoor.transform();
  house.foodSpot = Spot("PlayerFoodPos", kFoodSpot).transform();
  GameObject& pets = GameObject::Create("Pets");
  PlayerManager& manager = GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
  manager._playerindoorposition = indoor.transform();
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    PetOptions options;
    options.aniScene = PlayerAniController::SceneType::LivingRoom;
    options.moveScene = PLayerMove::SceneType::InDoor;
    options.idleSpot = &indoor.transform();
    GameObject& pet = BuildPet(tag, &pets.transform(), options);
    // The pets share one spot, so the room relies on the manager to show just one of them.
    pet.transform().SetLocalPosition(kIndoorSpot);
    pet.transform().SetLocalRotation(indoor.transform().localRotation());
    manager._player.emplace_back(pet.transform());
    // house.pets has ten places, so kPetCount must not grow past ten without enlarging the array.
    house.pets[static_cast<size_t>(tag)] = pet.transform();
  }
  house.manager = manager;
  return house;
}

}  // namespace brimble
