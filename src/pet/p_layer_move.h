#pragma once
// Walking the pet with the joystick. In the town the stick steers like a car (left and right turn, forward
// and back drive) and the follow camera swings back behind the pet; in the house the pet turns towards
// the stick and the house camera follows it sideways. Enabled only on the pet being driven.

#include <cstdint>

#include "pet/p_layer_move_base.h"
#include "pet/stick_walker.h"

namespace brimble {

class PLayerMove : public PLayerMoveBase, public StickWalker {
 public:
  enum class SceneType : int32_t { OutDoor = 0, InDoor = 1 };

  static constexpr float kRampStep = 0.3f;      // per frame
  static constexpr float kHouseTurnRate = 5.f;  // share of the way to the stick's direction per second

  SceneType CurrentScene = SceneType::OutDoor;
  Vector3 startposition{0, 0, 0};
  Quaternion startquation{1, 0, 0, 0};

  // The stick as this mover reads it (see Steering::TownInput / HouseInput).
  Vector3 GetAccel();

  void PlayerResetPosition();
  // One frame's speed ramp towards `top` for stick y `inputY` (steps are per frame).
  float Ramp(float speed, float top, float inputY) const;

  void ChangeToIdle() override;
  void CheckIdle() override;
  void CheckIdleEnd() override { ChangeToMove(); }
  void ChangeToMove() override;
  void CheckMove() override;
  void CheckMoveEnd() override { ChangeToIdle(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void TurnInHouse(const Vector3& input);
  void SwitchAnimation();
  bool InHouse() const;
};

}  // namespace brimble
