#pragma once
// Sailing the boat with the joystick, like a car: left and right turn it, forward and back drive it, and
// its follow camera swings back behind it. The boat ramps its speed more gently than a walking pet (0.1
// a frame) and has no animation; the pet rides along as its child. Shown only in boat mode.

#include "pet/p_layer_move_base.h"
#include "pet/stick_walker.h"

namespace brimble {

class BoatMove : public PLayerMoveBase, public StickWalker {
 public:
  static constexpr float kRampStep = 0.1f;  // per frame

  // The stick the town's way: (-n.x, n.y, n.z) of normalise(X, Y, Y), no turning while backing.
  Vector3 GetAccel();
  float Ramp(float speed, float top, float inputY) const;

  void ChangeToIdle() override;
  void CheckIdle() override;
  void CheckIdleEnd() override { ChangeToMove(); }
  void ChangeToMove() override;
  void CheckMove() override;
  void CheckMoveEnd() override { ChangeToIdle(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void SwingBackWhileIdle();
};

}  // namespace brimble
