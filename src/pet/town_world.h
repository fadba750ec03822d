#pragma once
// The town's world, without its HUDs and modes: grass, paths, trees and flowers, ten house plots in two
// streets (each with its built house and its empty "CityHall_Bottom" ground), the ten pets at their home
// spots, the roster (PlayerManager), the sun, the map camera, a house camera with a pose per plot, and the
// follow camera rig for walking.
//
//   BuildTownWorld(scene);   // inside the "OutDoor" builder; the town's HUDs and modes hang on the result

#include <array>

#include "platform/core/engine.h"

namespace brimble {

class Camera;
class CameraRig;
class PlayerManager;
class PLayerHouseGround;

inline constexpr int kTownPlots = 10;

struct TownWorld {
  Ref<PlayerManager> manager;
  Ref<GameObject> mapCamera;      // "MapCamera": the map view, on
  Ref<GameObject> houseCamera;    // "HouseCamera": flies between the map and a house, off
  Ref<GameObject> followCamera;   // "PlayerMoveCamera": follows the walked pet, off
  Ref<CameraRig> followRig;
  std::array<Ref<Transform>, kTownPlots> houseViews;  // by pet tag: the house camera's pose at that house
  std::array<Ref<PLayerHouseGround>, kTownPlots> plots;
  std::array<Ref<Transform>, kTownPlots> pets;
  std::array<Ref<Transform>, kTownPlots> homeSpots;
};

TownWorld BuildTownWorld(Scene& scene);

// Where the plot of a pet tag lies (its centre on the ground).
Vector3 PlotPosition(int tag);

}  // namespace brimble
