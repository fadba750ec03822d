#pragma once
// The house's decoration: every exchangeable piece of the room and its kennel made tappable with its
// catalogue, the unlock grid and the furniture info strip. Built into the "InDoor" scene after its room
// and HUD.

#include "platform/core/engine.h"

namespace brimble {

class UIFurnitureInfo;
class UIReplaceFurintureDogHouse;

struct HouseDecoration {
  Ref<UIReplaceFurintureDogHouse> unlock;
  Ref<UIFurnitureInfo> info;
};

// `room` holds the pieces by the catalogue's object names; the panels hang from `uiRoot`. A tap on a piece
// reaches it through the world pointer events of `roomCamera`.
HouseDecoration BuildHouseDecoration(Transform& room, Transform& uiRoot, GameObject* roomCamera);

}  // namespace brimble
