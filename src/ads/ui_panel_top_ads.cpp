/*
 * Keeps a bottom banner in step with the scene and paces full-screen ads through two static
 * counters in GamePrefsKey, which outlive the component. OutdoorIndoorShowAds decides whether a
 * call may show an ad and hands over to TryVideo or TryInterstitial, which reset the pacing. A
 * video reports back through the listener callbacks, whose completion or failure leads to Reload,
 * while OnDestroy takes over that reload if neither has come yet.
 */
#include "ads/ui_panel_top_ads.h"

#include "ads/mobile_ads_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/font.h"
#include "shell/game_prefs_key.h"
#include "town/game_out_door_control.h"
#include "town/ui_control.h"

namespace brimble {

using vidnet::ShowCompletionState;
using vidnet::Vidnet;

void UIPanelTopAds::Awake() { instance = *this; }

void UIPanelTopAds::Start() {
  if (SceneManager::GetActiveScene().name() != "OutDoor") {
    SmartBanner();
    return;
  }
  // In the town the banner belongs to the map; the other modes start without it.
  const GameOutDoorControl* town = GameOutDoorControl::instance.Get();
  if (town && town->_currentModel == GameOutDoorControl::GameModel::MapModel) SmartBanner();
}

void UIPanelTopAds::OnDestroy() {
  if (!MobileAdsManager::Instance) return;
  MobileAdsManager::Instance->HideBannerAds();
  if (videoOutstanding_) MobileAdsManager::Instance->ReloadVidnetAds(MobileAdsManager::Instance->VideoPlacement);
}

void UIPanelTopAds::SmartBanner() {
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->ShowBannerAds(TextAnchor::LowerCenter);
}

void UIPanelTopAds::ShowBanner() { SmartBanner(); }

void UIPanelTopAds::HideBanner() {
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->HideBannerAds();
}

// --- paced ads ---------------------------------------------------------------------------------------------

void UIPanelTopAds::OutdoorIndoorShowAds() {
  if (!MobileAdsManager::Instance) return;  // a run without ads has no paced ads, nor the list in their place
  int& count = GamePrefsKey::ads_show_count;
  int& shown = GamePrefsKey::ads_show_max;
  // With both counters at 0 the gate is open at once. That ad leaves shown at 1 and count at 1, so
  // nine more calls bring count to 10 and the tenth gets through; after the second ad the limit is
  // 20.
  if (count < 10 * shown) {
    ++count;  // too soon for another ad
    return;
  }
  const bool videoFirst = Random::Range(0, 2) == 1;
  // The || stops at the first success, so a call shows one ad at most, and the second kind is
  // tried only when the first is not ready.
  const bool showed = videoFirst ? (TryVideo() || TryInterstitial()) : (TryInterstitial() || TryVideo());
  if (!showed && UIControl::instance) UIControl::instance->ShowMoreAppList();
  // Counts this call too: after a success it turns the fresh 0 into 1, and after a miss count
  // stays at or above the limit.
  ++count;
}

void UIPanelTopAds::ShowInitInterstitalOrAdsVedio() { OutdoorIndoorShowAds(); }

bool UIPanelTopAds::TryVideo() {
  MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  if (!ads || !ads->IsVideoReady()) return false;
  ++GamePrefsKey::ads_show_max;
  GamePrefsKey::ads_show_count = 0;
  // Set before Show, so that a callback arriving during the call would clear it and not be
  // overwritten.
  videoOutstanding_ = true;
  Vidnet::Show(ads->VideoPlacement, this);
  return true;
}

bool UIPanelTopAds::TryInterstitial() {
  MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  if (!ads || !ads->IsInterstitialReady()) return false;
  ++GamePrefsKey::ads_show_max;
  GamePrefsKey::ads_show_count = 0;
  ads->ShowInterstitial();
  return true;
}

// --- the second network: only logs and the reload; the caller has already moved on ---------------------------

void UIPanelTopAds::Reload(const std::string& placementId) {
  videoOutstanding_ = false;
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->ReloadVidnetAds(placementId);
}

void UIPanelTopAds::OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                                           const std::string& message) {
  Log::Info("OnVidnetAdsShowFailure: [{}]: {}", vidnet::ToString(error), message);
  Reload(placementId);
}

void UIPanelTopAds::OnVidnetAdsShowStart(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowStart: " + placementId);
}

void UIPanelTopAds::OnVidnetAdsShowClick(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowClick: " + placementId);
}

void UIPanelTopAds::OnVidnetAdsShowComplete(const std::string& placementId, ShowCompletionState state) {
  Reload(placementId);
  LogRewardedVideoEnd(state);
}

}  // namespace brimble
