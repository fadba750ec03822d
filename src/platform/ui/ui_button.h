#pragma once
// UIButton: calls its click listeners when tapped. It shows its `normalSprite` on the sprite it drives
// (its own object's, or `tweenTarget`'s), swaps to `pressedSprite` while held when one is set, and
// gives pressed feedback by shrinking a little and darkening. A disabled button greys and ignores taps.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_events.h"

namespace brimble {

class UISprite;

class UIButton : public Component, public UIPointerHandler {
 public:
  std::string pressedSprite;  // optional
  std::string hoverSprite;    // optional
  Color pressedColor{0.85f, 0.85f, 0.85f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
  float pressedScale = 0.92f;
  float feedbackSeconds = 0.08f;
  Ref<GameObject> tweenTarget;  // the object whose sprite and scale show the state; default: this one

  UIButton() = default;

  // Listeners: a handler, or one that is given the clicked button's object (ButtonBuy(tag_obj)).
  void AddOnClick(std::function<void()> listener);
  void AddOnClick(std::function<void(GameObject&)> listener);
  void ClearOnClick() { onClick_.Clear(); }
  size_t onClickCount() const { return onClick_.size(); }

  const std::string& normalSprite() const { return normalSprite_; }
  // Changes the sprite shown when the button is idle; shown at once.
  void SetNormalSprite(std::string spriteName);

  // The idle colour of the face (what pressing darkens and disabling greys), shown at once.
  void SetColor(const Color& color);
  bool isInteractable() const { return interactable_; }
  // The button's own state (greyed, ignoring taps), not the component's enabled flag.
  void SetInteractable(bool interactable);
  bool isPressed() const { return pressed_; }

  // Runs the listeners as a tap would.
  void Click();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void OnPointerPress(bool pressed, const UIPointerEvent& event) override;
  void OnPointerClick(const UIPointerEvent& event) override;
  void OnPointerHover(bool over) override;

 private:
  GameObject& target() const;
  UISprite* targetSprite() const;
  void ApplyState();

  UIEventList onClick_;
  std::string normalSprite_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  Vector3 baseScale_{1, 1, 1};
  Color baseColor_ = Color::White();
  float feedback_ = 0;  // 0 idle .. 1 fully pressed
  bool captured_ = false;
};

}  // namespace brimble
