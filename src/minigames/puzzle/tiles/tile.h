#pragma once
// Tile: the value of one number tile and its look, the material "Materials/" + value.

#include "platform/core/component.h"

namespace brimble {

class Tile final : public Component {
 public:
  int value = 0;
  int power = 0;  // log2 of the value

  // Sets the value and its look: the material "Materials/" + value (none when there is no such asset),
  // and the number on the tile's "Number" text when it has one.
  void setValue(int v);
};

}  // namespace brimble
