#pragma once
// Where a piece of text (or a banner) sits in its box; the banner calls take the two centre edges.

#include <cstdint>

namespace brimble {

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

}  // namespace brimble
