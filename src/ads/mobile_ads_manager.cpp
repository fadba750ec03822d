/*
 * Runs the banners, interstitials, rewarded ads and videos of two ad networks for the game. Awake
 * starts both; first-network callbacks queue their work in mainThread_, Update carries it out, and
 * two atomic close flags tell Update when to raise the closed events. After a close, the next ad
 * is requested before subscribers hear of it. A scene change keeps its target in NextSceneName
 * until InterstitialClosedLoadScene or AfterOwnVideo loads it at the end of the ad. First-network
 * requests must pass the date gate, AdsInitComplete and, except for banners, the MayRequest
 * timeout.
 */
#include "ads/mobile_ads_manager.h"

#include <chrono>
#include <ctime>

#include "ads/ad_build_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble {

using namespace adloom;
using vidnet::Vidnet;

LocalDate DeviceLocalDate() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 121, 8, 26 becomes 2021, 9, 26.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// --- creation ---------------------------------------------------------------------------------------------

void MobileAdsManager::Awake() {
  if (Instance && Instance.Get() != this) {
    // Update and OnDestroy test this flag, so a copy that started no network neither runs
    // callbacks nor tears anything down.
    duplicate_ = true;
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
  Instance = this;
  InitFirstNetwork();
  InitVidnetAds();
}

void MobileAdsManager::InitFirstNetwork() {
  Adloom::SetRequestConfiguration(
      {TagForChildDirectedTreatment::True, {kSimulatorId, AdBuildSettings::TestDeviceId}});
  // The answer is queued, so FirstNetworkReady runs inside Update and may touch plain members
  // without a lock.
  Adloom::Initialize(OnMainThread([this](const InitializationStatus&) { FirstNetworkReady(); }));
}

void MobileAdsManager::FirstNetworkReady() {
  // Must come first: the four requests below return at once while this is false.
  AdsInitComplete = true;
  RequestBannerTop();
  RequestBannerDown();
  RequestInterstitial();
  RequestRewardedAd();
}

void MobileAdsManager::InitVidnetAds() {
  // The gate is read once here, when the manager wakes; the first network's requests read it again
  // each time.
  if (!IsCanRequestAds()) return;
  vidnet::MetaData privacy("privacy");
  privacy.Set("mode", "app");
  // The privacy setting goes in before Initialize, so it is already in place when the network
  // starts.
  Vidnet::SetMetaData(privacy);
  if (!Vidnet::isInitialized()) Vidnet::Initialize(AdBuildSettings::VidnetGameId, false, this);
}

void MobileAdsManager::OnDestroy() {
  // A duplicate created no ads and registered no callbacks, so it has nothing to cut or destroy.
  if (duplicate_) return;
  // No first-network callback may reach this manager from now on, nor be running while it goes.
  lifeline_->Cut();
  DestroyBanner();
  if (interstitial) interstitial->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
}

// --- the date gate -------------------------------------------------------------------------------------------

bool MobileAdsManager::IsCanRequestAds() const {
  const LocalDate today = localDate ? localDate() : DeviceLocalDate();
  // Both ends count: 26 and 30 September 2021 are refused, 25 September and 1 October pass. The
  // date is read on every call, so the answer can change while the game runs.
  return !(today.year == 2021 && today.month == 9 && today.day >= 26 && today.day <= 30);
}

// --- main-thread hand-off ------------------------------------------------------------------------------------

void MobileAdsManager::Update() {
  if (duplicate_) return;
  // Take the flags before running the posted work: whatever a close callback posted before raising
  // its flag is then sure to run before the event.
  const bool interstitialClosed = IsInterstitialClosed.exchange(false);
  // Exchange reads and clears in one step, so a close reported from the network's thread just
  // afterwards is kept for the next frame. If Update falls between a callback's post and its flag,
  // the work runs this frame and the event follows in the next.
  const bool rewardAdClosed = IsRewardAdClosed.exchange(false);
  mainThread_.RunPending();
  // With no subscriber the close is dropped, not saved: whoever subscribes later hears only of
  // later closes.
  if (interstitialClosed && !InterstitialClosed.empty()) InterstitialClosed.Raise();
  if (rewardAdClosed && !RewardAdClosed.empty()) RewardAdClosed.Raise();
}

// --- banners -------------------------------------------------------------------------------------------------

void MobileAdsManager::RequestBannerTop() {
  if (!IsCanRequestAds() || !AdsInitComplete) return;
  Log::Info("RequestBannerTop");
  if (bannerViewTop) bannerViewTop->Destroy();
  bannerViewTop = BannerView::Create(BannerId, AdSize::SmartBanner, AdPosition::Top);
  // The handler is attached before LoadAd, because the answer comes on another thread and could
  // otherwise arrive before anyone listens.
  bannerViewTop->OnAdLoaded = OnMainThread([this] { BannerLoaded(true); });
  bannerViewTop->LoadAd(AdRequest{});
}

void MobileAdsManager::RequestBannerDown() {
  if (!IsCanRequestAds() || !AdsInitComplete) return;
  Log::Info("RequestBannerDown");
  if (bannerViewDown) bannerViewDown->Destroy();
  bannerViewDown = BannerView::Create(BannerId, AdSize::Banner, AdPosition::Bottom);
  bannerViewDown->OnAdLoaded = OnMainThread([this] { BannerLoaded(false); });
  bannerViewDown->LoadAd(AdRequest{});
}

// Applies the latest wish rather than the one at request time: ShowBannerAds or HideBannerAds may
// have run while the banner loaded. The banners requested at start-up stay hidden this way until
// somebody asks for them.
void MobileAdsManager::BannerLoaded(bool top) {
  const auto& banner = top ? bannerViewTop : bannerViewDown;
  // DestroyBanner may have dropped the view between the callback's post and this call.
  if (banner) {
    if (top ? IsUpperBanner : IsLowerBanner)
      banner->Show();
    else
      banner->Hide();
  }
  Log::Info(top ? "HandleAdLoaded Top event received" : "HandleAdLoaded Down event received");
}

void MobileAdsManager::ShowBannerAds(TextAnchor anchor) {
  if (!IsCanRequestAds()) return;
  if (anchor == TextAnchor::LowerCenter) {
    // The wish is recorded even if no request can go out yet. When ShowBannerAds comes before
    // AdsInitComplete, RequestBannerDown returns, and the banner that FirstNetworkReady requests
    // later finds this flag and shows itself.
    IsLowerBanner = true;
    if (!bannerViewDown)
      RequestBannerDown();
    else
      bannerViewDown->Show();
  } else if (anchor == TextAnchor::UpperCenter) {
    IsUpperBanner = true;
    if (!bannerViewTop)
      RequestBannerTop();
    else
      bannerViewTop->Show();
  }
}

// Views are hidden but kept, so the next ShowBannerAds needs no new load. Lowering the flag also
// keeps a banner that is still loading from appearing when it arrives.
void MobileAdsManager::HideBannerAds() {
  if (IsUpperBanner) {
    IsUpperBanner = false;
    if (bannerViewTop) bannerViewTop->Hide();
  }
  if (IsLowerBanner) {
    IsLowerBanner = false;
    if (bannerViewDown) bannerViewDown->Hide();
  }
}

void MobileAdsManager::DestroyBanner() {
  IsUpperBanner = false;
  IsLowerBanner = false;
  if (bannerViewTop) bannerViewTop->Destroy();
  if (bannerViewDown) bannerViewDown->Destroy();
  // An empty pointer is what makes ShowBannerAds request a new banner instead of showing a
  // destroyed one.
  bannerViewTop.reset();
  bannerViewDown.reset();
}

// --- interstitials -------------------------------------------------------------------------------------------

bool MobileAdsManager::MayRequest(bool loading, float since, const char* busyLog) const {
  // A request sent at 100 s blocks others at 400 s (300 < 600) but no longer at 700 s, where 600 <
  // 600 is false.
  if (loading && Time::time() - since < kRequestTimeout) {
    Log::Info(busyLog);
    return false;
  }
  return true;  // nothing outstanding, or the old request is taken as lost
}

void MobileAdsManager::RequestInterstitial() {
  if (!IsCanRequestAds() || !AdsInitComplete) return;
  if (!MayRequest(IsInterstitialLoading, beforeTime, "Interstitial Is Loading")) return;
  Log::Info("RequestInterstitial");
  // Stays set after a successful load too, until the ad fails to load or leaves the screen. A
  // loaded ad is therefore not thrown away by another request before the timeout has passed.
  IsInterstitialLoading = true;
  beforeTime = Time::time();

  if (interstitial) interstitial->Destroy();
  interstitial = InterstitialAd::Create(InterstitalId);
  interstitial->OnAdLoaded = OnMainThread([] { Log::Info("HandleInterstitialLoaded event received"); });
  // Clearing the flag lets the next request go out at once, without waiting for the timeout; no
  // retry starts here.
  interstitial->OnAdFailedToLoad = OnMainThread([this](const AdError&) { IsInterstitialLoading = false; });
  // The close callbacks post their work, then raise the flag the per-frame step waits for.
  interstitial->OnAdClosed = CallbackLifeline::Guard(lifeline_, [this] {
    mainThread_.Post([this] { InterstitialGone("HandleInterstitialClosed event received"); });
    IsInterstitialClosed = true;
  });
  // A loaded interstitial that cannot be shown ends like a closed one, so whoever waits for
  // InterstitialClosed (a scene change, the title's Play) goes on.
  interstitial->OnAdFailedToShow = CallbackLifeline::Guard(lifeline_, [this](const AdError& error) {
    // The message is copied, since the queued work runs after the callback and its error reference
    // are gone.
    mainThread_.Post([this, message = error.message] {
      InterstitialGone("HandleInterstitialFailedToShow event received with message: " + message);
    });
    IsInterstitialClosed = true;
  });
  interstitial->LoadAd(AdRequest{});
}

void MobileAdsManager::InterstitialGone(const std::string& logLine) {
  Log::Info(logLine);
  // Cleared before the request, or MayRequest would refuse it as still outstanding. Being queued
  // work, this also replaces the old ad outside that ad's own callback.
  IsInterstitialLoading = false;
  RequestInterstitial();
}

// With nothing loaded this shows no ad and only asks for one, so InterstitialClosed will not
// follow from this call.
void MobileAdsManager::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded())
    interstitial->Show();
  else
    RequestInterstitial();
}

bool MobileAdsManager::IsInterstitialReady() const {
  return IsCanRequestAds() && interstitial && interstitial->IsLoaded();
}

// --- on the way to a scene -----------------------------------------------------------------------------------

void MobileAdsManager::ShowInterstitialAds(const std::string& nextScene) {
  NextSceneName = nextScene;
  const int r = Random::Range(0, 2);
  // A draw of 0 tries the interstitial first, any other the video first; each falls back to the
  // other kind. With r = 1 and only an interstitial ready, the third branch shows it.
  if (r == 0 && IsInterstitialReady()) {
    ShowInterstitialOnTheWay();
  } else if (IsVideoReady()) {
    // Uses the time the video plays to have an interstitial ready for later; MayRequest turns this
    // down if one was requested recently.
    RequestInterstitial();
    ShowSpecialVideo(nextScene);
  } else if (IsInterstitialReady()) {
    ShowInterstitialOnTheWay();
  } else {
    RequestInterstitial();
    if (!NextSceneName.empty()) SceneManager::LoadSceneAsync(NextSceneName);
  }
}

void MobileAdsManager::ShowInterstitialOnTheWay() {
  // Subscribed before the ad is shown, so that its close cannot be missed.
  InterstitialClosed.Add(this, &MobileAdsManager::InterstitialClosedLoadScene);
  ShowInterstitial();
}

void MobileAdsManager::InterstitialClosedLoadScene() {
  // Removed first, so this works once per scene change: a later interstitial shown by itself must
  // not load the old target again. An empty NextSceneName means staying in the current scene.
  InterstitialClosed.Remove(this, &MobileAdsManager::InterstitialClosedLoadScene);
  if (!NextSceneName.empty()) SceneManager::LoadSceneAsync(NextSceneName);
}

void MobileAdsManager::ShowSpecialVideo(const std::string& nextScene) {
  NextSceneName = nextScene;
  if (IsVideoReady()) {
    // Tells AfterOwnVideo that this video leads to a scene; set before Show so that even an
    // immediate failure finds it.
    SceneVideo = true;
    Vidnet::Show(VideoPlacement, this);
  } else if (!NextSceneName.empty()) {
    SceneManager::LoadSceneAsync(NextSceneName);  // in the background, like every other way on: no freeze
  }
}

// --- rewarded ads ----------------------------------------------------------------------------------------------

void MobileAdsManager::RequestRewardedAd() {
  if (!IsCanRequestAds() || !AdsInitComplete) return;
  if (!MayRequest(IsRewardAdLoading, beforeRewardAdTime, "RewardedAd Is Loading")) return;
  Log::Info("RequestRewardedAd");
  IsRewardAdLoading = true;
  beforeRewardAdTime = Time::time();

  rewardedAd = RewardedAd::Create(RewardAdId);
  rewardedAd->OnAdLoaded = OnMainThread([] { Log::Info("HandleRewardedAdLoaded event received"); });
  // A failed load keeps IsRewardAdLoading set: the next request waits out the timeout.
  rewardedAd->OnAdFailedToLoad = OnMainThread([](const AdError& error) {
    Log::Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
  });
  rewardedAd->OnAdOpening = OnMainThread([] { Log::Info("HandleRewardedAdOpening event received"); });
  rewardedAd->OnAdFailedToShow = OnMainThread([](const AdError& error) {
    Log::Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
  });
  // Runs on the network's thread, hence the atomic flag. A RewardAdClosed subscriber can read
  // IsRewardFinished to tell an earned reward from a forfeited one.
  rewardedAd->OnUserEarnedReward = CallbackLifeline::Guard(lifeline_, [this](const Reward& reward) {
    mainThread_.Post([reward] {
      Log::Info("HandleRewardedAdRewarded event received for {} {}", reward.Amount, reward.Type);
    });
    IsRewardFinished = true;
  });
  rewardedAd->OnAdClosed = CallbackLifeline::Guard(lifeline_, [this] {
    mainThread_.Post([this] { RewardedAdClosedOnMain(); });
    IsRewardAdClosed = true;
  });
  rewardedAd->LoadAd(AdRequest{});
}

void MobileAdsManager::RewardedAdClosedOnMain() {
  Log::Info("HandleRewardedAdClosed event received");
  // Cleared first so that MayRequest lets the next ad through. This runs before RewardAdClosed is
  // raised, so subscribers already find the new rewardedAd, while IsRewardFinished still speaks of
  // the ad just closed.
  IsRewardAdLoading = false;
  RequestRewardedAd();
}

void MobileAdsManager::ShowRewardedAd() {
  if (IsCanRequestAds() && rewardedAd && rewardedAd->IsLoaded()) {
    // Forgets the reward of an earlier ad, which would otherwise count for this one if it is
    // closed early.
    IsRewardFinished = false;
    rewardedAd->Show();
  } else {
    Log::Info("Rewarded ad is not ready yet");
  }
}

bool MobileAdsManager::IsRewardedAdReady() const { return IsCanRequestAds() && rewardedAd && rewardedAd->IsLoaded(); }

bool MobileAdsManager::IsRewardedVideoReady() const { return IsCanRequestAds() && IsVidnetRewardAdsReady; }

// The flag goes up in OnVidnetAdsAdLoaded and down in ReloadVidnetAds, so between a show and the
// next load the answer is no.
bool MobileAdsManager::IsVideoReady() const { return IsCanRequestAds() && IsVidnetAdsReady; }

bool MobileAdsManager::IsCanShowReward() const { return IsRewardedAdReady() || IsRewardedVideoReady(); }

// --- the second network --------------------------------------------------------------------------------------------

void MobileAdsManager::OnInitializationComplete() {
  Log::Info("Init Success");
  // Only the first loads start here; after each show AfterOwnVideo reloads the placement that was
  // used.
  LoadVidnetRewardedAd();
  LoadVidnetNonRewardedAd();
}

void MobileAdsManager::OnInitializationFailed(vidnet::InitializationError error, const std::string& message) {
  // The ready flags stay false, so ShowInterstitialAds makes do with an interstitial or goes
  // straight to the scene.
  Log::Info("Init Failed: [{}]: {}", vidnet::ToString(error), message);
}

void MobileAdsManager::LoadVidnetRewardedAd() {
  Log::Info("LoadRewardedAd");
  Vidnet::Load(RewardedVideoPlacement, this);
}

void MobileAdsManager::LoadVidnetNonRewardedAd() {
  Log::Info("LoadNonRewardedAd");
  Vidnet::Load(VideoPlacement, this);
}

void MobileAdsManager::OnVidnetAdsAdLoaded(const std::string& placementId) {
  Log::Info("Load Success: " + placementId);
  if (placementId == VideoPlacement) IsVidnetAdsReady = true;
  if (placementId == RewardedVideoPlacement) IsVidnetRewardAdsReady = true;
}

void MobileAdsManager::OnVidnetAdsFailedToLoad(const std::string& placementId, vidnet::LoadError error,
                                               const std::string& message) {
  Log::Info("Load Failed: [{}:{}] {}", vidnet::ToString(error), placementId, message);
}

void MobileAdsManager::ReloadVidnetAds(const std::string& placementId) {
  if (placementId == VideoPlacement) {
    // Lowered before the load starts, so the used ad does not pass for ready while its successor
    // is on the way.
    IsVidnetAdsReady = false;
    LoadVidnetNonRewardedAd();
  } else if (placementId == RewardedVideoPlacement) {
    IsVidnetRewardAdsReady = false;
    LoadVidnetRewardedAd();
  }
}

void MobileAdsManager::ShowVidnetRewardedAd() { Vidnet::Show(RewardedVideoPlacement, this); }

// Plays the same placement as ShowSpecialVideo but leaves SceneVideo alone, so by itself it leads
// to no scene.
void MobileAdsManager::ShowVidnetNonRewardedAd() { Vidnet::Show(VideoPlacement, this); }

void MobileAdsManager::OnVidnetAdsShowStart(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowStart: " + placementId);
}

void MobileAdsManager::OnVidnetAdsShowClick(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowClick: " + placementId);
}

void MobileAdsManager::OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                                              const std::string& message) {
  Log::Info("OnVidnetAdsShowFailure: [{}]: {}", vidnet::ToString(error), message);
  // A failed show ends like a finished one, so a player on the way to a scene still gets there.
  AfterOwnVideo(placementId);
}

void MobileAdsManager::OnVidnetAdsShowComplete(const std::string& placementId, vidnet::ShowCompletionState state) {
  Log::Info("OnVidnetAdsShowComplete: [{}]: {}", vidnet::ToString(state), placementId);
  // The completion state is only logged: a skipped video leads on to the scene just as a completed
  // one does.
  AfterOwnVideo(placementId);
}

void LogRewardedVideoEnd(vidnet::ShowCompletionState state) {
  // Without a default label, a compiler that checks switches over enums can point out a newly
  // added state.
  switch (state) {
    case vidnet::ShowCompletionState::Completed: Log::Info("Vidnet Ads Rewarded Ad Completed"); break;
    case vidnet::ShowCompletionState::Skipped: Log::Info("Vidnet Ads Rewarded Ad Skipped"); break;
    case vidnet::ShowCompletionState::Unknown: Log::Info("Vidnet Ads Rewarded Ad Unknown status"); break;
  }
}

void MobileAdsManager::AfterOwnVideo(const std::string& placementId) {
  ReloadVidnetAds(placementId);
  if (SceneVideo && !NextSceneName.empty()) SceneManager::LoadSceneAsync(NextSceneName);
  // Cleared even when no scene was loaded, so that the end of a later, unrelated video does not
  // trigger a scene change.
  SceneVideo = false;
}

}  // namespace brimble
