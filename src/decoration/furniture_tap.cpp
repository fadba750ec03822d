#include "decoration/furniture_tap.h"

#include <algorithm>
#include <vector>

#include "content/game_layers.h"

#include "decoration/interactable.h"
#include "indoor/camera_move.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "shell/game_prefs_key.h"

namespace brimble {

namespace {
constexpr float kReach = 60;
}  // namespace

void FurnitureTap::Update() {
  if (Input::touchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  // A press that began on a widget belongs to the widget, even once the widget has gone.
  if (touch.phase == TouchPhase::Began) dragged_ = GamePrefsKey::IsMouseOverUI();
  // CameraMove clears its flag as the finger lifts, so the drag is remembered here.
  if (CameraMove::instance && CameraMove::instance->Is_Move_Camera) dragged_ = true;
  if (touch.phase == TouchPhase::Ended && !dragged_) TapAt(touch.position);
}

void FurnitureTap::TapAt(Vector2 screen) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  std::vector<RaycastHit> hits = Physics::RaycastAll(camera->ScreenPointToRay(screen), kReach);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  for (const RaycastHit& hit : hits) {
    GameObject* object = hit.gameObject();
    if (!object) continue;
    if (Interactable* piece = object->GetComponent<Interactable>()) {
      piece->Interact();
      return;
    }
    if (object->layer == GameLayers::Player || object->layer == GameLayers::PlayerAni) return;  // a pet is in the way
  }
}

}  // namespace brimble
