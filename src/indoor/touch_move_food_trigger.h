#pragma once
// TouchMoveFoodTrigger: a food or drink the child drags to the pet's mouth; dropped there it is eaten,
// dropped anywhere else it goes back to its spot.

#include "indoor/touch_move_trigger.h"

namespace brimble {

class TouchMoveFoodTrigger : public TouchMoveTrigger {
 public:
  bool TouchIsEndMethed(const RaycastHit& hit) override;
  void TouchEndMethed(const RaycastHit& hit) override;
};

}  // namespace brimble
