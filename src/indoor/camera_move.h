#pragma once
// The house's camera: dragged sideways by a finger, or following the pet while it is walked, kept within
// the room.

#include "platform/core/engine.h"

namespace brimble {

class CameraMove : public Component {
 public:
  static inline Ref<CameraMove> instance;

  Ref<GameObject> main_camera;
  Vector2 begin_pos{0, 0};
  float last_position_x = 0;
  Vector3 position{0, 0, 0};
  bool Is_CanMoveInDoor_Camera = false;  // the pet is being walked: drags leave the camera alone
  bool Is_Move_Camera = false;           // a drag has gone 5 pixels or more
  bool Is_Move_X = false;
  bool Is_Move_Z = false;
  Vector3 move_indoor{0, 0, 0};

  static constexpr float kMinX = -9, kMaxX = -1;
  static constexpr float kMinZ = -125, kMaxZ = -55;

  // Follows the walking pet's local x; called at every physics step while it walks.
  void MoveX(float _movex);

  void Awake() override;
  void Update() override;
  void OnDisable() override { ownTouch_ = false; }

 private:
  void Drag(Vector2 touch);
  // The finger went down while the room was in view. One still held from a close-up that has just closed
  // (brushing ends itself under a scrubbing finger) does not drag the room.
  bool ownTouch_ = false;
};

}  // namespace brimble
