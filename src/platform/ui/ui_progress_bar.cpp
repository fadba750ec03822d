/*
 * Turns a number into the visible length of a foreground widget, and a pointer position back into
 * that number. SetValue stores the value, has ForceUpdate resize the fill and place the thumb,
 * then runs the listeners, so they see a bar already up to date. The full size is read from the
 * foreground once, at the first ForceUpdate, so the widget must have its full size by then. The
 * slider adds only the step from screen pixels to a value and goes through the same SetValue.
 */
#include "platform/ui/ui_progress_bar.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui_camera.h"

namespace brimble {

namespace {
// The pivot sits on the edge where the fill begins, so changing the width or height later leaves
// that edge in place and moves only the far one.
UIPivot StartPivot(UIFillDirection direction) {
  switch (direction) {
    case UIFillDirection::LeftToRight: return UIPivot::Left;
    case UIFillDirection::RightToLeft: return UIPivot::Right;
    case UIFillDirection::BottomToTop: return UIPivot::Bottom;
    case UIFillDirection::TopToBottom: return UIPivot::Top;
  }
  return UIPivot::Left;
}

// Changes a widget's pivot and moves it so its rect stays where it was.
void Repivot(UIWidget& w, UIPivot pivot) {
  if (w.pivot == pivot) return;
  const Vector2 before = PivotOffset(w.pivot), after = PivotOffset(pivot);
  const Vector2 shift{(after.x - before.x) * w.width, (after.y - before.y) * w.height};
  const Vector3 s = w.transform().localScale();
  // The shift is in the widget's own units while the position is in its parent's, hence the scale
  // and rotation. Going from pivot offset 0.5 to 0 on a 200 wide widget at scale 1 moves it by
  // -100.
  w.transform().SetLocalPosition(w.transform().localPosition() + w.transform().localRotation() * Vector3(shift.x * s.x, shift.y * s.y, 0));
  w.pivot = pivot;
}
}  // namespace

bool UIProgressBar::horizontal() const {
  return fillDirection == UIFillDirection::LeftToRight || fillDirection == UIFillDirection::RightToLeft;
}

void UIProgressBar::SetValue(float v) {
  v = Mathf::Clamp01(v);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. A single step is left out because it would
  // divide by zero.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  const bool changed = v != value_;
  value_ = v;
  ForceUpdate();
  if (changed) onChange_.Invoke();
}

void UIProgressBar::Start() { ForceUpdate(); }

void UIProgressBar::CaptureFullSize(UIWidget& foreground) {
  // Once the fill has been drawn, the width is already scaled by the value; reading it again would
  // shrink the bar further on each update.
  if (captured_) return;
  captured_ = true;
  fullWidth_ = foreground.width;
  fullHeight_ = foreground.height;
  if (auto* sprite = dynamic_cast<UISprite*>(&foreground); !sprite || sprite->type != UISpriteType::Filled)
    Repivot(foreground, StartPivot(fillDirection));
}

void UIProgressBar::ForceUpdate() {
  UIWidget* fg = foregroundWidget.Get();
  if (!fg) return;
  CaptureFullSize(*fg);
  if (auto* sprite = dynamic_cast<UISprite*>(fg); sprite && sprite->type == UISpriteType::Filled) {
    sprite->fillDirection = fillDirection;
    sprite->fillAmount = value_;
  } else if (horizontal()) {
    fg->width = fullWidth_ * value_;
  } else {
    fg->height = fullHeight_ * value_;
  }
  // Positions are compared in the parent's space, so a thumb under another parent is left alone.
  if (UIWidget* knob = thumb.Get(); knob && knob->transform().parent() == fg->transform().parent()) {
    // The thumb rides on the end of the fill: the bar at value 1, in the parent's space, ignoring rotation.
    Rect full;
    if (UIWidget* bg = backgroundWidget.Get(); bg && bg->transform().parent() == fg->transform().parent()) {
      const Rect r = bg->localRect();
      const Vector3 p = bg->transform().localPosition();
      full = {p.x + r.x, p.y + r.y, r.width, r.height};
    } else {
      const Vector3 p = fg->transform().localPosition();
      const Vector2 po = PivotOffset(fg->pivot);
      // Uses the captured size, since the foreground's current one has just been cut down to the
      // value.
      full = {p.x - po.x * fullWidth_, p.y - po.y * fullHeight_, fullWidth_, fullHeight_};
    }
    const bool reversed = fillDirection == UIFillDirection::RightToLeft || fillDirection == UIFillDirection::TopToBottom;
    const float along = reversed ? 1 - value_ : value_;
    Vector3 p = knob->transform().localPosition();
    if (horizontal()) p.x = full.x + full.width * along;
    else p.y = full.y + full.height * along;
    knob->transform().SetLocalPosition(p);
  }
}

// --- UISlider ------------------------------------------------------------------------------------------

void UISlider::SetFromScreen(const UIPointerEvent& event) {
  if (!event.camera) return;
  // The background comes first because its size does not follow the value.
  UIWidget* bar = backgroundWidget ? backgroundWidget.Get() : foregroundWidget.Get();
  if (!bar) return;
  const Rect r = event.camera->ScreenRect(*bar);
  // A bar from x 100, 200 wide, with the pointer at 250 gives 0.75, or 0.25 when filled from the
  // right. Drags beyond the ends leave 0..1 and are clamped by SetValue.
  float t = horizontal() ? (event.position.x - r.x) / std::max(1.f, r.width) : (event.position.y - r.y) / std::max(1.f, r.height);
  if (fillDirection == UIFillDirection::RightToLeft || fillDirection == UIFillDirection::TopToBottom) t = 1 - t;
  SetValue(t);
}

void UISlider::OnPointerPress(bool pressed, const UIPointerEvent& event) {
  if (pressed) SetFromScreen(event);
}

void UISlider::OnPointerDrag(const UIPointerEvent& event) { SetFromScreen(event); }

}  // namespace brimble
