// The ad layer: what it costs a frame, how fast a callback crosses from the network's thread to the
// main thread, and a whole interstitial on the way to a scene.

#include <benchmark/benchmark.h>

#include <atomic>

#include "ads/ads_setup.h"
#include "ads/mobile_ads_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/callback_threads.h"

namespace brimble {
namespace {

constexpr float kFrame = 1.f / 60.f;

// An engine with both networks and a manager whose start-up loads have all been answered.
struct AdsWorld {
  Engine engine{[] {
    EngineConfig config;
    config.seed = 7;
    return config;
  }()};
  AdNetworks& networks = engine.AddSystem<AdNetworks>();
  MobileAdsManager* manager = nullptr;

  AdsWorld() {
    for (AdKindScript* kind : {&networks.script().interstitial, &networks.script().video})
      kind->loadDelay = 0.05f;
    networks.script().timing.interstitialLook = 0.1f;
    networks.script().timing.interstitialCloseDelay = 0.1f;
    networks.script().timing.videoLength = 0.1f;
    engine.RegisterScene("Title", [this](Scene&) { manager = CreateMobileAdsManager(); });
    engine.RegisterScene("Next", [](Scene&) {});
    engine.LoadScene("Title");
    Settle([this] { return manager && manager->IsInterstitialReady() && manager->IsVideoReady(); });
  }
  void Settle(const std::function<bool()>& done) {
    for (int i = 0; i < 6000 && !done(); ++i) {
      engine.Frame(kFrame);
      networks.callbackThread().Flush();
    }
  }
};

// A frame with the manager idle and both networks up: the ad layer's steady cost.
void BM_FrameWithIdleAds(benchmark::State& state) {
  AdsWorld world;
  for (auto _ : state) world.engine.Frame(kFrame);
}
BENCHMARK(BM_FrameWithIdleAds)->Unit(benchmark::kMicrosecond);

// From a post on the network's thread to the main thread seeing the hand-off flag.
void BM_CallbackHandOffRoundTrip(benchmark::State& state) {
  CallbackThread worker;
  std::atomic<bool> flag{false};
  for (auto _ : state) {
    worker.Post([&flag] { flag.store(true, std::memory_order_release); });
    while (!flag.load(std::memory_order_acquire)) {
    }
    flag.store(false, std::memory_order_relaxed);
  }
}
BENCHMARK(BM_CallbackHandOffRoundTrip)->Unit(benchmark::kMicrosecond);

// Deciding what to show on the way to a scene, with an interstitial and a video both ready.
void BM_ShowInterstitialAdsDecision(benchmark::State& state) {
  AdsWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    world.Settle([&] { return world.manager->IsInterstitialReady() && world.manager->IsVideoReady() &&
                              !world.networks.fullScreenShowing(); });
    state.ResumeTiming();
    world.manager->ShowInterstitialAds("Next");
  }
}
BENCHMARK(BM_ShowInterstitialAdsDecision)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace brimble
