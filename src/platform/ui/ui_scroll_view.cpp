#include "platform/ui/ui_scroll_view.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_widget.h"

namespace brimble {

namespace {
constexpr float kSpring = 12.f;  // how fast content pulled past an edge comes back, per second
constexpr float kFriction = 6.f;  // how fast a flung list slows, per second
}  // namespace

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

Vector2 UIScrollView::Allowed(Vector2 delta) const {
  if (movement == UIScrollMovement::Horizontal) delta.y = 0;
  if (movement == UIScrollMovement::Vertical) delta.x = 0;
  return delta;
}

Bounds UIScrollView::contentBounds() const {
  bool any = false;
  Bounds box;
  for (const UIWidget* w : GetComponentsInChildren<UIWidget>()) {
    if (&w->gameObject() == &gameObject()) continue;
    for (const Vector3& corner : w->worldCorners()) {
      const Vector3 local = transform().InverseTransformPoint(corner);
      if (!any) box = Bounds(local, Vec3::zero), any = true;
      else box.Encapsulate(local);
    }
  }
  return box;
}

void UIScrollView::MoveRelative(Vector2 delta) {
  delta = Allowed(delta);
  if (delta == Vector2(0, 0)) return;
  Transform& t = transform();
  const Vector3 s = t.localScale();
  t.SetLocalPosition(t.localPosition() + t.localRotation() * Vector3(delta.x * s.x, delta.y * s.y, 0));
  // The clip window stays where it is on screen while the content under it moves.
  if (UIPanel* p = panel()) p->clipOffset -= delta;
}

Vector2 UIScrollView::CorrectionNeeded() const {
  const UIPanel* p = panel();
  if (!p) return {0, 0};
  const Rect clip = p->finalClipRegion();
  const Bounds content = contentBounds();
  const Vector3 lo = content.min(), hi = content.max();
  Vector2 move{0, 0};
  // Along x the left edges meet when the content is narrower; along y the top edges do.
  if (hi.x - lo.x <= clip.width) move.x = clip.x - lo.x;
  else if (lo.x > clip.x) move.x = clip.x - lo.x;
  else if (hi.x < clip.xMax()) move.x = clip.xMax() - hi.x;
  if (hi.y - lo.y <= clip.height) move.y = clip.yMax() - hi.y;
  else if (hi.y < clip.yMax()) move.y = clip.yMax() - hi.y;
  else if (lo.y > clip.y) move.y = clip.y - lo.y;
  return Allowed(move);
}

void UIScrollView::RestrictWithinBounds(bool instant) {
  const Vector2 move = CorrectionNeeded();
  if (instant) MoveRelative(move);
  else MoveRelative(move * Mathf::Clamp01(kSpring * Engine::Current().time().unscaledDeltaTime));
}

void UIScrollView::ResetPosition() {
  const UIPanel* p = panel();
  if (!p) return;
  const Rect clip = p->finalClipRegion();
  const Bounds content = contentBounds();
  MoveRelative({clip.x - content.min().x, clip.yMax() - content.max().y});
  velocity_ = {0, 0};
}

// The first Update, not Start: grids below lay their cells out in their own Start, which may come later.
void UIScrollView::Start() { resetPending_ = true; }

void UIScrollView::Update() {
  if (resetPending_) {
    resetPending_ = false;
    ResetPosition();
  }
  if (dragging_) return;
  const float dt = Engine::Current().time().unscaledDeltaTime;
  if (glm::length(velocity_) > 1.f) {
    MoveRelative(velocity_ * dt);
    velocity_ *= std::exp(-kFriction * dt);
  } else {
    velocity_ = {0, 0};
  }
  if (restrictWithinPanel) {
    const Vector2 move = CorrectionNeeded();
    if (move.x != 0) velocity_.x = 0;
    if (move.y != 0) velocity_.y = 0;
    if (glm::length(move) > 0.01f) RestrictWithinBounds(false);
  }
}

void UIScrollView::OnPointerPress(bool pressed, const UIPointerEvent&) {
  if (pressed) velocity_ = {0, 0};
  else dragging_ = false;
}

void UIScrollView::OnPointerDrag(const UIPointerEvent& event) {
  dragging_ = true;
  const float pixelsPerUnit = std::max(0.01f, std::fabs(transform().lossyScale().x));
  Vector2 delta = event.delta / pixelsPerUnit;
  // Past an edge the content follows the finger at half speed, like a rubber band.
  if (restrictWithinPanel && glm::length(CorrectionNeeded()) > 0.5f) delta *= 0.5f;
  MoveRelative(delta);
  const float dt = std::max(1e-3f, Engine::Current().time().unscaledDeltaTime);
  velocity_ = glm::mix(velocity_, Allowed(delta) / dt, 0.5f);
}

void UIScrollView::OnPointerDragEnd(const UIPointerEvent&) {
  dragging_ = false;
  velocity_ *= momentumAmount / 35.f;
}

void UIScrollView::OnPointerScroll(const UIPointerEvent& event) {
  MoveRelative({0, -event.scroll * scrollWheelFactor});
  if (movement == UIScrollMovement::Horizontal) MoveRelative({event.scroll * scrollWheelFactor, 0});
}

}  // namespace brimble
