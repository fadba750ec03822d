#pragma once
// TouchMoveZoneTrigger: a dragged care object held to a rectangle of a plane of constant world X (world Y
// between boundaryMin.x and boundaryMax.x, world Z between boundaryMin.y and boundaryMax.y). It moves by
// the finger's moves, not to the finger, so it keeps the offset it was grabbed with; at an edge it stops
// while the finger goes on, and comes back at once when the finger does. A drop on the pet's mouth leaves
// it where it is.

#include "indoor/touch_move_trigger.h"

namespace brimble {

class TouchMoveZoneTrigger : public TouchMoveTrigger {
 public:
  Vector3 last_position{0, 0, 0};  // the finger's world position at the previous step
  Vector3 snapositon{0, 0, 0};     // where the last step put the object
  Vector2 boundaryMin{-100, -100};
  Vector2 boundaryMax{100, 100};

  bool TouchIsEndMethed(const RaycastHit& hit) override;
  void TouchEndMethed(const RaycastHit& hit) override;
  void TouchBeginMethed() override;
  void TouchMove(const PointerEventData& data) override;
};

}  // namespace brimble
