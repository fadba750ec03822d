// The title screen as built for the game: promotion window, buttons, the half-second guard.

#include <gtest/gtest.h>

#include "content/music_library.h"
#include "content/ui_kit.h"
#include "minigames/hub/little_game_hub.h"
#include "platform/promo/cross_promotion.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "shell/game_prefs_key.h"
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
  // The town is registered as well, because Play leads to OutDoor. The assertion on loading ends a
  // test here when the title has no UILoading, before a body can use the null pointer.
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
  // Belongs to the title built in SetUp. Tests that load a scene again do not use it afterwards.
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
  // The second load happens within the same run, so the window must open on each entry to the
  // title and not just the first.
  SceneManager::LoadScene("Loading");
  Frames(2);
  EXPECT_TRUE(CrossPromotion::IsShowing());
}

TEST_F(TitleTest, AClickJustAfterThePromotionWindowClosesIsIgnored) {
  Seconds(1);
  CrossPromotion::HidePromotionWindow();
  // The guard counts from this stamp in game time, so running frames is enough to move past it.
  EXPECT_FLOAT_EQ(PlayerPrefsKey::MoreCloseTime, Time::time());
  // 0.3 s is 18 frames, inside the 30 frames of the half second. The 0.25 s below adds 15, and at
  // 33 frames, or 0.55 s, the same click counts.
  Seconds(0.3);
  loading->ButtonPLay();
  EXPECT_TRUE(SceneController::instance->Is_Loading);  // ignored
  Seconds(0.25);
  loading->ButtonPLay();
  EXPECT_FALSE(SceneController::instance->Is_Loading);
  // Leaves room for a scene prepared on the loading worker: past 400 frames FramesUntil goes on
  // waiting by the wall clock.
  EXPECT_TRUE(FramesUntil([&] { return ActiveScene() == "OutDoor"; }, 400));
}

TEST_F(TitleTest, ThePointerOverThePromotionWindowBlocksTheTitlesButtons) {
  Seconds(1);
  // Input is queued, so the pointer is over the window only after the next frame.
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, {640, 360}));
  Frame();
  EXPECT_TRUE(PlayerPrefsKey::IsMouseOverUGUI());
  loading->ButtonShop();
  Frames(2);
  EXPECT_FALSE(UIShop::instance->panelshop->activeSelf());
  CrossPromotion::HidePromotionWindow();
  // Waits out the guard too, so that the pointer alone decides whether the shop opens.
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

TEST_F(TitleTest, TheTitleFadesItsTuneInOnceItIsMadeAndTheSplashOpensTheTitle) {
  ASSERT_TRUE(AudioManager::instance);
  // The tune is rendered on a worker in real time, which test frames do not wait for. Blocking
  // here makes the tune ready, and the next frame lets the title start it.
  MusicLibrary::Title().wait();  // the worker's rendering, however busy the machine is
  Frame();
  ASSERT_TRUE(AudioManager::instance->musicSource);
  EXPECT_TRUE(AudioManager::instance->musicSource->isPlaying());
  EXPECT_GT(AudioManager::instance->musicSource->clip()->length(), 10.f);
  // Just one frame has run since the tune was ready, so the volume must still be under half. Two
  // seconds later the fade has to end exactly on musicVolume.
  EXPECT_LT(AudioManager::instance->musicSource->volume(), AudioManager::musicVolume * 0.5f);  // fading in
  Seconds(2);
  EXPECT_FLOAT_EQ(AudioManager::instance->musicSource->volume(), AudioManager::musicVolume);

  SceneManager::LoadScene("Splash");
  Frames(3);
  EXPECT_EQ(ActiveScene(), "Loading");
  EXPECT_EQ(PlayerPrefsKey::SafeArea, Screen::safeArea());
}

}  // namespace
}  // namespace brimble

namespace brimble {
namespace {

TEST_F(TitleTest, PricesTheCoinsDoNotReachShowGreyedAndTheirButtonsStillAnswer) {
  // Adding the difference brings the balance to exactly 250 whatever it was before; the amount is
  // negative if there were more coins.
  GamePrefsKey::AddGameCoins(250 - GamePrefsKey::GetGameCoins());
  Seconds(0.7);
  UIShop& shop = *UIShop::instance;
  shop.ButtonShop();
  Frames(2);
  auto face = [&](int row) { return shop._allbutttonbuy[static_cast<size_t>(row)]->GetComponent<UISprite>()->color; };
  auto price = [&](int row) { return shop._allplayerprice[static_cast<size_t>(row)]->color; };
  // Rows 0 and 1 cost 100 and 200; row 2 costs 200 too; rows 3 to 8 cost 300 and more.
  for (int row = 0; row < 9; ++row) {
    // Row n sells the pet at index n + 1 of PetPrice, so row 0 reads PetPrice[1]. Row 0 is
    // affordable at 250 and serves as the reference look: rows 1 and 2 must match it, rows 3 to 8
    // must differ.
    const bool affordable = GamePrefsKey::PetPrice[static_cast<size_t>(row + 1)] <= 250;
    EXPECT_EQ(face(row) == face(0), affordable) << "row " << row;
    EXPECT_EQ(price(row) == price(0), affordable) << "row " << row;
    // Grey is only a look: a row out of reach must still take a click.
    EXPECT_TRUE(shop._allbutttonbuy[static_cast<size_t>(row)]->GetComponent<UIButton>()->isInteractable()) << row;
  }
  // Kept by value before the coins come, for the comparison at the end.
  const Color greyed = face(8);
  GamePrefsKey::AddGameCoins(1000);
  Frame();
  for (int row = 0; row < 9; ++row) EXPECT_EQ(face(row), face(0)) << "row " << row << " after the coins came";
  // Without this the loop above would also pass if every row, row 0 included, had turned grey.
  EXPECT_NE(face(8), greyed);
}

}  // namespace
}  // namespace brimble

namespace brimble {
namespace {

TEST_F(TitleTest, TheLoadingPanelShowsWhereThePlayerIsGoing) {
  // Registers the scene that the LittleGameSelector case travels to.
  RegisterLittleGameHub(engine);
  struct Case {
    const char* scene;
    int house;
    const char* emoji;  // nullptr: that house's pet
  };
  // The last two cases keep house 1 selected, so they also show that the destination's emoji wins
  // over the house's pet.
  const Case cases[] = {
      {"InDoor", 0, nullptr}, {"InDoor", 1, nullptr}, {"InDoor", 7, nullptr},
      {"OutDoor", 1, "🏘️"},   {"LittleGameSelector", 1, "🎲"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.house));
    // Each case starts from a new title, since the previous one left its SceneController in the
    // middle of a load.
    SceneManager::LoadScene("Loading");
    Frame();
    // The house has to be chosen before LoadingScene, as the panel picks its pet from this tag.
    GamePrefsKey::CurrentSelectHouseTag = c.house;
    SceneController::instance->LoadingScene(c.scene);
    Frame();
    const UISprite& picture = *SceneController::instance->_picture;
    ASSERT_TRUE(picture.gameObject().activeInHierarchy());
    if (c.emoji) {
      EXPECT_EQ(picture.emoji(), c.emoji);
      continue;
    }
    // Builds the same house's pet with the shared kit and compares both emoji and texture, so the
    // test holds whichever of the two a pet is drawn with.
    const UISprite& pet = UiKit::PetPicture(GameObject::Create("Expected").transform(), "Pet", c.house, {0, 0}, 10, 0);
    EXPECT_EQ(picture.emoji(), pet.emoji());
    EXPECT_EQ(picture.texture, pet.texture);
    // Two blank pictures would compare equal above, so one of the two sources must really be set.
    EXPECT_TRUE(picture.texture || !picture.emoji().empty());
  }
}

}  // namespace
}  // namespace brimble
