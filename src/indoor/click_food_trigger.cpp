#include "indoor/click_food_trigger.h"

#include "indoor/mouse_zoon.h"
#include "indoor/product_food.h"
#include "platform/motion/tween.h"

namespace brimble {

void ClickFoodTrigger::ClickMoveMethed() {
  // A second tap on an item already on its way would feed the pet the same bite twice.
  if (flying_ || !move_target) return;
  flying_ = true;
  Tweens::Move(transform(), move_target->position(), kFlightSeconds);
  StartSequence(EatLater());
}

Sequence ClickFoodTrigger::EatLater() {
  co_await WaitSeconds(kEatenAfterSeconds);
  Destroy(&gameObject());
  if (move_target)
    if (MouseZoon* mouth = move_target->gameObject().GetComponent<MouseZoon>()) mouth->OnPickUp();
}

void ClickFoodTrigger::ClickMethod() {
  Transform* parent = transform().parent();
  Transform* grandparent = parent ? parent->parent() : nullptr;
  if (!grandparent) return;
  const std::vector<ProductFood*> spots = grandparent->gameObject().GetComponentsInChildren<ProductFood>();
  for (const ProductFood* spot : spots)
    if (!spot->Is_Can_Eat_Food) return;
  for (ProductFood* spot : spots) spot->StartWaitEatFood();
}

}  // namespace brimble
