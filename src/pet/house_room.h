#pragma once
// The inside of a pet's house, without its HUD: the art kit's furnished room (content/houses/
// room_furniture.h, each piece its own object so that decoration can swap it) with its walls, the ten
// pets at the indoor spot, the roster (PlayerManager, which shows the chosen house's pet), the room's
// light and its camera.

#include <array>

#include "platform/core/engine.h"

namespace brimble {

class PlayerManager;

struct HouseRoom {
  Ref<PlayerManager> manager;
  Ref<GameObject> camera;     // "Main Camera"
  Ref<Transform> indoorSpot;  // where the pet stands ("PlayerIndoorPos")
  Ref<Transform> foodSpot;    // where it stands to be fed ("PlayerFoodPos")
  Ref<Transform> furniture;   // "Room": the furniture, by name
  std::array<Ref<Transform>, 10> pets;
};

HouseRoom BuildHouseRoom(Scene& scene);

}  // namespace brimble
