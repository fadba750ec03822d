/*
 * Builds a scene in which each ad call can be tried by hand. The builder lays out a grid of
 * buttons from a table of actions, and each tap goes through WithManager, which finds the ad
 * manager at that moment and does nothing when there is none. ReadinessLine asks the same manager
 * every frame and rewrites its label, so the line follows ads as they load and are used up. The
 * scene therefore also works in a run without ads.
 */
#include "ads/ad_showcase.h"

#include <functional>
#include <string>

#include "ads/ads_setup.h"
#include "ads/mobile_ads_manager.h"
#include "content/fonts.h"
#include "content/palette.h"
#include "platform/core/engine.h"
#include "platform/i18n/localization.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_factory.h"
#include "shell/scene_controller.h"
#include "shell/shell_scenes.h"

namespace brimble {

namespace {

// Keeps the readiness line up to date.
class ReadinessLine : public Component {
 public:
  Ref<UILabel> label;
  void Update() override {
    if (!label) return;
    // Fetched anew on every update rather than stored, so the line changes by itself if the
    // manager appears or goes away.
    MobileAdsManager* ads = MobileAdsManager::Instance.Get();
    if (!ads) {
      label->text = Tr("No ad manager in this run (--ads off)");
      return;
    }
    auto mark = [](bool ready) { return ready ? "\xE2\x9C\x85" : "\xE2\x8F\xB3"; };
    label->text = Tr("Interstitial {}   Video {}   Rewarded {}   Rewarded video {}", mark(ads->IsInterstitialReady()),
                     mark(ads->IsVideoReady()), mark(ads->IsRewardedAdReady()), mark(ads->IsRewardedVideoReady()));
  }
};

void WithManager(const std::function<void(MobileAdsManager&)>& act) {
  if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) act(*ads);
}

void BuildShowcase(Scene& scene) {
  SceneController& scenes = AddSceneBasics(scene, {});  // the back key and the way back to the title
  // The result is ignored on purpose: it is null in a run without ad networks, and the code below
  // reaches the manager through its Instance only.
  CreateMobileAdsManager();
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::Skybox;
  camera.backgroundColor = Palette::Sky;

  GameObject& ui = UIFactory::Root("ShowcaseUI");
  Transform& root = ui.transform();
  UIFactory::Label(root, "Title", Tr("Ad showcase 📺"), FontSizes::Heading, Palette::Ink, {0, 250}).fontStyle =
      FontStyle::Bold;
  UILabel& ready = UIFactory::Label(root, "Ready", "", FontSizes::Small, Palette::InkSoft, {0, 200});
  ui.AddComponent<ReadinessLine>().label = &ready;

  struct Entry {
    const char* name;
    const char* text;
    std::function<void(MobileAdsManager&)> act;
  };
  const Entry entries[] = {
      {"Banner", "Bottom banner", [](MobileAdsManager& m) { m.ShowBannerAds(TextAnchor::LowerCenter); }},
      {"TopBanner", "Top banner", [](MobileAdsManager& m) { m.ShowBannerAds(TextAnchor::UpperCenter); }},
      {"HideBanners", "Hide banners", [](MobileAdsManager& m) { m.HideBannerAds(); }},
      {"Interstitial", "Interstitial", [](MobileAdsManager& m) { m.ShowInterstitial(); }},
      {"Video", "Video", [](MobileAdsManager& m) { m.ShowVidnetNonRewardedAd(); }},
      {"Rewarded", "Rewarded ad", [](MobileAdsManager& m) { m.ShowRewardedAd(); }},
      {"RewardedVideo", "Rewarded video", [](MobileAdsManager& m) { m.ShowVidnetRewardedAd(); }},
  };
  int slot = 0;
  for (const Entry& entry : entries) {
    // Two columns, a new row after every second entry. Slot 3 gives x 170 and y 120 - 72 * 1 = 48;
    // slot 6, the last, stands alone on the left at y 120 - 72 * 3 = -96. The integer division
    // slot / 2 is what keeps a pair on one row.
    const Vector2 at{slot % 2 == 0 ? -170.f : 170.f, 120.f - 72.f * static_cast<float>(slot / 2)};
    UIButton& button = UIFactory::Button(root, entry.name, Tr(entry.text), at, {300, 56}, Palette::Lilac, Palette::Ink,
                                         FontSizes::Small);
    // The action is copied into the handler, because the table is a local array that is gone by
    // the time a button is tapped.
    button.AddOnClick([act = entry.act] { WithManager(act); });
    ++slot;
  }
  UIButton& back = UIFactory::Button(root, "ButtonBack", Tr("Back"), {-520, 290}, {200, 72}, Palette::Honey, Palette::Ink,
                                     FontSizes::Body);
  // Held as a Ref and tested on the tap, so a controller that has been destroyed is not called.
  back.AddOnClick([target = Ref<SceneController>(scenes)] {
    if (target) target->LoadingScene("Loading");
  });
}

}  // namespace

void RegisterAdShowcase(Engine& engine) { engine.RegisterScene(kAdShowcaseScene, BuildShowcase); }

}  // namespace brimble
