#pragma once
// WorldPointerEvents: pointer events for 3D objects. Put it on a camera's object; each frame it takes the
// touches (the mouse plays touch 0) that began where no UI widget is, casts the camera's ray through the
// finger and sends the object it hits (or the nearest parent with an EventTrigger) its events:
//
//   down ─ PointerDown ── moves past dragThreshold ─ BeginDrag, Drag, Drag... ── up ─ PointerUp,
//                                                                                    PointerClick, EndDrag
//
// The click goes to the pressed object whenever the finger lifts over it, dragged or not, and before
// EndDrag: an object that both follows the finger and takes taps sees the tap that ends its own drag and
// decides what to make of it (PointerEventData::dragging). A drag goes to the nearest object with drag
// listeners, which may be a parent of the pressed one. Touches that began over a widget belong to the UI
// and never reach the world. The ray sees trigger colliders too, so a care tool or a hot spot can be a
// trigger that nothing bumps into.
//
// Rejected: hooking world objects into UICamera's own press tracking. Widgets are found by rectangles in
// screen space and owned per panel camera; world objects are found by physics against one 3D camera, and
// a scene may have several such cameras switched on and off (a room view, a close-up), each with its own
// presses.

#include <map>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"
#include "platform/ui/event_trigger.h"

namespace brimble {

class Camera;
class GameObject;

class WorldPointerEvents : public Component {
 public:
  static constexpr int kExecutionOrder = -450;  // after the UI cameras, before the game's Update

  LayerMask eventMask = Physics::DefaultRaycastLayers;
  float maxDistance = INFINITY;
  float dragThreshold = 10.f;  // screen pixels before a finger counts as dragging

  // The object with an EventTrigger that a finger at this screen point would press, or nullptr.
  GameObject* ObjectUnder(Vector2 screenPoint, RaycastHit* hit = nullptr) const;
  // The camera whose ray is cast: the one on this object, else the main camera.
  const Camera* eventCamera() const;

  void Update() override;
  void OnDisable() override;

 private:
  struct Press {
    Ref<GameObject> target;   // PointerDown, PointerUp, PointerClick
    Ref<GameObject> dragger;  // BeginDrag, Drag, EndDrag
    PointerEventData data;
    bool dragging = false;
  };
  void Began(int finger, Vector2 position);
  void Moved(int finger, Vector2 position);
  void Ended(int finger, Vector2 position, bool canceled);

  std::map<int, Press> presses_;
};

}  // namespace brimble
