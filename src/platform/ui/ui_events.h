#pragma once
// Pointer events of the UI toolkit. A UI camera finds the top widget under a finger (or the mouse) and
// sends these to the nearest object, from the widget's own upwards, that has a handler; drags that the
// pressed object does not take go to the nearest scroll view above it.

#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace brimble {

class GameObject;

class UICamera;

struct UIPointerEvent {
  Vector2 position{0, 0};  // screen pixels, bottom-left origin
  Vector2 delta{0, 0};     // since the last event of this finger (drags)
  int finger = 0;
  const UICamera* camera = nullptr;  // the UI camera that sent it
  float scroll = 0;        // wheel steps (scroll events)
};

class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;
  virtual void OnPointerPress(bool /*pressed*/, const UIPointerEvent& /*event*/) {}
  // Released over the object it was pressed on, without dragging away.
  virtual void OnPointerClick(const UIPointerEvent& /*event*/) {}
  virtual void OnPointerHover(bool /*over*/) {}
  // Drags in screen pixels; only handlers that say they take drags get them.
  virtual bool takesDrags() const { return false; }
  virtual void OnPointerDrag(const UIPointerEvent& /*event*/) {}
  virtual void OnPointerDragEnd(const UIPointerEvent& /*event*/) {}
  virtual void OnPointerScroll(const UIPointerEvent& /*event*/) {}
};

// Listeners called in the order they were added; a listener may add or clear listeners while running.
class UIEventList {
 public:
  void Add(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  size_t size() const { return listeners_.size(); }
  void Invoke() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace brimble
