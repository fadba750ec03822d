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
  bool horizontal() const;
  void CaptureFullSize(UIWidget& foreground);
  UIEventList onChange_;
  float value_ = 1;
  bool captured_ = false;
  float fullWidth_ = 0, fullHeight_ = 0;  // the foreground's size at value 1
};

// UISlider: a progress bar the player drags, by the thumb or anywhere on the bar.
class UISlider : public UIProgressBar, public UIPointerHandler {
 public:
  void OnPointerPress(bool pressed, const UIPointerEvent& event) override;
  bool takesDrags() const override { return true; }
  void OnPointerDrag(const UIPointerEvent& event) override;

 private:
  void SetFromScreen(const UIPointerEvent& event);
};

}  // namespace brimble
