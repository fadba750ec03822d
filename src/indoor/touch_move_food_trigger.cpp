/*
 * Accepts a drop only if the object hit carries a MouseZoon itself, then destroys the food and
 * lets the mouth react and schedule the refill.
 */
#include "indoor/touch_move_food_trigger.h"

#include "indoor/mouse_zoon.h"

namespace brimble {

namespace {
MouseZoon* MouthOf(const RaycastHit& hit) {
  GameObject* object = hit.gameObject();
  return object ? object->GetComponent<MouseZoon>() : nullptr;
}
}  // namespace

bool TouchMoveFoodTrigger::TouchIsEndMethed(const RaycastHit& hit) { return MouthOf(hit) != nullptr; }

void TouchMoveFoodTrigger::TouchEndMethed(const RaycastHit& hit) {
  Destroy(&gameObject());
  if (MouseZoon* mouth = MouthOf(hit)) mouth->OnPickUp();
}

}  // namespace brimble
