#pragma once
// UIFurnitureInfo: the strip that opens when an unlocked piece is tapped. The arrows step through the
// piece's alternatives (round the ends), each shown on the piece at once; the strip offers to buy the item
// on show, to choose it when it is owned, or marks it as the current choice. However it closes, the piece
// goes back to its stored choice.

#include <memory>

#include "platform/core/engine.h"

namespace brimble {

class ReplacFurnitureReaction;
class UILabel;

class UIFurnitureInfo final : public Component {
 public:
  static inline Ref<UIFurnitureInfo> instance;

  Ref<GameObject> panelfurniture;
  Ref<UILabel> label_name;
  Ref<GameObject> backbutton;
  Ref<GameObject> buttonbuy;  // its child "Label" shows the price
  Ref<GameObject> buttonselect;
  Ref<GameObject> buttoncurrent;
  Ref<UILabel> _coin_label;  // the balance on the strip; may be absent
  int current_tag = 0;

  // The piece being browsed, or none.
  ReplacFurnitureReaction* replacefurniture() const;

  void ShowFurnitureInfo(ReplacFurnitureReaction* _replacefurniture);
  void ReplaceFurniture();
  void HideFurnitureInfo();
  void ButtonLeft();
  void ButtonRight();
  void ButtonOk();
  void ButtonBuy();

  void Awake() override;

 private:
  void ShowCoins();

  std::weak_ptr<ReplacFurnitureReaction> replacefurniture_;
};

}  // namespace brimble
