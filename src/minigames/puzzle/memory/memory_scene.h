#pragma once
// The memory-cards scene "GameMemory": the kit's frame, a felt table, the steps and best-score panels,
// the continue offer, and the game.

#include "platform/core/engine.h"

namespace brimble {

void BuildGameMemory(Scene& scene);

}  // namespace brimble
