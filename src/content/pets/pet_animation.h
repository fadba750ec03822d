#pragma once
// The pets' animator controllers: the whole vocabulary PlayerAniController and the walkers speak.
//
//   parameters  triggers "EnterGame", "EnterTouch"; int "TouchType"; bools "Walk", "Run", "Back", "Idle"
//   states      "idle" and "idleB" (breathing, blinking, ear and tail wiggles), "enterGame" (tag
//               "EnterGame": drops in with a happy hop), "touchHead", "touchBelly", "touchFeet1",
//               "touchFeet2", "turnLeft", "turnRight" (tag "PartsAni"), "walk", "run", "back", and now and
//               then, between idles, "happyJump" and "stretch" (tag "BigAction")
//
// A reaction starts from "EnterTouch" with its "TouchType"; while one plays, a new "TouchType" moves
// straight to the new part's reaction. The animation drives the blink and talk blend shapes only.

#include <memory>
#include <string_view>

#include "platform/anim/animator_controller.h"

namespace brimble::PetArt {

inline constexpr int kIdleLoopsBeforeBigAction = 4;

// The controller of the pet of tag 0..9, shared by all its models.
std::shared_ptr<const AnimatorController> ControllerOf(int tag);

}  // namespace brimble::PetArt
