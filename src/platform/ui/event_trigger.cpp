/*
 * Keeps one list of listeners per event type, indexed by the enum's value, and calls them for a
 * pointer event.
 */
#include "platform/ui/event_trigger.h"

namespace brimble {

void EventTrigger::Add(EventTriggerType type, Listener listener) {
  listeners_[static_cast<size_t>(type)].push_back(std::move(listener));
}

void EventTrigger::Clear(EventTriggerType type) { listeners_[static_cast<size_t>(type)].clear(); }

bool EventTrigger::Has(EventTriggerType type) const { return !listeners_[static_cast<size_t>(type)].empty(); }

bool EventTrigger::TakesDrags() const {
  return Has(EventTriggerType::BeginDrag) || Has(EventTriggerType::Drag) || Has(EventTriggerType::EndDrag);
}

void EventTrigger::Invoke(EventTriggerType type, const PointerEventData& data) {
  // A copy: a listener may add listeners, or destroy this trigger with its object.
  const std::vector<Listener> listeners = listeners_[static_cast<size_t>(type)];
  const Ref<Component> self(this);
  for (const Listener& listener : listeners) {
    // Checked before each call, since the previous listener may have destroyed or disabled the
    // trigger; the remaining ones are then skipped. `self` is tested first because a destroyed
    // trigger must not be asked anything.
    if (!self || !isActiveAndEnabled()) return;
    listener(data);
  }
}

}  // namespace brimble
