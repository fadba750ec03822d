#pragma once
// UIProgressBar: shows a value of 0..1 by filling its foreground widget. With a sliced or simple
// foreground the foreground's width (or height) follows the value; a Filled sprite uses fillAmount.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_sprite.h"

namespace brimble {

class UIProgressBar : public Component {
 public:
  Ref<UIWidget> foregroundWidget;
  Ref<UIWidget> backgroundWidget;
  Ref<UIWidget> thumb;   // optional: moved to the end of the fill
  UIFillDirection fillDirection = UIFillDirection::LeftToRight;
  int numberOfSteps = 0;  // > 1: the value snaps to that many steps

  float value() const { return value_; }
  // Clamps to 0..1 (and snaps to steps), redraws the fill, and tells the listeners when it changed.
  void SetValue(float v);
  void AddOnChange(std::function<void()> listener) { onChange_.Add(std::move(listener)); }

  void Start() override;
  // Applies the value to the foreground (and thumb) now.
  void ForceUpdate();

 protected:
  float fullLength() const;
  UIEventList onChange_;
  float value_ = 1;
  float fullWidth_ = -1, fullHeight_ = -1;  // the foreground's size at value 1
  Vector3 foregroundStart_{0, 0, 0};
};

// UISlider: a progress bar the player drags, by the thumb or anywhere on the bar.
class UISlider : public UIProgressBar, public UIPointerHandler {
 public:
  void OnPointerPress(bool pressed) override;
  bool takesDrags() const override { return true; }
  void OnPointerDrag(Vector2 screenDelta) override;

 private:
  void SetFromScreen(Vector2 screen);
  Vector2 pointer_{0, 0};
};

}  // namespace brimble
