#pragma once
// Scenes that want smooth motion carry this: 60 frames a second, set after GameControl's 30.

#include "platform/core/engine.h"

namespace brimble {

class FrameRate : public Component {
 public:
  void Start() override { Application::SetTargetFrameRate(60); }
};

}  // namespace brimble
