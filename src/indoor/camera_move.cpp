/*
 * Moves the house view in two ways: Update turns the first touch into a drag of main_camera, while
 * MoveX eases this component's own transform towards a given x. Both keep x between kMinX and
 * kMaxX.
 */
#include "indoor/camera_move.h"

#include "shell/game_prefs_key.h"

namespace brimble {

void CameraMove::Awake() { instance = *this; }

void CameraMove::Update() {
  if (Is_CanMoveInDoor_Camera || GamePrefsKey::IsMouseOverUI() || Input::touchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      begin_pos = touch.position;
      last_position_x = touch.position.x;
      ownTouch_ = true;
      break;
    case TouchPhase::Moved:
      if (ownTouch_) Drag(touch.position);
      break;
    case TouchPhase::Ended:
      Is_Move_Camera = false;
      ownTouch_ = false;
      break;
    default:
      break;
  }
}

void CameraMove::Drag(Vector2 touch) {
  if (!main_camera) return;
  if (glm::distance(touch, begin_pos) >= 5.f) Is_Move_Camera = true;
  Transform& camera = main_camera->transform();
  Vector3 p = camera.position();
  // Measured from the previous touch, not from begin_pos: 100 pixels to the right move x by -0.5
  // and z by +5. The 5 pixel threshold only sets the flag; it does not hold the camera back.
  const float dx = touch.x - last_position_x;
  if (Is_Move_X) p.x = Mathf::Clamp(p.x + dx * -0.005f, kMinX, kMaxX);
  // The finger's sideways motion drives depth as well.
  if (Is_Move_Z) p.z = Mathf::Clamp(p.z + dx * 0.05f, kMinZ, kMaxZ);
  camera.SetPosition(p);
  // Updated even when the clamp stopped the camera, so a finger that turns back moves it at once.
  last_position_x = touch.x;
}

void CameraMove::MoveX(float _movex) {
  const Vector3 local = transform().localPosition();
  if (_movex > kMinX && _movex < kMaxX) {
    move_indoor = {_movex, local.y, local.z};
  } else {
    const Vector3 camera = main_camera ? main_camera->transform().position() : local;
    move_indoor = {_movex <= kMinX ? kMinX : kMaxX, camera.y, camera.z};
  }
  // A 0.02 s step covers a fifth of the remaining way; from 0.1 s up the clamp lands exactly on
  // the target instead of overshooting.
  const float step = Mathf::Clamp01(10.f * Time::deltaTime());
  transform().SetLocalPosition(local + (move_indoor - local) * step);
}

}  // namespace brimble
