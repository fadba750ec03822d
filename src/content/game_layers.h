#pragma once
// The game's named layers, in one place. The game names them once at start-up (MakeGame's setup) and
// its test fixtures do the same; DefineGameLayers() is safe to call again.
//
//   "Player"     the pets' bodies and character controllers: what coins and cars react to
//   "Floor"      house plots and the town's ground, for taps on the map
//   "PlayerAni"  the pets' touchable parts (Head, Belly, LeftFeet, RightFeet)

#include "platform/core/layers.h"

namespace brimble::GameLayers {

inline constexpr int Player = 8;
inline constexpr int Floor = 9;
inline constexpr int PlayerAni = 10;

void DefineGameLayers();

// What may hide a pet from the camera that follows it: every layer but the pets' own, "Ignore Raycast"
// and the UI.
LayerMask CameraObstacles();

}  // namespace brimble::GameLayers
