/*
 * Switches the town between map, house, walk and boat by showing one set of objects and hiding
 * another. The flights move the house camera alone: it starts at the pose of the view being left
 * and ends at that of the view to come, and waiting sequences show the next camera or HUD when it
 * lands. GamePrefsKey::CurrentSelectHouseTag picks the house and the pet. Boarding stores the
 * pet's parent and local position, which the return from the boat puts back, so the two calls
 * belong in that order.
 */
#include "town/camera_manager.h"

#include "pet/p_layer_move.h"
#include "pet/player_manager.h"
#include "platform/motion/camera_rig.h"
#include "platform/motion/tween.h"
#include "shell/game_prefs_key.h"
#include "town/fade_in.h"

namespace brimble {

namespace {
const Vector3 kBoatSeat{0, 0.5f, -0.36f};
}

void FadeScreenIn() {
  if (GameObject* fade = GameObject::Find("Fade"))
    if (FadeIn* fadeIn = fade->GetComponent<FadeIn>()) fadeIn->StartFadeIn(1);
}

void CameraManager::Awake() { instance = *this; }

void CameraManager::CameraHideVisible(const Ref<GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}

void CameraManager::MoveAndRoationHouseCamera(bool _si_mvoe_to_housecamera, float _time) {
  const int h = GamePrefsKey::CurrentSelectHouseTag;
  // With no house chosen, a missing camera or no pose for the tag there is no flight, but the
  // callers' timers and switches still run.
  if (h < 0 || !_housecamera || !_mapmovecamera) return;
  if (static_cast<size_t>(h) >= _cameramoveposition.size() || !_cameramoveposition[static_cast<size_t>(h)]) return;
  const Transform& map = _mapmovecamera->transform();
  const Transform& house = *_cameramoveposition[static_cast<size_t>(h)];
  // True flies from map to house, false from house to map.
  const Transform& from = _si_mvoe_to_housecamera ? map : house;
  const Transform& to = _si_mvoe_to_housecamera ? house : map;

  Transform& camera = _housecamera->transform();
  Tweens::Kill(camera);  // a new flight takes over from one still in the air
  camera.SetPositionAndRotation(from.position(), from.rotation());
  Tweens::Move(camera, to.position(), _time);
  Tweens::Rotate(camera, to.eulerAngles(), _time);
}

void CameraManager::SetMapMoveCameraVisible(bool is_first_load) {
  CameraHideVisible(_uihouse, false);
  MoveAndRoationHouseCamera(false, kFlightSeconds);
  StartSequence(MapCameraLater(is_first_load));
}

Sequence CameraManager::MapCameraLater(bool is_first_load) {
  // After a flight the house camera has reached the map camera's pose, so the cut between them
  // does not jump.
  co_await WaitSeconds(kFlightSeconds);
  if (!is_first_load) FadeScreenIn();
  CameraHideVisible(_housecamera, false);
  CameraHideVisible(_mapmovecamera, true);
  CameraHideVisible(_uimapmove, true);
  CameraHideVisible(_sea, false);
  CameraHideVisible(_land_coin, false);
  CameraHideVisible(_sea_coin, false);
}

void CameraManager::SetHouseCameraVisible(bool _is_playermove_back) {
  FadeScreenIn();
  if (_is_playermove_back) {
    if (PlayerManager::instance) PlayerManager::instance->SetCurrentPLayer(-1);
    for (const auto* object : {&_playermovecamera, &_uipanelplayermove, &_joystick, &_sea, &_land_coin, &_sea_coin})
      CameraHideVisible(*object, false);
    CameraHideVisible(_housecamera, true);
    CameraHideVisible(_uihouse, true);
    return;
  }
  CameraHideVisible(_mapmovecamera, false);
  CameraHideVisible(_uimapmove, false);
  CameraHideVisible(_housecamera, true);
  // Starting from the map camera's pose, the house camera takes over the view without a jump.
  MoveAndRoationHouseCamera(true, kFlightSeconds);
  StartSequence(HouseHudLater());
}

Sequence CameraManager::HouseHudLater() {
  co_await WaitSeconds(kFlightSeconds);
  CameraHideVisible(_uihouse, true);
}

void CameraManager::SetPlayerMoveCameraVisible(bool is_back_boatmove) {
  FadeScreenIn();
  if (is_back_boatmove && PlayerManager::instance) {
    if (Transform* pet = PlayerManager::instance->GetCurrentPlayer()) {
      // Must come before the boat is hidden below, since a child goes inactive with its parent.
      // The parent is set first because the saved position is local to it.
      pet->SetParent(_player_last_parent.Get(), false);
      pet->SetLocalPosition(_player_lase_position);
    }
  }
  CameraHideVisible(_housecamera, false);
  CameraHideVisible(_uihouse, false);
  for (const auto* object : {&_playermovecamera, &_uipanelplayermove, &_joystick, &_sea})
    CameraHideVisible(*object, true);
  CameraHideVisible(_boat, false);
  CameraHideVisible(_boatmovecamera, false);
  CameraHideVisible(_land_coin, true);
  CameraHideVisible(_sea_coin, false);
  if (PlayerManager::instance) PlayerManager::instance->SetCurrentPLayer(GamePrefsKey::CurrentSelectHouseTag);
  if (!is_back_boatmove) FacePetAtWalkStart();
}

// Behind the pet stands its house, which would pull the camera into the pet's head: a walk starts in front
// of the pet, its house behind it, and the camera swings round behind it once it moves.
void CameraManager::FacePetAtWalkStart() {
  CameraRig* rig = _playermovecamera ? _playermovecamera->GetComponent<CameraRig>() : nullptr;
  if (!rig || !rig->target()) return;
  // Otherwise the idle swing-back could turn the camera away from the pose set next.
  if (auto* move = rig->target()->gameObject().GetComponent<PLayerMove>()) move->is_check_toback = false;
  rig->motor().SetLocal(kWalkStartYaw, kWalkStartPitch);
  rig->Snap();
}

void CameraManager::SetPlayerBoatMoveCameraVisible() {
  FadeScreenIn();
  CameraHideVisible(_boat, true);
  CameraHideVisible(_boatmovecamera, true);
  CameraHideVisible(_playermovecamera, false);
  CameraHideVisible(_land_coin, false);
  CameraHideVisible(_sea_coin, true);
  if (!PlayerManager::instance) return;
  Transform* pet = PlayerManager::instance->GetCurrentPlayer();
  if (!pet) return;
  // Both are saved before the pet is moved under the boat, which would overwrite them.
  _player_last_parent = pet->parent();
  _player_lase_position = pet->localPosition();
  // The stick now steers the boat, so the pet's own walking is switched off.
  if (PLayerMove* move = pet->gameObject().GetComponent<PLayerMove>()) move->SetEnabled(false);
  if (_boat) pet->SetParent(&_boat->transform(), false);
  pet->SetLocalPosition(kBoatSeat);
  // A full turn equals no turn: seated in the boat, the pet faces the boat's own forward.
  pet->SetLocalRotation(Rot::Euler(0, 360, 0));
}

}  // namespace brimble
