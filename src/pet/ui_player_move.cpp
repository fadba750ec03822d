/*
 * Keeps the walking HUD in step with the game: the pet's name and the coins are read afresh each
 * time the HUD is enabled, and one walk/run flag drives both the button's picture and the
 * PlayerManager.
 */
#include "pet/ui_player_move.h"

#include "ads/ui_panel_top_ads.h"
#include "pet/player_manager.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"

namespace brimble {

void UIPlayerMove::Awake() { instance = *this; }

void UIPlayerMove::Start() {
  // The call below flips the flag, so true becomes false: the button shows "Run" and the
  // PlayerManager is told false.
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
  if (onBack) onBack();
}

}  // namespace brimble
