/*
 * Builds the town's interface in code: the map's, house's and walking HUDs, the map's pop-ups, the
 * joystick and the shop, all under one UI root. BuildTownHuds runs the builders in turn and
 * returns references for switching the parts on and off. Each builder creates its widgets, stores
 * the labels and panels in the HUD component that updates them, and ties the buttons to that
 * component's methods or to shared instances looked up when pressed.
 */
#include "town/town_hud.h"

#include <array>

#include "pet/walking_hud.h"
#include "platform/i18n/localization.h"
#include "content/joystick_view.h"
#include "content/ui_kit.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "shell/shell_scenes.h"
#include "shell/ui_shop.h"
#include "town/game_out_door_control.h"
#include "town/ui_control.h"
#include "town/ui_p_layer_out_door.h"
#include "town/ui_position.h"

namespace brimble {

namespace Colors = UiKit::Colors;

namespace {

// The title is the untranslated text; AppButton passes it through Tr when the tile is built.
struct AppTile {
  const char* emoji;
  const char* title;
};
// Pictures and names of our other apps, in the order of UIControl::moreApp.
constexpr std::array<AppTile, 22> kApps = {{
    {"🃏", "Memory"}, {"🔢", "Tiles"},   {"✏️", "Dots"},    {"➕", "Sums"},     {"🎸", "Guitar"}, {"🎹", "Piano"},
    {"🧱", "Bricks"}, {"🛣️", "Zigzag"}, {"🚜", "Farm"},    {"🧁", "Bakery"},   {"🦕", "Dinos"},  {"🐠", "Sea"},
    {"🖍️", "Colours"}, {"🔤", "ABC"},   {"🔟", "Count"},   {"🔷", "Shapes"},   {"👗", "Dress"},  {"🌻", "Garden"},
    {"🚂", "Trains"}, {"🚀", "Space"},   {"🥁", "Drums"},   {"🌙", "Bedtime"},
}};

using UiKit::kTopRow;
using UiKit::RoundButton;
using UiKit::WideButton;
// The tallest button in this row is 112 high, so it reaches down to -205 - 56 = -261, which is 99
// above the bottom edge (-360) of a 720-high layout.
constexpr float kMapBottomRow = -205;  // clear of the bottom banner the map shows

// Keeps a bar against the top of the safe area with the town's own component, which also keeps the game's
// copy of the safe area.
void PinToSafeTop(GameObject& bar) {
  UIPosition& position = bar.AddComponent<UIPosition>();
  position.CurrentUIType = UIPosition::UIType::Native;
  position.UIWidth = 1280;
  position.UIHeight = 720;
  position.ContainerNative = bar.transform();
  position.ContainerNativeAnchorMinX = 0.5f;
}

// The kit is told not to anchor the bar because PinToSafeTop gives it a component for that; two
// owners would compete for its position.
GameObject& TopBar(Transform& parent) {
  GameObject& bar = UiKit::TopBar(parent, /*anchored=*/false);
  PinToSafeTop(bar);
  return bar;
}

// Takes the heading untranslated and translates it here, whereas the labels given to WideButton
// are translated by the caller.
GameObject& PopUp(Transform& root, const std::string& name, int depth, Vector2 size, const std::string& heading,
                  std::function<void()> onClose) {
  return UiKit::PopUp(root, name, depth, size, Tr(heading), std::move(onClose));
}

// The index picks the app, names the button and is sent as text to ClickMoreApp, so it must stay
// within 0 to 21 and keep the order of kApps. The handler holds a Ref, so a press after the HUD
// has gone does nothing.
UIButton& AppButton(Transform& parent, int index, Vector2 at, Vector2 size, UIControl& hud) {
  const AppTile& app = kApps[static_cast<size_t>(index)];
  return UiKit::PictureButton(parent, std::to_string(index), app.emoji, Tr(app.title), at, size,
                              Color::Hex(index % 2 ? 0xa8d8ff : 0xffc98a), [target = Ref<UIControl>(hud), index] {
                                if (target) target->ClickMoreApp(std::to_string(index));
                              });
}

// The pop-ups hang from the UI root and not from the map's panel, so hiding that panel does not
// hide them. Each has its own depth, 30 to 32.
void BuildMapPanels(Transform& root, UIControl& hud) {
  GameObject& more = PopUp(root, "MoreAppPanel", 30, {1140, 640}, "More from Brimble",
                           UiKit::Call(hud, &UIControl::CloseMoreApp));
  for (int i = 0; i < 22; ++i) {
    // Six tiles to a row: index 21 gives column 3, row 3, placed at (90, -230), so the last row
    // holds four. Steps of 180 by 130 leave gaps of 20 and 14 between tiles of 160 by 116. The
    // loop's 22 must match the size of kApps.
    const int column = i % 6, row = i / 6;
    AppButton(more.transform(), i, {-450.f + 180.f * column, 160.f - 130.f * row}, {160, 116}, hud);
  }
  hud.MoreAppPanel = more;

  GameObject& list = PopUp(root, "MoreAppPanelList", 31, {800, 440}, "You might like",
                           UiKit::Call(hud, &UIControl::CloseMoreAppList));
  // Reuses the first three apps, at x = -230, 0 and 230, with the same indices as in the full
  // panel, so both panels report an app alike.
  for (int i = 0; i < 3; ++i) AppButton(list.transform(), i, {-230.f + 230.f * i, -20}, {200, 180}, hud);
  hud.MoreAppPanelList = list;

  GameObject& rate = PopUp(root, "RatePanel", 32, {760, 460}, "Do you love Brimble Pet Town?",
                           UiKit::Call(hud, &UIControl::CloseRatePanel));
  UiKit::Text(rate.transform(), "Stars", "⭐⭐⭐⭐⭐", {0, 40}, 72, Colors::Ink, 2);
  WideButton(rate.transform(), "ButtonRate", Tr("Rate"), "👍", {-170, -120}, {280, 100}, Colors::Play,
             UiKit::Call(hud, &UIControl::Rate));
  WideButton(rate.transform(), "ButtonShare", Tr("Share"), "💌", {170, -120}, {280, 100}, Colors::Shop,
             UiKit::Call(hud, &UIControl::Share));
  hud.RatePanel = rate;
}

// The map HUD's component stays awake on its own object, so that the roster and the coins can reach it
// while the map is not shown; the camera manager shows and hides its panel.
GameObject& BuildMapHud(Transform& root) {
  GameObject& holder = GameObject::Create("UIMap", &root);
  UIControl& hud = holder.AddComponent<UIControl>();
  GameObject& hudObject = GameObject::Create("MapPanel", &holder.transform());
  GameObject& top = TopBar(hudObject.transform());
  RoundButton(top.transform(), "ButtonBack", "⬅️", {-575, kTopRow}, 92, Colors::Sky, UiKit::Call(hud, &UIControl::ButtonBack));
  hud._coin_label = UiKit::Chip(top.transform(), "Coins", "🪙", {-380, kTopRow}, 240);
  hud._houseum_label = UiKit::Chip(top.transform(), "Houses", "🏠", {-140, kTopRow}, 210);
  hud._townname_label = UiKit::Chip(top.transform(), "TownName", "🌳", {150, kTopRow}, 330);
  RoundButton(top.transform(), "ButtonRatePanel", "⭐", {575, kTopRow}, 92, Colors::Sun,
              UiKit::Call(hud, &UIControl::ShowRatePanel));

  WideButton(hudObject.transform(), "ButtonShop", Tr("Shop"), "🛍️", {-440, kMapBottomRow}, {260, 104}, Colors::Shop,
             UiKit::Call(hud, &UIControl::ButtonShop));
  WideButton(hudObject.transform(), "ButtonLittleGame", Tr("Games"), "🎲", {0, kMapBottomRow}, {320, 112}, Colors::Play,
             UiKit::Call(hud, &UIControl::ButtonLittleGame));
  WideButton(hudObject.transform(), "ButtonMoreApp", Tr("More"), "🧩", {440, kMapBottomRow}, {260, 104}, Colors::Settings,
             UiKit::Call(hud, &UIControl::ShowMoreApp));
  UiKit::Title(hudObject.transform(), "Hint", Tr("Tap a house to visit!"), {0, 240}, 40, Colors::White, 2);
  UiKit::PinToEdges(hudObject.transform(), &top);
  BuildMapPanels(root, hud);
  return hudObject;  // the panel
}

// The top bar of a HUD about one pet: back, the balance and the pet's name, into the HUD's own labels.
template <class Hud>
void PetTopBar(GameObject& hudObject, Hud& hud) {
  // Works for a HUD type that has ButtonBack, _label_coin and _label_name; a type lacking one of
  // them fails to compile.
  GameObject& top = TopBar(hudObject.transform());
  RoundButton(top.transform(), "ButtonBack", "⬅️", {-575, kTopRow}, 92, Colors::Sky, UiKit::Call(hud, &Hud::ButtonBack));
  hud._label_coin = UiKit::Chip(top.transform(), "Coins", "🪙", {-380, kTopRow}, 240);
  hud._label_name = UiKit::Chip(top.transform(), "Name", "🐾", {80, kTopRow}, 380);
}

GameObject& BuildHouseHud(Transform& root) {
  GameObject& hudObject = GameObject::Create("UIHouse", &root);
  // Hidden before its component is added, and the deferral below lasts until the function returns,
  // so the labels and the tray are assigned within its scope.
  hudObject.SetActive(false);
  DeferAwake defer;
  UIPLayerOutDoor& hud = hudObject.AddComponent<UIPLayerOutDoor>();
  PetTopBar(hudObject, hud);

  WideButton(hudObject.transform(), "ButtonWalk", Tr("Walk"), "🐾", {-230, -285}, {330, 112}, Colors::Play,
             UiKit::Call(hud, &UIPLayerOutDoor::ButtonGameA));
  WideButton(hudObject.transform(), "ButtonEnter", Tr("Go in"), "🚪", {230, -285}, {330, 112}, Colors::Shop,
             UiKit::Call(hud, &UIPLayerOutDoor::ButtonGameB));
  RoundButton(hudObject.transform(), "ButtonGame", "🎈", {560, -285}, 100, Colors::Settings,
              UiKit::Call(hud, &UIPLayerOutDoor::ButtonGame));

  // The little tray the balloon button opens: shortcuts to the shop and the games.
  GameObject& tray = GameObject::Create("Tray", &hudObject.transform());
  // The backing spans y from -215 to 55 and holds both 96-wide buttons, which reach from -188 to
  // 28. The balloon button's top is at -235, leaving 20 between it and the tray.
  UiKit::Box(tray.transform(), "Back", {560, -80}, {130, 270}, Colors::White.WithAlpha(0.9f), 1, 40);
  // Looks the shop up when pressed, since BuildShop runs only after this HUD has been built.
  RoundButton(tray.transform(), "ButtonTrayShop", "🛍️", {560, -20}, 96, Colors::Shop, [] {
    if (UIShop::instance) UIShop::instance->ButtonShop();
  });
  RoundButton(tray.transform(), "ButtonTrayGames", "🎲", {560, -140}, 96, Colors::Play, [] {
    if (UIControl::instance) UIControl::instance->ButtonLittleGame();
  });
  tray.SetActive(false);
  hud._game_obj = tray;
  // PetTopBar does not return the bar, so it is found by name; the result is dereferenced at once,
  // so the kit must keep naming it "TopBar".
  UiKit::PinToEdges(hudObject.transform(), &hudObject.transform().Find("TopBar")->gameObject());
  return hudObject;
}

// The walking HUD with the town's way back, the boat, and its top bar kept by the town's safe area.
GameObject& BuildTownWalkingHud(Transform& root) {
  WalkingHudOptions options;
  // The same button serves walking and sailing; BackFromWalking chooses by the current mode, so
  // the HUD need not know it.
  options.back = [] {
    if (GameOutDoorControl::instance) GameOutDoorControl::instance->BackFromWalking();
  };
  options.boat = [] {
    if (GameOutDoorControl::instance) GameOutDoorControl::instance->SetPlayerBoatMoveModel();
  };
  options.anchorTopBar = false;
  GameObject& hud = BuildWalkingHud(root, std::move(options));
  PinToSafeTop(hud.transform().Find("TopBar")->gameObject());
  return hud;
}

}  // namespace

TownHuds BuildTownHuds(Scene&) {
  TownHuds huds;
  GameObject& root = UiKit::Root("UIRoot", 1);
  huds.root = root.transform();
  // This is the map's panel, not the holder that carries UIControl, so switching it off leaves
  // that component active and the tray's games button can still call it.
  huds.map = BuildMapHud(root.transform());
  huds.map->SetActive(false);  // the map's HUD appears when the flight out has landed
  huds.house = BuildHouseHud(root.transform());
  huds.walking = BuildTownWalkingHud(root.transform());
  GameObject& stick = MakeJoystick(root.transform(), "Joystick", 4);
  stick.SetActive(false);
  huds.joystick = stick;
  BuildShop(root.transform());
  return huds;
}

}  // namespace brimble
