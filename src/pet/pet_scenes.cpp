/*
 * Puts the town and the house together as scenes: shared basics first, then the world, then a
 * small UI on top. The basics come first because they return the SceneController that the back
 * button needs to leave the scene.
 */
#include "pet/pet_scenes.h"

#include <string>

#include "content/ui_kit.h"
#include "platform/ui/ui_button.h"
#include "shell/scene_controller.h"
#include "shell/shell_scenes.h"
#include "town/game_out_door_control.h"
#include "town/gl_ipt_controller.h"

namespace brimble {

namespace {
void BackButton(Transform& root, SceneController& controller, const char* scene) {
  UiKit::ButtonStyle style;
  style.color = UiKit::Colors::Shop;
  style.icon = "⬅️";
  UiKit::Button(root, "ButtonBack", "", {-560, 290}, {110, 96}, style, 2,
                [target = Ref<SceneController>(controller), back = std::string(scene)] {
                  if (target) target->LoadingScene(back);
                });
}
}  // namespace

TownWorld BuildOutDoor(Scene& scene) {
  SceneController& controller = AddSceneBasics(scene, {});
  TownWorld town = BuildTownWorld(scene);
  // Holds back the objects created from here on, so the town control and the input controller wake
  // after the shop is built.
  DeferAwake defer;
  scene.CreateObject("GameOutDoorControl").AddComponent<GameOutDoorControl>();
  scene.CreateObject("GLIptController").AddComponent<GLIptController>();
  GameObject& root = UiKit::Root("UIRoot", 1);
  BackButton(root.transform(), controller, "Loading");
  BuildShop(root.transform());
  return town;
}

HouseRoom BuildInDoor(Scene& scene) {
  SceneController& controller = AddSceneBasics(scene, {});
  HouseRoom house = BuildHouseRoom(scene);
  DeferAwake defer;
  GameObject& root = UiKit::Root("UIRoot", 1);
  BackButton(root.transform(), controller, "OutDoor");
  return house;
}

void RegisterPetScenes(Engine& engine) {
  engine.RegisterScene("OutDoor", [](Scene& scene) { BuildOutDoor(scene); });
  // PLayerMove compares the active scene's name with "InDoor" to choose its camera, so this name
  // cannot change alone.
  engine.RegisterScene("InDoor", [](Scene& scene) { BuildInDoor(scene); });
}

}  // namespace brimble
