#pragma once
// A headless engine with both simulated ad networks, quick timings, and a thread-safe call recorder.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_networks.h"
#include "platform/ads/callback_threads.h"
#include "support/engine_fixture.h"

namespace brimble::testing {

// Short delays so a whole ad cycle takes a fraction of a second of frames.
inline void UseQuickTimings(AdScript& script) {
  script.firstNetworkInit.delay = 0.1f;
  script.secondNetworkInit.delay = 0.1f;
  for (AdKindScript* kind : {&script.banner, &script.interstitial, &script.rewarded, &script.video, &script.rewardedVideo})
    kind->loadDelay = 0.1f;
  AdTiming& t = script.timing;
  t.interstitialCloseDelay = 0.2f;
  t.interstitialLook = 0.3f;
  t.videoLength = 0.5f;
  t.videoSkipDelay = 0.2f;
  t.rewardedLength = 0.5f;
  t.rewardedCloseDelay = 0.2f;
  t.interruptAfter = 0.1f;
  t.clickAfter = 0.05f;
}

// Records callbacks by name and by the thread they ran on; safe to call from any thread.
class CallRecorder {
 public:
  void Add(std::string name) {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::move(name), std::this_thread::get_id()});
  }
  std::function<void()> Note(std::string name) {
    return [this, name] { Add(name); };
  }
  std::vector<std::string> names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& call : calls_) result.push_back(call.name);
    return result;
  }
  int Count(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
  }
  bool Has(const std::string& name) const { return Count(name) > 0; }
  // True when there were calls and none ran on `thread`.
  bool NoneOn(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    return !calls_.empty() &&
           std::none_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.thread == thread; });
  }
  bool AllOn(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    return !calls_.empty() &&
           std::all_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.thread == thread; });
  }

 private:
  struct Call {
    std::string name;
    std::thread::id thread;
  };
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

class AdNetworkTest : public EngineTest {
 protected:
  AdNetworkTest() { UseQuickTimings(script); }

  // Frames until `done` holds, for at most `seconds` of frames. After each frame the network's callback
  // thread is let finish what it was handed, so runs are repeatable.
  bool WaitFor(const std::function<bool()>& done, float seconds = 5.f) {
    for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
      if (done()) return true;
      Frame();
      networks.callbackThread().Flush();
    }
    return done();
  }
  // Frames until `done` holds while the callback thread runs freely alongside, as in the game; gives up
  // after `realSeconds` of wall-clock time.
  bool WaitConcurrently(const std::function<bool()>& done, float realSeconds = 10.f) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::yield();
    }
    return true;
  }
  void Seconds(float seconds) {
    for (int i = static_cast<int>(std::ceil(seconds * 60)); i > 0; --i) {
      Frame();
      networks.callbackThread().Flush();
    }
  }

  AdNetworks& networks = engine.AddSystem<AdNetworks>();
  AdScript& script = networks.script();
  HeadlessAdPresenter& presenter = static_cast<HeadlessAdPresenter&>(networks.presenter());
  const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace brimble::testing
