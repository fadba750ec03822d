#pragma once
// Turns a short tap on a house plot into choosing that house: a touch that ends less than 15 pixels
// from where it began, not over a widget, on an object of the "Floor" layer that carries a plot.

#include "platform/core/engine.h"

namespace brimble {

class GLIptController : public Component {
 public:
  static inline Ref<GLIptController> instance;
  static constexpr float kTapPixels = 15.f;
  static constexpr float kRayLength = 50.f;

  Vector2 _begin_point{0, 0};
  float distance = 0;
  bool beClick = false;

  void Awake() override;
  void LateUpdate() override;

 private:
  void TapTest(Vector2 end);
};

}  // namespace brimble
