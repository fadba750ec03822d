#include "pet/p_layer_move_base.h"

#include "platform/motion/camera_rig.h"

namespace brimble {

namespace {
// The follow rig usually waits on an inactive camera until walking starts, so look at every object.
CameraRig* FirstRigOfScene(const GameObject& self) {
  if (!self.scene()) return nullptr;
  for (GameObject* go : self.scene()->GetAllGameObjects())
    if (CameraRig* rig = go->GetComponent<CameraRig>()) return rig;
  return nullptr;
}
}  // namespace

void PLayerMoveBase::Awake() {
  PLayerBase::Awake();
  if (!_camera) _camera = FirstRigOfScene(gameObject());
}

void PLayerMoveBase::CheckPlayerState() {
  if (_current_state == PlayerState::Move)
    CheckMove();
  else
    CheckIdle();
}

}  // namespace brimble
