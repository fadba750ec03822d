#include "indoor/touch_move_zone_trigger.h"

#include "indoor/mouse_zoon.h"
#include "platform/core/game_object.h"

namespace brimble {

namespace {
// The top bound first, then the bottom one, so a rectangle set upside down rests on its minimum.
float Clamp(float value, float min, float max) {
  if (value >= max) value = max;
  if (value <= min) value = min;
  return value;
}
}  // namespace

// From where the finger went down, not where it had moved to when the drag began: the object then keeps
// the very offset it was grabbed with.
void TouchMoveZoneTrigger::TouchBeginMethed() { last_position = PointerWorldPosition(currentEvent().pressPosition); }

void TouchMoveZoneTrigger::TouchMove(const PointerEventData& data) {
  const Vector3 m = PointerWorldPosition(data);
  const Vector3 p = transform().position();
  const float y = Clamp(p.y + (m.y - last_position.y), boundaryMin.x, boundaryMax.x);
  const float z = Clamp(p.z + (m.z - last_position.z), boundaryMin.y, boundaryMax.y);
  snapositon = {p.x, y, z};
  transform().SetPosition(snapositon);
  last_position = m;
  TouchMoveMethed();
}

bool TouchMoveZoneTrigger::TouchIsEndMethed(const RaycastHit& hit) {
  const GameObject* object = hit.gameObject();
  return object && object->GetComponent<MouseZoon>();
}

void TouchMoveZoneTrigger::TouchEndMethed(const RaycastHit&) {}

}  // namespace brimble
