#pragma once
// Input for one frame: keys, mouse buttons, touches with phases, a gamepad.
//
// Events arrive from the platform (or from tests and the automation driver through Queue) and are applied
// at the start of the next frame. An event that would undo an edge of this frame (a key pressed and released
// between two frames) is carried to the following frame, so no press is ever lost.
//
// On a desktop without a touch screen the left mouse button plays touch 0; on a touch screen the first
// finger also drives mouse button 0. Positions are screen pixels from the bottom-left corner.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace brimble {

enum class KeyCode : uint16_t {
  None,
  Escape, Return, Space, Backspace, Tab, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
  Count
};

// "escape", "a", "left", "space", "return"/"enter", "f1", "1"...; None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  Vector2 startPosition{0, 0};
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
};

// Hands `touches`, in order, to a pointer handler: began(finger, at), moved(finger, at) (a finger held still
// counts as moving) and ended(finger, at, canceled). Stops as soon as `listening()` turns false, since a
// handler may switch its receiver off; returns whether every touch was handed on.
template <class Began, class Moved, class Ended, class Listening>
bool FollowTouches(std::span<const Touch> touches, Began&& began, Moved&& moved, Ended&& ended, Listening&& listening) {
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began: began(touch.fingerId, touch.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: moved(touch.fingerId, touch.position); break;
      case TouchPhase::Ended: ended(touch.fingerId, touch.position, false); break;
      case TouchPhase::Canceled: ended(touch.fingerId, touch.position, true); break;
    }
    if (!listening()) return false;
  }
  return true;
}

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, Count };

enum class InputEventType : uint8_t {
  KeyDown, KeyUp,
  MouseDown, MouseUp, MouseMove, MouseWheel,
  TouchDown, TouchMove, TouchUp, TouchCancel,
  GamepadAxisMotion,
  FocusLost,
};

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  KeyCode key = KeyCode::None;
  int button = 0;              // mouse button: 0 left, 1 right, 2 middle
  int64_t finger = 0;          // platform finger id of a touch event
  bool fromTouch = false;      // a mouse event the platform made from a touch
  Vector2 position{0, 0};      // screen pixels, bottom-left origin
  Vector2 wheel{0, 0};
  GamepadAxis axis = GamepadAxis::LeftX;
  float value = 0;             // axis value in -1..1

  static InputEvent Key(InputEventType type, KeyCode key);
  static InputEvent Mouse(InputEventType type, Vector2 position, int button = 0);
  static InputEvent Finger(InputEventType type, int64_t finger, Vector2 position);
  static InputEvent Axis(GamepadAxis axis, float value);
};

class InputState {
 public:
  // Applied at the start of the next frame, in order.
  void Queue(const InputEvent& event);
  void BeginFrame(float unscaledDeltaTime);

  bool GetKey(KeyCode key) const { return held_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
  bool anyKey() const;
  bool anyKeyDown() const;

  bool GetMouseButton(int button) const { return ValidButton(button) && mouseHeld_[button]; }
  bool GetMouseButtonDown(int button) const { return ValidButton(button) && mouseDown_[button]; }
  bool GetMouseButtonUp(int button) const { return ValidButton(button) && mouseUp_[button]; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseScrollDelta() const { return wheel_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  std::span<const Touch> touches() const { return touches_; }
  // True once a real touch screen has been used.
  bool touchSupported() const { return touchSeen_; }

  float GetGamepadAxis(GamepadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }

 private:
  struct FingerSlot {
    int64_t platformId;
    bool simulated;  // the mouse playing a finger
    int fingerId;
  };
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  static bool ValidButton(int b) { return b >= 0 && b < 3; }

  bool Apply(const InputEvent& e);  // false: carry to the next frame
  bool ApplyKey(const InputEvent& e);
  bool ApplyMouse(const InputEvent& e);
  bool ApplyFinger(const InputEvent& e, bool simulated);
  Touch* FindTouch(int64_t platformId, bool simulated);
  int AllocateFingerId() const;
  void ReleaseEverything();

  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vector2 mousePosition_{0, 0};
  Vector2 wheel_{0, 0};
  std::vector<Touch> touches_;
  std::vector<FingerSlot> slots_;  // parallel to touches_
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes_{};
  std::vector<InputEvent> queued_;
  bool touchSeen_ = false;
};

// The current frame's input, reached through the running engine.
namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKey();
bool anyKeyDown();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();
Vector2 mouseScrollDelta();
int touchCount();
Touch GetTouch(int index);
bool touchSupported();
float GetGamepadAxis(GamepadAxis axis);
// Escape is the back key (Android's back button arrives as Escape).
inline bool GetBackKey() { return GetKey(KeyCode::Escape); }
}  // namespace Input

}  // namespace brimble
