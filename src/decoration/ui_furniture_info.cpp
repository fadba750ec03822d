/*
 * Lets the player browse one piece, with current_tag as the item on show and a weak pointer to the
 * piece, so that a destroyed piece simply reads as none. ShowFurnitureInfo sets both, the arrows
 * move current_tag, and ReplaceFurniture redraws the buttons and the piece. ButtonOk and ButtonBuy
 * settle the choice first and then close through HideFurnitureInfo, which shows the chosen item
 * again; closing without them therefore undoes the preview.
 */
#include "decoration/ui_furniture_info.h"

#include <string>

#include "ads/ui_panel_top_ads.h"
#include "decoration/replac_furniture_reaction.h"
#include "indoor/ui_p_layer_in_door.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"

namespace brimble {

namespace {
void Show(const Ref<GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}
}  // namespace

void UIFurnitureInfo::Awake() { instance = *this; }

ReplacFurnitureReaction* UIFurnitureInfo::replacefurniture() const { return replacefurniture_.lock().get(); }

void UIFurnitureInfo::ShowFurnitureInfo(ReplacFurnitureReaction* _replacefurniture) {
  // A tap on another piece while one is browsed: the first one goes back to its choice.
  if (ReplacFurnitureReaction* browsed = replacefurniture(); browsed && browsed != _replacefurniture)
    browsed->ShowSelecttagObj();
  if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->HidePanel();
  Show(panelfurniture, true);
  replacefurniture_.reset();
  // Shares in the piece's existing ownership; a piece that no shared_ptr owns locks to null, and
  // the strip then has nothing to browse.
  if (_replacefurniture)
    replacefurniture_ = std::static_pointer_cast<ReplacFurnitureReaction>(_replacefurniture->weak_from_this().lock());
  // SelectedIndex gives -1 when nothing is chosen, and browsing then begins at item 0.
  current_tag = _replacefurniture ? std::max(_replacefurniture->SelectedIndex(), 0) : 0;
  ReplaceFurniture();
  Show(backbutton, true);
  ShowCoins();
}

void UIFurnitureInfo::ReplaceFurniture() {
  ReplacFurnitureReaction* piece = replacefurniture();
  FurnitureData* item = piece ? piece->Item(current_tag) : nullptr;
  if (!item) return;
  if (item->GetFurnitreIsBuy()) {
    const bool chosen = item->GetFurnitreIsSelect();
    Show(buttonselect, !chosen);
    Show(buttoncurrent, chosen);
    Show(buttonbuy, false);
  } else {
    Show(buttonbuy, true);
    if (buttonbuy)
      if (Transform* label = buttonbuy->transform().Find("Label"))
        if (UILabel* price = label->gameObject().GetComponent<UILabel>()) price->text = std::to_string(item->GetFurnitrePrice());
    Show(buttonselect, false);
    Show(buttoncurrent, false);
  }
  piece->ShowCurrentTagObj(current_tag);
  if (label_name) label_name->text = Tr(item->GetFurnitureName());
}

void UIFurnitureInfo::HideFurnitureInfo() {
  if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->ShowPanel();
  Show(panelfurniture, false);
  // Has to come before the reset below, because the piece is reached only through that pointer.
  if (ReplacFurnitureReaction* piece = replacefurniture()) piece->ShowSelecttagObj();
  replacefurniture_.reset();
  Show(backbutton, false);
  Show(buttonbuy, false);
  Show(buttonselect, false);
  Show(buttoncurrent, false);
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->ShowBanner();
}

void UIFurnitureInfo::ButtonLeft() {
  ReplacFurnitureReaction* piece = replacefurniture();
  if (!piece || piece->Count() == 0) return;
  // Wraps at the ends: with 4 items, left from 0 gives 3, and right from 3 gives 0 in ButtonRight.
  current_tag = current_tag - 1 < 0 ? piece->Count() - 1 : current_tag - 1;
  ReplaceFurniture();
}

void UIFurnitureInfo::ButtonRight() {
  ReplacFurnitureReaction* piece = replacefurniture();
  if (!piece || piece->Count() == 0) return;
  current_tag = current_tag + 1 >= piece->Count() ? 0 : current_tag + 1;
  ReplaceFurniture();
}

void UIFurnitureInfo::ButtonOk() {
  if (ReplacFurnitureReaction* piece = replacefurniture()) piece->SelectCurrentTag(current_tag);
  HideFurnitureInfo();
}

void UIFurnitureInfo::ButtonBuy() {
  AudioManager::PlayButtonClick();
  ReplacFurnitureReaction* piece = replacefurniture();
  FurnitureData* item = piece ? piece->Item(current_tag) : nullptr;
  if (!item) return;
  // Bought and chosen in the same commit as the coins leave.
  SettingsTransaction goods;
  // The transaction names the choice key of every item, so the old choice is cleared along with
  // the new one being set: buying item 2 of 4 stores 0, 0, 1, 0.
  goods.SetInt(item->KeyOf(item->s_isbuy), 1);
  for (int j = 0; j < piece->Count(); ++j)
    if (FurnitureData* other = piece->Item(j)) goods.SetInt(other->KeyOf(other->s_isselect), j == current_tag ? 1 : 0);
  // Any other result leaves the strip open on the same item, with the cached flags untouched.
  if (GamePrefsKey::Purchase(item->GetFurnitrePrice(), std::move(goods)) != GamePrefsKey::PurchaseResult::Bought) return;
  // The results are ignored: these getters are called to bring the cached flags up to the stored
  // settings, since HideFurnitureInfo shows the piece from those flags.
  item->GetFurnitreIsBuy();
  for (int j = 0; j < piece->Count(); ++j)
    if (FurnitureData* other = piece->Item(j)) other->GetFurnitreIsSelect();
  HideFurnitureInfo();
}

void UIFurnitureInfo::ShowCoins() {
  if (_coin_label) _coin_label->text = std::to_string(GamePrefsKey::GetGameCoins());
}

}  // namespace brimble
