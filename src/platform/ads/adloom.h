#pragma once
// Adloom: our stand-in for the first ad network's client library: banners, interstitials and rewarded ads.
//
//   Adloom::SetRequestConfiguration({TagForChildDirectedTreatment::True, {kSimulatorId, deviceId}});
//   Adloom::Initialize([](const InitializationStatus&) { ... });      // answers on the callback thread
//   auto ad = InterstitialAd::Create(unitId);
//   ad->OnAdClosed = [] { ... };                                        // callback thread
//   ad->LoadAd(AdRequest{});
//   if (ad->IsLoaded()) ad->Show();
//
// Like the real thing, every callback arrives on the network's own thread (AdNetworks' CallbackThread),
// never on the main thread, so callers must hand their work over. Ad objects are used from the main
// thread only. An ad that is destroyed, or whose last handle is dropped, calls nothing more. How the
// network answers (fill, delays, show failures) comes from AdNetworks::script().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_presenter.h"

namespace brimble::adloom {

inline constexpr const char* kSimulatorId = "SIMULATOR";

enum class TagForChildDirectedTreatment : uint8_t { Unspecified, True, False };

struct RequestConfiguration {
  TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
  std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {
  bool ready = true;
};

// Targeting for one load; the game sends the default request.
struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

enum class AdPosition : uint8_t { Top, Bottom };

struct AdSize {
  int width = 320;
  int height = 50;
  bool fullWidth = false;

  static const AdSize Banner;       // the standard 320 x 50 strip
  static const AdSize SmartBanner;  // as wide as the screen
};

class Adloom {
 public:
  static void SetRequestConfiguration(const RequestConfiguration& configuration);
  static RequestConfiguration GetRequestConfiguration();
  // Calls `onComplete` once the network is ready (after the scripted delay), on the callback thread.
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  static bool isInitialized();
};

// The network's side of the stand-in, owned by AdNetworks.
class Network {
 public:
  RequestConfiguration configuration;
  bool initialized = false;
  int initializeCalls = 0;
};

namespace detail {
enum class AdKind : uint8_t { Banner, Interstitial, Rewarded };

// Loading and destruction, shared by the three kinds.
class AdBase : public std::enable_shared_from_this<AdBase> {
 public:
  virtual ~AdBase() = default;
  AdBase(const AdBase&) = delete;
  AdBase& operator=(const AdBase&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  bool destroyed() const { return destroyed_; }

 protected:
  AdBase(AdKind kind, std::string adUnitId) : kind_(kind), adUnitId_(std::move(adUnitId)) {}
  void StartLoad();
  void MarkDestroyed();
  const AdKindScript& Script() const;
  // Hands a callback (copied now) to the network's callback thread.
  static void Deliver(std::function<void()> call);

  virtual void Answered(bool filled, const AdError& error) = 0;

  AdKind kind_;
  std::string adUnitId_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
  uint64_t loadTicket_ = 0;  // a newer load makes an older answer stale
  HouseAd houseAd_;
};

// Interstitials and rewarded ads: one full-screen show per load.
class FullScreenBase : public AdBase {
 public:
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdRequest&) { StartLoad(); }
  void Destroy() { MarkDestroyed(); }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool isShowing() const { return showing_; }

 protected:
  using AdBase::AdBase;
  void ShowFullScreen();
  void FailedToShow(const std::string& message);
  // The ad has left the screen; the player did `outcome`.
  virtual void Finished(ShowOutcome outcome) = 0;

 private:
  void Answered(bool filled, const AdError& error) override;

  bool showing_ = false;
};
}  // namespace detail

class BannerView final : public detail::AdBase {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView() override;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;

  void LoadAd(const AdRequest& request);
  // A banner shows once it is both loaded and shown; hiding keeps it loaded.
  void Show();
  void Hide();
  void Destroy();

  bool isLoaded() const { return loaded_; }
  bool isShown() const { return shown_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  void Answered(bool filled, const AdError& error) override;
  void Present();
  void TakeDown();

  AdSize size_;
  AdPosition position_;
  bool shown_ = false;       // the game wants it visible
  bool presenting_ = false;  // it is on the screen
};

class InterstitialAd final : public detail::FullScreenBase {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

  // Shows a loaded ad; without one, nothing happens.
  void Show();

 private:
  explicit InterstitialAd(std::string adUnitId) : FullScreenBase(detail::AdKind::Interstitial, std::move(adUnitId)) {}
  void Finished(ShowOutcome outcome) override;
};

class RewardedAd final : public detail::FullScreenBase {
 public:
  static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

  std::function<void(const Reward&)> OnUserEarnedReward;

  // Shows a loaded ad; without one, OnAdFailedToShow says why.
  void Show();

  // What a player who watches to the end earns.
  static Reward EarnedReward() { return {"coin", 1}; }

 private:
  explicit RewardedAd(std::string adUnitId) : FullScreenBase(detail::AdKind::Rewarded, std::move(adUnitId)) {}
  void Finished(ShowOutcome outcome) override;
};

}  // namespace brimble::adloom
