// The title's first Play of a run: an interstitial when one is ready, the town after it closes, and no
// interstitial on later Plays.

#include <gtest/gtest.h>

#include "ads/mobile_ads_manager.h"
#include "platform/ads/ad_network_fixture.h"
#include "platform/promo/cross_promotion.h"
#include "platform/render/render_system.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/player_prefs_key.h"
#include "shell/scene_controller.h"
#include "shell/shell_scenes.h"
#include "town/town_scene.h"
#include "shell/ui_loading.h"

namespace brimble {
namespace {

class TitleAdsTest : public testing::AdNetworkTest {
 protected:
  // The run state lives in statics that outlast a test, so it goes back to a fresh run before the
  // title is built and its first Play is asked for.
  void SetUp() override {
    GamePrefsKey::ResetRunState();
    PlayerPrefsKey::ResetRunState();
    RenderSystem::Install(engine);
    engine.RegisterScene("OutDoor", BuildTownScene);
    RegisterShellScenes(engine);
    EnterTitle();
  }
  // Closing the promotion window starts the half-second guard in which Play is ignored. The 0.6 s
  // wait outlasts it, so the tests may press Play straight after this returns.
  void EnterTitle() {
    SceneManager::LoadScene("Loading");
    Frames(2);
    CrossPromotion::HidePromotionWindow();
    Seconds(0.6f);
  }
  UILoading& Title() { return *FindObjectOfType<UILoading>(); }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(TitleAdsTest, TheFirstPlayShowsAnInterstitialThenLoadsTheTown) {
  ASSERT_TRUE(WaitFor([] { return MobileAdsManager::Instance && MobileAdsManager::Instance->IsInterstitialReady(); }));
  Title().ButtonPLay();
  EXPECT_FALSE(GamePrefsKey::IsFirstLoad);
  // Is_Loading reads true while no load is under way and turns false once one starts.
  EXPECT_TRUE(SceneController::instance->Is_Loading);  // no load while the ad shows
  EXPECT_TRUE(WaitFor([&] { return networks.fullScreenShowing(); }, 2));
  EXPECT_TRUE(WaitFor([&] { return Active() == "OutDoor"; }, 10));

  EnterTitle();
  // An ad is ready again here, so its absence below comes from the spent IsFirstLoad and not from
  // an empty network.
  ASSERT_TRUE(WaitFor([] { return MobileAdsManager::Instance->IsInterstitialReady(); }));
  Title().ButtonPLay();
  EXPECT_FALSE(SceneController::instance->Is_Loading);  // straight to the town this time
  Seconds(0.3f);
  EXPECT_FALSE(networks.fullScreenShowing());
}

class TitleWithoutAdsTest : public TitleAdsTest {
 protected:
  // The constructor runs before SetUp, so NoFill is already in the script when the title opens.
  TitleWithoutAdsTest() { script.interstitial.fill = AdFill::NoFill; }
};

TEST_F(TitleWithoutAdsTest, PlayLoadsAtOnceAndTheNextPlayWillTryAgain) {
  Title().ButtonPLay();
  EXPECT_FALSE(SceneController::instance->Is_Loading);
  // With no ad shown the flag stays set, which leaves the interstitial to a later Play.
  EXPECT_TRUE(GamePrefsKey::IsFirstLoad);
}

}  // namespace
}  // namespace brimble
