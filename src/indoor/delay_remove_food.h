#pragma once
// DelayRemoveFood: marks a food item, so that a spot holding one is not refilled.

#include "platform/core/engine.h"

namespace brimble {

class DelayRemoveFood final : public Component {};

}  // namespace brimble
