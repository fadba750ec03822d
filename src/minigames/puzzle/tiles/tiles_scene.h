#pragma once
// The number-tiles scene "GameTiles": the kit's frame, the board and its cells, a hint, and the game.
// Its templates ("NumberCell", "NumberTile": the art kit's looks with the tile's behaviour) are registered
// with the scene.

#include "platform/core/engine.h"

namespace brimble {

void RegisterGameTiles(Engine& engine);
void BuildGameTiles(Scene& scene);

}  // namespace brimble
