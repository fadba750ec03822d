#pragma once
// Panels that draw with their own UI camera keep it as a direct child named "Camera", switched on only
// while the panel shows.

#include "platform/core/engine.h"

namespace brimble {

inline void SetPanelCameraVisible(const Component& owner, bool visible) {
  if (Transform* camera = owner.transform().Find("Camera")) camera->gameObject().SetActive(visible);
}

}  // namespace brimble
