#pragma once
// The number tiles' looks: one material per tile value, "Materials/2", "Materials/4" ... up to 131072,
// each its own colour with its number baked in, big and round; the empty cells and the board behind them.
// The tile's picture is drawn half a turn round, because the game turns its tiles half round about z.

#include "platform/core/engine.h"

namespace brimble::TileArt {

inline constexpr int kHighestValue = 131072;

// Makes the tiles' and the board's pictures and rasterises their numbers ahead; safe on the loading worker.
// The numbers are baked in by RegisterTileMaterials on the main thread: text goes through the shared glyph
// atlas.
void PrepareTileArt();
// Registers the materials under "Materials/" + value (once per engine; later calls do nothing).
void RegisterTileMaterials();
// A tile's look: a unit quad facing the camera with its renderer (the game sets its material).
GameObject& BuildTile(Transform* parent);
// An empty cell of the board.
GameObject& BuildCell(Transform* parent);
// The rounded board the cells stand on, `size` world units square, centred at `centre`.
GameObject& BuildBoard(Transform* parent, Vector2 centre, float size);

}  // namespace brimble::TileArt
