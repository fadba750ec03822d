/*
 * Runs the unlock grid, in which entry i of _GirdList and entry i of _ReactionCollection stand for
 * the same piece. ReactionOf finds the piece's furniture reaction and IsUnlocked asks whether its
 * item 0 is bought; ticks, padlocks, prices and colliders all follow from that answer.
 * ButtonUnLock buys item 0 and then refreshes the piece, the grid, the colliders and the coins in
 * turn.
 */
#include "decoration/ui_replace_furinture_dog_house.h"

#include <charconv>
#include <string>

#include "ads/ads_vedio.h"
#include "ads/ui_panel_top_ads.h"
#include "decoration/reaction_collection.h"
#include "decoration/replac_furniture_reaction.h"
#include "indoor/ui_p_layer_in_door.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"

namespace brimble {

namespace {

void SetCollider(const Ref<ReactionCollection>& piece, bool on) {
  if (!piece) return;
  if (BoxCollider* box = piece->GetComponent<BoxCollider>()) box->SetEnabled(on);
}

void Show(Transform* object, bool visible) {
  if (object) object->gameObject().SetActive(visible);
}

// A cell's number from 1, or -1 when the name is not a whole number.
int CellNumber(const std::string& name) {
  int number = -1;
  // The whole name must be used up: "7" gives 7, while "7a" stops early and gives -1, as do an
  // empty name and a number too large for an int.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  return error == std::errc() && end == name.data() + name.size() ? number : -1;
}

}  // namespace

void UIReplaceFurintureDogHouse::Awake() {
  instance = *this;
  for (const Ref<ReactionCollection>& piece : _ReactionCollection) SetCollider(piece, false);
}

void UIReplaceFurintureDogHouse::Start() { StartSequence(ShowCollidersLater()); }

void UIReplaceFurintureDogHouse::Update() {
  // Read again each frame while the panel is visible, so a balance changed elsewhere shows without
  // a call from there.
  if (_panel && _panel->activeInHierarchy()) ShowCoins();
}

Sequence UIReplaceFurintureDogHouse::ShowCollidersLater() {
  co_await WaitSeconds(0.2);
  InitAllReactionBoxColliderShow();
}

ReplacFurnitureReaction* UIReplaceFurintureDogHouse::ReactionOf(size_t i) const {
  if (i >= _ReactionCollection.size() || !_ReactionCollection[i]) return nullptr;
  const auto& reactions = _ReactionCollection[i]->reactions;
  // Only the first reaction counts. If it is of another kind the cast gives null, and the piece is
  // treated as locked.
  return reactions.empty() ? nullptr : dynamic_cast<ReplacFurnitureReaction*>(reactions.front().get());
}

bool UIReplaceFurintureDogHouse::IsUnlocked(size_t i) const {
  ReplacFurnitureReaction* reaction = ReactionOf(i);
  FurnitureData* base = reaction ? reaction->Item(0) : nullptr;
  return base && base->GetFurnitreIsBuy();
}

void UIReplaceFurintureDogHouse::ShowPanel() {
  if (!_panel) return;
  if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->HidePanel();
  _panel->SetActive(true);
  ChangeDecorationSprite();
  ShowCoins();
}

void UIReplaceFurintureDogHouse::HidePanel() {
  if (!_panel) return;
  if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->ShowPanel();
  _panel->SetActive(false);
}

void UIReplaceFurintureDogHouse::ButtonBack() {
  AudioManager::PlayButtonClick();
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->ShowBanner();
  HidePanel();
}

void UIReplaceFurintureDogHouse::ButtonUnLock(GameObject& _obj) {
  AudioManager::PlayButtonClick();
  const int number = CellNumber(_obj.name);
  // Cell "3" means index 2. Zero and negative numbers must stop here, because the unsigned
  // conversion below would turn them into huge indices.
  if (number < 1) return;
  const size_t i = static_cast<size_t>(number - 1);
  ReplacFurnitureReaction* reaction = ReactionOf(i);
  FurnitureData* base = reaction ? reaction->Item(0) : nullptr;
  if (!base) return;
  const int price = base->GetFurnitrePrice();
  // A balance equal to the price is enough: at a price of 100, 99 coins stop here and 100 go on.
  if (GamePrefsKey::GetGameCoins() < price) {
    if (AdsVedio::instace) AdsVedio::instace->Show(_panel.Get());
    return;
  }
  // The coins and the base item go in one commit; the other items keep their stored choice.
  SettingsTransaction goods;
  goods.SetInt(base->KeyOf(base->s_isbuy), 1).SetInt(base->KeyOf(base->s_isselect), 1);
  if (GamePrefsKey::Purchase(price, std::move(goods)) != GamePrefsKey::PurchaseResult::Bought) return;
  // Called to refresh the cached flags after the purchase; ShowSelecttagObj reads the cached
  // choice and would otherwise still show the old look.
  base->GetFurnitreIsBuy();
  base->GetFurnitreIsSelect();
  reaction->ShowSelecttagObj();
  ChangeDecorationSprite();
  InitAllReactionBoxColliderShow();
  ShowCoins();
}

void UIReplaceFurintureDogHouse::ChangeDecorationSprite() {
  // Stops at the shorter of the two lists, so a grid with fewer cells than names is filled as far
  // as it goes.
  for (size_t i = 0; i < _Kind_Name.size() && i < _GirdList.size(); ++i) {
    if (!_GirdList[i]) continue;
    Transform& cell = _GirdList[i]->transform();
    const bool unlocked = IsUnlocked(i);
    Show(cell.Find("Right"), unlocked);
    Show(cell.Find("Lock"), !unlocked);
    // The price sits under the "Lock" object just hidden, so an unlocked cell needs no text.
    if (unlocked) continue;
    ReplacFurnitureReaction* reaction = ReactionOf(i);
    FurnitureData* base = reaction ? reaction->Item(0) : nullptr;
    Transform* buy = cell.Find("Lock/ButtonBuy");
    UILabel* price = buy ? buy->gameObject().GetComponentInChildren<UILabel>(true) : nullptr;
    if (price && base) price->text = std::to_string(base->GetFurnitrePrice());
  }
}

void UIReplaceFurintureDogHouse::InitAllReactionBoxColliderShow() {
  // Only switches colliders on, never off, so it can be repeated after each purchase; a locked
  // piece keeps the off state that Awake gave it.
  for (size_t i = 0; i < _ReactionCollection.size(); ++i)
    if (IsUnlocked(i)) SetCollider(_ReactionCollection[i], true);
}

void UIReplaceFurintureDogHouse::ShowCoins() {
  if (_coin_label) _coin_label->text = std::to_string(GamePrefsKey::GetGameCoins());
}

}  // namespace brimble
