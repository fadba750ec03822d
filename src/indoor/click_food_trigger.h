#pragma once
// ClickFoodTrigger: a food item that answers taps. With ClickIsMove a tap sends it flying into the pet's
// mouth; without, a tap starts the eating lock of the spots around it.

#include "indoor/click_trigger.h"

namespace brimble {

class ClickFoodTrigger : public ClickTrigger {
 public:
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kEatenAfterSeconds = 0.6f;

  Ref<Transform> move_target;  // the pet's mouth, set by the spot

  void ClickMethod() override;
  void ClickMoveMethed() override;

 private:
  Sequence EatLater();
  bool flying_ = false;
};

}  // namespace brimble
