#pragma once
// MobileAdsManager: the game's one point of contact with both ad networks.
//
// One per process: the first manager keeps itself across scene loads and later copies remove
// themselves. It initialises both networks, keeps one interstitial and one rewarded ad of the first
// network loaded and the second network's "video" and "rewardedVideo" placements loaded, and offers
// the rest of the game banners, "an ad on the way to a scene" and rewarded ads. Callers test
// `Instance` first; without a manager (--ads off) they skip ads.
//
// Threads: the first network calls back on its own thread. There the manager only sets the hand-off
// flags (`IsInterstitialClosed`, `IsRewardAdClosed`, `IsRewardFinished`) and posts the rest of each
// callback to its main-thread queue; its per-frame step runs that work and then raises
// `InterstitialClosed` / `RewardAdClosed`, so every subscriber runs on the main thread. The second
// network calls back on the main thread.
//
// Nothing is requested or shown on the calendar dates 26 to 30 September 2021 (the date gate).

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_event.h"
#include "platform/ads/adloom.h"
#include "platform/ads/callback_threads.h"
#include "platform/ads/vidnet.h"
#include "platform/core/component.h"
#include "platform/render/font.h"  // TextAnchor

namespace brimble {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

// Today's date on the device's local calendar.
LocalDate DeviceLocalDate();

class MobileAdsManager final : public Component,
                               public vidnet::InitializationListener,
                               public vidnet::LoadListener,
                               public vidnet::ShowListener {
 public:
  static inline Ref<MobileAdsManager> Instance;
  // A first-network request that has not been answered in this much game time is taken as lost.
  static constexpr float kRequestTimeout = 600.f;

  // --- set in the scene ------------------------------------------------------------------------------
  std::string BannerId;
  std::string InterstitalId;
  std::string RewardAdId;
  // Where the date gate reads today's date; a test sets its own before the manager wakes.
  std::function<LocalDate()> localDate = DeviceLocalDate;

  // --- state ------------------------------------------------------------------------------------------
  std::shared_ptr<adloom::BannerView> bannerViewTop;
  std::shared_ptr<adloom::BannerView> bannerViewDown;
  std::shared_ptr<adloom::InterstitialAd> interstitial;
  std::shared_ptr<adloom::RewardedAd> rewardedAd;

  AdEvent InterstitialClosed;
  AdEvent RewardAdClosed;

  std::string NextSceneName;
  bool AdsInitComplete = false;
  bool IsInterstitialLoading = false;
  float beforeTime = 0;
  bool IsRewardAdLoading = false;
  float beforeRewardAdTime = 0;
  std::atomic<bool> IsRewardFinished{false};
  bool IsVidnetAdsReady = false;
  bool IsVidnetRewardAdsReady = false;
  const std::string VideoPlacement = vidnet::kVideoPlacement;
  const std::string RewardedVideoPlacement = vidnet::kRewardedVideoPlacement;
  bool IsUpperBanner = false;
  bool IsLowerBanner = false;
  std::atomic<bool> IsInterstitialClosed{false};
  std::atomic<bool> IsRewardAdClosed{false};
  bool SceneVideo = false;

  // --- banners ------------------------------------------------------------------------------------------
  // UpperCenter: the top banner; LowerCenter: the bottom banner; other anchors do nothing.
  void ShowBannerAds(TextAnchor anchor);
  void HideBannerAds();
  void DestroyBanner();

  // --- interstitials and videos -------------------------------------------------------------------------
  void RequestInterstitial();
  void ShowInterstitial();
  bool IsInterstitialReady() const;
  // Shows an interstitial or a "video" and then loads `nextScene`; with neither ready, loads it at once.
  void ShowInterstitialAds(const std::string& nextScene);
  void ShowSpecialVideo(const std::string& nextScene);
  bool IsVideoReady() const;

  // --- rewarded ads ---------------------------------------------------------------------------------------
  void RequestRewardedAd();
  void ShowRewardedAd();
  bool IsRewardedAdReady() const;
  bool IsRewardedVideoReady() const;
  bool IsCanShowReward() const;

  // --- the second network -----------------------------------------------------------------------------------
  // "video" or "rewardedVideo": forget the loaded ad and load another; any other id: nothing.
  void ReloadVidnetAds(const std::string& placementId);
  void ShowVidnetRewardedAd();
  void ShowVidnetNonRewardedAd();

  void OnInitializationComplete() override;
  void OnInitializationFailed(vidnet::InitializationError error, const std::string& message) override;
  void OnVidnetAdsAdLoaded(const std::string& placementId) override;
  void OnVidnetAdsFailedToLoad(const std::string& placementId, vidnet::LoadError error,
                               const std::string& message) override;
  void OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                              const std::string& message) override;
  void OnVidnetAdsShowStart(const std::string& placementId) override;
  void OnVidnetAdsShowClick(const std::string& placementId) override;
  void OnVidnetAdsShowComplete(const std::string& placementId, vidnet::ShowCompletionState state) override;

  // --- lifecycle ----------------------------------------------------------------------------------------------
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool IsCanRequestAds() const;
  void InitFirstNetwork();
  void FirstNetworkReady();
  void InitVidnetAds();
  void LoadVidnetRewardedAd();
  void LoadVidnetNonRewardedAd();
  void RequestBannerTop();
  void RequestBannerDown();
  void BannerLoaded(bool top);
  // The interstitial left the screen (closed, or failed to show): request the next, then hand off.
  void InterstitialGone(const std::string& logLine);
  void RewardedAdClosedOnMain();
  void ShowInterstitialOnTheWay();
  void InterstitialClosedLoadScene();
  void AfterOwnVideo(const std::string& placementId);
  // True when a request of this kind may go out now; logs `busyLog` when one is still outstanding.
  bool MayRequest(bool loading, float since, const char* busyLog) const;

  // A first-network callback that runs `fn` (with the callback's arguments) on the main thread.
  template <class F>
  auto OnMainThread(F fn) {
    return CallbackLifeline::Guard(lifeline_, [this, fn](auto... args) {
      mainThread_.Post([fn, args...] { fn(args...); });
    });
  }

  bool duplicate_ = false;
  MainThreadQueue mainThread_;
  std::shared_ptr<CallbackLifeline> lifeline_ = CallbackLifeline::Make();
};

// The line every rewarded-video listener logs when a video ends.
void LogRewardedVideoEnd(vidnet::ShowCompletionState state);

}  // namespace brimble
