#pragma once
// The game's named layers, in one place. DefineGameLayers() runs once at start-up (the game's setup, and
// the physics world when it is first made, so tests see the names too); it is safe to call again.
//
//   "Player"     the pets' bodies and character controllers: what coins and cars react to
//   "Floor"      house plots and the town's ground, for taps on the map
//   "PlayerAni"  the pets' touchable parts (Head, Belly, LeftFeet, RightFeet)

namespace brimble::GameLayers {

inline constexpr int Player = 8;
inline constexpr int Floor = 9;
inline constexpr int PlayerAni = 10;

void DefineGameLayers();

}  // namespace brimble::GameLayers
