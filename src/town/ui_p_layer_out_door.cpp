#include "town/ui_p_layer_out_door.h"

#include "ads/mobile_ads_manager.h"
#include "ads/ui_panel_top_ads.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/scene_controller.h"
#include "pet/player_manager.h"
#include "town/game_out_door_control.h"

namespace brimble {

void UIPLayerOutDoor::Awake() { instance = *this; }

void UIPLayerOutDoor::OnEnable() {
  ChangeCoinNum(GamePrefsKey::GetGameCoins());
  if (_label_name) _label_name->text = CurrentPetDisplayName();
}

void UIPLayerOutDoor::ChangeCoinNum(int _coin_num) {
  if (_label_coin) _label_coin->text = std::to_string(_coin_num);
}

void UIPLayerOutDoor::ButtonBack() {
  AudioManager::PlayButtonClick();
  if (GameOutDoorControl::instance) GameOutDoorControl::instance->SetToMapModel(false);
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->ShowBanner();
}

void UIPLayerOutDoor::ButtonGame() {
  AudioManager::PlayButtonClick();
  if (_game_obj) _game_obj->SetActive(!_game_obj->activeSelf());
}

void UIPLayerOutDoor::ButtonGameA() {
  AudioManager::PlayButtonClick();
  if (GameOutDoorControl::instance) GameOutDoorControl::instance->SetPlayerMoveModel(false);
  if (UIPanelTopAds::instance) {
    UIPanelTopAds::instance->HideBanner();
    UIPanelTopAds::instance->OutdoorIndoorShowAds();
  }
}

void UIPLayerOutDoor::ButtonGameB() {
  AudioManager::PlayButtonClick();
  if (SceneController::instance) SceneController::instance->LoadingScene(scenegameb);
  if (UIPanelTopAds::instance) {
    if (MobileAdsManager::Instance) MobileAdsManager::Instance->HideBannerAds();
    UIPanelTopAds::instance->OutdoorIndoorShowAds();
  }
}

}  // namespace brimble
