/*
 * Works out where a widget lies and how opaque it is from its pivot, size, transform and nearest
 * panel, and runs event listeners in the order they are stored.
 */
#include "platform/ui/ui_widget.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_panel.h"

namespace brimble {

void UIEventList::Invoke() const {
  // A copy: a listener may change the list (add a listener, clear them all) while it runs.
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& listener : listeners)
    if (listener) listener();
}

Vector2 PivotOffset(UIPivot pivot) {
  // Relies on UIPivot listing rows from the top, three to a row: Right is 5, so column 2 and row 1
  // give (1, 0.5).
  const int i = static_cast<int>(pivot);
  return {static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f};
}

float UIWidget::finalAlpha() const {
  const UIPanel* p = panel();
  return color.a * (p ? p->finalAlpha() : 1.f);
}

Rect UIWidget::localRect() const {
  const Vector2 p = PivotOffset(pivot);
  // A centred 100 x 40 widget starts at x -50, y -20.
  return {-p.x * width, -p.y * height, width, height};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
  const Rect r = localRect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMax(), 0}),
          t.TransformPoint({r.xMax(), r.y, 0})};
}

UIPanel* UIWidget::panel() const { return GetComponentInParent<UIPanel>(); }

}  // namespace brimble
