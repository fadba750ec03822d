#include "indoor/house_hud.h"

#include "platform/i18n/localization.h"
#include "content/joystick_view.h"
#include "content/ui_kit.h"
#include "indoor/ui_p_layer_in_door.h"
#include "indoor/ui_player_food.h"
#include "pet/walking_hud.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace brimble {

namespace Colors = UiKit::Colors;

namespace {

// The bottom row stands clear of the bottom banner.
constexpr float kBottomRow = -205;

UIButton& HudButton(Transform& parent, const std::string& name, const std::string& caption, const char* icon,
                    Vector2 at, Color color, std::function<void()> onClick) {
  return UiKit::WideButton(parent, name, caption, icon, at, {210, 96}, color, std::move(onClick), 3, 34);
}

GameObject& BuildMainPanel(Transform& root, UIPLayerInDoor& hud) {
  GameObject& panel = GameObject::Create("MainPanel", &root);
  hud._coin_label = UiKit::Chip(panel.transform(), "Coins", "🪙", {-400, 300}, 240);
  hud._label_name = UiKit::Chip(panel.transform(), "Name", "🐾", {60, 300}, 380);
  HudButton(panel.transform(), "ButtonBack", Tr("Town"), "🏡", {-470, kBottomRow}, Colors::Sky,
            UiKit::Call(hud, &UIPLayerInDoor::ButtonBack));
  HudButton(panel.transform(), "ButtonColor", Tr("Decor"), "🎨", {-235, kBottomRow}, Colors::Settings,
            UiKit::Call(hud, &UIPLayerInDoor::ButtonColor));
  HudButton(panel.transform(), "ButtonGame", Tr("Toy"), "🧸", {0, kBottomRow}, Colors::Sun,
            UiKit::Call(hud, &UIPLayerInDoor::ButtonGame));
  HudButton(panel.transform(), "ButtonGameA", Tr("Walk"), "🐾", {235, kBottomRow}, Colors::Play,
            UiKit::Call(hud, &UIPLayerInDoor::ButtonGameA));
  HudButton(panel.transform(), "ButtonGameB", Tr("Feed"), "🍎", {470, kBottomRow}, Colors::Shop,
            UiKit::Call(hud, &UIPLayerInDoor::ButtonGameB));
  return panel;
}

GameObject& BuildFeedingPanel(Transform& root) {
  GameObject& panel = GameObject::Create("FeedingPanel", &root);
  UIPlayerFood& food = panel.AddComponent<UIPlayerFood>();
  HudButton(panel.transform(), "ButtonBack", Tr("Done"), "✅", {-470, kBottomRow}, Colors::Sky,
            UiKit::Call(food, &UIPlayerFood::ButtonBack));
  UiKit::Title(panel.transform(), "Hint", Tr("Yum! Dinner time"), {0, 290}, 48, Colors::White, 2);
  panel.SetActive(false);
  return panel;
}

}  // namespace

GameObject& BuildIndoorHud(Scene&, const IndoorRoomParts& room) {
  DeferAwake defer;
  GameObject& root = UiKit::Root("UIRoot", 1);
  UIPLayerInDoor& hud = root.AddComponent<UIPLayerInDoor>();
  hud._panel = BuildMainPanel(root.transform(), hud);
  WalkingHudOptions walkingOptions;
  walkingOptions.back = [] {
    if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->BackFromWalking();
  };
  GameObject& walking = BuildWalkingHud(root.transform(), std::move(walkingOptions));
  hud._uipanelmove = walking;
  GameObject& stick = MakeJoystick(root.transform(), "Joystick", 4);
  stick.SetActive(false);
  hud._joystick = stick;
  hud._uiplayerfood = BuildFeedingPanel(root.transform());
  hud._cameraindoor = room.roomCamera;
  hud._camerafood = room.foodCamera;
  hud._food = room.food;
  hud._playerfoodpos = room.feedingSpot;
  hud._game_obj = room.toy;
  return root;
}

}  // namespace brimble
