/*
 * Builds the decorating side of the house scene from one catalogue, walked twice: once for the
 * cells of the unlock grid and once to make the matching objects of the room tappable. Both walks
 * fill lists of the same unlock component in catalogue order, so index i means the same piece in
 * either, and the number in a cell's name is i + 1. A click on a piece runs from its event trigger
 * through its Interactable to the one reaction holding its alternatives. The grid and the info
 * strip both start hidden.
 */
#include "decoration/decoration_scene.h"

#include <memory>
#include <string>

#include "content/houses/room_decor.h"
#include "content/ui_kit.h"
#include "decoration/interactable.h"
#include "decoration/reaction_collection.h"
#include "decoration/replac_furniture_reaction.h"
#include "decoration/ui_furniture_info.h"
#include "decoration/ui_replace_furinture_dog_house.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/world_pointer_events.h"

namespace brimble {

namespace Colors = UiKit::Colors;
using HouseArt::DecorItem;
using HouseArt::DecorLook;
using HouseArt::DecorPiece;

namespace {

// Below the video-for-coins panel (40), which the unlock grid opens over itself.
constexpr int kGridDepth = 30;
constexpr int kInfoDepth = 30;
constexpr Color kLockedCell = Color::Hex(0xf1ecf7);
constexpr Color kOpenCell = Color::Hex(0xe3f6e6);

// A model item takes the authored path as its model; an item of any other look takes it as its
// material. `chosen` is just the default for a first visit, which FurnitureData::SpecificInit
// later replaces with the stored choice.
std::shared_ptr<FurnitureData> MakeItem(const DecorItem& authored) {
  std::shared_ptr<FurnitureData> item;
  if (authored.look == DecorLook::Model) {
    auto model = std::make_shared<FurnitureModelData>();
    model->furniture_gameobj = authored.path;
    item = model;
  } else {
    auto paint = std::make_shared<FurnitureMetialData>();
    paint->furniture_material = authored.path;
    item = paint;
  }
  item->furniture_name = authored.name;
  item->furniture_price = authored.price;
  item->furniture_is_slelect = authored.chosen;
  return item;
}

// The piece's object becomes tappable, its one reaction holding the piece's alternatives.
Ref<ReactionCollection> MakeTappable(GameObject& object, const DecorPiece& piece) {
  auto reaction = std::make_shared<ReplacFurnitureReaction>();
  reaction->replacefurnitureparent.emplace_back(object);
  for (const DecorItem& item : piece.items) reaction->furnituredatas.push_back(MakeItem(item));
  ReactionCollection& collection = object.AddComponent<ReactionCollection>();
  collection.reactions.push_back(reaction);
  Interactable& tap = object.AddComponent<Interactable>();
  tap.interactionLocation = object.transform();
  tap.defaultReactionCollection = collection;
  // The handler holds a Ref, not a pointer, so a click that arrives after the component is gone
  // does nothing.
  object.AddComponent<EventTrigger>().Add(EventTriggerType::PointerClick, [piece = Ref<Interactable>(tap)](const PointerEventData&) {
    if (piece) piece->Interact();
  });
  return collection;
}

// --- the unlock grid ----------------------------------------------------------------------------------

constexpr Vector2 kCellSize{150, 190};
constexpr float kCellStep = 162;
// One centre per row of seven cells, so the catalogue can hold at most 14 pieces; more would need
// a third entry, because BuildCell uses the row as an index here.
constexpr float kRowY[] = {88, -160};

// `number` counts from 1 and fills a row before starting the next: 9 gives column 1, row 1, so x =
// (1 - 3) * 162 = -324 and y = -160.
GameObject& BuildCell(Transform& grid, const DecorPiece& piece, int number, UIReplaceFurintureDogHouse& unlock) {
  const int column = (number - 1) % 7;
  const int row = (number - 1) / 7;
  GameObject& cell = GameObject::Create("Cell" + std::to_string(number), &grid);
  cell.transform().SetLocalPosition({(column - 3) * kCellStep, kRowY[row], 0});
  Transform& t = cell.transform();
  UiKit::Box(t, "Face", {0, 0}, kCellSize, Colors::White, 3, 26);
  UiKit::Emoji(t, "Icon", piece.icon, {0, 40}, 72, 4);
  UILabel& caption = UiKit::Text(t, "Caption", Tr(piece.caption), {0, -16}, 24, Colors::Ink, 4);
  // Translated captions differ in length, so the label shrinks to fit 138 units, 6 clear of either
  // side of the cell.
  caption.overflow = UILabelOverflow::ShrinkContent;
  caption.SetDimensions(kCellSize.x - 12, 30);

  GameObject& right = GameObject::Create("Right", &t);
  UiKit::Box(right.transform(), "Glow", {0, 0}, kCellSize, kOpenCell.WithAlpha(0.55f), 2, 26);
  UiKit::Emoji(right.transform(), "Tick", "✅", {0, -60}, 50, 5);

  GameObject& lock = GameObject::Create("Lock", &t);
  UiKit::Box(lock.transform(), "Shade", {0, 0}, kCellSize, kLockedCell, 2, 26);
  UiKit::Emoji(lock.transform(), "Padlock", "🔒", {50, 70}, 40, 6);
  GameObject& buy = GameObject::Create("ButtonBuy", &lock.transform());
  buy.transform().SetLocalPosition({0, -60, 0});
  // The button is named after the piece's number, and the shared handler is given the pressed
  // object, which carries that name. WideButton's own callback takes no argument, hence the empty
  // one here and the AddOnClick below.
  UIButton& button = UiKit::WideButton(buy.transform(), std::to_string(number), "100", "🪙", {0, 0}, {136, 54}, Colors::Coin,
                                       {}, 5, 26);
  button.AddOnClick([target = Ref<UIReplaceFurintureDogHouse>(unlock)](GameObject& pressed) {
    if (target) target->ButtonUnLock(pressed);
  });
  return cell;
}

UIReplaceFurintureDogHouse& BuildUnlockGrid(Transform& uiRoot) {
  // PopUp wants the close handler before the component exists, so the handler shares this
  // reference, which stays empty until the component is assigned below.
  auto closer = std::make_shared<Ref<UIReplaceFurintureDogHouse>>();
  GameObject& panel = UiKit::PopUp(uiRoot, "FurniturePanel", kGridDepth, {1200, 660}, Tr("Decorate the dog house"),
                                   [closer] {
                                     if (UIReplaceFurintureDogHouse* unlock = closer->Get()) unlock->ButtonBack();
                                   });
  // The component goes on the holder above the panel, so hiding the panel does not switch off the
  // component's own object.
  UIReplaceFurintureDogHouse& unlock = panel.transform().parent()->gameObject().AddComponent<UIReplaceFurintureDogHouse>();
  *closer = unlock;
  unlock._panel = panel;
  unlock._coin_label = UiKit::CoinChip(panel.transform(), "Coins", {-460, 262}, 200);
  UiKit::Text(panel.transform(), "RoomRow", Tr("In the room"), {-470, 200}, 28, Colors::InkSoft, 2);
  UiKit::Text(panel.transform(), "KennelRow", Tr("The kennel"), {-470, -47}, 28, Colors::InkSoft, 2);
  GameObject& grid = GameObject::Create("Grid", &panel.transform());
  // With this offset the rows centre at y = 68 and -180, and their top edges, at 163 and -85, stay
  // below the headings at 200 and -47. The headings are fixed, so the catalogue must list the
  // room's seven pieces first and the kennel's from the eighth.
  grid.transform().SetLocalPosition({0, -20, 0});
  int number = 1;
  for (const DecorPiece& piece : HouseArt::DecorCatalogue())
    unlock._GirdList.emplace_back(BuildCell(grid.transform(), piece, number++, unlock));
  return unlock;
}

// --- the info strip -----------------------------------------------------------------------------------

UIFurnitureInfo& BuildInfoStrip(Transform& uiRoot) {
  GameObject& holder = UiKit::PanelWithCamera(uiRoot, "FurnitureInfoHolder", kInfoDepth);
  UIFurnitureInfo& info = holder.AddComponent<UIFurnitureInfo>();
  GameObject& panel = GameObject::Create("PanelFurniture", &holder.transform());
  Transform& t = panel.transform();
  info.panelfurniture = panel;
  info._coin_label = UiKit::CoinChip(t, "Coins", {-400, 300}, 240);
  UiKit::Title(t, "Hint", Tr("Try a new look!"), {60, 300}, 44, Colors::White, 2);
  UiKit::Box(t, "Card", {0, -250}, {980, 190}, Colors::Card, 1, 48);
  UiKit::RoundButton(t, "ButtonLeft", "⬅️", {-410, -250}, 110, Colors::Sky, UiKit::Call(info, &UIFurnitureInfo::ButtonLeft), 3);
  UiKit::RoundButton(t, "ButtonRight", "➡️", {410, -250}, 110, Colors::Sky, UiKit::Call(info, &UIFurnitureInfo::ButtonRight), 3);
  UILabel& name = UiKit::Text(t, "Name", "", {0, -200}, 40, Colors::Ink, 2);
  // Shrinks long names to 640 units, 320 either side, because the arrows' inner edges are at 355
  // (410 less half of 110).
  name.overflow = UILabelOverflow::ShrinkContent;
  name.SetDimensions(640, 50);
  info.label_name = name;
  info.buttonbuy = UiKit::WideButton(t, "ButtonBuy", "100", "🪙", {0, -285}, {260, 84}, Colors::Shop,
                                     UiKit::Call(info, &UIFurnitureInfo::ButtonBuy), 3, 36).gameObject();
  info.buttonselect = UiKit::WideButton(t, "ButtonSelect", Tr("Use it"), "👍", {0, -285}, {260, 84}, Colors::Play,
                                        UiKit::Call(info, &UIFurnitureInfo::ButtonOk), 3, 36).gameObject();
  GameObject& current = GameObject::Create("ButtonCurrent", &t);
  current.transform().SetLocalPosition({0, -285, 0});
  UiKit::Box(current.transform(), "Face", {0, 0}, {260, 76}, Color::Hex(0xe3f6e6), 2, 38);
  UiKit::Emoji(current.transform(), "Tick", "✅", {-70, 0}, 44, 3);
  UiKit::Text(current.transform(), "Label", Tr("In use"), {22, 0}, 34, Color::Hex(0x3f9a4d), 3);
  info.buttoncurrent = current;
  info.backbutton = UiKit::CloseButton(t, "ButtonBack", {455, -120}, UiKit::Call(info, &UIFurnitureInfo::HideFurnitureInfo), 4)
                        .gameObject();
  // The first three share the spot at (0, -285), so at most one of them should be active. All four
  // are hidden on their own as well, so activating the panel alone shows none.
  for (const Ref<GameObject>& button : {info.buttonbuy, info.buttonselect, info.buttoncurrent, info.backbutton})
    button->SetActive(false);
  panel.SetActive(false);
  return info;
}

}  // namespace

HouseDecoration BuildHouseDecoration(Transform& room, Transform& uiRoot, GameObject* roomCamera) {
  DeferAwake defer;
  HouseArt::RegisterRoomDecor(Engine::Current());
  HouseDecoration decoration;
  decoration.info = BuildInfoStrip(uiRoot);
  UIReplaceFurintureDogHouse& unlock = BuildUnlockGrid(uiRoot);
  for (const DecorPiece& piece : HouseArt::DecorCatalogue()) {
    Transform* object = room.Find(piece.object);
    // A piece whose object is not found still takes a slot, as an empty Ref; skipping it would
    // shift later entries away from their cells in _GirdList.
    unlock._ReactionCollection.push_back(object ? MakeTappable(object->gameObject(), piece) : Ref<ReactionCollection>());
  }
  decoration.unlock = unlock;
  // Taps reach the pieces through the room camera's world pointer events; the house may have set them up already.
  if (roomCamera && !roomCamera->GetComponent<WorldPointerEvents>()) roomCamera->AddComponent<WorldPointerEvents>();
  return decoration;
}

}  // namespace brimble
