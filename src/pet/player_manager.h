#pragma once
// The roster: which pets and houses show, from the bought flags. In the town one house and one pet per
// bought pet (the others leave an empty plot); in the house only the chosen house's pet. It also keeps
// the pet being steered and hands it the follow camera rig.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace brimble {

class CameraRig;
class PLayerHouseGround;

class PlayerManager : public Component {
 public:
  static inline Ref<PlayerManager> instance;
  static inline std::string CurrentPlayerName;  // the pet being steered; empty when none

  std::vector<Ref<PLayerHouseGround>> _house;     // by pet tag
  std::vector<Ref<Transform>> _player;            // by pet tag: the pet models
  std::vector<Ref<Transform>> _playerposition;    // by pet tag: each pet's home spot in the town
  Ref<Transform> _playerindoorposition;           // where the pet stands in the house
  std::vector<Ref<Transform>> _player_move_snap;  // the pets shown in the town, in tag order
  Ref<Transform> _current_player;
  Ref<CameraRig> _camera;                         // follows the steered pet

  // Rebuilds what shows. Run when the manager starts and by the shop after a purchase.
  void InitPlayerVisible();
  // Steers the pet of this tag in the town (its walking on, the camera on it), or none for -1.
  void SetCurrentPLayer(int player_tag);
  // The house pet's walking on (any value but -1) or off (-1).
  void SetIndoorCurrentPLayer(int player_tag);
  void SetCurrentPLayerResetPosition();
  void SetCurrentPlayerRunOrWalk(bool _is_run);
  // The pets shown in the town (0 in the house).
  int GetPlayerLength() const { return static_cast<int>(_player_move_snap.size()); }
  Transform* GetCurrentPlayer() const { return _current_player.Get(); }

  void Awake() override { instance = *this; }
  void Start() override;
  void OnDestroy() override;

 private:
  void TownSetUp();
  void HouseSetUp();
  void ShowPlot(PLayerHouseGround& plot, bool bought);
  static void SetWalking(Transform& pet, bool on);
};

// The localised name of the pet whose house is chosen.
std::string CurrentPetDisplayName();

}  // namespace brimble
