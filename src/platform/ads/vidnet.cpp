// The second ad network's stand-in: initialisation, loads and shows answered from the script on the
// main thread, videos shown through the presenter.

#include "platform/ads/vidnet.h"

#include <algorithm>
#include <cctype>

#include "platform/ads/ad_networks.h"

namespace brimble::vidnet {

// The switch lists each enumerator without a default, so a compiler can warn when a new one is
// added. The return after it covers a value outside the enumeration.
const char* ToString(InitializationError error) {
  switch (error) {
    case InitializationError::Unknown:
      return "UNKNOWN";
    case InitializationError::InternalError:
      return "INTERNAL_ERROR";
    case InitializationError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case InitializationError::AdBlockerDetected:
      return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}

// LoadError has no Unknown member, so a value outside the enumeration falls back to
// INTERNAL_ERROR.
const char* ToString(LoadError error) {
  switch (error) {
    case LoadError::InitializeFailed:
      return "INITIALIZE_FAILED";
    case LoadError::InternalError:
      return "INTERNAL_ERROR";
    case LoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case LoadError::NoFill:
      return "NO_FILL";
    case LoadError::Timeout:
      return "TIMEOUT";
  }
  return "INTERNAL_ERROR";
}

const char* ToString(ShowError error) {
  switch (error) {
    case ShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case ShowError::NotReady:
      return "NOT_READY";
    case ShowError::VideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case ShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case ShowError::NoConnection:
      return "NO_CONNECTION";
    case ShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case ShowError::InternalError:
      return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

const char* ToString(ShowCompletionState state) {
  switch (state) {
    case ShowCompletionState::Skipped:
      return "SKIPPED";
    case ShowCompletionState::Completed:
      return "COMPLETED";
    case ShowCompletionState::Unknown:
      return "UNKNOWN";
  }
  return "UNKNOWN";
}

namespace {

// The empty check is needed because all_of is true for an empty range. The lambda takes unsigned
// char because isdigit is undefined for negative values. "1234" passes, "12a4" does not.
bool IsGameId(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

// PresentVideo handles Failed before it calls this, so the default case stands for ClosedEarly
// there.
ShowCompletionState CompletionOf(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::Completed:
      return ShowCompletionState::Completed;
    case ShowOutcome::Skipped:
      return ShowCompletionState::Skipped;
    default:
      return ShowCompletionState::Unknown;  // the player left in a way the network cannot tell
  }
}

// Every id other than "video" gets the rewarded script, so callers check first that the placement
// exists.
const AdKindScript& ScriptFor(AdNetworks& networks, std::string_view placementId) {
  return placementId == kVideoPlacement ? networks.script().video : networks.script().rewardedVideo;
}

// Calls the listener on the main thread at a later tick, if it still lives then.
template <class Listener, class Call>
void Answer(AdNetworks& networks, const ListenerRef<Listener>& listener, Call call, float delay = 0) {
  // The listener is looked up when the job runs, not when it is queued, so one destroyed during
  // the delay is skipped. Even a delay of 0 goes through After, which keeps callbacks out of the
  // call that asked for them.
  networks.After(delay, [listener, call = std::move(call)] {
    if (Listener* alive = listener.Get()) call(*alive);
  });
}

void ShowFailure(AdNetworks& networks, const ListenerRef<ShowListener>& listener, const std::string& placementId,
                 ShowError error, std::string message) {
  Answer(networks, listener, [placementId, error, message = std::move(message)](ShowListener& l) {
    l.OnVidnetAdsShowFailure(placementId, error, message);
  });
}

// Expects the checks in Show to have passed. It builds the ad from the script's timing, queues the
// start event and hands the ad to the presenter, whose callbacks later become listener events.
void PresentVideo(AdNetworks& networks, const std::string& placementId, const ListenerRef<ShowListener>& listener) {
  const bool rewarded = placementId == kRewardedVideoPlacement;
  const AdKindScript& script = ScriptFor(networks, placementId);
  const AdTiming& timing = networks.script().timing;
  FullScreenAd ad;
  ad.kind = rewarded ? FullScreenKind::RewardedVideo : FullScreenKind::Video;
  ad.ad = networks.NextHouseAd();
  // For a skippable video this is when skipping becomes possible; for a rewarded one it is when
  // closing does. Leaving between this time and the full length counts as Skipped in the headless
  // presenter.
  ad.closeDelay = rewarded ? timing.rewardedCloseDelay : timing.videoSkipDelay;
  ad.length = rewarded ? timing.rewardedLength : timing.videoLength;
  ad.scriptedOutcome = script.outcome;
  ad.scriptedClick = script.clicks;

  networks.secondNetwork().placements[placementId].showing = true;
  // Queued before the presenter gets the ad, so the start is requested ahead of any click or
  // completion.
  Answer(networks, listener, [placementId](ShowListener& l) { l.OnVidnetAdsShowStart(placementId); });
  FullScreenCallbacks callbacks;
  // The callbacks outlive this call, so they hold a pointer to the networks and their own copies
  // of the listener reference and placement id.
  AdNetworks* host = &networks;
  callbacks.clicked = [host, listener, placementId] {
    Answer(*host, listener, [placementId](ShowListener& l) { l.OnVidnetAdsShowClick(placementId); });
  };
  callbacks.finished = [host, listener, placementId](ShowOutcome outcome) {
    // Cleared at once, whatever the outcome and whether or not the listener still lives; only the
    // report to the listener waits for a later tick.
    host->secondNetwork().placements[placementId].showing = false;
    if (outcome == ShowOutcome::Failed) {
      ShowFailure(*host, listener, placementId, ShowError::VideoPlayerError, "The video could not be played");
      return;
    }
    Answer(*host, listener, [placementId, state = CompletionOf(outcome)](ShowListener& l) {
      l.OnVidnetAdsShowComplete(placementId, state);
    });
  };
  networks.presenter().ShowFullScreen(ad, std::move(callbacks));
}

}  // namespace

void Vidnet::SetMetaData(const MetaData& metaData) {
  AdNetworks* networks = AdNetworks::Find();
  if (!networks) return;
  auto& values = networks->secondNetwork().metaData[metaData.category()];
  // Merges key by key: a repeated key takes the new value, while keys set earlier in the same
  // category and not named now stay.
  for (const auto& [key, value] : metaData.values()) values[key] = value;
}

std::string Vidnet::GetMetaData(std::string_view category, std::string_view key) {
  AdNetworks* networks = AdNetworks::Find();
  if (!networks) return {};
  const auto& all = networks->secondNetwork().metaData;
  // Uses find and not the index operator, so asking for an unknown category does not create it.
  const auto c = all.find(category);
  if (c == all.end()) return {};
  // The inner map has the default comparison, which needs a real std::string key; the outer one
  // uses std::less<> and accepts the view directly.
  const auto v = c->second.find(std::string(key));
  return v == c->second.end() ? std::string() : v->second;
}

bool Vidnet::isInitialized() {
  AdNetworks* networks = AdNetworks::Find();
  return networks && networks->secondNetwork().initState == Network::InitState::Initialized;
}

void Vidnet::Initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
  AdNetworks* networks = AdNetworks::Find();
  if (!networks) return;
  Network& network = networks->secondNetwork();
  using State = Network::InitState;
  // A Failed state passes this check, so a caller may try again after a failure.
  if (network.initState == State::Initializing || network.initState == State::Initialized) return;
  network.initState = State::Initializing;
  network.gameId = gameId;
  network.testMode = testMode;

  const NetworkInitScript& script = networks->script().secondNetworkInit;
  // The scripted failure flag is copied now, so changing the script during the delay does not
  // alter this attempt. The listener may be null or gone by then; the state changes all the same.
  networks->After(script.delay, [networks, gameId, fails = script.fails, ref = ListenerRef(listener)] {
    Network& net = networks->secondNetwork();
    InitializationListener* l = ref.Get();
    // A malformed id is reported only after the delay, and it takes precedence over a scripted
    // failure.
    if (!IsGameId(gameId)) {
      net.initState = State::Failed;
      if (l) l->OnInitializationFailed(InitializationError::InvalidArgument, "Game id is not valid: '" + gameId + "'");
    } else if (fails) {
      net.initState = State::Failed;
      if (l) l->OnInitializationFailed(InitializationError::InternalError, "The network could not be reached");
    } else {
      net.initState = State::Initialized;
      if (l) l->OnInitializationComplete();
    }
  });
}

void Vidnet::Load(const std::string& placementId, LoadListener* listener) {
  AdNetworks* networks = AdNetworks::Find();
  if (!networks) return;
  const ListenerRef<LoadListener> ref(listener);
  // Captures by reference, which holds because it is only called before Load returns; the job it
  // queues owns copies of the id and message.
  auto fail = [&](LoadError error, std::string message, float delay) {
    Answer(*networks, ref, [placementId, error, message = std::move(message)](LoadListener& l) {
      l.OnVidnetAdsFailedToLoad(placementId, error, message);
    }, delay);
  };
  Network& network = networks->secondNetwork();
  const auto it = network.placements.find(placementId);
  // Both early failures leave the placement's loaded flag, load count and ticket untouched.
  if (it == network.placements.end()) return fail(LoadError::InvalidArgument, "No placement named this", 0);
  if (network.initState != Network::InitState::Initialized)
    return fail(LoadError::InitializeFailed, "The network is not initialized", 0);

  Network::Placement& placement = it->second;
  const AdKindScript& script = ScriptFor(*networks, placementId);
  // A new load gives up an ad that was already waiting, so Show reports NotReady until this load
  // is filled.
  placement.loaded = false;
  ++placement.loads;
  // Taken before the fill is looked at, so even a load that gets no answer makes earlier pending
  // ones stale. If load 1 is pending when load 2 starts, the ticket becomes 2 and the job holding
  // 1 returns without marking anything loaded.
  const uint64_t ticket = ++placement.loadTicket;
  // The listener hears nothing at all here, so a caller that needs an end to the wait must keep
  // its own timeout.
  if (script.fill == AdFill::NoAnswer) return;
  if (script.fill == AdFill::NoFill) return fail(LoadError::NoFill, "No fill for this placement", script.loadDelay);
  networks->After(script.loadDelay, [networks, placementId, ticket, ref] {
    Network::Placement& p = networks->secondNetwork().placements[placementId];
    if (ticket != p.loadTicket) return;  // a newer load took over
    // Set before the listener is told, so it may call Show from inside the callback.
    p.loaded = true;
    if (LoadListener* l = ref.Get()) l->OnVidnetAdsAdLoaded(placementId);
  });
}

// The checks run from the most basic to the most specific, and the first that fails decides the
// error. Until the loaded flag is cleared, a refusal leaves the ad ready for another try.
void Vidnet::Show(const std::string& placementId, ShowListener* listener) {
  AdNetworks* networks = AdNetworks::Find();
  if (!networks) return;
  const ListenerRef<ShowListener> ref(listener);
  auto fail = [&](ShowError error, std::string message) {
    ShowFailure(*networks, ref, placementId, error, std::move(message));
  };
  Network& network = networks->secondNetwork();
  const auto it = network.placements.find(placementId);
  if (it == network.placements.end()) return fail(ShowError::InvalidArgument, "No placement named this");
  if (network.initState != Network::InitState::Initialized)
    return fail(ShowError::NotInitialized, "The network is not initialized");
  // The headless presenter holds one full-screen ad, and a second would replace it without calling
  // its finished callback.
  if (networks->fullScreenShowing()) return fail(ShowError::AlreadyShowing, "Another ad is already showing");
  Network::Placement& placement = it->second;
  if (!placement.loaded) return fail(ShowError::NotReady, "The placement is not ready");
  placement.loaded = false;  // one show per load
  // A scripted failure is answered before anything is presented, so the listener gets no start
  // event. The load is already spent, and the placement must be loaded again.
  if (ScriptFor(*networks, placementId).outcome == ShowOutcome::Failed)
    return fail(ShowError::VideoPlayerError, "The video could not be played");
  PresentVideo(*networks, placementId, ref);
}

}  // namespace brimble::vidnet
