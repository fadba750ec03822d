// The first ad network's stand-in: loads answered from the script, ads shown through the presenter,
// every callback handed to the network's callback thread.

#include "platform/ads/adloom.h"

#include "platform/ads/ad_networks.h"
#include "platform/ads/callback_threads.h"
#include "platform/core/log.h"

namespace brimble::adloom {

const AdSize AdSize::Banner{320, 50, false};
const AdSize AdSize::SmartBanner{0, 50, true};

namespace {
constexpr int kErrorInvalidRequest = 1;
constexpr int kErrorNoFill = 3;
constexpr int kErrorShow = 4;

AdNetworks* Networks() { return AdNetworks::Find(); }

BannerEdge EdgeOf(AdPosition position) { return position == AdPosition::Top ? BannerEdge::Top : BannerEdge::Bottom; }
}  // namespace

// --- Adloom -----------------------------------------------------------------------------------------------

void Adloom::SetRequestConfiguration(const RequestConfiguration& configuration) {
  if (AdNetworks* networks = Networks()) networks->firstNetwork().configuration = configuration;
}

RequestConfiguration Adloom::GetRequestConfiguration() {
  AdNetworks* networks = Networks();
  return networks ? networks->firstNetwork().configuration : RequestConfiguration{};
}

void Adloom::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  AdNetworks* networks = Networks();
  if (!networks) return;
  ++networks->firstNetwork().initializeCalls;
  // The flag is set in the timer job, before the callback is posted, so isInitialized() is already
  // true when onComplete runs. Each call is counted and gets its own completion.
  networks->After(networks->script().firstNetworkInit.delay, [networks, onComplete = std::move(onComplete)] {
    networks->firstNetwork().initialized = true;
    if (onComplete) networks->callbackThread().Post([onComplete] { onComplete(InitializationStatus{}); });
  });
}

bool Adloom::isInitialized() {
  AdNetworks* networks = Networks();
  return networks && networks->firstNetwork().initialized;
}

// --- loading ---------------------------------------------------------------------------------------------------

namespace detail {

// Needs a running AdNetworks, since the host is dereferenced unchecked; StartLoad and
// ShowFullScreen test for it first.
const AdKindScript& AdBase::Script() const {
  AdScript& script = Networks()->script();
  switch (kind_) {
    case AdKind::Banner:
      return script.banner;
    case AdKind::Interstitial:
      return script.interstitial;
    case AdKind::Rewarded:
      break;
  }
  return script.rewarded;
}

// The handler is taken by value when the event happens, so replacing it afterwards does not change
// a call already posted. An empty handler, or a run without ads, posts nothing.
void AdBase::Deliver(std::function<void()> call) {
  AdNetworks* networks = Networks();
  if (call && networks) networks->callbackThread().Post(std::move(call));
}

void AdBase::StartLoad() {
  AdNetworks* networks = Networks();
  if (destroyed_ || !networks) return;
  const AdKindScript& script = Script();
  loaded_ = false;
  loading_ = true;
  // Only the newest request may answer. Two quick loads take tickets 1 and 2; when the first timer
  // fires, 1 no longer equals 2 and its answer is dropped. A request that gets no answer also
  // takes a ticket, so it cancels an earlier one still waiting.
  const uint64_t ticket = ++loadTicket_;
  if (script.fill == AdFill::NoAnswer) return;  // the request is lost on the way
  // A pending load does not keep the ad alive. The captured `this` may be used only after lock()
  // succeeds, which then holds the ad for the rest of the job.
  std::weak_ptr<AdBase> self = weak_from_this();
  // The fill and the delay are fixed at the request; changing the script while the timer runs
  // affects later loads only.
  const bool filled = script.fill == AdFill::Fill;
  networks->After(script.loadDelay, [self, ticket, filled, this] {
    auto ad = self.lock();
    if (!ad || destroyed_ || ticket != loadTicket_) return;
    loading_ = false;
    // Tested before the fill, so an empty id fails with code 1 even when the script says Fill.
    if (adUnitId_.empty()) {
      Answered(false, {kErrorInvalidRequest, "Invalid request: the ad unit id is empty"});
    } else if (!filled) {
      Answered(false, {kErrorNoFill, "No fill: no ad to show for this request"});
    } else {
      loaded_ = true;
      // The poster must be set before Answered, because a banner already asked to show presents it
      // from there. Failed loads do not use up a turn among the house ads.
      houseAd_ = Networks()->NextHouseAd();
      Answered(true, {});
    }
  });
}

// Later loads and shows return early on this flag, and a load still waiting on its timer is
// dropped without a callback.
void AdBase::MarkDestroyed() {
  destroyed_ = true;
  loaded_ = false;
  loading_ = false;
}

// --- full-screen shows ------------------------------------------------------------------------------------------

void FullScreenBase::ShowFullScreen() {
  AdNetworks* networks = Networks();
  if (!networks || destroyed_) return;
  if (!loaded_) {
    FailedToShow("The ad is not ready to be shown");
    return;
  }
  // Cleared ahead of the checks below, so a show that fails or finds another ad on screen also
  // uses up the load.
  loaded_ = false;  // one show per load
  const AdKindScript& script = Script();
  if (script.outcome == ShowOutcome::Failed) {
    FailedToShow("The ad could not be shown");
    return;
  }
  if (networks->fullScreenShowing()) {
    FailedToShow("Another ad is already showing");
    return;
  }
  const AdTiming& timing = networks->script().timing;
  FullScreenAd ad;
  // The poster was chosen when the load was answered, not now.
  ad.ad = houseAd_;
  ad.scriptedOutcome = script.outcome;
  ad.scriptedClick = script.clicks;
  if (kind_ == AdKind::Interstitial) {
    ad.kind = FullScreenKind::Interstitial;
    ad.closeDelay = timing.interstitialCloseDelay;
  } else {
    ad.kind = FullScreenKind::RewardedVideo;
    ad.closeDelay = timing.rewardedCloseDelay;
    ad.length = timing.rewardedLength;
  }
  showing_ = true;
  // Posted before the presenter is asked, so the opening is queued ahead of any closing or reward
  // callback.
  Deliver(OnAdOpening);
  // The show holds the ad: like a real network, it reports the end even if the game dropped its handle.
  FullScreenCallbacks callbacks;
  // `self` is what keeps the raw `this` valid until the presenter lets go of the callback. An ad
  // destroyed while showing still clears showing_, but reports neither its end nor a reward.
  callbacks.finished = [self = shared_from_this(), this](ShowOutcome outcome) {
    showing_ = false;
    if (destroyed_) return;
    if (outcome == ShowOutcome::Failed)
      FailedToShow("The ad could not be shown");
    else
      Finished(outcome);
  };
  networks->presenter().ShowFullScreen(ad, std::move(callbacks));
}

void FullScreenBase::Answered(bool filled, const AdError& error) {
  if (filled)
    Deliver(OnAdLoaded);
  else if (OnAdFailedToLoad)
    Deliver([call = OnAdFailedToLoad, error] { call(error); });
}

void FullScreenBase::FailedToShow(const std::string& message) {
  if (OnAdFailedToShow) Deliver([call = OnAdFailedToShow, error = AdError{kErrorShow, message}] { call(error); });
}

}  // namespace detail

// --- banners ------------------------------------------------------------------------------------------------------

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  // The view has to be owned by a shared_ptr, because StartLoad relies on weak_from_this().
  return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdBase(detail::AdKind::Banner, std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() { TakeDown(); }

void BannerView::LoadAd(const AdRequest&) { StartLoad(); }

void BannerView::Answered(bool filled, const AdError& error) {
  // A failed reload leaves a poster that is already up where it is.
  if (!filled) {
    if (OnAdFailedToLoad) Deliver([call = OnAdFailedToLoad, error] { call(error); });
    return;
  }
  // Show and LoadAd may come in either order: if Show came first, the poster goes up here;
  // otherwise Show presents it once loaded_ is true.
  if (shown_) Present();
  Deliver(OnAdLoaded);
}

void BannerView::Show() {
  if (destroyed_) return;
  shown_ = true;
  if (loaded_) Present();
}

void BannerView::Hide() {
  shown_ = false;
  TakeDown();
}

void BannerView::Destroy() {
  Hide();
  MarkDestroyed();
}

void BannerView::Present() {
  AdNetworks* networks = Networks();
  if (!networks) return;
  // Only fullWidth is passed on, as one of two presenter sizes; the numbers in AdSize play no part
  // here.
  networks->presenter().ShowBanner(EdgeOf(position_), size_.fullWidth ? BannerSize::FullWidth : BannerSize::Standard,
                                   houseAd_);
  presenting_ = true;
}

void BannerView::TakeDown() {
  // A view that never put up a banner leaves its edge alone, and the destructor running after Hide
  // or Destroy does not hide twice.
  if (!presenting_) return;
  presenting_ = false;
  if (AdNetworks* networks = Networks()) networks->presenter().HideBanner(EdgeOf(position_));
}

// --- interstitials ----------------------------------------------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::Show() {
  // An interstitial that is not loaded stays silent, whereas RewardedAd::Show goes straight on and
  // reports the failure through OnAdFailedToShow.
  if (IsLoaded()) ShowFullScreen();
}

// However the show ended, the game only hears that the ad closed.
void InterstitialAd::Finished(ShowOutcome) { Deliver(OnAdClosed); }

// --- rewarded ads --------------------------------------------------------------------------------------------------

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(adUnitId)));
}

void RewardedAd::Show() { ShowFullScreen(); }

void RewardedAd::Finished(ShowOutcome outcome) {
  // Only Completed earns the reward, and it is posted before the closing. Skipped or ClosedEarly
  // posts OnAdClosed alone.
  if (outcome == ShowOutcome::Completed && OnUserEarnedReward)
    Deliver([call = OnUserEarnedReward] { call(EarnedReward()); });
  Deliver(OnAdClosed);
}

}  // namespace brimble::adloom
