#pragma once
// CardProperties: what a memory card knows of itself: its pair, and whether it is found or picked.

#include "platform/core/component.h"

namespace brimble {

class CardProperties final : public Component {
 public:
  int pair = 0;
  bool solved = false;
  bool selected = false;

  int Pair() const { return pair; }
  void Pair(int value) { pair = value; }
  bool Solved() const { return solved; }
  void Solved(bool value) { solved = value; }
  bool Selected() const { return selected; }
  void Selected(bool value) { selected = value; }
};

}  // namespace brimble
