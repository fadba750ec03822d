/*
 * Builds the splash and title scenes in code and supplies the shop panel and the basics that a
 * scene with a loading panel needs. The title is put together in order: camera, basics, ads
 * manager, backdrop, then the buttons, shop and video panel under one UI root. The builders create
 * and place the objects and fill in the component fields; clicks then lead into UILoading,
 * UISetting, UIPrompt and UIShop. RegisterShellScenes ties the two scene builders to their names.
 */
#include "shell/shell_scenes.h"

#include <array>

#include "ads/ads_panels.h"
#include "ads/ads_setup.h"
#include "content/audio/sound_bank.h"
#include "content/music_library.h"
#include "content/ui_kit.h"
#include "platform/i18n/localization.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tweener.h"
#include "shell/audio_manager.h"
#include "shell/coin_badge.h"
#include "shell/frame_rate.h"
#include "shell/game_control.h"
#include "shell/game_prefs_key.h"
#include "shell/scene_controller.h"
#include "shell/ui_loading.h"
#include "shell/ui_prompt.h"
#include "shell/ui_setting.h"
#include "shell/ui_shop.h"
#include "shell/ui_splash.h"

namespace brimble {

namespace Colors = UiKit::Colors;
using UiKit::ButtonStyle;

namespace {

// Indexed by pet tag, like the names in GamePrefsKey.
constexpr std::array<uint32_t, 10> kPetTint = {0xffe0c2, 0xffd6e8, 0xe9e3ff, 0xfff3b0, 0xffd9de,
                                               0xe3ecf2, 0xf3dcc5, 0xf9e1c8, 0xffe2b8, 0xd7f5d9};

Camera& SkyCamera(Scene& scene) {
  Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
  camera.gameObject().tag = "MainCamera";
  camera.clearFlags = CameraClearFlags::Skybox;
  camera.backgroundColor = Colors::Sky;
  return camera;
}

using UiKit::Bob;
using UiKit::Cloud;

// The hills are two very large circles centred far below everything else, so only their upper
// parts come into view as gentle slopes.
void BuildTitleBackdrop(Transform& root) {
  UiKit::Circle(root, "SunGlow", {-470, 230}, 250, Color::Hex(0xffe98a, 0.5f), 0);
  UiKit::Circle(root, "Sun", {-470, 230}, 170, Colors::Sun, 1);
  Cloud(root, {330, 240}, 120);
  Cloud(root, {-140, 285}, 90);
  Cloud(root, {560, 110}, 80);
  UiKit::Circle(root, "HillBack", {480, -930}, 1560, Colors::Grass, 3);
  UiKit::Circle(root, "HillFront", {-380, -880}, 1420, Colors::GrassDark, 4);
  for (int tag = 0; tag < 10; ++tag) {
    // Ten pets stand in a row from x = -560 to about 560, since 9 steps of 124.4 make 1119.6.
    const float x = -560.f + 124.4f * static_cast<float>(tag);
    const float y = -262.f - 14.f * std::sin(static_cast<float>(tag) * 1.3f);
    UISprite& pet = UiKit::PetPicture(root, "Pet" + std::string(1, static_cast<char>('A' + tag)), tag, {x, y + 10}, 118, 6);
    // The remainder by 4 makes the last argument run through 0.70, 0.77, 0.84 and 0.91, so
    // neighbours do not move in step; tag 4 starts again at 0.70.
    Bob(pet.gameObject(), 12, 0.7f + 0.07f * static_cast<float>(tag % 4));
  }
}

// Adds the settings card under the title's root. UILoading comes in as a parameter because the
// close button calls back into it, while the two toggles call UISetting.
void BuildSettings(Transform& root, UILoading& loading) {
  DeferAwake defer;
  GameObject& holder = UiKit::PanelWithCamera(root, "UISetting", 10);
  UISetting& setting = holder.AddComponent<UISetting>();
  GameObject& panel = GameObject::Create("PanelSetting", &holder.transform());
  setting.panel = panel;
  UiKit::Shade(panel.transform(), 0, Color::Clear());
  UiKit::Box(panel.transform(), "Card", {0, 0}, {700, 440}, Colors::Card, 1, 48);
  UiKit::Text(panel.transform(), "Heading", Tr("Settings"), {0, 160}, 56, Colors::Ink, 2);

  // Builds one toggle and returns its "Off" mark, not the button: the mark lies over the icon, and
  // UISetting keeps a reference to it for each switch.
  auto toggle = [&](const char* name, const char* icon, const char* caption, float x, void (UISetting::*handler)(),
                    Color color) -> GameObject& {
    ButtonStyle style;
    style.color = color;
    style.icon = icon;
    UIButton& button = UiKit::Button(panel.transform(), name, "", {x, -10}, {210, 190}, style, 3,
                                     UiKit::Call(setting, handler));
    UiKit::Text(button.transform(), "Caption", Tr(caption), {0, -130}, 36, Colors::Ink, 6);
    UISprite& off = UiKit::Emoji(button.transform(), "Off", "🚫", {0, 6}, 150, 7);
    return off.gameObject();
  };
  setting._soundclose = toggle("ButtonSound", "🔊", "Sound", -140, &UISetting::ButtonSound, Colors::Sky);
  setting._musicclose = toggle("ButtonMusic", "🎵", "Music", 140, &UISetting::ButtonMusic, Colors::Shop);

  // The same handler as the title's Settings button, so opening and closing go through one method
  // of UILoading.
  UiKit::CloseButton(panel.transform(), "ButtonCloseSetting", {300, 170}, UiKit::Call(loading, &UILoading::ButtonSetting));
}

// Builds the hint bubble that the help button calls up. Two empty objects mark the ends of its
// path, Out at y = 470 and In at y = 250; the bubble starts at Out, so the slide carries it 220
// units down.
void BuildPrompt(Transform& root) {
  DeferAwake defer;
  GameObject& holder = UiKit::PanelWithCamera(root, "UIPrompt", 20);
  UIPrompt& prompt = holder.AddComponent<UIPrompt>();
  GameObject& panel = GameObject::Create("PanelPrompt", &holder.transform());
  prompt._panel = panel;
  prompt._showPrompt = SoundBank::Pop();
  GameObject& out = GameObject::Create("Out", &panel.transform());
  out.transform().SetLocalPosition({0, 470, 0});
  GameObject& in = GameObject::Create("In", &panel.transform());
  in.transform().SetLocalPosition({0, 250, 0});
  prompt._out = out.transform();
  prompt._in = in.transform();

  UISprite& bubble = UiKit::Box(panel.transform(), "Bubble", {0, 470}, {720, 120}, Colors::Card, 1, 60);
  UiKit::Emoji(bubble.transform(), "Paw", "🐾", {-300, 0}, 70, 2);
  UiKit::Text(bubble.transform(), "Text", Tr("Tap Play to visit your pets!"), {40, 2}, 40, Colors::Ink, 2);
  TweenPosition& slide = bubble.gameObject().AddComponent<TweenPosition>();
  slide.from = out.transform().localPosition();
  slide.to = in.transform().localPosition();
  slide.duration = 0.45f;
  slide.method = Ease::OutBack;
  // Off at first, so the bubble waits at its starting place until the tween is switched on.
  slide.SetEnabled(false);
  prompt._spritebg = bubble;
}

// UILoading is added first because the Play, Shop and Settings buttons and the settings panel all
// bind to it.
void BuildTitleHud(Transform& root) {
  UILoading& loading = root.gameObject().AddComponent<UILoading>();

  UILabel& title = UiKit::Title(root, "Title", Tr("Brimble Pet Town"), {0, 175}, 108, Colors::White, 10);
  TweenScale& pulse = title.gameObject().AddComponent<TweenScale>();
  pulse.from = {1, 1, 1};
  pulse.to = {1.04f, 1.04f, 1};
  pulse.duration = 1.6f;
  pulse.style = UITweenStyle::PingPong;
  pulse.method = Ease::InOutSine;

  UiKit::WideButton(root, "ButtonPlay", Tr("Play"), "🏡", {0, -10}, {400, 140}, Colors::Play,
                    UiKit::Call(loading, &UILoading::ButtonPLay), 12, 66);
  UiKit::WideButton(root, "ButtonShop", Tr("Shop"), "🛍️", {-390, -120}, {270, 104}, Colors::Shop,
                    UiKit::Call(loading, &UILoading::ButtonShop), 12, 40);
  UiKit::WideButton(root, "ButtonSetting", Tr("Settings"), "⚙️", {390, -120}, {270, 104}, Colors::Settings,
                    UiKit::Call(loading, &UILoading::ButtonSetting), 12, 36);

  // The settings backdrop sits in the scene switched on; the title's start flips it off.
  UISprite& backdrop = UiKit::Shade(root, 30);
  backdrop.gameObject().name = "SettingBackground";
  loading.settingbg = backdrop.gameObject();

  BuildSettings(root, loading);
  BuildPrompt(root);

  UiKit::RoundButton(root, "ButtonHelp", "❓", {580, 300}, 84, Colors::Sky, [] {
    if (UIPrompt::instance) UIPrompt::instance->ShowPaomptBg();
  }, 12);
}

}  // namespace

// Builds the shop closed, with one cell for each of the pets 1 to 9. The component sits on the
// holder and only the panel below it is switched off; GameControl reads that same switch to tell
// whether the back key should close the shop.
void BuildShop(Transform& uiRoot) {
  DeferAwake defer;
  GameObject& holder = UiKit::PanelWithCamera(uiRoot, "UIShop", 10);
  UIShop& shop = holder.AddComponent<UIShop>();
  GameObject& panel = GameObject::Create("PanelShop", &holder.transform());
  panel.SetActive(false);
  shop.panelshop = panel;
  shop.refuseSound = SoundBank::Refuse();

  UiKit::Shade(panel.transform(), 0);
  UiKit::Box(panel.transform(), "Card", {0, -10}, {1100, 650}, Colors::Card, 1, 48);
  UiKit::Text(panel.transform(), "Heading", Tr("Pet Shop"), {0, 265}, 60, Colors::Ink, 2);
  UiKit::Box(panel.transform(), "Purse", {-400, 265}, {220, 70}, Colors::Coin.WithAlpha(0.35f), 2, 35);
  UiKit::Emoji(panel.transform(), "PurseCoin", "🪙", {-465, 265}, 52, 3);
  CoinBadge& badge = panel.AddComponent<CoinBadge>();
  badge.label = UiKit::Text(panel.transform(), "Coins", "", {-375, 265}, 40, Colors::Ink, 3);

  for (int k = 0; k < 9; ++k) {
    // The arrays in UIShop count from 0 and the tags here from 1, as tag 0 has no cell. With k = 5
    // the tag is 6, in column 2 and row 1, at x = 350 and y = -35.
    const int tag = k + 1;
    const float x = -350.f + 350.f * static_cast<float>(k % 3);
    const float y = 140.f - 175.f * static_cast<float>(k / 3);
    UISprite& cell = UiKit::Box(panel.transform(), "Row" + std::to_string(tag), {x, y}, {330, 160},
                                Color::Hex(kPetTint[static_cast<size_t>(tag)]), 2, 34);
    Transform& t = cell.transform();
    UiKit::PetPicture(t, "Picture", tag, {-95, 0}, 150, 3);
    UILabel& name = UiKit::Text(t, "Name", Tr(GamePrefsKey::GetPetName(tag)), {65, 44}, 34,
                                Colors::Ink, 3);
    // Translated names vary in length: the text shrinks to fit 180 by 42 instead of running over
    // the cell.
    name.overflow = UILabelOverflow::ShrinkContent;
    name.SetDimensions(180, 42);
    UiKit::Emoji(t, "Coin", "🪙", {22, 0}, 36, 3);
    shop._allplayerprice[k] = UiKit::Text(t, "Price", "", {78, 0}, 34, Colors::Ink, 3);

    // The click handler captures the shop but not the tag, so ButtonBuy has to tell the pet from
    // the object it receives. The button is named with the tag: keep that name a plain number.
    UIButton& button = UiKit::WideButton(t, std::to_string(tag), Tr("Buy"), "", {65, -46}, {150, 54}, Colors::Play, {}, 4, 32);
    button.AddOnClick([target = Ref<UIShop>(shop)](GameObject& tagObject) {
      if (target) target->ButtonBuy(tagObject);
    });
    shop._allbutttonbuy[k] = button.gameObject();

    // Takes the same place as the Buy button, so just one of the two should show at a time; UIShop
    // holds both.
    UISprite& bought = UiKit::Box(t, "Bought", {65, -46}, {170, 54}, Colors::Play.WithAlpha(0.25f), 4, 26);
    UiKit::Text(bought.transform(), "Label", Tr("✔ Yours!"), {0, 2}, 30, Color::Hex(0x2f8f3a), 5);
    shop._alllabelbought[k] = bought.gameObject();
  }

  UiKit::CloseButton(panel.transform(), "ButtonClose", {485, 250}, UiKit::Call(shop, &UIShop::ButtonClose));
}

// Gives a scene its loading panel, back key, frame rate and sound, and returns the controller so
// that the caller can bind buttons to it. The panel hangs under a UI root of its own, apart from
// the scene's content.
SceneController& AddSceneBasics(Scene& scene, std::vector<AudioClipFuture> music) {
  DeferAwake defer;
  GameObject& root = scene.CreateObject("LoadingUI");
  root.layer = Layers::UI;
  root.AddComponent<UIRoot>();
  GameObject& holder = UiKit::PanelWithCamera(root.transform(), "SceneController", 50);
  SceneController& controller = holder.AddComponent<SceneController>();
  GameObject& panel = GameObject::Create("LoadingPanel", &holder.transform());
  panel.SetActive(false);
  controller._panel = panel;
  UISprite& cover = UiKit::Box(panel.transform(), "Cover", {0, 0}, {4000, 4000}, Colors::SkyLight, 0, 0);
  // The cover takes the clicks, so what lies beneath cannot be pressed while a load runs.
  cover.raycastTarget = true;
  UiKit::Title(panel.transform(), "Text", Tr("Loading..."), {0, 70}, 64, Colors::White, 2);
  UISprite& runner = UiKit::Emoji(panel.transform(), "Runner", SceneController::defaultPicture, {0, 190}, 130, 2);
  Bob(runner.gameObject(), 30, 0.3f);
  controller._picture = runner;
  controller.mLoadingProgressBar = UiKit::Bar(panel.transform(), "Bar", {0, -60}, {620, 58}, Colors::White,
                                              Colors::Play, 2);

  scene.CreateObject("GameControl").AddComponent<GameControl>();
  // Creation order does not decide the rate: GameControl asks for 30 in Awake and this component
  // for 60 in Start, which comes later.
  scene.CreateObject("FrameRate").AddComponent<FrameRate>();
  AudioManager& sound = scene.CreateObject("AudioManager").AddComponent<AudioManager>();
  sound.pendingMusic = std::move(music);
  sound.buttonClick = SoundBank::Click();
  sound.getCoin = SoundBank::Coin();
  return controller;
}

// Leaves out AddSceneBasics, so the splash gets no loading panel and no back-key handling from it.
void BuildSplash(Scene& scene) {
  MusicLibrary::Hold(MusicLibrary::Tune::Title);  // read while the splash shows, for the title after it
  Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
  camera.backgroundColor = Colors::Cream;
  GameObject& root = UiKit::Root("UIRoot", 1);
  UiKit::Emoji(root.transform(), "Paw", "🐾", {0, 60}, 160, 1);
  UiKit::Title(root.transform(), "Name", Tr("Brimble"), {0, -90}, 96, Color::Hex(0xff8a5b), 1);
  scene.CreateObject("UISplash").AddComponent<UISplash>();
}

void BuildTitle(Scene& scene) {
  SkyCamera(scene);
  AddSceneBasics(scene, {MusicLibrary::Title()});
  CreateMobileAdsManager();  // one for the whole run; later copies remove themselves
  GameObject& root = UiKit::Root("UIRoot", 1);
  BuildTitleBackdrop(root.transform());
  BuildTitleHud(root.transform());
  BuildShop(root.transform());
  BuildAdsVedio(root.transform());
}

void RegisterShellScenes(Engine& engine) {
  const std::filesystem::path& data = engine.config().dataDir;
  // An empty data directory is passed on as it is: appending "music" to it would give a path
  // relative to the working directory.
  MusicLibrary::Prepare(data.empty() ? data : data / "music");
  // A scene without an entry shows the default picture, except InDoor, which shows its pet.
  SceneController::SetLoadingPicture("OutDoor", "🏘️");
  engine.RegisterScene("Splash", BuildSplash);
  engine.RegisterScene("Loading", SceneBuilder{BuildTitle, [] { MusicLibrary::PreloadUnlessRendering(MusicLibrary::Tune::Title); }});
}

}  // namespace brimble
