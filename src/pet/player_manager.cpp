/*
 * Sets which pet models and plots are active from the bought flags and the scene's name, and
 * passes steering commands to one pet's PLayerMove. In the town, InitPlayerVisible refills
 * _player_move_snap and SetCurrentPLayer searches that list, so a pet can be steered only after a
 * rebuild that found it bought. In the house, the setup itself picks the current pet and
 * SetIndoorCurrentPLayer just switches its walking.
 */
#include "pet/player_manager.h"

#include "pet/p_layer_house_ground.h"
#include "pet/p_layer_move.h"
#include "pet/player_info.h"
#include "platform/i18n/localization.h"
#include "platform/motion/camera_rig.h"
#include "platform/physics/collider.h"
#include "shell/game_prefs_key.h"
#include "town/ui_control.h"

namespace brimble {

namespace {
// An index outside the list gives nullptr, so lists of different lengths can be walked with the
// same tag.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get() : nullptr;
}

void SetBoxCollider(GameObject* object, bool on) {
  if (!object) return;
  if (BoxCollider* box = object->GetComponent<BoxCollider>()) box->SetEnabled(on);
}
}  // namespace

void PlayerManager::Start() {
  InitPlayerVisible();
  // The name is static and outlives the scene, so a name left from an earlier one is dropped here.
  CurrentPlayerName.clear();
}

void PlayerManager::OnDestroy() {
  // The check keeps a newer manager registered when an older one is destroyed after it.
  if (instance == this) instance.Reset();
}

void PlayerManager::InitPlayerVisible() {
  // Emptied before the early return and the scene check, so GetPlayerLength gives 0 wherever no
  // town is set up.
  _player_move_snap.clear();
  if (_player.empty()) return;
  const std::string& scene = SceneManager::GetActiveScene().name();
  if (scene == "OutDoor")
    TownSetUp();
  else if (scene == "InDoor")
    HouseSetUp();
  if (UIControl::instance) UIControl::instance->ChangeGameInfo();
}

void PlayerManager::TownSetUp() {
  for (int tag = 0; tag < static_cast<int>(_player.size()); ++tag) {
    Transform* pet = At(_player, tag);
    PLayerHouseGround* plot = At(_house, tag);
    const bool bought = GamePrefsKey::getPlayerIsBuy(GamePrefsKey::GetPetName(tag));
    if (plot) ShowPlot(*plot, bought);
    if (!pet) continue;
    if (!bought) {
      pet->gameObject().SetActive(false);
      continue;
    }
    // Only a pet that was hidden is sent to its home spot. A rebuild after a purchase thus leaves
    // pets already out in the town where they stand.
    if (!pet->gameObject().activeSelf()) {
      pet->gameObject().SetActive(true);
      if (Transform* home = At(_playerposition, tag)) pet->SetLocalPosition(home->localPosition());
    }
    _player_move_snap.emplace_back(pet);
  }
  for (const Ref<Transform>& pet : _player_move_snap)
    if (pet) SetWalking(*pet, false);
}

void PlayerManager::ShowPlot(PLayerHouseGround& plot, bool bought) {
  if (plot._objhouse) plot._objhouse->SetActive(bought);
  GameObject* bottom = plot._objbottom.Get();
  if (bottom) bottom->SetActive(!bought);
  if (bought) SetBoxCollider(bottom, false);
  // The plot itself takes taps on a built house; an empty plot takes them on its ground.
  if (bottom && bottom->transform().parent()) SetBoxCollider(&bottom->transform().parent()->gameObject(), bought);
}

void PlayerManager::HouseSetUp() {
  // All go off before one comes on, so an earlier choice cannot stay visible beside the new one.
  for (const Ref<Transform>& pet : _player)
    if (pet) pet->gameObject().SetActive(false);
  Transform* pet = At(_player, GamePrefsKey::CurrentSelectHouseTag);
  // A tag outside the roster makes this null; the house then has no current pet and the steering
  // calls do nothing.
  _current_player = pet;
  if (!pet) return;
  pet->gameObject().SetActive(true);
  SetWalking(*pet, false);
  if (_playerindoorposition) pet->SetLocalPosition(_playerindoorposition->localPosition());
}

void PlayerManager::SetWalking(Transform& pet, bool on) {
  if (PLayerMove* move = pet.gameObject().GetComponent<PLayerMove>()) move->SetEnabled(on);
}

void PlayerManager::SetCurrentPLayer(int player_tag) {
  if (player_tag == -1) {
    if (_current_player) SetWalking(*_current_player, false);
    _current_player.Reset();
    CurrentPlayerName.clear();
    return;
  }
  CurrentPlayerName = GamePrefsKey::GetPetName(player_tag);
  // Matched by name, because the list skips pets not bought and its index is not the tag: with
  // only tags 0 and 3 bought, pet 3 is at index 1.
  for (const Ref<Transform>& pet : _player_move_snap) {
    if (!pet) continue;
    const PlayerInfo* petInfo = pet->gameObject().GetComponent<PlayerInfo>();
    if (!petInfo || petInfo->PlayerName != CurrentPlayerName) continue;
    _current_player = pet;
    if (_camera) _camera->SetTarget(pet.Get());
    SetWalking(*pet, true);
    if (PLayerMove* move = pet->gameObject().GetComponent<PLayerMove>()) move->_camera = _camera;
    return;
  }
}

void PlayerManager::SetIndoorCurrentPLayer(int player_tag) {
  // The tag is not looked up; the pet chosen by HouseSetUp is the one switched.
  if (_current_player) SetWalking(*_current_player, player_tag != -1);
}

void PlayerManager::SetCurrentPLayerResetPosition() {
  if (!_current_player) return;
  if (PLayerMove* move = _current_player->gameObject().GetComponent<PLayerMove>()) move->PlayerResetPosition();
}

void PlayerManager::SetCurrentPlayerRunOrWalk(bool _is_run) {
  if (!_current_player) return;
  if (PLayerMove* move = _current_player->gameObject().GetComponent<PLayerMove>()) move->SetIsCanRun(_is_run);
}

std::string CurrentPetDisplayName() {
  // Goes by the chosen house, not by CurrentPlayerName, so it works while no pet is steered.
  return Tr(GamePrefsKey::GetPetName(GamePrefsKey::CurrentSelectHouseTag));
}

}  // namespace brimble
