#pragma once
// UIPanel: groups the widgets below it. Its depth orders them against other panels' widgets, its alpha
// fades them all, and with clipping on it shows only what lies inside its clip region (scroll lists).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

enum class UIClipping : uint8_t { None, Clip };

class UIPanel : public Component {
 public:
  int depth = 0;
  float alpha = 1;
  UIClipping clipping = UIClipping::None;
  Rect clipRegion{-200, -200, 400, 400};  // local units: x, y of the bottom-left corner, size
  Vector2 clipOffset{0, 0};               // moves the region; scroll views shift it as they move

  // Alpha times the alpha of the panels above.
  float finalAlpha() const;
  // The clip region, offset, in this panel's local units.
  Rect finalClipRegion() const;
  // True when a world point is inside every clipping panel at and above this one.
  bool IsVisible(const Vector3& worldPoint) const;
  // The nearest panel above this one's object.
  UIPanel* parentPanel() const;
};

}  // namespace brimble
