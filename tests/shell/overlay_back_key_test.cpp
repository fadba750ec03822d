// The back key and the windows the engine puts over a scene: the promotion window, the parental gate and a
// full-screen ad close first, one per press, before the scene's own table runs.

#include <gtest/gtest.h>

#include <functional>

#include "ads/ad_showcase.h"
#include "platform/ads/ad_network_fixture.h"
#include "platform/app/application.h"
#include "platform/app/external_links.h"
#include "platform/promo/cross_promotion.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "shell/game_prefs_key.h"
#include "minigames/hub/little_game_hub.h"
#include "shell/player_prefs_key.h"
#include "shell/shell_scenes.h"
#include "town/town_scene.h"

namespace brimble {
namespace {

class OverlayBackKeyTest : public testing::AdNetworkTest {
 protected:
  void SetUp() override {
    GamePrefsKey::ResetRunState();
    PlayerPrefsKey::ResetRunState();
    RenderSystem::Install(engine);
    RegisterLittleGameHub(engine);
    RegisterShellScenes(engine);
    RegisterAdShowcase(engine);
    engine.RegisterScene("OutDoor", BuildTownScene);
    ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::Ask);
    ExternalLinks::SetDryRun(true);
    script.timing.interstitialLook = 60;  // the simulated player never closes the poster itself
    // No paced ad on the way out of the town: only the overlays each case opens (pacing has its own tests).
    GamePrefsKey::ads_show_max = 1000;
  }
  void Enter(const char* scene) {
    SceneManager::LoadScene(scene);
    Frame();
    Seconds(2.5);
  }
  void Press() {
    engine.input().Queue(InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape));
    Frame();
    engine.input().Queue(InputEvent::Key(InputEventType::KeyUp, KeyCode::Escape));
    Frame();
  }
  void ShowPoster(float closeDelay) {
    FullScreenAd ad;
    ad.closeDelay = closeDelay;
    networks.presenter().ShowFullScreen(ad, {});
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
};

struct OverlayCase {
  const char* name;
  const char* scene;
  std::function<void()> open;
  std::function<bool()> showing;
};

TEST_F(OverlayBackKeyTest, EachOverlayClosesFirstThenTheSceneTableRunsAfterTheRearm) {
  const OverlayCase cases[] = {
      {"parental gate in town", "OutDoor",
       [] { ExternalLinks::OpenURL("market://details?id=com.brimble.piano"); },
       [] { return ExternalLinks::ParentalGateShowing(); }},
      {"full-screen ad in town", "OutDoor", [this] { ShowPoster(0.2f); },
       [this] { return networks.fullScreenShowing(); }},
      // Last: the title's own row quits.
      {"promotion window on the title", "Loading", [] { CrossPromotion::ShowPromotionWindow(); },
       [] { return CrossPromotion::IsShowing(); }},
  };
  for (const OverlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.scene);
    CrossPromotion::HidePromotionWindow();  // the title opens it by itself
    c.open();
    Seconds(0.5);
    ASSERT_TRUE(c.showing());
    Press();
    EXPECT_FALSE(c.showing());
    Press();  // not yet re-armed: nothing more happens
    Seconds(0.5);
    EXPECT_EQ(Active(), c.scene);
    EXPECT_FALSE(Application::isQuitRequested());
    Seconds(1.0);
    Press();  // re-armed: the scene's own table
    if (std::string(c.scene) == "Loading") {
      EXPECT_TRUE(Application::isQuitRequested());
    } else {
      EXPECT_TRUE(FramesUntil([&] { return Active() == "Loading"; }, 400));
    }
  }
}

TEST_F(OverlayBackKeyTest, AFullScreenAdKeepsTheBackKeyUntilItsCloseButtonWorks) {
  Enter("OutDoor");
  ShowPoster(1.0f);
  Seconds(0.2);
  Press();
  Seconds(0.2);
  EXPECT_TRUE(networks.fullScreenShowing());
  EXPECT_EQ(Active(), "OutDoor");
  Seconds(0.8);
  Press();
  EXPECT_FALSE(networks.fullScreenShowing());
  Seconds(1.0);
  EXPECT_EQ(Active(), "OutDoor");
}

TEST_F(OverlayBackKeyTest, TheAdShowcaseLeadsBackToTheTitleByItsButtonAndTheBackKey) {
  for (bool byKey : {false, true}) {
    Enter(kAdShowcaseScene);
    if (byKey) {
      Press();
    } else {
      GameObject* back = GameObject::Find("ShowcaseUI/ButtonBack");
      ASSERT_NE(back, nullptr);
      back->GetComponent<UIButton>()->Click();
    }
    EXPECT_TRUE(FramesUntil([&] { return Active() == "Loading"; }, 400)) << (byKey ? "key" : "button");
  }
}

}  // namespace
}  // namespace brimble
