#pragma once
// UIRoot: the top of a UI tree. It scales a design resolution to the screen: with the default
// `Fit`, a 1280 x 720 design fills a 1280 x 720 window and keeps its proportions on any other, so one
// UI unit is `pixelsPerUnit()` screen pixels. The root's position is the centre of the screen in UI
// space, so a widget at (0, 0) under it sits mid-screen.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

enum class UIScaling : uint8_t {
  PixelPerfect,  // one unit is one screen pixel
  FitHeight,     // manualHeight units fill the screen's height
  FitWidth,      // manualWidth units fill the screen's width
  Fit,           // the whole design fits: the smaller of the two scales
};

class UIRoot : public Component {
 public:
  static constexpr int kExecutionOrder = -1000;

  UIScaling scalingStyle = UIScaling::Fit;
  int manualWidth = 1280;
  int manualHeight = 720;

  // Screen pixels per UI unit for the current screen.
  float pixelsPerUnit() const;
  // The screen and its safe area in UI units, origin at the screen's centre.
  Vector2 screenSize() const;
  Rect safeArea() const;

  // The root above a transform (itself included); nullptr when there is none.
  static UIRoot* Find(const Transform& transform);

  void Awake() override { ApplyScale(); }
  void Update() override { ApplyScale(); }
  void LateUpdate() override { ApplyScale(); }
  void ApplyScale();
};

}  // namespace brimble
