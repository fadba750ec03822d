#pragma once
// The town's three HUDs (the map's, the house's and the walking one), the joystick, and their panels.

#include "platform/core/engine.h"

namespace brimble {

struct TownHuds {
  Ref<GameObject> map;      // UIControl
  Ref<GameObject> house;    // UIPLayerOutDoor
  Ref<GameObject> walking;  // UIPlayerMove
  Ref<GameObject> joystick;
  Ref<Transform> root;      // the UI root they hang from
};

// Builds the HUDs, all hidden but the map's; the camera manager shows and hides them by mode.
TownHuds BuildTownHuds(Scene& scene);

}  // namespace brimble
