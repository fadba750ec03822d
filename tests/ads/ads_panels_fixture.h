#pragma once
// The ad manager over the simulated networks with the game's ad panels in the scene: the coins-for-a-video
// panel (with its coin shower) and, on request, the banner controller; the run state as a cold start has it.

#include "ads/ads_manager_fixture.h"
#include "ads/ads_panels.h"
#include "ads/ads_vedio.h"
#include "ads/ui_panel_top_ads.h"
#include "content/ui_kit.h"
#include "platform/i18n/localization.h"
#include "platform/motion/motion_systems.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "town/ui_control.h"

namespace brimble::testing {

class AdsPanelTest : public AdsManagerTest {
 protected:
  AdsPanelTest() {
    GamePrefsKey::ResetRunState();
    AudioManager::ResetRunState();
    InstallMotionSystems(engine);
    Localization::Table().SetLanguage("en");
    UIControl::IsShowMoreApp = true;
  }

  // The panel under a UI root of the active scene, awake and started.
  AdsVedio& BuildPanel() {
    GameObject& root = UiKit::Root("UIRoot", 1);
    AdsVedio& made = BuildAdsVedio(root.transform());
    Frame();
    return made;
  }
  UIPanelTopAds& BuildTopAds() {
    UIPanelTopAds& made = CreateTopAds();
    Frame();
    return made;
  }

  bool FullScreen() const { return networks.fullScreenShowing(); }
  // From a full-screen ad appearing to its results having reached the game.
  bool WaitForAdToEnd() {
    if (!WaitFor([&] { return FullScreen(); }, 1.f)) return false;
    if (!WaitFor([&] { return !FullScreen(); })) return false;
    Seconds(0.1f);
    return true;
  }
  static int Coins() { return GamePrefsKey::GetGameCoins(); }
};

}  // namespace brimble::testing
