#pragma once
// The engine's text anchor, which the banner calls take (only the two centre edges act). It belongs to
// the text renderer; until that is part of this build, the same values are declared here.

#if __has_include("platform/render/font.h")
#include "platform/render/font.h"
#else
#include <cstdint>

namespace brimble {

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

}  // namespace brimble
#endif
