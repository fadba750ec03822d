/*
 * Moves a tile in two steps: setPosition only records where from and where to, and
 * animatePositionChange starts the tween and clears the finished flag until it completes.
 */
#include "minigames/puzzle/tiles/tile_animator.h"

#include "platform/core/game_object.h"
#include "platform/motion/tween.h"

namespace brimble {

void TileAnimator::Awake() {
  oldPosition = newPosition = transform().position();
  isAnimationFinished = true;
}

void TileAnimator::setPosition(const Vector3& source, const Vector3& target) {
  oldPosition = source;
  newPosition = target;
}

void TileAnimator::animatePositionChange() {
  if (newPosition != oldPosition) {
    isAnimationFinished = false;
    Tweens::Move(transform(), newPosition, kSlideSeconds)
        .SetEase(Ease::OutSine)
        .OnComplete([self = Ref<TileAnimator>(this)] {
          if (self) self->animationFinished();
        });
  }
  // With both positions equal, a repeated call starts no second slide.
  oldPosition = newPosition;
}

void TileAnimator::entryAnimation() {
  Tweens::Scale(transform(), {1, 1, 0.01f}, kEntrySeconds).SetEase(Ease::OutBack);
}

}  // namespace brimble
