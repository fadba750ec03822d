#pragma once
// Carries out the town's mode changes: which camera, HUD, joystick, sea, boat and coins show, the camera
// flights between the map and a house, the screen fades, and the pet boarding and leaving the boat.

#include <vector>

#include "platform/core/engine.h"

namespace brimble {

class CameraManager : public Component {
 public:
  static inline Ref<CameraManager> instance;
  static constexpr float kFlightSeconds = 1.5f;

  Ref<GameObject> _mapmovecamera;
  Ref<GameObject> _uimapmove;
  Ref<GameObject> _housecamera;
  Ref<GameObject> _uihouse;
  Ref<GameObject> _playermovecamera;
  Ref<GameObject> _uipanelplayermove;
  Ref<GameObject> _joystick;
  Ref<GameObject> _sea;
  std::vector<Ref<Transform>> _cameramoveposition;  // per pet tag: the house camera's pose at that house
  Ref<GameObject> _land_coin;
  Ref<GameObject> _boat;
  Ref<GameObject> _boatmovecamera;
  Ref<GameObject> _sea_coin;
  Ref<Transform> _player_last_parent;
  Vector3 _player_lase_position{0, 0, 0};

  void SetMapMoveCameraVisible(bool is_first_load);
  void SetHouseCameraVisible(bool _is_playermove_back);
  void SetPlayerMoveCameraVisible(bool is_back_boatmove);
  void SetPlayerBoatMoveCameraVisible();
  void CameraHideVisible(const Ref<GameObject>& object, bool visible);
  void MoveAndRoationHouseCamera(bool _si_mvoe_to_housecamera, float _time);

  void Awake() override;

 private:
  static constexpr float kWalkStartYaw = 160.f;
  static constexpr float kWalkStartPitch = 12.f;
  void FacePetAtWalkStart();
  Sequence MapCameraLater(bool is_first_load);
  Sequence HouseHudLater();
};

// Fades the screen in from the "Fade" object's colour, when the scene has one.
void FadeScreenIn();

}  // namespace brimble
