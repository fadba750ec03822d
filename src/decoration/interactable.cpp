/*
 * Turns a tap on a piece into its reactions, after checking that the tap was not meant for the
 * interface or the camera.
 */
#include "decoration/interactable.h"

#include "ads/ui_panel_top_ads.h"
#include "decoration/reaction_collection.h"
#include "decoration/ui_replace_furinture_dog_house.h"
#include "indoor/camera_move.h"
#include "indoor/ui_p_layer_in_door.h"
#include "shell/game_prefs_key.h"

namespace brimble {

namespace {
// An empty reference counts as closed, so a panel not yet assigned holds nothing back.
bool IsOpen(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }
}  // namespace

bool Interactable::TapsAreHeldBack() {
  if (GamePrefsKey::IsMouseOverUI()) return true;
  if (UIReplaceFurintureDogHouse::instance && IsOpen(UIReplaceFurintureDogHouse::instance->_panel)) return true;
  if (const UIPLayerInDoor* hud = UIPLayerInDoor::instance.Get(); hud && (IsOpen(hud->_uipanelmove) || IsOpen(hud->_uiplayerfood)))
    return true;
  return CameraMove::instance && CameraMove::instance->Is_Move_Camera;
}

void Interactable::Interact() {
  if (TapsAreHeldBack()) return;
  if (defaultReactionCollection) defaultReactionCollection->React();
  // The banner is hidden on each accepted tap, even for a piece without reactions.
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->HideBanner();
}

}  // namespace brimble
