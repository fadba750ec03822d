#pragma once
// FurnitureTap: how a tap in the room reaches a piece's Interactable. A press that is let go without the
// room's camera having been dragged casts a ray from the main camera through the finger; the nearest
// collider it meets is interacted with when it carries an Interactable.

#include "platform/core/engine.h"

namespace brimble {

class FurnitureTap final : public Component {
 public:
  void Update() override;

 private:
  void TapAt(Vector2 screen);

  bool dragged_ = false;  // the camera moved under this press
};

}  // namespace brimble
