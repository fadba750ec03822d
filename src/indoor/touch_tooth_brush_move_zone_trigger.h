#pragma once
// TouchToothBrushMoveZoneTrigger: the toothbrush. Grabbed, it hops to the pet's mouth and tilts into the
// brushing pose, and foam shows once it has been there a moment; scrubbed inside its rectangle, it fills
// the brushing bar by the distance it travels at the mouth; let go, it hops back to its cup.

#include "indoor/touch_move_zone_trigger.h"

namespace brimble {

class Tween;

class TouchToothBrushMoveZoneTrigger : public TouchMoveZoneTrigger {
 public:
  static constexpr float kHopSeconds = 0.6f;
  static constexpr float kHopHeight = 1.f;
  static constexpr float kTiltDelaySeconds = 0.3f;
  static constexpr float kFoamAfterSeconds = 0.9f;
  // World units of scrubbing at the mouth that leave the teeth clean: a child scrubbing briskly back and
  // forth across the mouth (about 1.5 units a second at the close-up) fills the bar in about ten seconds.
  static constexpr float kCleanTeethDistance = 15.f;

  Ref<Transform> toothbrush_start;  // the rest pose, in its cup
  Ref<Transform> toothbrush_end;    // the brushing pose, at the mouth
  Ref<GameObject> proam_obj;        // the foam
  Vector3 last_snap_position{0, 0, 0};

  void TouchBeginMethed() override;
  bool TouchIsEndMethed(const RaycastHit& hit) override;
  void TouchEndMethed(const RaycastHit& hit) override;
  void TouchMoveMethed() override;
  // The zone drag, noting where the brush was before the step.
  void TouchMove(const PointerEventData& data) override;
  // Put away with its corner mid-scrub (the panel closed itself), it is no longer held.
  void OnDisable() override { held_ = false; }

  // True from the end of the hop to the mouth until the brush is let go.
  bool atMouth() const;

 private:
  Sequence ShowFoamLater();

  Ref<Tween> hop_;
  bool held_ = false;
  Vector3 stepFrom_{0, 0, 0};
};

}  // namespace brimble
