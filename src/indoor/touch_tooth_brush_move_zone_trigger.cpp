/*
 * Drives the toothbrush through grab, scrub and release. A grab starts a hop, a tilt and a foam
 * timer; drag steps then add the brush's travel to the UIBirstles bar once atMouth holds, and
 * TouchEndMethed undoes the grab. Tweens and sequences from the previous phase are stopped before
 * new ones start, or they would fight over the same transform.
 */
#include "indoor/touch_tooth_brush_move_zone_trigger.h"

#include "indoor/ui_birstles.h"
#include "platform/motion/tween.h"
#include "platform/ui/ui_progress_bar.h"

namespace brimble {

void TouchToothBrushMoveZoneTrigger::TouchBeginMethed() {
  TouchMoveZoneTrigger::TouchBeginMethed();
  Tweens::Kill(transform());
  if (toothbrush_end) {
    hop_ = Tweens::Jump(transform(), toothbrush_end->position(), kHopHeight, 1, kHopSeconds);
    Tweens::Rotate(transform(), toothbrush_end->eulerAngles(), kHopSeconds).SetDelay(kTiltDelaySeconds);
  }
  StopAllSequences();
  // Foam waits for the whole pose: the tilt starts at 0.3 s and lasts 0.6 s, so it ends at 0.9 s,
  // just when the foam appears.
  StartSequence(ShowFoamLater());
  held_ = true;
}

Sequence TouchToothBrushMoveZoneTrigger::ShowFoamLater() {
  co_await WaitSeconds(kFoamAfterSeconds);
  if (proam_obj) proam_obj->SetActive(true);
}

bool TouchToothBrushMoveZoneTrigger::TouchIsEndMethed(const RaycastHit&) {
  last_snap_position = transform().position();
  return true;
}

void TouchToothBrushMoveZoneTrigger::TouchEndMethed(const RaycastHit&) {
  held_ = false;
  StopAllSequences();
  if (proam_obj) proam_obj->SetActive(false);
  transform().SetPosition(last_snap_position);
  Tweens::Kill(transform());
  if (toothbrush_start) {
    Tweens::Jump(transform(), toothbrush_start->position(), kHopHeight, 1, kHopSeconds).SetDelay(kTiltDelaySeconds);
    Tweens::Rotate(transform(), toothbrush_start->eulerAngles(), kHopSeconds);
  }
}

// Without a toothbrush_end there is no hop, so a held brush counts as being at the mouth at once.
bool TouchToothBrushMoveZoneTrigger::atMouth() const { return held_ && !(hop_ && !hop_->done()); }

void TouchToothBrushMoveZoneTrigger::TouchMove(const PointerEventData& data) {
  // Must be noted before the base call, which moves the brush and then calls TouchMoveMethed,
  // where the difference is measured.
  stepFrom_ = transform().position();
  TouchMoveZoneTrigger::TouchMove(data);
}

void TouchToothBrushMoveZoneTrigger::TouchMoveMethed() {
  if (!atMouth()) return;
  // What the brush itself travelled in this step: a finger pushing on past the rectangle's edge scrubs
  // nothing.
  const Vector3 velocity = transform().position() - stepFrom_;
  const float scrubbed = glm::length(velocity);
  UIBirstles* panel = UIBirstles::instance.Get();
  if (scrubbed <= 0 || !panel || !panel->isActiveAndEnabled() || !panel->_slider) return;
  // The bar takes a new total, not a step: at 0.40, a move of 0.3 units adds 0.3 / 15 = 0.02 and
  // passes 0.42.
  panel->ChangeProgressNum(panel->_slider->value() + scrubbed / kCleanTeethDistance, velocity);
}

}  // namespace brimble
