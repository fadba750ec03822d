#pragma once
// The town's life, built into the "OutDoor" scene beside its world and modes: the pets that are not being
// walked standing (and turning to greet a visitor), cars on their rounds along the roads, about forty coins
// on land and twenty at sea, the sea's shores the boat cannot sail past, the boat's steering and its follow
// camera, and a few things that make a sound when they come into view.
//
//   const TownLifeParts life = BuildTownLife(world, boat, boatCamera);
//   cameras._land_coin = life.landCoins;  cameras._sea_coin = life.seaCoins;

#include <vector>

#include "platform/core/engine.h"

namespace brimble {

struct TownWorld;

struct TownLifeParts {
  Ref<GameObject> landCoins;  // "LandCoins", hidden until walking
  Ref<GameObject> seaCoins;   // "SeaCoins", hidden until sailing
  std::vector<Ref<GameObject>> cars;
};

TownLifeParts BuildTownLife(const TownWorld& world, GameObject* boat, GameObject* boatCamera);

// Where the town's coins lie (their centres on the ground or the water).
std::vector<Vector3> LandCoinPlaces();
std::vector<Vector3> SeaCoinPlaces();

// Switches the town's life on or off in the loaded town: off hides the cars and stops the coins, the idle
// pets and their greetings (what the town costs without them, for the benchmarks).
void SetTownLifeRunning(bool on);

}  // namespace brimble
