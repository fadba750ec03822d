/*
 * Turns clicks and drags on an object into one of two virtual reactions. Start wires both events
 * and begins the lock that UnlockLater lifts; OnDrag raises ismove, which OnClick checks before it
 * picks a reaction by ClickIsMove.
 */
#include "indoor/click_trigger.h"

#include "platform/ui/event_trigger.h"
#include "shell/game_prefs_key.h"

namespace brimble {

// A subclass that overrides Start has to call this one, or its taps are never wired.
void ClickTrigger::Start() {
  EventTrigger& trigger = gameObject().AddComponent<EventTrigger>();
  trigger.Add(EventTriggerType::PointerClick, [self = Ref<ClickTrigger>(this)](const PointerEventData& data) {
    if (self) self->OnClick(data);
  });
  trigger.Add(EventTriggerType::Drag, [self = Ref<ClickTrigger>(this)](const PointerEventData& data) {
    if (self) self->OnDrag(data);
  });
  Is_Start_AfterToilet = false;
  StartSequence(UnlockLater());
}

Sequence ClickTrigger::UnlockLater() {
  co_await WaitSeconds(Delay_Time);
  Is_Start_AfterToilet = true;
}

void ClickTrigger::OnDrag(const PointerEventData&) {
  if (!GamePrefsKey::IsMouseOverUI()) ismove = true;
}

void ClickTrigger::OnClick(const PointerEventData&) {
  if (GamePrefsKey::IsMouseOverUI() || !Is_Start_AfterToilet) return;
  if (!ismove) {
    if (ClickIsMove)
      ClickMoveMethed();
    else
      ClickMethod();
  }
  ismove = false;
}

}  // namespace brimble
