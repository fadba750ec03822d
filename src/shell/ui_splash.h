#pragma once
// The first scene's component: records the screen's safe area and opens the title at once.

#include "platform/core/engine.h"

namespace brimble {

class UISplash : public Component {
 public:
  void Start() override;
};

}  // namespace brimble
