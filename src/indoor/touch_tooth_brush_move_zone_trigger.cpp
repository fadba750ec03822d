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
  StartSequence(ShowFoamLater());
  held_ = true;
  lastScrub_ = toothbrush_end ? toothbrush_end->position() : transform().position();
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

bool TouchToothBrushMoveZoneTrigger::atMouth() const { return held_ && !(hop_ && hop_->isPlaying()); }

void TouchToothBrushMoveZoneTrigger::TouchMoveMethed() {
  if (!atMouth()) {
    lastScrub_ = transform().position();
    return;
  }
  // What the brush itself travelled: a finger pushing on past the rectangle's edge scrubs nothing.
  const Vector3 now = transform().position();
  const float scrubbed = glm::length(now - lastScrub_);
  const Vector3 velocity = now - lastScrub_;
  lastScrub_ = now;
  UIBirstles* panel = UIBirstles::instance.Get();
  if (scrubbed <= 0 || !panel || !panel->isActiveAndEnabled() || !panel->_slider) return;
  panel->ChangeProgressNum(panel->_slider->value() + scrubbed / kCleanTeethDistance, velocity);
}

}  // namespace brimble
