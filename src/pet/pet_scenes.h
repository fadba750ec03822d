#pragma once
// "OutDoor" and "InDoor" with the pets' worlds (town_world.h, house_room.h) and the shared scene basics.
// Until the town's and the house's HUDs come, each has a back button, and the town its shop and the
// tap on plots, so the first-run gift, buying pets and seeing them move in can be played end to end.

#include "pet/house_room.h"
#include "pet/town_world.h"

namespace brimble {

class Engine;

void RegisterPetScenes(Engine& engine);
TownWorld BuildOutDoor(Scene& scene);
HouseRoom BuildInDoor(Scene& scene);

}  // namespace brimble
