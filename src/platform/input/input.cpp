/*
 * Turns queued platform events into one steady picture of input per frame. BeginFrame clears the
 * one-frame edges, ages the touches, then feeds the queue through Apply, which passes each event
 * to the key, mouse or finger handler. A handler returns false when the event would hide an edge
 * already shown this frame; that event and those behind it wait for the next BeginFrame. The left
 * mouse button can run through the finger path as a simulated touch. The Input functions at the
 * end only read this state.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/engine.h"

namespace brimble {

InputEvent InputEvent::Key(InputEventType type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

InputEvent InputEvent::Mouse(InputEventType type, Vector2 position, int button) {
  InputEvent e;
  e.type = type;
  e.position = position;
  e.button = button;
  return e;
}

InputEvent InputEvent::Finger(InputEventType type, int64_t finger, Vector2 position) {
  InputEvent e;
  e.type = type;
  e.finger = finger;
  e.position = position;
  return e;
}

InputEvent InputEvent::Axis(GamepadAxis axis, float value) {
  InputEvent e;
  e.type = InputEventType::GamepadAxisMotion;
  e.axis = axis;
  e.value = value;
  return e;
}

KeyCode KeyCodeFromName(std::string_view raw) {
  std::string name(raw);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.size() == 1) {
    const char c = name[0];
    // Relies on KeyCode listing A to Z, Alpha0 to Alpha9 and F1 to F12 without gaps: "c" is A + 2,
    // and "f5" below is F1 + 4.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  // A lone "f" has already returned as the letter. "f0" and "f13" fail the range test, match
  // nothing in the table and end as None.
  if (name.size() >= 2 && name[0] == 'f' && std::all_of(name.begin() + 1, name.end(), ::isdigit)) {
    const int n = std::stoi(name.substr(1));
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
  }
  static const std::pair<const char*, KeyCode> kNames[] = {
      {"escape", KeyCode::Escape}, {"esc", KeyCode::Escape}, {"back", KeyCode::Escape},
      {"return", KeyCode::Return}, {"enter", KeyCode::Return}, {"space", KeyCode::Space},
      {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab}, {"delete", KeyCode::Delete},
      {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},
      {"down", KeyCode::DownArrow}, {"leftshift", KeyCode::LeftShift}, {"shift", KeyCode::LeftShift},
      {"rightshift", KeyCode::RightShift}, {"leftcontrol", KeyCode::LeftControl}, {"ctrl", KeyCode::LeftControl},
      {"rightcontrol", KeyCode::RightControl}, {"leftalt", KeyCode::LeftAlt}, {"alt", KeyCode::LeftAlt},
      {"rightalt", KeyCode::RightAlt}, {"minus", KeyCode::Minus}, {"equals", KeyCode::Equals},
      {"comma", KeyCode::Comma}, {"period", KeyCode::Period}, {"slash", KeyCode::Slash},
  };
  for (const auto& [n, code] : kNames)
    if (name == n) return code;
  return KeyCode::None;
}

void InputState::Queue(const InputEvent& event) { queued_.push_back(event); }

void InputState::BeginFrame(float unscaledDeltaTime) {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  wheel_ = {0, 0};

  // Finished touches have been visible for their frame and go now. Walking backwards keeps the
  // remaining indices valid, and both vectors must lose the same index because slots_[i] describes
  // touches_[i].
  for (size_t i = touches_.size(); i-- > 0;) {
    if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // A Began touch turns Stationary here too, which is what lets a carried TouchUp through
  // ApplyFinger in this frame.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
    t.deltaTime = unscaledDeltaTime;
  }

  // Once one event has to wait for the next frame, everything after it waits too, to keep the order.
  std::vector<InputEvent> pending;
  pending.swap(queued_);
  size_t i = 0;
  // Down, Up, Down of one key queued together take three frames, one edge in each.
  for (; i < pending.size(); ++i)
    if (!Apply(pending[i])) break;
  queued_.insert(queued_.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end());
}

bool InputState::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      return ApplyKey(e);
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
    case InputEventType::MouseMove:
      return ApplyMouse(e);
    case InputEventType::MouseWheel:
      wheel_ += e.wheel;
      return true;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
      // Stays set from the first real touch on, and stops ApplyMouse from starting simulated
      // touches beside the real ones.
      touchSeen_ = true;
      return ApplyFinger(e, false);
    case InputEventType::GamepadAxisMotion:
      // BeginFrame does not clear the axes: a value stands until the next motion event or a loss
      // of focus.
      axes_[static_cast<size_t>(e.axis)] = std::clamp(e.value, -1.f, 1.f);
      return true;
    case InputEventType::FocusLost:
      ReleaseEverything();
      return true;
  }
  return true;
}

bool InputState::ApplyKey(const InputEvent& e) {
  const size_t k = Index(e.key);
  // Dropping None keeps its slot false, so GetKey(None) is false; the bound keeps the index inside
  // the arrays.
  if (e.key == KeyCode::None || k >= kKeys) return true;
  if (e.type == InputEventType::KeyDown) {
    if (up_[k]) return false;
    if (!held_[k]) held_[k] = down_[k] = true;  // key repeat is not a new press
  } else {
    if (down_[k]) return false;
    if (held_[k]) {
      held_[k] = false;
      up_[k] = true;
    }
  }
  return true;
}

bool InputState::ApplyMouse(const InputEvent& e) {
  // Moves qualify as well, since their button is 0 by default.
  const bool playsFinger = !e.fromTouch && !touchSeen_ && e.button == 0;
  if (e.type == InputEventType::MouseMove) {
    if (playsFinger && FindTouch(0, true)) {
      InputEvent move = InputEvent::Finger(InputEventType::TouchMove, 0, e.position);
      if (!ApplyFinger(move, true)) return false;
    }
    mousePosition_ = e.position;
    return true;
  }
  if (!ValidButton(e.button)) return true;
  const auto b = static_cast<size_t>(e.button);
  if (e.type == InputEventType::MouseDown) {
    if (mouseHeld_[b]) return true;
    if (mouseUp_[b]) return false;
    // The finger goes first: if it refuses, the button state must still be untouched, because the
    // whole event is tried again next frame.
    if (playsFinger && !ApplyFinger(InputEvent::Finger(InputEventType::TouchDown, 0, e.position), true)) return false;
    mouseHeld_[b] = mouseDown_[b] = true;
  } else {
    if (mouseDown_[b]) return false;
    if (!mouseHeld_[b]) return true;
    if (playsFinger && !ApplyFinger(InputEvent::Finger(InputEventType::TouchUp, 0, e.position), true)) return false;
    mouseHeld_[b] = false;
    mouseUp_[b] = true;
  }
  mousePosition_ = e.position;
  return true;
}

// A real finger may also have platform id 0, so the simulated flag is part of the lookup. The
// pointer leads into touches_ and must not be kept once a touch is added or erased.
Touch* InputState::FindTouch(int64_t platformId, bool simulated) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].platformId == platformId && slots_[i].simulated == simulated) return &touches_[i];
  return nullptr;
}

// Picks the lowest id no listed touch uses: with 0 and 2 listed, the next is 1. A finished touch
// holds its id until BeginFrame erases it.
int InputState::AllocateFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (!used) return id;
  }
}

bool InputState::ApplyFinger(const InputEvent& e, bool simulated) {
  Touch* touch = FindTouch(e.finger, simulated);
  if (e.type == InputEventType::TouchDown) {
    // A repeated TouchDown for a live finger is swallowed; for a finished one it is carried until
    // the old touch has been erased.
    if (touch) return touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
    Touch t;
    t.fingerId = AllocateFingerId();
    t.position = t.startPosition = e.position;
    t.phase = TouchPhase::Began;
    touches_.push_back(t);
    slots_.push_back({e.finger, simulated, t.fingerId});
    return true;
  }
  if (!touch) return true;
  const bool finished = touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
  if (finished) return false;  // belongs to a later touch with the same platform id
  if (e.type == InputEventType::TouchMove) {
    // Adds up the moves of a frame: x going from 10 to 13 to 18 gives 3 + 5 = 8. A touch that
    // moves in its first frame stays Began, so the press is still seen.
    touch->deltaPosition += e.position - touch->position;
    touch->position = e.position;
    if (touch->phase != TouchPhase::Began && touch->deltaPosition != Vector2(0, 0)) touch->phase = TouchPhase::Moved;
    return true;
  }
  if (touch->phase == TouchPhase::Began) return false;  // let the press be seen for one frame
  touch->deltaPosition += e.position - touch->position;
  touch->position = e.position;
  touch->phase = e.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
  return true;
}

// Sets the up edges as a normal release would, so code waiting for a release sees one. Touches
// become Canceled rather than Ended, which tells handlers that the gesture was broken off.
void InputState::ReleaseEverything() {
  for (size_t k = 0; k < kKeys; ++k)
    if (held_[k]) {
      held_[k] = false;
      up_[k] = true;
    }
  for (size_t b = 0; b < 3; ++b)
    if (mouseHeld_[b]) {
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
    }
  for (Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  axes_.fill(0.f);
}

// Mouse buttons count as keys here; touches do not by themselves.
bool InputState::anyKey() const {
  return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }) ||
         std::any_of(mouseHeld_.begin(), mouseHeld_.end(), [](bool b) { return b; });
}

bool InputState::anyKeyDown() const {
  return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
         std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

namespace Input {
// Looks the engine up on each call, so the functions below follow whichever engine is current.
static const InputState& State() { return Engine::Current().input(); }
bool GetKey(KeyCode key) { return State().GetKey(key); }
bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool anyKey() { return State().anyKey(); }
bool anyKeyDown() { return State().anyKeyDown(); }
bool GetMouseButton(int button) { return State().GetMouseButton(button); }
bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
Vector3 mousePosition() { return Vector3(State().mousePosition(), 0.f); }
Vector2 mouseScrollDelta() { return State().mouseScrollDelta(); }
int touchCount() { return State().touchCount(); }
// Hands out a copy, which stays valid after BeginFrame changes the list. An index out of range
// throws, because InputState reads it with at().
Touch GetTouch(int index) { return State().GetTouch(index); }
bool touchSupported() { return State().touchSupported(); }
float GetGamepadAxis(GamepadAxis axis) { return State().GetGamepadAxis(axis); }
}  // namespace Input

}  // namespace brimble
