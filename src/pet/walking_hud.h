#pragma once
// The walking HUD, shared by the town and the house: a top bar with back, the balance and the pet's name,
// the walk/run switch and, where there is water, the boat. Built hidden, as "UIWalk" under `root`.

#include <functional>

#include "platform/core/engine.h"

namespace brimble {

struct WalkingHudOptions {
  std::function<void()> back;  // the scene's own way back from walking (UIPlayerMove::onBack)
  std::function<void()> boat;  // empty: no boat button
  // False when the scene places the "TopBar" child itself (the town keeps the safe area its own way).
  bool anchorTopBar = true;
};

GameObject& BuildWalkingHud(Transform& root, WalkingHudOptions options);

// The walk/run button's two pictures, "Run" and "RunPress", in the shared sprites.
void RegisterRunSprites();

}  // namespace brimble
