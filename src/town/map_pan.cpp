#include "town/map_pan.h"

#include "shell/game_prefs_key.h"

namespace brimble {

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
