/*
 * Switches the house between its main panel and the walking, feeding and brushing modes. Each mode
 * button shows its own objects, hides the main panel and takes the ad banner down; BackFromWalking
 * and BackFromBrushing reverse this. Feeding and brushing also swap cameras and move the pet to a
 * spot, with its former pose kept in one shared pair of fields. A mode must therefore be left
 * before another that poses the pet is entered.
 */
#include "indoor/ui_p_layer_in_door.h"

#include "ads/mobile_ads_manager.h"
#include "ads/ui_panel_top_ads.h"
#include "decoration/ui_replace_furinture_dog_house.h"
#include "pet/player_manager.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/scene_controller.h"
#include "indoor/camera_move.h"

namespace brimble {

namespace {
// Lets the modes work with parts that were not wired up: an unset object is skipped.
void Show(const Ref<GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}
}  // namespace

void UIPLayerInDoor::Awake() { instance = *this; }

void UIPLayerInDoor::Start() {
  ChangeCurrentCoin(GamePrefsKey::GetGameCoins());
  StartSequence(ShowNameLater());
}

Sequence UIPLayerInDoor::ShowNameLater() {
  co_await WaitSeconds(0.2);
  if (_label_name) _label_name->text = CurrentPetDisplayName();
}

// Restores the room view as well as the panel, but knows only the feeding objects; other modes
// must hide their own. Without a panel nothing changes, the cameras included.
void UIPLayerInDoor::ShowPanel() {
  if (!_panel) return;
  _panel->SetActive(true);
  Show(_cameraindoor, true);
  Show(_camerafood, false);
  Show(_food, false);
}

void UIPLayerInDoor::HidePanel() { Show(_panel, false); }

void UIPLayerInDoor::ChangeCurrentCoin(int coin) {
  if (_coin_label) _coin_label->text = std::to_string(coin);
}

void UIPLayerInDoor::ButtonBack() {
  AudioManager::PlayButtonClick();
  if (SceneController::instance) SceneController::instance->LoadingScene(sceneback);
  if (UIPanelTopAds::instance && MobileAdsManager::Instance) MobileAdsManager::Instance->HideBannerAds();
}

void UIPLayerInDoor::ButtonColor() {
  AudioManager::PlayButtonClick();
  if (UIReplaceFurintureDogHouse::instance) UIReplaceFurintureDogHouse::instance->ShowPanel();
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->HideBanner();
}

void UIPLayerInDoor::ButtonGame() {
  AudioManager::PlayButtonClick();
  // A toggle with no state of its own: the object's active flag decides, so it stays right if
  // something else hides the object.
  if (_game_obj) _game_obj->SetActive(!_game_obj->activeSelf());
}

void UIPLayerInDoor::ButtonGameA() {
  AudioManager::PlayButtonClick();
  if (PlayerManager::instance) PlayerManager::instance->SetIndoorCurrentPLayer(1);
  Show(_uipanelmove, true);
  Show(_joystick, true);
  HidePanel();
  // Walking keeps the room camera on, unlike feeding and brushing, and instead allows it to move
  // until BackFromWalking clears the flag.
  if (CameraMove::instance) CameraMove::instance->Is_CanMoveInDoor_Camera = true;
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->HideBanner();
}

void UIPLayerInDoor::ButtonGameB() {
  AudioManager::PlayButtonClick();
  Show(_uiplayerfood, true);
  HidePanel();
  Show(_cameraindoor, false);
  Show(_camerafood, true);
  Show(_food, true);
  // The pose the pet leaves here is saved for RestorePet.
  if (_playerfoodpos) PosePet(*_playerfoodpos);
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->HideBanner();
}

void UIPLayerInDoor::ButtonBrush() {
  AudioManager::PlayButtonClick();
  // The pet takes its place first: the brush sets its poses by the pet's mouth when it shows.
  if (_playerbrushpos) PosePet(*_playerbrushpos);
  Show(_uibirstles, true);
  HidePanel();
  Show(_cameraindoor, false);
  Show(_camerabrush, true);
  Show(_toothbrush, true);
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->HideBanner();
}

// Called by UIBirstles::ButtonBack, which has already hidden the brushing panel, so only the
// camera and the brush are put away here.
void UIPLayerInDoor::BackFromBrushing() {
  Show(_camerabrush, false);
  Show(_toothbrush, false);
  ShowPanel();
  // Valid only after a PosePet, as it applies whatever pose was saved last.
  RestorePet();
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->ShowBanner();
}

void UIPLayerInDoor::PosePet(const Transform& spot) {
  if (!PlayerManager::instance) return;
  Transform* pet = PlayerManager::instance->GetCurrentPlayer();
  if (!pet) return;
  // There is one slot and no nesting: a second PosePet before RestorePet would save the spot's
  // pose over the room pose, and the pet could not return to where it stood.
  laset_player_pos = pet->localPosition();
  laset_player_qua = pet->localRotation();
  // Local values are copied across, so the pet lands on the spot only if both have parents with
  // the same frame.
  pet->SetLocalPosition(spot.localPosition());
  pet->SetLocalRotation(spot.localRotation());
}

void UIPLayerInDoor::RestorePet() {
  if (!PlayerManager::instance) return;
  if (Transform* pet = PlayerManager::instance->GetCurrentPlayer()) {
    pet->SetLocalPosition(laset_player_pos);
    pet->SetLocalRotation(laset_player_qua);
  }
}

void UIPLayerInDoor::BackFromWalking() {
  Show(_uipanelmove, false);
  Show(_joystick, false);
  ShowPanel();
  // Undoes the 1 passed by ButtonGameA when walking began.
  if (PlayerManager::instance) PlayerManager::instance->SetIndoorCurrentPLayer(-1);
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->ShowBanner();
  if (CameraMove::instance) CameraMove::instance->Is_CanMoveInDoor_Camera = false;
}

}  // namespace brimble
