#pragma once
// UIReplaceFurintureDogHouse: the unlock grid, one cell per exchangeable piece of the dog house. A locked
// cell shows a padlock and a buy button with the base item's price; an unlocked one a tick. Unlocking buys
// the base item and makes the piece tappable.
//
// Pieces start untappable: their colliders go off when this is created, and 0.2 s after it starts (by then
// every piece has read or written its house's furniture) the unlocked ones come on.

#include <array>
#include <vector>

#include "platform/core/engine.h"

namespace brimble {

class ReactionCollection;
class ReplacFurnitureReaction;
class UILabel;

class UIReplaceFurintureDogHouse final : public Component {
 public:
  static inline Ref<UIReplaceFurintureDogHouse> instance;
  // Floor, carpet, door, food bowl, water bowl, bed, wallpaper; the room's, then the kennel's.
  static constexpr std::array<const char*, 14> _Kind_Name = {
      "goudiban_", "ditan_", "goumen_", "goupen_food", "goupen_water", "gouwo_", "qiangzhi_",
      "goudiban_", "ditan_", "goumen_", "goupen_food", "goupen_water", "gouwo_", "qiangzhi_"};

  Ref<GameObject> _panel;
  std::vector<Ref<GameObject>> _GirdList;
  std::vector<Ref<ReactionCollection>> _ReactionCollection;
  Ref<UILabel> _coin_label;  // the balance on the panel; may be absent

  void ShowPanel();
  void HidePanel();
  void ButtonBack();
  // `_obj` is the pressed unlock button, named by its cell's number from 1.
  void ButtonUnLock(GameObject& _obj);
  void ChangeDecorationSprite();
  void InitAllReactionBoxColliderShow();

  // Piece i's base item is bought (read from the stored settings).
  bool IsUnlocked(size_t i) const;
  ReplacFurnitureReaction* ReactionOf(size_t i) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Sequence ShowCollidersLater();
  void ShowCoins();
};

}  // namespace brimble
