/*
 * Works out a panel's effective alpha and visibility by walking up through the panels that enclose
 * it.
 */
#include "platform/ui/ui_panel.h"

#include "platform/core/game_object.h"

namespace brimble {

UIPanel* UIPanel::parentPanel() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<UIPanel>() : nullptr;
}

// Alphas multiply down the chain: 0.5 inside 0.5 gives 0.25.
float UIPanel::finalAlpha() const {
  const UIPanel* above = parentPanel();
  return Mathf::Clamp01(alpha) * (above ? above->finalAlpha() : 1.f);
}

Rect UIPanel::finalClipRegion() const {
  return {clipRegion.x + clipOffset.x, clipRegion.y + clipOffset.y, clipRegion.width, clipRegion.height};
}

// The point is tested in each clipping panel's own local space, and edges count as inside. A panel
// without clipping is skipped, but those above it still apply.
bool UIPanel::IsVisible(const Vector3& worldPoint) const {
  for (const UIPanel* p = this; p; p = p->parentPanel()) {
    if (p->clipping == UIClipping::None) continue;
    const Vector3 local = p->transform().InverseTransformPoint(worldPoint);
    const Rect r = p->finalClipRegion();
    if (local.x < r.x || local.x > r.xMax() || local.y < r.y || local.y > r.yMax()) return false;
  }
  return true;
}

}  // namespace brimble
