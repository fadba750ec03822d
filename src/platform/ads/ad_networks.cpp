#include "platform/ads/ad_networks.h"

#include <algorithm>

#include "platform/ads/adloom.h"
#include "platform/ads/callback_threads.h"
#include "platform/ads/vidnet.h"

namespace brimble {

namespace {
HouseAd TheGameItself() {
  HouseAd ad;
  if (Engine* engine = Engine::TryCurrent()) ad.title = engine->app().productName;
  return ad;
}
}  // namespace

AdNetworks::AdNetworks(std::unique_ptr<AdPresenter> presenter)
    : presenter_(presenter ? std::move(presenter) : std::make_unique<HeadlessAdPresenter>(script_)),
      houseAds_{TheGameItself()},
      callbacks_(std::make_unique<CallbackThread>()),
      first_(std::make_unique<adloom::Network>()),
      second_(std::make_unique<vidnet::Network>()) {}

AdNetworks::~AdNetworks() {
  // Stop the callback thread first: nothing may call back while the networks go away.
  callbacks_.reset();
  timers_.clear();
}

AdNetworks* AdNetworks::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetSystem<AdNetworks>() : nullptr;
}

void AdNetworks::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
  presenter_ = presenter ? std::move(presenter) : std::make_unique<HeadlessAdPresenter>(script_);
}

void AdNetworks::SetHouseAds(std::vector<HouseAd> ads) {
  if (ads.empty()) ads.push_back(TheGameItself());
  houseAds_ = std::move(ads);
  nextHouseAd_ = 0;
}

HouseAd AdNetworks::NextHouseAd() {
  const HouseAd& ad = houseAds_[nextHouseAd_ % houseAds_.size()];
  ++nextHouseAd_;
  return ad;
}

void AdNetworks::After(float seconds, std::function<void()> job) {
  timers_.push_back({clock_ + std::max(0.f, seconds), timerOrder_++, std::move(job)});
}

void AdNetworks::Animate(float) {
  // A real network answers when it likes; at a fixed step its stand-in's answers so far are in before the
  // frame goes on, so a script sees them after the same frames on a loaded machine as on an idle one.
  if (Engine::Current().app().fixedTimeStep) callbacks_->Flush();
  // Ads live in real time: a paused game (time scale 0) still sees its video end.
  const float delta = Engine::Current().time().unscaledDeltaTime;
  clock_ += delta;
  presenter_->Tick(delta);

  // Jobs added while these run wait for the next tick, even with no delay.
  std::vector<Timer> due;
  auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                     [this](const Timer& t) { return t.due > clock_ + 1e-9; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
  timers_.erase(split, timers_.end());
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Timer& timer : due) timer.job();
}

}  // namespace brimble
