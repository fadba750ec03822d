#pragma once
// The house scene's HUD: the main panel with its five buttons, the steering panel with the joystick, and
// the feeding and brushing panels; wired to the room's cameras and spots.

#include "platform/core/engine.h"

namespace brimble {

struct IndoorRoomParts {
  Ref<GameObject> roomCamera;  // _cameraindoor
  Ref<GameObject> foodCamera;  // _camerafood
  Ref<GameObject> food;        // the feeding screen's food
  Ref<Transform> feedingSpot;  // where the pet stands to eat
  Ref<GameObject> toy;         // the extra object the game button shows and hides
  Ref<GameObject> brushCamera;   // _camerabrush
  Ref<GameObject> toothbrush;    // _toothbrush
  Ref<Transform> brushingSpot;   // where the pet stands to have its teeth brushed
};

// Returns the HUD's UI root ("UIRoot"), which the house's other panels hang from.
GameObject& BuildIndoorHud(Scene& scene, const IndoorRoomParts& room);

}  // namespace brimble
