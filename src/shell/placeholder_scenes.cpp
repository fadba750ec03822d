/*
 * Registers three simple scenes, each with a sky, one large emoji, a heading and a button leading
 * to another scene. BuildStandIn gets the loading panel and the back-key handling from
 * AddSceneBasics, then hands the returned controller to the button, so leaving by it goes through
 * LoadingScene.
 */
#include "shell/placeholder_scenes.h"

#include "platform/i18n/localization.h"
#include "content/ui_kit.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_button.h"
#include "shell/scene_controller.h"
#include "shell/shell_scenes.h"

namespace brimble {

namespace {
void BuildStandIn(Scene& scene, const char* heading, const char* emoji, const char* back) {
  Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
  camera.gameObject().tag = "MainCamera";
  camera.clearFlags = CameraClearFlags::Skybox;
  camera.backgroundColor = UiKit::Colors::Sky;
  // No music is passed, so the scene's AudioManager gets an empty list.
  SceneController& controller = AddSceneBasics(scene, {});
  GameObject& root = UiKit::Root("UIRoot", 1);
  UiKit::Emoji(root.transform(), "Picture", emoji, {0, 90}, 180, 1);
  UiKit::Title(root.transform(), "Heading", Tr(heading), {0, -60}, 64, UiKit::Colors::White, 1);
  UiKit::ButtonStyle style;
  style.color = UiKit::Colors::Shop;
  style.icon = "⬅️";
  // The click comes after this function has returned, so the handler keeps a reference to the
  // controller and its own copy of the scene name.
  UiKit::Button(root.transform(), "ButtonBack", Tr("Back"), {-480, 270}, {240, 96}, style, 2,
                [target = Ref<SceneController>(controller), back = std::string(back)] {
                  if (target) target->LoadingScene(back);
                });
}
}  // namespace

void RegisterPlaceholderScenes(Engine& engine) {
  engine.RegisterScene("OutDoor", [](Scene& s) { BuildStandIn(s, "Welcome to town!", "🏡", "Loading"); });
  engine.RegisterScene("InDoor", [](Scene& s) { BuildStandIn(s, "Home, sweet home", "🛋️", "OutDoor"); });
  engine.RegisterScene("LittleGameSelector", [](Scene& s) { BuildStandIn(s, "Games", "🎲", "OutDoor"); });
}

}  // namespace brimble
