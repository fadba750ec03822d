#pragma once
// EventTrigger: listeners for the pointer events that reach a world object (a 3D collider under a camera
// that carries WorldPointerEvents). Add it to the object, or to a parent of its collider, and add
// listeners per event:
//
//   EventTrigger& trigger = food.AddComponent<EventTrigger>();
//   trigger.Add(EventTriggerType::PointerClick, [this](const PointerEventData&) { Eat(); });
//
// Several components of one object may share one trigger; each adds its own entries.

#include <array>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace brimble {

class Camera;

enum class EventTriggerType : uint8_t {
  PointerDown,   // a finger touched the object
  PointerUp,     // that finger lifted, wherever it is
  PointerClick,  // it lifted over the same object; `dragging` tells whether it travelled first
  BeginDrag,     // it moved past the drag threshold
  Drag,          // every later move
  EndDrag,       // it lifted (or was cancelled) after BeginDrag
  Count
};

struct PointerEventData {
  Vector2 position{0, 0};       // screen pixels, bottom-left origin
  Vector2 pressPosition{0, 0};  // where the finger went down
  Vector2 delta{0, 0};          // since the previous event of this finger
  int finger = 0;
  bool dragging = false;        // the finger passed the drag threshold since it went down
  RaycastHit pointerPress;      // the hit that found the object when the finger went down
  const Camera* camera = nullptr;  // the camera whose ray found the object
};

class EventTrigger : public Component {
 public:
  using Listener = std::function<void(const PointerEventData&)>;

  void Add(EventTriggerType type, Listener listener);
  void Clear(EventTriggerType type);
  bool Has(EventTriggerType type) const;
  bool TakesDrags() const;
  // Calls the listeners of `type` in the order they were added. A listener may destroy the object.
  void Invoke(EventTriggerType type, const PointerEventData& data);

 private:
  std::array<std::vector<Listener>, static_cast<size_t>(EventTriggerType::Count)> listeners_;
};

}  // namespace brimble
