#pragma once
// TouchMoveTrigger: a care object that follows the finger while it is dragged and is dropped on a target;
// a drop anywhere else puts it back where it started. Subclasses say what counts as a target and what a
// drop on one does.
//
// The finger's world position is the point under it at the object's own distance from the main camera,
// so the object slides in the plane it is in and neither nears nor leaves the camera.

#include "platform/core/engine.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/event_trigger.h"

namespace brimble {

class TouchMoveTrigger : public Component {
 public:
  Vector3 startposition{0, 0, 0};  // world; where a missed drop puts it back

  virtual bool TouchIsEndMethed(const RaycastHit& /*hit*/) { return false; }
  virtual void TouchEndMethed(const RaycastHit& /*hit*/) {}
  virtual void TouchBeginMethed() {}
  // The drag step: the object goes to the finger.
  virtual void TouchMove(const PointerEventData& data);
  virtual void TouchMoveMethed() {}

  void Start() override;

 protected:
  // The world point under a screen point (the pointer of `data`) at the object's depth; the object's own
  // position when there is no camera.
  Vector3 PointerWorldPosition(Vector2 screenPoint) const;
  Vector3 PointerWorldPosition(const PointerEventData& data) const { return PointerWorldPosition(data.position); }
  // The event being handled (the begin step reads it).
  const PointerEventData& currentEvent() const { return current_; }

 private:
  void OnBeginDrag(const PointerEventData& data);
  void OnDrag(const PointerEventData& data);
  void OnEndDrag(const PointerEventData& data);

  PointerEventData current_;
};

}  // namespace brimble
