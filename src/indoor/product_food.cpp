/*
 * Keeps one food spot stocked by instantiating a random template as its child, and holds a flag
 * that is lowered for 2 s while the pet eats.
 */
#include "indoor/product_food.h"

#include "indoor/click_food_trigger.h"
#include "indoor/delay_remove_food.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace brimble {

void ProductFood::Start() {
  Is_Can_Eat_Food = true;
  ProductFoodNow();
}

void ProductFood::ProductFoodNow() {
  if (foodlist.empty()) {
    Log::Warning("ProductFood {}: no food to lay out", gameObject().name);
    return;
  }
  const int index = Random::Range(0, static_cast<int>(foodlist.size()));
  GameObject* item = Instantiate(foodlist[static_cast<size_t>(index)], &transform());
  if (!item) return;
  item->transform().SetLocalPosition(ItemPos);
  // The item learns its target here, from the spot, because templates are created by name and
  // carry no link to this scene's mouth.
  if (auto* click = item->GetComponent<ClickFoodTrigger>()) click->move_target = move_target;
}

void ProductFood::StartWaitEatFood() {
  Is_Can_Eat_Food = false;
  StartSequence(UnlockLater());
}

Sequence ProductFood::UnlockLater() {
  co_await WaitSeconds(kEatingLockSeconds);
  Is_Can_Eat_Food = true;
}

bool ProductFood::HoldsFood() const {
  // An item is recognised by its DelayRemoveFood: a template without one would leave the spot
  // counted as empty.
  return !gameObject().GetComponentsInChildren<DelayRemoveFood>(true).empty();
}

}  // namespace brimble
