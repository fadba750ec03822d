#include "town/gl_ipt_controller.h"

#include "pet/p_layer_house_ground.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_camera.h"
#include "shell/game_prefs_key.h"

namespace brimble {

void GLIptController::Awake() { instance = *this; }

void GLIptController::LateUpdate() {
  if (Input::touchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) _begin_point = touch.position;
  if (touch.phase == TouchPhase::Ended) TapTest(touch.position);
}

void GLIptController::TapTest(Vector2 end) {
  // The UI's ray test at the touch's own end point: a finger's tap need not have moved the mouse.
  if (GamePrefsKey::IsMouseOverUI() || UICamera::IsPointerOverUI(end)) return;
  distance = glm::distance(_begin_point, end);
  beClick = distance < kTapPixels;
  Camera* camera = Camera::main();
  if (!camera) return;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(end), hit, kRayLength, LayerMask::GetMask({"Floor"}))) return;
  if (!hit.collider) return;
  // An empty plot is tapped on its ground, a child of the plot: look up from the object hit.
  PLayerHouseGround* plot = hit.collider->gameObject().GetComponentInParent<PLayerHouseGround>();
  if (plot && plot->enabled() && beClick) plot->Click();
}

}  // namespace brimble
