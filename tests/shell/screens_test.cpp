// The game's screens as a player meets them. Every text comes from the terms table, in each of its
// languages: the real scenes are built and every label's text must be a term's text in the language shown
// (numbers, emoji-only labels, the stored town name and the house ads' own words excepted). Every window
// closes with the same button, and nothing peeks out from under it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "ads/ad_showcase.h"
#include "ads/house_ad_presenter.h"
#include "ads/house_ads.h"
#include "game.h"
#include "indoor/house_scene.h"
#include "indoor/ui_p_layer_in_door.h"
#include "platform/app/app_loop.h"
#include "platform/ads/ad_networks.h"
#include "platform/app/assets.h"
#include "platform/app/external_links.h"
#include "platform/i18n/localization.h"
#include "platform/motion/motion_systems.h"
#include "platform/promo/cross_promotion.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_label.h"
#include "shell/shell_fixture.h"
#include "shell/shell_scenes.h"
#include "shell/ui_loading.h"
#include "shell/ui_prompt.h"
#include "shell/ui_shop.h"
#include "town/game_out_door_control.h"
#include "town/town_scene.h"
#include "town/ui_control.h"

namespace brimble {
namespace {

bool HasLetters(const std::string& text) {
  for (unsigned char c : text)
    if (std::isalpha(c) || c == 0xC3) return true;  // 0xC3 leads the accented Latin letters
  return false;
}

class ScreensTest : public testing::ShellTest {
 protected:
  ScreensTest() {
    InstallMotionSystems(engine);
    RenderSystem::Install(engine);
    AppOptions options;
    options.headless = true;
    MakeGame().setup(engine, options);  // every scene the game has, as it registers them
    ExternalLinks::SetDryRun(true);
    ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::Ask);
    for (const HouseAd& ad : HouseAds()) adWords.insert({ad.title, ad.tagline});
  }
  ~ScreensTest() override { Localization::Table().SetLanguage(Localization::SystemLanguage()); }

  void Enter(const char* scene) {
    SceneManager::LoadScene(scene);
    Frame();
    Seconds(2.5);
  }
  // Every label alive now, shown or not: a text typed into code is wrong even before its panel opens.
  void CheckLabels(const std::string& where) {
    const LocalizationTable& table = Localization::Table();
    for (const GameObject* object : engine.LoadedObjects()) {
      const auto* label = object->GetComponent<UILabel>();
      if (!label || !HasLetters(label->text)) continue;
      if (label->text == GamePrefsKey::GetTownName() || adWords.count(label->text)) continue;
      EXPECT_TRUE(table.IsTermText(label->text))
          << table.language() << ", " << where << ": \"" << label->text << "\" (" << label->gameObject().name
          << ") has no term";
      ++checked;
    }
  }
  void Click(const char* path) {
    GameObject* object = GameObject::Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<UIButton>()->Click();
  }

  std::set<std::string> adWords;
  int checked = 0;
};

TEST_F(ScreensTest, ThePromotionAndTheFallbackPosterSpeakOfThisGame) {
  Localization::Table().SetLanguage("fr");
  Enter("Loading");
  ASSERT_TRUE(CrossPromotion::IsShowing());
  const GameObject* heading = GameObject::Find("CrossPromotion/Card/Heading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->GetComponent<UILabel>()->text, "Encore plus de jeux Brimble !");
  engine.app().productName = MakeGame().productName;
  AdNetworks networks;
  EXPECT_EQ(networks.NextHouseAd().title, "Brimble Pet Town") << "before the game gives its posters";
}

TEST_F(ScreensTest, EveryShownTextHasATermInEveryLanguage) {
  for (const char* language : {"fr", "es", "en"}) {
    Localization::Table().SetLanguage(language);
    ASSERT_EQ(Localization::Table().language(), language);

    Enter("Loading");
    ASSERT_TRUE(CrossPromotion::IsShowing());
    UIPrompt::instance->ShowPaomptBg();
    UIShop::instance->ButtonShop();
    Seconds(0.5);
    CheckLabels("title");

    Enter("OutDoor");
    UIControl::instance->ShowRatePanel();
    UIControl::instance->ShowMoreApp();
    UIControl::instance->ShowMoreAppList();
    ExternalLinks::OpenURL("market://details?id=com.brimble.piano");
    Frame();
    Click("ParentalGate/Card/Answers/GateWrong");  // the kind word after a wrong answer
    Frame();
    CheckLabels("town map");
    ExternalLinks::CloseParentalGate();
    GameOutDoorControl::instance->SetToHouseSelectModel(false);
    Seconds(1);
    CheckLabels("house view");
    GameOutDoorControl::instance->SetPlayerMoveModel(false);
    Seconds(1);
    CheckLabels("walking");

    Enter("InDoor");
    UIPLayerInDoor::instance->ButtonGameB();
    Seconds(0.5);
    CheckLabels("house");

    // Every other scene as it opens, so each new scene's texts are held to the table too.
    for (const std::string& scene : engine.SceneNames()) {
      if (scene == "EngineGallery" || scene == "PetGallery") continue;  // developers' stages
      Enter(scene.c_str());
      CheckLabels(scene);
    }

    Enter(kAdShowcaseScene);
    HouseAdPresenter presenter;
    for (FullScreenKind kind : {FullScreenKind::Interstitial, FullScreenKind::Video, FullScreenKind::RewardedVideo}) {
      FullScreenAd ad;
      ad.kind = kind;
      ad.ad = HouseAds().front();
      ad.length = kind == FullScreenKind::Interstitial ? 0 : 2;
      presenter.ShowFullScreen(ad, {});
      presenter.ShowBanner(BannerEdge::Top, BannerSize::Standard, ad.ad);
      for (float t : {0.5f, 3.f}) {  // counting down, then done
        presenter.Tick(t);
        Frame();
        CheckLabels("ads");
      }
      presenter.CloseFullScreen();
      Frame();
    }
  }
  EXPECT_GT(checked, 300);  // the walk above really met the game's labels
}

// The close buttons of every window look alike: the shared round face with its rim and a "✕".
TEST_F(ScreensTest, EveryWindowClosesWithTheSameButton) {
  Color face{};
  int seen = 0;
  auto check = [&](const std::string& where) {
    for (const GameObject* candidate : engine.LoadedObjects()) {
      if (!candidate->GetComponent<UIButton>()) continue;
      const GameObject& object = *candidate;
      if (object.name.find("Close") == std::string::npos || object.name == "GateClose") continue;  // "Not now" is words
      const auto* sprite = object.GetComponent<UISprite>();
      ASSERT_NE(sprite, nullptr) << where << " " << object.name;
      if (seen++ == 0) face = sprite->color;
      EXPECT_EQ(sprite->color, face) << where << " " << object.name;
      EXPECT_NE(object.transform().Find("Rim"), nullptr) << where << " " << object.name;
      const Transform* label = object.transform().Find("Label");
      ASSERT_NE(label, nullptr) << where << " " << object.name;
      EXPECT_EQ(label->gameObject().GetComponent<UILabel>()->text, "\xE2\x9C\x95") << where << " " << object.name;
    }
  };
  Enter("Loading");
  check("title");
  Enter("OutDoor");
  check("town");
  HouseAdPresenter presenter;
  FullScreenAd ad;
  ad.ad = HouseAds().front();
  ad.closeDelay = 0.5f;
  presenter.ShowFullScreen(ad, {});
  presenter.Tick(1);
  Frame();
  check("ad");
  EXPECT_GE(seen, 7);  // settings, shop, promotion, three town pop-ups, the ad
}

// Nothing shows through next to a window's close button: not the title's "?" beside the shop's, not the end
// of a heading under it.
TEST_F(ScreensTest, CloseButtonsStandClearOfWhatIsAroundThem) {
  const UICamera* ui = nullptr;
  auto rect = [&](const char* path) {
    GameObject* object = GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    const UIWidget* widget = object ? object->GetComponent<UIWidget>() : nullptr;
    return widget && ui ? ui->ScreenRect(*widget) : Rect{};
  };
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  };
  Enter("Loading");
  CrossPromotion::HidePromotionWindow();
  UIShop::instance->ButtonShop();
  Seconds(0.5);
  ui = GameObject::Find("UIRoot/Camera")->GetComponent<UICamera>();
  EXPECT_FALSE(overlap(rect("UIRoot/UIShop/PanelShop/ButtonClose"), rect("UIRoot/ButtonHelp")));

  Enter("OutDoor");
  ui = GameObject::Find("UIRoot/Camera")->GetComponent<UICamera>();
  struct PopUpCase {
    const char* close;
    const char* heading;
  };
  UIControl::instance->ShowRatePanel();
  UIControl::instance->ShowMoreApp();
  UIControl::instance->ShowMoreAppList();
  Frame();
  for (const PopUpCase& c : {PopUpCase{"UIRoot/RatePanelHolder/RatePanel/ButtonClose", "UIRoot/RatePanelHolder/RatePanel/Heading"},
                             PopUpCase{"UIRoot/MoreAppPanelHolder/MoreAppPanel/ButtonClose", "UIRoot/MoreAppPanelHolder/MoreAppPanel/Heading"}}) {
    const GameObject* heading = GameObject::Find(c.heading);
    ASSERT_NE(heading, nullptr) << c.heading;
    const UILabel& label = *heading->GetComponent<UILabel>();
    // The text as printed, centred on its label; a shrinking label keeps it within its box.
    const Rect box = rect(c.heading);
    float printed = label.printedSize().x * (box.width / std::max(1.f, label.width));
    if (label.overflow == UILabelOverflow::ShrinkContent) printed = std::min(printed, box.width);
    const Rect text{box.center().x - printed / 2, box.y, printed, box.height};
    EXPECT_FALSE(overlap(rect(c.close), text)) << c.heading << ": \"" << label.text << "\"";
  }
}

TEST(Terms, EveryTermHasItsTextInEnglishFrenchAndSpanish) {
  std::ifstream in(Assets::Path("localization/terms.json"));
  const auto root = nlohmann::json::parse(in);
  ASSERT_EQ(root["languages"], nlohmann::json({"en", "fr", "es"}));
  for (const auto& [term, texts] : root["terms"].items())
    for (const char* language : {"en", "fr", "es"})
      EXPECT_TRUE(texts.contains(language) && !texts[language].get<std::string>().empty()) << term << " " << language;
}

}  // namespace
}  // namespace brimble
