/*
 * Turns a tap on a town plot into a shop visit or a house selection, depending on whether the
 * plot's ground object is still showing.
 */
#include "pet/p_layer_house_ground.h"

#include "ads/ui_panel_top_ads.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/ui_shop.h"
#include "town/game_out_door_control.h"

namespace brimble {

void PLayerHouseGround::Start() { StartSequence(UnlockTouchLater()); }

Sequence PLayerHouseGround::UnlockTouchLater() {
  co_await WaitSeconds(kTouchLockSeconds);
  _is_can_touch = true;
}

void PLayerHouseGround::Click() {
  if (!_is_can_touch) return;
  const Transform* bottom = transform().Find(kBottomName);
  // The parent test accepts a direct child only, and an active ground means the plot is empty.
  if (bottom && bottom->parent() == &transform() && bottom->gameObject().activeSelf()) {
    if (UIShop::instance) UIShop::instance->ButtonShop();
    AudioManager::PlaySound(_refuse);
    return;
  }
  AudioManager::PlayButtonClick();
  using Mode = GameOutDoorControl::GameModel;
  GameOutDoorControl* town = GameOutDoorControl::instance.Get();
  if (!town || town->_currentModel == Mode::SelectHouseModel || town->_currentModel == Mode::PlayerMoveModel) return;
  // Stored before the town changes mode, so the selection already names this plot when the switch
  // runs.
  GamePrefsKey::CurrentSelectHouseTag = player_tag;
  town->SetToHouseSelectModel(false);
  AudioManager::PlayButtonClick();
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->HideBanner();
}

}  // namespace brimble
