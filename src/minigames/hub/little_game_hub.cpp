/*
 * Builds the game selection scene from the kLittleGames table and registers it. The table's order
 * ties the parts together: index i picks the scene name in the controller, the picture button and
 * the launch handler, so a tap on button i loads entry i. The tap goes from the button to
 * LittleGameSelectorUI, which hands the index to LittleGameController for the scene load.
 */
#include "minigames/hub/little_game_hub.h"

#include <array>

#include "content/music_library.h"
#include "content/ui_kit.h"
#include "minigames/hub/little_game_controller.h"
#include "minigames/hub/little_game_selector_ui.h"
#include "minigames/hub/little_games.h"
#include "platform/i18n/localization.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "shell/scene_controller.h"
#include "shell/shell_scenes.h"

namespace brimble {

namespace Colors = UiKit::Colors;

namespace {

using Launch = void (LittleGameSelectorUI::*)();
// Member pointers let one loop give each button its own handler. Entry i must launch game i, and
// the list must grow with kLittleGames: a short initializer still compiles and leaves null
// pointers at the end.
constexpr std::array<Launch, 9> kLaunches = {
    &LittleGameSelectorUI::StartLittleGame_0, &LittleGameSelectorUI::StartLittleGame_1,
    &LittleGameSelectorUI::StartLittleGame_2, &LittleGameSelectorUI::StartLittleGame_3,
    &LittleGameSelectorUI::StartLittleGame_4, &LittleGameSelectorUI::StartLittleGame_5,
    &LittleGameSelectorUI::StartLittleGame_6, &LittleGameSelectorUI::StartLittleGame_7,
    &LittleGameSelectorUI::StartLittleGame_8,
};

void BuildBackdrop(Scene& scene, Transform& root) {
  Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
  camera.gameObject().tag = "MainCamera";
  camera.clearFlags = CameraClearFlags::Skybox;
  camera.backgroundColor = Color::Hex(0xffc9e0);
  UiKit::Circle(root, "SunGlow", {520, 250}, 240, Color::Hex(0xffe98a, 0.5f), 0);
  UiKit::Circle(root, "Sun", {520, 250}, 160, Colors::Sun, 1);
  UiKit::Cloud(root, {-420, 250}, 90);
  UiKit::Cloud(root, {250, 300}, 70);
  UiKit::Circle(root, "HillBack", {-520, -960}, 1500, Colors::Grass, 3);
  UiKit::Circle(root, "HillFront", {560, -990}, 1500, Colors::GrassDark, 3);
  // Bunting across the top: little flags in the buttons' colours.
  for (int i = 0; i < 15; ++i) {
    // Fifteen flags 90 apart run from x = -630 to 630, centred on 0. The sine starts at 0, so y
    // begins at 215, stays below it up to i = 6 and passes above it at i = 7, where 7 * 0.45 =
    // 3.15 is just past pi.
    const float x = -630.f + 90.f * static_cast<float>(i);
    const float y = 215.f - 18.f * std::sin(static_cast<float>(i) * 0.45f);
    UISprite& flag = UiKit::Box(root, "Flag", {x, y}, {34, 44}, Color::Hex(kLittleGames[static_cast<size_t>(i) % 9].tint), 4, 10);
    flag.transform().SetLocalRotation(Rot::Euler(0, 0, i % 2 ? 8.f : -8.f));
  }
}

UIButton& GameButton(Transform& parent, LittleGameSelectorUI& hub, int index, Vector2 at, Vector2 size) {
  const LittleGameEntry& game = kLittleGames[static_cast<size_t>(index)];
  UIButton& button = UiKit::PictureButton(parent, "ButtonGame" + std::to_string(index), game.emoji, Tr(game.nameTerm),
                                          at, size, Color::Hex(game.tint),
                                          UiKit::Call(hub, kLaunches[static_cast<size_t>(index)]), 5);
  // The last argument runs from 0.90 to 1.14 with index % 4, so buttons side by side do not bob
  // alike.
  UiKit::Bob(button.transform().Find("Picture")->gameObject(), 6, 0.9f + 0.08f * static_cast<float>(index % 4));
  return button;
}

void BuildButtons(Transform& root, LittleGameSelectorUI& hub) {
  // Five above, four below, like a shelf of toys.
  const Vector2 size{212, 212};
  for (int i = 0; i < 9; ++i) {
    const bool top = i < 5;
    const int column = top ? i : i - 5;
    // Taking off half the row's span centres it: five columns land at -476, -238, 0, 238 and 476,
    // four at -357, -119, 119 and 357. A step of 238 leaves a gap of 26 between buttons 212 wide.
    const float x = (static_cast<float>(column) - (top ? 2.f : 1.5f)) * 238.f;
    GameButton(root, hub, i, {x, top ? 62.f : -192.f}, size);
  }
}

}  // namespace

void BuildLittleGameSelector(Scene& scene) {
  AddSceneBasics(scene, {MusicLibrary::Hub()});
  // Nothing links this controller to the UI here: LittleGameSelectorUI finds it by type in its
  // Start, so the scene must hold one.
  LittleGameController& games = scene.CreateObject("LittleGameController").AddComponent<LittleGameController>();
  // Names go in table order because StartLittleGame uses the button's index directly in this
  // vector.
  for (const LittleGameEntry& game : kLittleGames) games.SceneNames.emplace_back(game.scene);

  GameObject& root = UiKit::Root("UIRoot", 1);
  LittleGameSelectorUI& hub = root.AddComponent<LittleGameSelectorUI>();
  BuildBackdrop(scene, root.transform());
  GameObject& top = UiKit::TopBar(root.transform());
  UiKit::RoundButton(top.transform(), "ButtonBack", "⬅️", {-575, UiKit::kTopRow}, 92, Colors::Sky,
                     UiKit::Call(hub, &LittleGameSelectorUI::BackToMainGame));
  UiKit::Title(top.transform(), "Title", Tr("Let's play!"), {0, UiKit::kTopRow - 4}, 72,
               Colors::White, 6);
  BuildButtons(root.transform(), hub);
}

void RegisterLittleGameHub(Engine& engine) {
  engine.RegisterScene("LittleGameSelector", SceneBuilder{BuildLittleGameSelector, [] { MusicLibrary::Preload(MusicLibrary::Tune::Hub); }});
  SceneController::SetLoadingPicture("LittleGameSelector", "🎲");
  RegisterComingSoonGames(engine);
}

}  // namespace brimble
