/*
 * Turns a finger, the keys or a gamepad stick into one direction of length 0 to 1. Update asks
 * them in that order and takes the first that applies, and it moves the thumb to match keys and
 * stick as well. Sizes are scaled by screen height on each call, so they follow a resize.
 */
#include "platform/motion/joystick.h"

#include <cmath>

#include "platform/app/application.h"
#include "platform/input/input.h"

namespace brimble {

namespace {
float ScreenScale() { return static_cast<float>(Screen::height()) / Joystick::kReferenceHeight; }
}  // namespace

Vector2 Joystick::basePosition() const {
  const Rect safe = Screen::safeArea();
  return Vector2(safe.x, safe.y) + baseOffset * ScreenScale();
}

float Joystick::radius() const { return baseRadius * ScreenScale(); }

void Joystick::OnDisable() {
  // Forgetting the finger means that a new press is needed after the joystick is enabled again.
  finger_ = -1;
  thumb_ = direction_ = {0, 0};
}

void Joystick::Update() {
  FollowFinger();
  if (isHeld()) {
    direction_ = Shape(thumb_ / radius());
    return;
  }
  thumb_ = {0, 0};
  const Vector2 keys = readKeys ? FromKeys() : Vector2(0, 0);
  // Keys skip Shape, as they have no drift for a dead zone to hide.
  direction_ = keys != Vector2(0, 0) ? keys : (readGamepad ? Shape(FromGamepad()) : Vector2(0, 0));
  thumb_ = direction_ * radius();
}

void Joystick::FollowFinger() {
  const Vector2 base = basePosition();
  const float r = radius();
  bool held = false;
  for (int i = 0; i < Input::touchCount() && !held; ++i) {
    const Touch touch = Input::GetTouch(i);
    // Only a touch that begins within reach is taken; one that slides in later is not. Once taken,
    // it is followed by fingerId wherever it goes, as its place in the list can change.
    if (finger_ < 0 && touch.phase == TouchPhase::Began && glm::distance(touch.position, base) <= r * reach)
      finger_ = touch.fingerId;
    if (touch.fingerId != finger_) continue;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) break;
    const Vector2 offset = touch.position - base;
    const float length = glm::length(offset);
    thumb_ = length > r ? offset / length * r : offset;
    held = true;
  }
  // Covers both a finished touch and one no longer in the list.
  if (!held) {
    finger_ = -1;
    thumb_ = {0, 0};
  }
}

Vector2 Joystick::FromKeys() const {
  auto pressed = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.f : 0.f; };
  const Vector2 raw(pressed(KeyCode::RightArrow, KeyCode::D) - pressed(KeyCode::LeftArrow, KeyCode::A),
                    pressed(KeyCode::UpArrow, KeyCode::W) - pressed(KeyCode::DownArrow, KeyCode::S));
  const float length = glm::length(raw);
  return length > 1.f ? raw / length : raw;  // diagonals are no faster
}

Vector2 Joystick::FromGamepad() const {
  // Sticks report down as positive y, like the screen's rows.
  return {Input::GetGamepadAxis(GamepadAxis::LeftX), -Input::GetGamepadAxis(GamepadAxis::LeftY)};
}

Vector2 Joystick::Shape(Vector2 raw) const {
  const float length = glm::length(raw);
  // The second test prevents a division by zero when deadZone is 0.
  if (length <= deadZone || length < Mathf::Epsilon) return {0, 0};
  // Starts from 0 at the edge of the dead zone instead of jumping: with a dead zone of 0.2, a
  // length of 0.6 gives 0.5. The cap matters for stick diagonals, whose length can exceed 1.
  const float scaled = std::min(1.f, (length - deadZone) / (1.f - deadZone));
  return raw / length * scaled;
}

}  // namespace brimble
