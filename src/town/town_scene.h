#pragma once
// The town scene "OutDoor": the pets' world (streets, plots, pets, roster, cameras) with the sea and its
// boat, the coins on land and at sea, the modes and their cameras, the fade and the HUDs.

#include "platform/core/engine.h"

namespace brimble {

void BuildTownScene(Scene& scene);

}  // namespace brimble
