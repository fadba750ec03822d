#pragma once
// A title scene with the game's ad manager over the simulated networks, with quick timings.

#include <gtest/gtest.h>

#include <string>

#include "ads/ads_setup.h"
#include "ads/mobile_ads_manager.h"
#include "platform/ads/ad_network_fixture.h"
#include "platform/ads/adloom.h"
#include "platform/core/log.h"

namespace brimble::testing {

class AdsManagerTest : public AdNetworkTest {
 protected:
  AdsManagerTest() {
    engine.RegisterScene("Title", [this](Scene&) {
      MobileAdsManager* made = CreateMobileAdsManager();
      made->localDate = [this] { return today; };
      if (!manager) manager = made;
    });
    engine.RegisterScene("Next", [](Scene&) {});
    engine.RegisterScene("LittleGameSelector", [](Scene&) {});
  }

  // Opens the title and waits until both networks are up and every start-up load has been answered.
  void Boot() {
    engine.LoadScene("Title");
    Frame();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(WaitFor([&] { return manager->AdsInitComplete; }));
    Seconds(0.5f);
  }
  bool InterstitialAndVideoReady() { return manager->IsInterstitialReady() && manager->IsVideoReady(); }
  bool Active(const std::string& scene) { return engine.activeScene().name() == scene; }
  // Game time in big steps, for the 600-second rules.
  void AdvanceGameTime(float seconds) { engine.RunFrames(static_cast<int>(std::ceil(seconds / 0.25f)), 0.25f); }
  int Logged(const std::string& line) const {
    int n = 0;
    for (const auto& l : log.lines()) n += l.text == line;
    return n;
  }

  LogCapture log;
  LocalDate today{2024, 5, 1};
  MobileAdsManager* manager = nullptr;  // the first one made
};

}  // namespace brimble::testing
