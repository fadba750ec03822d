#pragma once
// UIAnchor: keeps its object at a side or corner of the screen (inside the safe area by default), so a
// HUD button stays in its corner on any screen shape.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

enum class UIAnchorSide : uint8_t { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

class UIAnchor : public Component {
 public:
  static constexpr int kExecutionOrder = -900;  // after UIRoot, before widgets are used

  UIAnchorSide side = UIAnchorSide::Center;
  Vector2 relativeOffset{0, 0};  // fractions of the screen
  Vector2 pixelOffset{0, 0};     // UI units
  bool useSafeArea = true;
  bool runOnlyOnce = false;

  void Start() override;
  void Update() override;
  // Places the object now.
  void Apply();

 private:
  bool placed_ = false;
};

}  // namespace brimble
