// The title screen as built for the game: promotion window, buttons, the half-second guard.

#include <gtest/gtest.h>

#include "platform/promo/cross_promotion.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_camera.h"
#include "shell/scene_controller.h"
#include "shell/shell_fixture.h"
#include "shell/shell_scenes.h"
#include "town/town_scene.h"
#include "shell/ui_loading.h"
#include "shell/ui_setting.h"
#include "shell/ui_shop.h"

namespace brimble {
namespace {

class TitleTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    RenderSystem::Install(engine);
    engine.RegisterScene("OutDoor", BuildTownScene);
    RegisterShellScenes(engine);
    SceneManager::LoadScene("Loading");
    Frame();
    loading = FindObjectOfType<UILoading>();
    ASSERT_NE(loading, nullptr);
  }
  std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
  UILoading* loading = nullptr;
};

TEST_F(TitleTest, EveryStartOpensThePromotionWindowAndHidesTheSettings) {
  Frame();
  EXPECT_TRUE(CrossPromotion::IsShowing());
  EXPECT_FALSE(loading->settingbg->activeSelf());
  Seconds(0.6);
  ASSERT_TRUE(UISetting::instance);
  EXPECT_FALSE(UISetting::instance->panel->activeSelf());

  CrossPromotion::HidePromotionWindow();
  SceneManager::LoadScene("Loading");
  Frames(2);
  EXPECT_TRUE(CrossPromotion::IsShowing());
}

TEST_F(TitleTest, AClickJustAfterThePromotionWindowClosesIsIgnored) {
  Seconds(1);
  CrossPromotion::HidePromotionWindow();
  EXPECT_FLOAT_EQ(PlayerPrefsKey::MoreCloseTime, Time::time());
  Seconds(0.3);
  loading->ButtonPLay();
  EXPECT_TRUE(SceneController::instance->Is_Loading);  // ignored
  Seconds(0.25);
  loading->ButtonPLay();
  EXPECT_FALSE(SceneController::instance->Is_Loading);
  EXPECT_TRUE(engine.RunUntil([&] { return ActiveScene() == "OutDoor"; }, 400));
}

TEST_F(TitleTest, ThePointerOverThePromotionWindowBlocksTheTitlesButtons) {
  Seconds(1);
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, {640, 360}));
  Frame();
  EXPECT_TRUE(PlayerPrefsKey::IsMouseOverUGUI());
  loading->ButtonShop();
  Frames(2);
  EXPECT_FALSE(UIShop::instance->panelshop->activeSelf());
  CrossPromotion::HidePromotionWindow();
  Seconds(0.6);
  EXPECT_FALSE(PlayerPrefsKey::IsMouseOverUGUI());
  loading->ButtonShop();
  EXPECT_TRUE(UIShop::instance->panelshop->activeSelf());
  EXPECT_TRUE(GamePrefsKey::IsMouseOverUI());  // the shop's card is under the pointer now
}

TEST_F(TitleTest, SettingsOpenAndCloseWithTheirButton) {
  Frame();
  CrossPromotion::HidePromotionWindow();
  Seconds(1);
  loading->ButtonSetting();
  EXPECT_TRUE(loading->settingbg->activeSelf());
  EXPECT_TRUE(UISetting::instance->panel->activeSelf());
  loading->ButtonSetting();
  EXPECT_FALSE(UISetting::instance->panel->activeSelf());
}

TEST_F(TitleTest, TheTitlePlaysItsTuneAndTheSplashOpensTheTitle) {
  ASSERT_TRUE(AudioManager::instance);
  ASSERT_TRUE(AudioManager::instance->musicSource);
  EXPECT_TRUE(AudioManager::instance->musicSource->isPlaying());
  EXPECT_GT(AudioManager::instance->musicSource->clip()->length(), 10.f);

  SceneManager::LoadScene("Splash");
  Frames(3);
  EXPECT_EQ(ActiveScene(), "Loading");
  EXPECT_EQ(PlayerPrefsKey::SafeArea, Screen::safeArea());
}

}  // namespace
}  // namespace brimble
