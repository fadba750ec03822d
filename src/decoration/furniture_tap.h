#pragma once
// FurnitureTap: how a tap in the room reaches a piece's Interactable. A press that is let go without the
// room's camera having been dragged casts a ray from the main camera through the finger. The nearest piece
// it meets is interacted with, unless a pet stands in front of it; the room's own walls and floor (which
// the camera looks in through) are looked past.

#include "platform/core/engine.h"

namespace brimble {

class FurnitureTap final : public Component {
 public:
  void Update() override;

 private:
  void TapAt(Vector2 screen);

  bool dragged_ = false;  // this press began on a widget or moved the camera: it is no tap
};

}  // namespace brimble
