/*
 * Closes the feeding panel: the HUD returns first, then the pet takes the pose kept in
 * UIPLayerInDoor's statics, then the banner shows. A step whose singleton is absent is skipped, so
 * the panel still closes.
 */
#include "indoor/ui_player_food.h"

#include "ads/ui_panel_top_ads.h"
#include "indoor/ui_p_layer_in_door.h"
#include "pet/player_manager.h"
#include "shell/audio_manager.h"

namespace brimble {

void UIPlayerFood::ButtonBack() {
  AudioManager::PlayButtonClick();
  if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->ShowPanel();
  gameObject().SetActive(false);
  if (PlayerManager::instance) {
    if (Transform* pet = PlayerManager::instance->GetCurrentPlayer()) {
      pet->SetLocalPosition(UIPLayerInDoor::laset_player_pos);
      pet->SetLocalRotation(UIPLayerInDoor::laset_player_qua);
    }
  }
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->ShowBanner();
}

}  // namespace brimble
