#pragma once
// The town's mode: the map, one house, walking its pet, or sailing it. Every change of mode goes through
// here; the camera manager carries out what each mode shows.

#include <cstdint>

#include "platform/core/engine.h"

namespace brimble {

class GameOutDoorControl : public Component {
 public:
  enum class GameModel : int32_t { MapModel = 0, SelectHouseModel = 1, PlayerMoveModel = 2, PlayerBoatMoveModel = 3 };

  static inline Ref<GameOutDoorControl> instance;

  GameModel _currentModel = GameModel::MapModel;  // in the scene: the start mode
  bool is_loading_scene = false;                  // a house has been selected since the scene started

  void SetToMapModel(bool is_first_load);
  void SetToHouseSelectModel(bool _is_playermove_back);
  void SetPlayerMoveModel(bool is_back_boatmove);
  void SetPlayerBoatMoveModel();
  // The walking HUD's back: sailing goes back to walking, walking back to the pet's house.
  void BackFromWalking();

  void Awake() override;
  void Start() override;
};

}  // namespace brimble
