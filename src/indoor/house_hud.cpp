/*
 * Builds the house's whole on-screen interface under one root and wires it to the room.
 * BuildIndoorHud creates UIPLayerInDoor first, since the main panel's buttons call its methods,
 * then adds the walking, feeding and brushing panels and the joystick and stores each in the HUD's
 * fields. The feeding and brushing panels carry components of their own, which answer their Done
 * buttons. The cameras, props and standing spots come ready-made in IndoorRoomParts and are only
 * linked here.
 */
#include "indoor/house_hud.h"

#include "platform/i18n/localization.h"
#include "content/joystick_view.h"
#include "content/ui_kit.h"
#include "indoor/ui_p_layer_in_door.h"
#include "indoor/ui_birstles.h"
#include "indoor/ui_player_food.h"
#include "content/audio/care_sounds.h"
#include "pet/walking_hud.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"

namespace brimble {

namespace Colors = UiKit::Colors;

namespace {

// The bottom row stands clear of the bottom banner.
constexpr float kBottomRow = -205;
// Shared by the Brush button and the progress bar of the panel it belongs to, so the two match.
constexpr Color kMint = Color::Hex(0x7fd8c8);

// Fixes one size for the bottom row's buttons. The main panel sets them 235 apart and they are 210
// wide, which leaves gaps of 25; a wider button or a sixth one means spacing the row anew.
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
  UIButton& brush = UiKit::RoundButton(panel.transform(), "ButtonBrush", "🪥", {545, -62}, 118, kMint,
                                       UiKit::Call(hud, &UIPLayerInDoor::ButtonBrush));
  // A child of the round button, so the caption moves with it when the button is pinned.
  UiKit::Title(brush.transform(), "Label", Tr("Brush"), {0, -76}, 30, Colors::White, 6);
  // Comes after the widgets, because one added later is not pinned; BuildBrushingPanel relies on
  // that for its bubbles.
  UiKit::PinToEdges(panel.transform());
  return panel;
}

GameObject& BuildFeedingPanel(Transform& root) {
  GameObject& panel = GameObject::Create("FeedingPanel", &root);
  UIPlayerFood& food = panel.AddComponent<UIPlayerFood>();
  // Calls the panel's own component, not the HUD. The main and brushing panels also have a child
  // named ButtonBack, so a search by that name needs the right panel to start from.
  HudButton(panel.transform(), "ButtonBack", Tr("Done"), "✅", {-470, kBottomRow}, Colors::Sky,
            UiKit::Call(food, &UIPlayerFood::ButtonBack));
  UiKit::Title(panel.transform(), "Hint", Tr("Yum! Dinner time"), {0, 290}, 48, Colors::White, 2);
  UiKit::Title(panel.transform(), "HowTo", Tr("Tap or drag a treat to the mouth"), {0, 232}, 32, Colors::White, 2);
  UiKit::PinToEdges(panel.transform());
  panel.SetActive(false);
  return panel;
}

GameObject& BuildBrushingPanel(Transform& root, GameObject& mainPanel) {
  GameObject& panel = GameObject::Create("BrushingPanel", &root);
  UIBirstles& brushing = panel.AddComponent<UIBirstles>();
  // Gives the brushing component the main panel, which is why that panel has to be built before
  // this one.
  brushing._uipanelplayer = mainPanel;
  brushing._ca = CareSounds::Scrub();
  brushing._clean = CareSounds::CleanTeeth();
  UiKit::Title(panel.transform(), "Hint", Tr("Scrub the teeth clean!"), {0, 290}, 46, Colors::White, 2);
  // The bar is 520 wide and so reaches 260 to either side; the tooth and the sparkles at 300 stand
  // just beyond its ends.
  brushing._slider = UiKit::Bar(panel.transform(), "Progress", {0, 222}, {520, 44}, Colors::White, kMint, 2);
  UiKit::Emoji(panel.transform(), "Tooth", "🦷", {-300, 222}, 70, 3);
  UiKit::Emoji(panel.transform(), "Sparkles", "✨", {300, 222}, 62, 3);
  HudButton(panel.transform(), "ButtonBack", Tr("Done"), "✅", {-470, kBottomRow}, Colors::Sky,
            UiKit::Call(brushing, &UIBirstles::ButtonBack));
  UiKit::PinToEdges(panel.transform());  // before the bubbles, which follow the finger
  // Bubbles under the finger; not a target, so the next touch still reaches the brush beneath.
  UISprite& bubbles = UiKit::Emoji(panel.transform(), "Bubbles", "🫧", {0, 0}, 96, 6);
  bubbles.raycastTarget = false;
  bubbles.gameObject().SetActive(false);
  // The component gets the bubbles already switched off, so nothing shows before it turns them on.
  brushing._ca_effect = bubbles.gameObject();
  panel.SetActive(false);
  return panel;
}

}  // namespace

GameObject& BuildIndoorHud(Scene&, const IndoorRoomParts& room) {
  // Lives until the function returns, so its scope takes in every component added and every field
  // filled below. Keep it ahead of the first AddComponent.
  DeferAwake defer;
  GameObject& root = UiKit::Root("UIRoot", 1);
  UIPLayerInDoor& hud = root.AddComponent<UIPLayerInDoor>();
  hud._panel = BuildMainPanel(root.transform(), hud);
  WalkingHudOptions walkingOptions;
  walkingOptions.back = [] {
    // Looks the HUD up when the button is pressed instead of capturing it, and does nothing if
    // there is none by then.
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
  // Reads hud._panel, so it has to come after the main panel is stored above.
  hud._uibirstles = BuildBrushingPanel(root.transform(), *hud._panel);
  hud._camerabrush = room.brushCamera;
  hud._toothbrush = room.toothbrush;
  hud._playerbrushpos = room.brushingSpot;
  return root;
}

}  // namespace brimble
