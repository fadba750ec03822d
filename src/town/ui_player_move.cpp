#include "town/ui_player_move.h"

#include "ads/ui_panel_top_ads.h"
#include "indoor/ui_p_layer_in_door.h"
#include "pet/player_manager.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "town/camera_move.h"
#include "town/game_out_door_control.h"
#include "town/ui_p_layer_out_door.h"

namespace brimble {

void UIPlayerMove::Awake() { instance = *this; }

void UIPlayerMove::Start() {
  is_run = true;
  ButtonRunChange();  // so the HUD starts in walking
}

void UIPlayerMove::OnEnable() {
  if (_label_name) _label_name->text = CurrentPetDisplayName();
  ChangeCoinNum();
}

void UIPlayerMove::ChangeCoinNum() {
  if (_label_coin) _label_coin->text = std::to_string(GamePrefsKey::GetGameCoins());
}

void UIPlayerMove::ButtonRunChange() {
  is_run = !is_run;
  if (_changebutton) _changebutton->SetNormalSprite(is_run ? "RunPress" : "Run");
  if (PlayerManager::instance) PlayerManager::instance->SetCurrentPlayerRunOrWalk(is_run);
}

void UIPlayerMove::ButtonBack() {
  AudioManager::PlayButtonClick();
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->OutdoorIndoorShowAds();
  const std::string& scene = SceneManager::GetActiveScene().name();
  if (scene == "OutDoor") {
    if (!GameOutDoorControl::instance) return;
    if (GameOutDoorControl::instance->_currentModel != GameOutDoorControl::GameModel::PlayerBoatMoveModel) {
      if (PlayerManager::instance) PlayerManager::instance->SetCurrentPLayerResetPosition();
      GameOutDoorControl::instance->SetToHouseSelectModel(true);
    } else {
      GameOutDoorControl::instance->SetPlayerMoveModel(true);
    }
  } else if (scene == "InDoor") {
    if (UIPLayerInDoor::instance) {
      if (UIPLayerInDoor::instance->_uipanelmove) UIPLayerInDoor::instance->_uipanelmove->SetActive(false);
      if (UIPLayerInDoor::instance->_joystick) UIPLayerInDoor::instance->_joystick->SetActive(false);
      UIPLayerInDoor::instance->ShowPanel();
    }
    if (PlayerManager::instance) PlayerManager::instance->SetIndoorCurrentPLayer(-1);
    if (UIPanelTopAds::instance) UIPanelTopAds::instance->ShowBanner();
    if (CameraMove::instance) CameraMove::instance->Is_CanMoveInDoor_Camera = false;
  }
}

}  // namespace brimble
