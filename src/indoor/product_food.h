#pragma once
// ProductFood: a food spot of the feeding screen. It lays out one item, chosen at random from its
// templates, when it starts and again whenever the pet's mouth finds it empty after a meal.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace brimble {

class ProductFood : public Component {
 public:
  static constexpr float kEatingLockSeconds = 2.f;

  std::vector<std::string> foodlist;  // template names; at least one
  Ref<Transform> move_target;         // the pet's mouth, handed to each item
  Vector3 ItemPos{0, 0, 0.11f};       // the item's local position on the spot
  bool Is_Can_Eat_Food = true;

  void ProductFoodNow();
  void StartWaitEatFood();
  // Whether an item still lies on the spot.
  bool HoldsFood() const;

  void Start() override;

 private:
  Sequence UnlockLater();
};

}  // namespace brimble
