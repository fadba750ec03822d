/*
 * Follows a finger from press to lift and sends events to the triggers on the object it pressed.
 * Began stores a Press in presses_ under the finger's number once the ray finds a target; Moved
 * and Ended ignore fingers without one. Ended or OnDisable takes the Press out before sending its
 * closing events. Listeners may destroy objects or disable this component along the way, so
 * targets are held as Refs and looked up again for each event.
 */
#include "platform/ui/world_pointer_events.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_camera.h"

namespace brimble {

namespace {

EventTrigger* TriggerOn(GameObject& object, bool wantsDrags) {
  for (const auto& c : object.components())
    if (auto* trigger = dynamic_cast<EventTrigger*>(c.get()); trigger && trigger->IsAlive() &&
                                                              trigger->isActiveAndEnabled())
      if (!wantsDrags || trigger->TakesDrags()) return trigger;
  return nullptr;
}

// The nearest object at or above `start` with a trigger (that takes drags, when asked).
GameObject* HandlerAbove(GameObject* start, bool wantsDrags) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (TriggerOn(t->gameObject(), wantsDrags)) return &t->gameObject();
  return nullptr;
}

// Every trigger on the object hears the event; the object may be destroyed by any of them.
void Send(const Ref<GameObject>& target, EventTriggerType type, const PointerEventData& data) {
  GameObject* object = target.Get();
  if (!object || !object->activeInHierarchy()) return;
  // Collected first, because a listener that adds or removes components would upset a loop over
  // components(). Each trigger is checked again at its turn, as an earlier listener may have
  // disabled or destroyed it.
  std::vector<Ref<EventTrigger>> triggers;
  for (const auto& c : object->components())
    if (auto* trigger = dynamic_cast<EventTrigger*>(c.get())) triggers.emplace_back(trigger);
  for (const Ref<EventTrigger>& trigger : triggers)
    if (trigger && trigger->isActiveAndEnabled()) trigger->Invoke(type, data);
}

}  // namespace

const Camera* WorldPointerEvents::eventCamera() const {
  // A disabled camera on this object gives nullptr, not the main camera, so no new press can begin
  // through it.
  if (const Camera* own = gameObject().GetComponent<Camera>()) return own->isActiveAndEnabled() ? own : nullptr;
  return Camera::main();
}

GameObject* WorldPointerEvents::ObjectUnder(Vector2 screenPoint, RaycastHit* hit) const {
  const Camera* camera = eventCamera();
  if (!camera) return nullptr;
  RaycastHit found;
  if (!Physics::Raycast(camera->ScreenPointToRay(screenPoint), found, maxDistance, eventMask,
                        QueryTriggerInteraction::Collide))
    return nullptr;
  // Filled even when nothing at or above the hit has a trigger; on a miss it is left alone.
  if (hit) *hit = found;
  return HandlerAbove(found.gameObject(), false);
}

void WorldPointerEvents::Update() {
  const Ref<Component> self(this);
  FollowTouches(
      Engine::Current().input().touches(), [this](int finger, Vector2 at) { Began(finger, at); },
      [this](int finger, Vector2 at) { Moved(finger, at); },
      [this](int finger, Vector2 at, bool canceled) { Ended(finger, at, canceled); },
      [&] { return self && isActiveAndEnabled(); });  // a listener may switch this camera off
}

void WorldPointerEvents::Began(int finger, Vector2 position) {
  if (UICamera::IsPointerOverUI(position)) return;
  RaycastHit hit;
  GameObject* target = ObjectUnder(position, &hit);
  if (!target) return;
  Press press;
  press.target = target;
  press.dragger = HandlerAbove(hit.gameObject(), true);
  press.data.position = press.data.pressPosition = position;
  press.data.finger = finger;
  press.data.pointerPress = hit;
  press.data.camera = eventCamera();
  const PointerEventData data = press.data;
  // Stored before PointerDown goes out, so if a listener disables this component, OnDisable finds
  // the press and sends its PointerUp.
  presses_[finger] = press;
  Send(press.target, EventTriggerType::PointerDown, data);
}

void WorldPointerEvents::Moved(int finger, Vector2 position) {
  auto it = presses_.find(finger);
  if (it == presses_.end()) return;
  Press& press = it->second;
  if (position == press.data.position) return;
  press.data.delta = position - press.data.position;
  press.data.position = position;
  // Measured from the press point, and exactly on the threshold is not enough: with 10, an offset
  // of (6, 8) waits and (7, 8) begins. Once begun, coming back closer does not stop the drag.
  const bool begins = !press.dragging && glm::length(position - press.data.pressPosition) > dragThreshold;
  if (begins) press.dragging = press.data.dragging = true;
  if (!press.dragging) return;
  // Copies: a listener may end this press (switching the camera off) while it runs.
  const Ref<GameObject> dragger = press.dragger;
  const PointerEventData data = press.data;
  if (begins) Send(dragger, EventTriggerType::BeginDrag, data);
  Send(dragger, EventTriggerType::Drag, data);
}

void WorldPointerEvents::Ended(int finger, Vector2 position, bool canceled) {
  auto it = presses_.find(finger);
  if (it == presses_.end()) return;
  // Copied and erased first, so a listener that disables this component does not cause a second
  // PointerUp from OnDisable. A canceled touch still gets PointerUp and any EndDrag, but no click.
  Press press = it->second;
  presses_.erase(it);
  press.data.delta = position - press.data.position;
  press.data.position = position;
  // Where the finger lifted is judged before anything moves in answer to the lift.
  const bool overTarget = !canceled && press.target && ObjectUnder(position) == press.target.Get();
  Send(press.target, EventTriggerType::PointerUp, press.data);
  if (overTarget) Send(press.target, EventTriggerType::PointerClick, press.data);
  if (press.dragging) Send(press.dragger, EventTriggerType::EndDrag, press.data);
}

void WorldPointerEvents::OnDisable() {
  // Fingers held while the camera goes away let go without a click, and a drag still hears its end.
  std::map<int, Press> presses;
  // Swapping empties presses_ before any listener runs, so nothing they do to it disturbs the loop
  // below.
  presses.swap(presses_);
  for (const auto& [finger, press] : presses) {
    Send(press.target, EventTriggerType::PointerUp, press.data);
    if (press.dragging) Send(press.dragger, EventTriggerType::EndDrag, press.data);
  }
}

}  // namespace brimble
