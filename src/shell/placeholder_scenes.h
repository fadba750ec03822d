#pragma once
// Stand-ins for the town and the house until their own content is built: each has the
// loading panel, the back key and a way back, so the whole flow can be played.

#include "platform/core/engine.h"

namespace brimble {

void RegisterPlaceholderScenes(Engine& engine);

}  // namespace brimble
