/*
 * Turns pointer events into a drag with overridable steps. Start registers the three handlers;
 * each stores the event in current_ before calling a hook, so hooks can read it through
 * currentEvent. At the end of a drag a ray from the main camera picks the target, and
 * TouchIsEndMethed decides between TouchEndMethed and the return to the start.
 */
#include "indoor/touch_move_trigger.h"

#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace brimble {

void TouchMoveTrigger::Start() {
  // Sampled once, so whoever creates the object must place it before Start runs.
  startposition = transform().position();
  EventTrigger& trigger = gameObject().AddComponent<EventTrigger>();
  // The handlers belong to the EventTrigger, not to this component, so they hold a checked
  // reference instead of a bare pointer.
  const Ref<TouchMoveTrigger> self(this);
  trigger.Add(EventTriggerType::Drag, [self](const PointerEventData& data) {
    if (self) self->OnDrag(data);
  });
  trigger.Add(EventTriggerType::EndDrag, [self](const PointerEventData& data) {
    if (self) self->OnEndDrag(data);
  });
  trigger.Add(EventTriggerType::BeginDrag, [self](const PointerEventData& data) {
    if (self) self->OnBeginDrag(data);
  });
}

Vector3 TouchMoveTrigger::PointerWorldPosition(Vector2 screenPoint) const {
  const Camera* camera = Camera::main();
  if (!camera) return transform().position();
  const float depth = camera->WorldToScreenPoint(transform().position()).z;
  return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
}

void TouchMoveTrigger::TouchMove(const PointerEventData& data) {
  transform().SetPosition(PointerWorldPosition(data));
  TouchMoveMethed();
}

void TouchMoveTrigger::OnBeginDrag(const PointerEventData& data) {
  current_ = data;
  TouchBeginMethed();
}

void TouchMoveTrigger::OnDrag(const PointerEventData& data) {
  current_ = data;
  TouchMove(data);
}

void TouchMoveTrigger::OnEndDrag(const PointerEventData& data) {
  current_ = data;
  const Camera* camera = Camera::main();
  RaycastHit hit;
  // TouchIsEndMethed runs just before TouchEndMethed, so an override may note state there for the
  // second call.
  if (camera && Physics::Raycast(camera->ScreenPointToRay(data.position), hit) && TouchIsEndMethed(hit)) {
    TouchEndMethed(hit);
    return;
  }
  transform().SetPosition(startposition);
}

}  // namespace brimble
