#pragma once
// AdNetworks: the engine service that hosts both simulated ad networks.
//
// No real network can be reached from the game, so the two client libraries are our own stand-ins
// (adloom.h, vidnet.h) with the calls and callbacks the game uses. They share this host: a real-time
// clock ticked once per frame (ads play on while the game's time scale is 0), the script that says how
// they answer, the presenter that puts ads on the screen, and the studio's house ads. The first network
// answers on its own callback thread, the second on the main thread, as their real counterparts do.
//
// A run without ads (--ads off) simply has no AdNetworks; the networks' calls then do nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/ad_presenter.h"
#include "platform/ads/ad_script.h"
#include "platform/core/engine.h"

namespace brimble {

class CallbackThread;
namespace adloom {
class Network;
}
namespace vidnet {
class Network;
}

class AdNetworks final : public EngineSystem {
 public:
  // With no presenter given, ads are shown by the headless presenter, which plays the player.
  explicit AdNetworks(std::unique_ptr<AdPresenter> presenter = nullptr);
  ~AdNetworks() override;

  // The running engine's networks, or nullptr when the game runs without ads.
  static AdNetworks* Find();

  AdScript& script() { return script_; }
  AdPresenter& presenter() { return *presenter_; }
  // Replaces the presenter; call before any ad shows.
  void SetPresenter(std::unique_ptr<AdPresenter> presenter);
  void SetHouseAds(std::vector<HouseAd> ads);
  adloom::Network& firstNetwork() { return *first_; }
  vidnet::Network& secondNetwork() { return *second_; }

  // --- for the networks ------------------------------------------------------------------------------
  // Real seconds since the networks started.
  double now() const { return clock_; }
  // Runs `job` on the main thread in the first tick at least `seconds` later (0: the next tick).
  void After(float seconds, std::function<void()> job);
  CallbackThread& callbackThread() { return *callbacks_; }
  // The next poster, taking turns through the house ads.
  HouseAd NextHouseAd();
  bool fullScreenShowing() const { return presenter_->fullScreenShowing(); }
  // The back key on a full-screen ad: closes it once its close button works; true if it did.
  bool CloseFullScreenByBackKey() { return presenter_->CloseFullScreen(); }

  void Animate(float deltaTime) override;

 private:
  struct Timer {
    double due;
    uint64_t order;
    std::function<void()> job;
  };

  AdScript script_;
  std::unique_ptr<AdPresenter> presenter_;
  std::vector<HouseAd> houseAds_;
  size_t nextHouseAd_ = 0;
  double clock_ = 0;
  uint64_t timerOrder_ = 0;
  std::vector<Timer> timers_;
  std::unique_ptr<CallbackThread> callbacks_;
  std::unique_ptr<adloom::Network> first_;
  std::unique_ptr<vidnet::Network> second_;
};

}  // namespace brimble
