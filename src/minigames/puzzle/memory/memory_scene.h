#pragma once
// The memory-cards scene "GameMemory": the kit's frame, a felt table, the steps and best-score panels,
// the continue offer, and the game.

#include "platform/core/engine.h"

namespace brimble {

void BuildGameMemory(Scene& scene);
// The scene's card art and the hub's tune, made ahead of the build (on the loading worker when the scene
// loads in the background), so the build only takes them from the cache.
void PrepareGameMemory();

}  // namespace brimble
