/*
 * Fits a camera's framing to the screen, asks for depth textures and aims an object by town mode.
 * CameraAdjust recomputes at start and on each update, so a resized or rotated screen is followed.
 */
#include "town/camera_helpers.h"

#include "platform/render/camera.h"
#include "town/game_out_door_control.h"

namespace brimble {

void CameraAdjust::Start() {
  if (!CurrentCamera) CurrentCamera = GetComponent<Camera>();
  Adjust();
}

void CameraAdjust::Adjust() {
  rate1 = height / width;
  rate2 = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
  // With the 480 by 800 design (rate1 about 1.67) and a startFOV of 60, a 1080 by 2160 screen
  // (rate2 2) gives 72.
  const float view = rate2 * startFOV / rate1;
  if (CurrentCamera) {
    if (CurrentCamera->orthographic)
      CurrentCamera->orthographicSize = view;
    else
      CurrentCamera->fieldOfView = view;
  }
  if (IsSetBg && BgTrans) BgTrans->SetLocalScale(BgScale * (rate2 / rate1));
}

void EnableCamDepthInForward::Start() {
  // Only None is replaced, so a mode already set on the camera stays.
  if (Camera* camera = GetComponent<Camera>(); camera && camera->depthTextureMode == DepthTextureMode::None)
    camera->depthTextureMode = DepthTextureMode::Depth;
}

void AlignToCamera::LateUpdate() {
  if (!GameOutDoorControl::instance) return;
  const bool walking = GameOutDoorControl::instance->_currentModel == GameOutDoorControl::GameModel::PlayerMoveModel;
  const Ref<Transform>& target = walking ? _playermove : _map;
  if (target) transform().LookAt(*target);
}

}  // namespace brimble
