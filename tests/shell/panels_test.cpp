// The shell's panels: the pet shop, the settings switches and the sliding notice.

#include <gtest/gtest.h>

#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tweener.h"
#include "shell/shell_fixture.h"
#include "shell/ui_prompt.h"
#include "shell/ui_setting.h"
#include "shell/ui_shop.h"
#include "support/fault_vfs.h"

namespace brimble {
namespace {

// Exercises three panels on small object trees built by hand, whose references are wired while
// waking is deferred. A purchase starts from the tapped button: its object name is read as a pet
// tag, the tag gives the price, and coins and ownership change together before the row is marked.
// The settings switches write a stored value and pass it on to the audio volumes. Panels hide
// themselves or their cameras about half a second after start, so tests that open one first let
// that time pass.
class ShopTest : public testing::ShellTest {
 protected:
  ShopTest() {
    DeferAwake defer;
    auto& root = GameObject::Create("Shop");
    shop = &root.AddComponent<UIShop>();
    GameObject::Create("Camera", &root.transform());
    auto& panel = GameObject::Create("PanelShop", &root.transform());
    panel.SetActive(false);
    shop->panelshop = panel;
    // Row k stands for pet tag k + 1, and its buy button is named after that tag. Tag 0 has no
    // row, which is why nine rows serve ten pets.
    for (int k = 0; k < 9; ++k) {
      auto& row = GameObject::Create("Row" + std::to_string(k), &panel.transform());
      shop->_allplayerprice[k] = GameObject::Create("Price", &row.transform()).AddComponent<UILabel>();
      shop->_allbutttonbuy[k] = GameObject::Create(std::to_string(k + 1), &row.transform());
      shop->_alllabelbought[k] = GameObject::Create("Bought", &row.transform());
    }
  }
  // The tag must be 1 to 9, since it is turned into a row index by subtracting one.
  GameObject& BuyButton(int tag) { return *shop->_allbutttonbuy[tag - 1]; }
  // Both halves must hold: the bought label is shown and the buy button is hidden.
  bool RowBought(int tag) {
    return shop->_alllabelbought[tag - 1]->activeSelf() && !shop->_allbutttonbuy[tag - 1]->activeSelf();
  }
  UIShop* shop;
};

TEST_F(ShopTest, RowsShowPricesAndWhatIsBought) {
  // Stored before the first frame, so the rows already find it when they are filled in.
  GamePrefsKey::SavePlayerIsBuy("PetD", true);
  Frame();
  EXPECT_EQ(shop->_allplayerprice[0]->text, "100");
  EXPECT_EQ(shop->_allplayerprice[8]->text, "700");
  EXPECT_TRUE(RowBought(3));
  EXPECT_FALSE(RowBought(1));
}

TEST_F(ShopTest, BuyingWithExactlyTheRightCoinsLeavesNoneAndMarksTheRow) {
  PlayerPrefs::SetInt("GameCoins", 100);
  Frame();
  shop->ButtonBuy(BuyButton(1));
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 0);
  EXPECT_TRUE(GamePrefsKey::getPlayerIsBuy("PetB"));
  EXPECT_TRUE(RowBought(1));
}

TEST_F(ShopTest, TooFewCoinsChargesNothingAndKeepsTheButton) {
  // One coin short of tag 2's price of 200.
  PlayerPrefs::SetInt("GameCoins", 199);
  Frame();
  shop->ButtonBuy(BuyButton(2));
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 199);
  EXPECT_FALSE(GamePrefsKey::getPlayerIsBuy("PetC"));
  EXPECT_FALSE(RowBought(2));
}

// The save fails under the shop: the disk fills up just as the child buys.
class ShopOnAFullDisk : public ::testing::Test {
 protected:
  // Members are constructed in this order and destroyed in reverse: the file layer is in place
  // before the engine exists and outlives it, and the directory is ready when Config reads its
  // path.
  testing::FaultVfs vfs{true};
  testing::TempDir dir;
  Engine engine{Config()};
  UIShop* shop = nullptr;

  EngineConfig Config() {
    EngineConfig config;
    config.dataDir = dir.path();
    return config;
  }
  // This fixture does not build on ShellTest, so it resets the run-wide state and adds the audio
  // system itself.
  ShopOnAFullDisk() {
    GamePrefsKey::ResetRunState();
    AudioManager::ResetRunState();
    AudioSystemOptions options;
    options.output = AudioOutput::FrameClock;
    engine.AddSystem<AudioSystem>(options);
    DeferAwake defer;
    auto& root = GameObject::Create("Shop");
    shop = &root.AddComponent<UIShop>();
    GameObject::Create("Camera", &root.transform());
    // Only the buttons are wired here; the panel and the row labels are left unset.
    for (int k = 0; k < 9; ++k) shop->_allbutttonbuy[k] = GameObject::Create(std::to_string(k + 1), &root.transform());
    // 4800 samples at 48000 a second last 0.1 s, long enough to be still playing after the one
    // frame that follows the tap.
    shop->refuseSound = AudioClip::Create("refuse", std::vector<float>(4800, 0.1f), 1, 48000);
  }
  // Names come in player order. For sounds started on an idle pool this is also the order in which
  // they were played.
  std::vector<std::string> SoundsPlaying() {
    std::vector<std::string> names;
    for (int i = 0; i < AudioManager::kPlayers; ++i)
      if (AudioSource* s = AudioManager::GetPLayAudioSource(i); s && s->clip() && s->isPlaying()) names.push_back(s->clip()->name());
    return names;
  }
};

TEST_F(ShopOnAFullDisk, APurchaseThatCannotBeSavedIsNotMadeAndSaysSo) {
  ASSERT_TRUE(PlayerPrefs::SetInt("GameCoins", 300));
  AudioManager::Init();
  AudioManager::instance->getCoin = AudioClip::Create("coin", std::vector<float>(4800, 0.1f), 1, 48000);
  engine.Frame(testing::kFrame);
  // Planned only after the 300 coins are stored and a frame has run, so the fault meets the
  // purchase and not the setup.
  vfs.Plan(testing::FaultVfs::Fault::DiskFullFrom, 1);
  LogCapture log;
  shop->ButtonBuy(*shop->_allbutttonbuy[1]);
  engine.Frame(testing::kFrame);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 300);
  EXPECT_FALSE(GamePrefsKey::getPlayerIsBuy("PetC"));
  EXPECT_TRUE(shop->_allbutttonbuy[1]->activeSelf());
  // The coin sound takes player 0 before the refusal takes player 1, so it is heard even when the
  // purchase fails.
  EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"coin", "refuse"}));
  EXPECT_EQ(log.Warnings().size(), 1u);

  vfs.Plan(testing::FaultVfs::Fault::None);  // space again: the same tap buys
  shop->ButtonBuy(*shop->_allbutttonbuy[1]);
  // Index 1 is tag 2, PetC, at 200 coins: 300 - 200 leaves 100, so the failed attempt charged
  // nothing.
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 100);
  EXPECT_TRUE(GamePrefsKey::getPlayerIsBuy("PetC"));
  // Looks in the engine's settings store instead of asking PlayerPrefs again.
  EXPECT_EQ(std::get<int>(*engine.settings().ReadStored("buyPetC")), 1);
  EXPECT_EQ(std::get<int>(*engine.settings().ReadStored("GameCoins")), 100);
}

TEST_F(ShopTest, AButtonWhoseNameIsNoPetTagChangesNothing) {
  Frame();
  // The whole name must be a tag from 1 to 9. Reading "3a" as 3 would sell PetD, whose price of
  // 200 the fresh balance just covers, and "0" would mark the free PetA as bought.
  for (const char* name : {"0", "10", "3a", "", "-1"}) {
    auto& odd = GameObject::Create(name);
    shop->ButtonBuy(odd);
  }
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 200);
  for (int tag = 0; tag < 10; ++tag) EXPECT_FALSE(GamePrefsKey::getPlayerIsBuy(GamePrefsKey::GetPetName(tag)));
}

TEST_F(ShopTest, OpeningShowsCameraAndPanelAndClosingWaitsAFewTenths) {
  Seconds(1);
  Transform* camera = shop->transform().Find("Camera");
  EXPECT_FALSE(camera->gameObject().activeSelf());  // hidden half a second after start
  shop->ButtonShop();
  EXPECT_TRUE(camera->gameObject().activeSelf());
  EXPECT_TRUE(shop->panelshop->activeSelf());
  shop->ButtonClose();
  // The panel is still open at 0.25 s and closed by 0.35 s, its camera with it.
  Seconds(0.25);
  EXPECT_TRUE(shop->panelshop->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(shop->panelshop->activeSelf());
  EXPECT_FALSE(camera->gameObject().activeSelf());
}

class SettingsTest : public testing::ShellTest {
 protected:
  // The camera is not assigned to a field; it is a child that is looked up by the name "Camera".
  UISetting& MakeSettings() {
    DeferAwake defer;
    auto& root = GameObject::Create("Setting");
    auto& setting = root.AddComponent<UISetting>();
    GameObject::Create("Camera", &root.transform());
    setting.panel = GameObject::Create("Panel", &root.transform());
    setting._soundclose = GameObject::Create("SoundOff", &root.transform());
    setting._musicclose = GameObject::Create("MusicOff", &root.transform());
    return setting;
  }
};

TEST_F(SettingsTest, SwitchingSoundOffStoresItShowsTheMarkAndSilencesThePlayers) {
  UISetting& setting = MakeSettings();
  AudioManager::Init();
  // Waits past the half-second point at which the stored switches are applied.
  Seconds(0.6);
  EXPECT_FALSE(setting._soundclose->activeSelf());
  setting.ButtonSound();
  EXPECT_EQ(PlayerPrefs::GetInt("IsSound", -1), 0);
  EXPECT_TRUE(setting._soundclose->activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(AudioManager::GetPLayAudioSource(i)->volume(), 0.f);
  setting.ButtonSound();
  EXPECT_EQ(PlayerPrefs::GetInt("IsSound", -1), 1);
  EXPECT_FALSE(setting._soundclose->activeSelf());
  EXPECT_EQ(AudioManager::sfxVolume, 1.f);  // on means full, not the starting 0.75
}

TEST_F(SettingsTest, StoredMusicOffSilencesTheMusicHalfASecondIntoTheTitle) {
  GamePrefsKey::SaveIsMusic(false);
  UISetting& setting = MakeSettings();
  Seconds(0.4);
  // The volume is static, so it can be read although this test creates no manager.
  EXPECT_FLOAT_EQ(AudioManager::musicVolume, 0.75f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(AudioManager::musicVolume, 0.f);
  EXPECT_TRUE(setting._musicclose->activeSelf());
  EXPECT_FALSE(setting.transform().Find("Camera")->gameObject().activeSelf());
}

TEST_F(SettingsTest, ThePanelAndItsCameraShowTogether) {
  UISetting& setting = MakeSettings();
  // The camera is hidden half a second after start; opening the panel earlier would let that hide
  // it again.
  Seconds(0.6);
  setting.SettingVisible(true);
  EXPECT_TRUE(setting.panel->activeSelf());
  EXPECT_TRUE(setting.transform().Find("Camera")->gameObject().activeSelf());
  setting.SettingVisible(false);
  EXPECT_FALSE(setting.panel->activeSelf());
}

class PromptTest : public testing::ShellTest {
 protected:
  // Two marker objects give the ends of the slide: y 500 out of view and y 250 in view. The tween
  // on the background takes 0.4 s for each way.
  PromptTest() {
    DeferAwake defer;
    auto& root = GameObject::Create("Prompt");
    prompt = &root.AddComponent<UIPrompt>();
    GameObject::Create("Camera", &root.transform());
    auto& panel = GameObject::Create("Panel", &root.transform());
    prompt->_panel = panel;
    auto& bg = GameObject::Create("Background", &panel.transform());
    prompt->_spritebg = bg.AddComponent<UISprite>();
    tween = &bg.AddComponent<TweenPosition>();
    tween->duration = 0.4f;
    auto& out = GameObject::Create("Out", &panel.transform());
    out.transform().SetLocalPosition({0, 500, 0});
    auto& in = GameObject::Create("In", &panel.transform());
    in.transform().SetLocalPosition({0, 250, 0});
    prompt->_out = out.transform();
    prompt->_in = in.transform();
  }
  UIPrompt* prompt;
  TweenPosition* tween;
};

TEST_F(PromptTest, TheNoticeSlidesInStaysThreeSecondsAndSlidesOut) {
  Seconds(0.6);
  EXPECT_FALSE(prompt->_panel->activeSelf());
  prompt->ShowPaomptBg();
  EXPECT_TRUE(prompt->_panel->activeSelf());
  Seconds(0.5);
  EXPECT_NEAR(prompt->_spritebg->transform().localPosition().y, 250, 0.01);
  Seconds(3.0);  // 3.5 s: sliding out
  EXPECT_TRUE(prompt->_panel->activeSelf());
  // The tween's target has changed to the outer marker, which shows that the way out has begun
  // while the panel is still active.
  EXPECT_NEAR(tween->to.y, 500, 0.01);
  Seconds(0.2);
  EXPECT_FALSE(prompt->_panel->activeSelf());
}

TEST_F(PromptTest, ASecondRequestWhileShownIsIgnored) {
  Seconds(0.6);
  prompt->ShowPaomptBg();
  Seconds(2);
  prompt->ShowPaomptBg();
  Seconds(1.7);  // 3.7 s after the first: closed, and not reopened by the second
  EXPECT_FALSE(prompt->_panel->activeSelf());
  // A request that had been queued and shown at about 3.7 s would still be on screen now, at 6.7
  // s.
  Seconds(3);
  EXPECT_FALSE(prompt->_panel->activeSelf());
}

}  // namespace
}  // namespace brimble
