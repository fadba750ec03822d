#pragma once
// The house scene "InDoor": the pet's room with its pet, the room camera that drags and follows, the
// close-up for feeding, and the HUD.

#include "platform/core/engine.h"

namespace brimble {

void BuildHouseScene(Scene& scene);

}  // namespace brimble
