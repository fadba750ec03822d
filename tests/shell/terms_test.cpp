// Every text a player sees comes from the terms table, in each of its languages: the real scenes are built
// and every label's text must be a term's text in the language shown (numbers, emoji-only labels, the
// stored town name and the house ads' own words excepted).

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
#include "platform/app/assets.h"
#include "platform/app/external_links.h"
#include "platform/i18n/localization.h"
#include "platform/motion/motion_systems.h"
#include "platform/promo/cross_promotion.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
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

class TermsTest : public testing::ShellTest {
 protected:
  TermsTest() {
    InstallMotionSystems(engine);
    RenderSystem::Install(engine);
    AppOptions options;
    options.headless = true;
    MakeGame().setup(engine, options);  // every scene the game has, as it registers them
    ExternalLinks::SetDryRun(true);
    ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::Ask);
    for (const HouseAd& ad : HouseAds()) adWords.insert({ad.title, ad.tagline});
  }
  ~TermsTest() override { Localization::Table().SetLanguage(Localization::SystemLanguage()); }

  void Enter(const char* scene) {
    SceneManager::LoadScene(scene);
    Frame();
    Seconds(2.5);
  }
  // Every label alive now, shown or not: a text typed into code is wrong even before its panel opens.
  void CheckLabels(const std::string& where) {
    const LocalizationTable& table = Localization::Table();
    for (Component* component : detail::LiveComponents()) {
      const auto* label = dynamic_cast<const UILabel*>(component);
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

TEST_F(TermsTest, EveryShownTextHasATermInEveryLanguage) {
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
