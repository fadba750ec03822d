/*
 * Runs the panel that trades a rewarded video for coins. ShowVideo picks a network, and the result
 * returns by one of two paths: the Vidnet callbacks, or the manager's RewardAdClosed event. Both
 * end in CloseAndPay, which starts the delayed closing and then pays, so the coin shower starts
 * while the panel is still leaving. Two pieces of state guard against paying twice: videoShowing_
 * marks a Vidnet show in progress, and closing_ marks a panel on its way out; the watch button
 * does nothing while either is set.
 */
#include "ads/ads_vedio.h"

#include <utility>

#include "ads/coin_shower.h"
#include "ads/mobile_ads_manager.h"
#include "ads/ui_panel_top_ads.h"
#include "platform/core/log.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/panel_camera.h"

namespace brimble {

using vidnet::ShowCompletionState;
using vidnet::Vidnet;

void AdsVedio::Awake() { instace = *this; }

void AdsVedio::Start() { StartSequence(HideCameraLater()); }

Sequence AdsVedio::HideCameraLater() {
  co_await WaitSeconds(0.5);
  // The panel may have been opened during the half second of waiting, and its camera must then
  // stay on.
  if (!panel || !panel->activeSelf()) SetPanelCameraVisible(*this, false);
}

void AdsVedio::Update() {
  if (!_status_label || !panel || !panel->activeSelf()) return;
  const MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  const bool ready = ads && ads->IsCanShowReward();
  _status_label->text = ready || videoShowing_ ? std::string() : Tr("VideoCoins/Waiting");
}

void AdsVedio::Show(GameObject* targetUI) {
  if (closing_) {  // opened again within the closing delay: stay open
    StopSequence(closing_);
    closing_ = {};
  }
  SetPanelCameraVisible(*this, true);
  if (panel) panel->SetActive(true);
  showeUI = targetUI ? Ref<GameObject>(*targetUI) : Ref<GameObject>();
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->HideBanner();  // the banner would cover the panel
}

void AdsVedio::Close() {
  AudioManager::PlayButtonClick();
  StartClosing();
}

void AdsVedio::StartClosing() {
  // A second call restarts the 0.3 second delay instead of leaving two closings running, of which
  // the older could hide a panel that has been reopened.
  if (closing_) StopSequence(closing_);
  closing_ = StartSequence(Closing());
}

Sequence AdsVedio::Closing() {
  co_await WaitSeconds(0.3);
  if (panel) panel->SetActive(false);
  SetPanelCameraVisible(*this, false);
  showeUI = {};
  // Clearing the handle marks the closing as over; until then ShowVideo refuses to start and Show
  // would try to stop this sequence.
  closing_ = {};
}

void AdsVedio::ShowVideo() {
  AudioManager::PlayButtonClick();
  // One video at a time, and none once the reward is on its way.
  if (videoShowing_ || closing_) return;
  MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  if (!ads) return;
  if (ads->IsRewardedVideoReady()) {
    // Set before the call, so that a callback arriving from inside Show already finds the flag and
    // is counted as this panel's own.
    videoShowing_ = true;
    Vidnet::Show(ads->RewardedVideoPlacement, this);
    return;
  }
  if (ads->IsRewardedAdReady()) {
    // Subscribed once however often the button is pressed, so one close pays once.
    ads->RewardAdClosed.Remove(this, &AdsVedio::RewardAdClosedHandler);
    ads->RewardAdClosed.Add(this, &AdsVedio::RewardAdClosedHandler);
    ads->ShowRewardedAd();
  }
}

void AdsVedio::RewardAdClosedHandler() {
  MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  if (!ads) return;
  // Unsubscribed before the result is looked at, so a later rewarded ad started elsewhere does not
  // pay through this panel.
  ads->RewardAdClosed.Remove(this, &AdsVedio::RewardAdClosedHandler);
  if (ads->IsRewardFinished) CloseAndPay();  // closed before the end: nothing, the panel stays
}

void AdsVedio::CloseAndPay() {
  StartClosing();
  PayReward();
}

// The upper bound is exclusive, so the draw gives 30 to 49.
int AdsVedio::DrawReward() { return Random::Range(kRewardMin, kRewardMax); }

void AdsVedio::PayReward() {
  AudioManager::PlayButtonGetCoin();
  // Read before the coins are added, because the shower counts from the old balance to the new
  // one: with 100 coins and a draw of 37 it plays from 100 to 137.
  const int before = GamePrefsKey::GetGameCoins();
  lastReward_ = DrawReward();
  GamePrefsKey::AddGameCoins(lastReward_);
  if (shower) shower->Play(before, GamePrefsKey::GetGameCoins());
}

// --- the second network ----------------------------------------------------------------------------------

void AdsVedio::OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                                      const std::string& message) {
  Log::Info("OnVidnetAdsShowFailure: [{}]: {}", vidnet::ToString(error), message);
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->ReloadVidnetAds(placementId);
  // The exchange clears the flag as it tests it, so a second report for the same show finds false
  // and pays nothing.
  if (std::exchange(videoShowing_, false)) CloseAndPay();
}

void AdsVedio::OnVidnetAdsShowStart(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowStart: " + placementId);
}

void AdsVedio::OnVidnetAdsShowClick(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowClick: " + placementId);
}

void AdsVedio::OnVidnetAdsShowComplete(const std::string& placementId, ShowCompletionState state) {
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->ReloadVidnetAds(placementId);
  // Cleared for every end state, so a skipped video pays nothing but frees the watch button for
  // another try.
  const bool mine = std::exchange(videoShowing_, false);
  LogRewardedVideoEnd(state);
  if (mine && state == ShowCompletionState::Completed) CloseAndPay();
}

}  // namespace brimble
