#pragma once
// TileAnimator: a number tile's slide to its new cell (0.05 s) and its pop-in when it appears (0.4 s).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

class TileAnimator final : public Component {
 public:
  static constexpr float kSlideSeconds = 0.05f;
  static constexpr float kEntrySeconds = 0.4f;

  Vector3 oldPosition{0, 0, 0};
  Vector3 newPosition{0, 0, 0};
  bool isAnimationFinished = true;

  void Awake() override;
  void setPosition(const Vector3& source, const Vector3& target);
  // Slides to newPosition when it differs from oldPosition; either way oldPosition becomes newPosition.
  void animatePositionChange();
  // Grows from nothing to full size, overshooting a little before it settles.
  void entryAnimation();
  bool isFinished() const { return isAnimationFinished; }
  void animationFinished() { isAnimationFinished = true; }
};

}  // namespace brimble
