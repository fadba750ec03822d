#pragma once
// UIScrollView: a clipped panel whose content the player drags (with momentum, springing back inside
// its bounds) or scrolls with the wheel. Goes on an object with a clipping UIPanel; drags that start on
// any widget inside reach it.

#include "platform/core/component.h"
#include "platform/render/geometry.h"
#include "platform/ui/ui_events.h"

namespace brimble {

class UIPanel;

enum class UIScrollMovement : uint8_t { Horizontal, Vertical, Unrestricted };

class UIScrollView : public Component, public UIPointerHandler {
 public:
  UIScrollMovement movement = UIScrollMovement::Vertical;
  float momentumAmount = 35.f;
  float scrollWheelFactor = 40.f;  // UI units per wheel step
  bool restrictWithinPanel = true;

  // The box around every widget below, in the panel's local units.
  Bounds contentBounds() const;
  // Moves the content to its start (top or left edge at the clip region's edge).
  void ResetPosition();
  // Moves the content by an offset in panel units, as a drag would.
  void MoveRelative(Vector2 delta);
  // Brings content that has been pulled past the edge back inside (at once, or with a spring).
  void RestrictWithinBounds(bool instant);
  bool isDragging() const { return dragging_; }

  void Start() override;
  void Update() override;

  bool takesDrags() const override { return true; }
  void OnPointerPress(bool pressed, const UIPointerEvent& event) override;
  void OnPointerDrag(const UIPointerEvent& event) override;
  void OnPointerDragEnd(const UIPointerEvent& event) override;
  void OnPointerScroll(const UIPointerEvent& event) override;

 private:
  UIPanel* panel() const;
  Vector2 Allowed(Vector2 delta) const;  // keeps only the axes the list moves along
  // The move that would bring the content back inside the clip region (zero when it is inside).
  Vector2 CorrectionNeeded() const;
  Vector2 velocity_{0, 0};
  bool dragging_ = false;
  bool resetPending_ = false;
};

}  // namespace brimble
