/*
 * Handles the title's taps, each dropped at once when PlayerPrefsKey::IsMouseOverUGUI says so.
 * Play reaches SceneController::LoadingScene directly or by way of an interstitial, whose close
 * event calls AdsCall to finish the same step. Whether `settingbg` is active is the state of the
 * settings panel, and UISetting is told of each change.
 */
#include "shell/ui_loading.h"

#include "ads/mobile_ads_manager.h"
#include "platform/promo/cross_promotion.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/player_prefs_key.h"
#include "shell/scene_controller.h"
#include "shell/ui_setting.h"
#include "shell/ui_shop.h"

namespace brimble {

void UILoading::Start() {
  // A flip, not a plain hide: a `settingbg` left active in the scene starts closed, an inactive
  // one starts open.
  if (settingbg) FlipSettings();
  if (!PlayerPrefsKey::IsShowNetMore) {
    CrossPromotion::SetOnHidden([] { PlayerPrefsKey::MoreCloseTime = Time::time(); });
    CrossPromotion::ShowPromotionWindow();
  }
}

void UILoading::FlipSettings() {
  const bool visible = !settingbg->activeSelf();
  settingbg->SetActive(visible);
  if (UISetting::instance) UISetting::instance->SettingVisible(visible);
}

void UILoading::ButtonPLay() {
  if (PlayerPrefsKey::IsMouseOverUGUI()) return;
  AudioManager::PlayButtonClick();
  // The first Play of a run shows an interstitial when one is ready, and goes on when it closes.
  MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  // The flag is cleared only when the ad is shown, so a Play with no interstitial ready leaves the
  // chance to a later one.
  if (GamePrefsKey::IsFirstLoad && ads && ads->IsInterstitialReady()) {
    GamePrefsKey::IsFirstLoad = false;
    ads->InterstitialClosed.Add(this, &UILoading::AdsCall);
    ads->ShowInterstitial();
    return;
  }
  if (SceneController::instance) SceneController::instance->LoadingScene(WillLoadSceneName);
}

void UILoading::AdsCall() {
  // Unsubscribes first, so that a later interstitial's close does not load the scene again.
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->InterstitialClosed.Remove(this, &UILoading::AdsCall);
  if (SceneController::instance) SceneController::instance->LoadingScene(WillLoadSceneName);
}

void UILoading::ButtonShop() {
  if (PlayerPrefsKey::IsMouseOverUGUI()) return;
  AudioManager::PlayButtonClick();
  if (UIShop::instance) UIShop::instance->ButtonShop();
}

void UILoading::ButtonSetting() {
  if (PlayerPrefsKey::IsMouseOverUGUI()) return;
  AudioManager::PlayButtonClick();
  if (settingbg) FlipSettings();
}

}  // namespace brimble
