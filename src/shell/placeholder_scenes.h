#pragma once
// A stand-in for the mini-game hub until it is built: the loading panel, the back key and a way back to
// the town, so the whole flow can be played.

#include "platform/core/engine.h"

namespace brimble {

void RegisterPlaceholderScenes(Engine& engine);

}  // namespace brimble
