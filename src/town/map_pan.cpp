#include "town/map_pan.h"

#include "shell/game_prefs_key.h"

namespace brimble {

void MapPan::FitAround(std::span<const Vector3> places) {
  const Vector3 eye = transform().position();
  const Vector3 forward = transform().forward();
  if (forward.y > -1e-3f) return;  // not looking down: nothing to fit
  // Where the view's centre meets the ground, from the camera.
  const Vector3 focus = forward * (-eye.y / forward.y);
  minXZ = maxXZ = {eye.x, eye.z};
  for (const Vector3& place : places) {
    const Vector2 centred{place.x - focus.x, place.z - focus.z};
    minXZ = glm::min(minXZ, centred);
    maxXZ = glm::max(maxXZ, centred);
  }
}

void MapPan::Update() {
  if (Input::touchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    fromUI_ = GamePrefsKey::IsMouseOverUI();
    panning_ = false;
    start_ = last_ = touch.position;
    return;
  }
  if (fromUI_ || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) return;
  if (!panning_ && glm::distance(touch.position, start_) < startPixels) return;
  panning_ = true;
  const Vector2 delta = touch.position - last_;
  last_ = touch.position;
  // The camera looks north (+z): dragging right shows what lies to the left, dragging up what lies south.
  Vector3 p = transform().position();
  p.x = Mathf::Clamp(p.x - delta.x * unitsPerPixel, minXZ.x, maxXZ.x);
  p.z = Mathf::Clamp(p.z - delta.y * unitsPerPixel, minXZ.y, maxXZ.y);
  transform().SetPosition(p);
}

}  // namespace brimble
