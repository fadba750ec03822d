#pragma once
// Joystick: the on-screen stick. A finger that lands near its base takes it; the thumb follows the finger
// up to the base's rim, and the direction is the thumb's offset over the radius, each component in −1…1,
// with a dead zone in the middle. Arrow keys, WASD and a gamepad's left stick give the same direction when
// no finger holds the stick. It reads input only while it is switched on, and lets go when switched off.
//
// The stick draws nothing: a UI sprite follows basePosition() and thumbPosition() (screen pixels, from the
// bottom-left corner). Its layout is given for a 720-pixel-high screen from the safe area's bottom-left
// corner and scales with the screen.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

class Joystick : public Component {
 public:
  static constexpr int kExecutionOrder = -100;  // before the movers read it
  static constexpr float kReferenceHeight = 720.f;

  Vector2 baseOffset{190, 190};  // the base's centre from the safe area's corner, reference pixels
  float baseRadius = 110.f;      // reference pixels
  float reach = 1.6f;            // a finger landing within this many radii of the centre takes the stick
  float deadZone = 0.12f;        // share of the radius that gives no direction
  bool readKeys = true;
  bool readGamepad = true;

  Vector2 Direction() const { return direction_; }
  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  bool isHeld() const { return finger_ >= 0; }

  Vector2 basePosition() const;  // screen pixels
  float radius() const;          // screen pixels
  Vector2 thumbPosition() const { return basePosition() + thumb_; }

  void Update() override;
  void OnDisable() override;

 private:
  void FollowFinger();
  Vector2 FromKeys() const;
  Vector2 FromGamepad() const;
  Vector2 Shape(Vector2 raw) const;  // dead zone and unit length

  int finger_ = -1;
  Vector2 thumb_{0, 0};  // offset from the base, screen pixels
  Vector2 direction_{0, 0};
};

}  // namespace brimble
