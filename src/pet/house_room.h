#pragma once
// The inside of a pet's house, without its HUD: a cosy room (wood floor, striped wallpaper, a window with
// curtains, a rug, a pet bed, bowls, a plant, a lamp, a picture and a toy ball, each its own object so that
// decoration can swap it), the ten pets at the indoor spot, the roster (PlayerManager, which shows the
// chosen house's pet), the room's light and its camera.
//
// The room spans x -14..4 so that the house camera, kept between x -9 and -1, always sees walls.

#include <array>

#include "platform/core/engine.h"

namespace brimble {

class PlayerManager;

struct HouseRoom {
  Ref<PlayerManager> manager;
  Ref<GameObject> camera;     // "Main Camera"
  Ref<Transform> indoorSpot;  // where the pet stands ("PlayerIndoorPos")
  Ref<Transform> foodSpot;    // where it stands to be fed ("PlayerFoodPos")
  std::array<Ref<Transform>, 10> pets;
};

HouseRoom BuildHouseRoom(Scene& scene);

}  // namespace brimble
