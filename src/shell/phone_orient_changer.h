#pragma once
// Turns the screen to `target` while its scene lives, and back to landscape after.

#include "platform/core/engine.h"

namespace brimble {

class PhoneOrientChanger : public Component {
 public:
  ScreenOrientation target = ScreenOrientation::PortraitUpsideDown;
  void Awake() override { Screen::SetOrientation(target); }
  void OnDestroy() override { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); }
};

}  // namespace brimble
