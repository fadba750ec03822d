/*
 * Turns pointer events into a pressed, hovered or disabled look and into calls to the click
 * listeners. The handlers record state and let ApplyState pick the sprite name, while Update eases
 * scale and colour towards the pressed look. As long as an ease runs, captured_ marks that Update
 * owns the target's scale and the sprite's colour, and baseScale_ and baseColor_ hold what to
 * return to.
 */
#include "platform/ui/ui_button.h"

#include "platform/core/engine.h"
#include "platform/motion/easing.h"
#include "platform/ui/ui_sprite.h"

namespace brimble {

GameObject& UIButton::target() const { return tweenTarget ? *tweenTarget : gameObject(); }

UISprite* UIButton::targetSprite() const { return target().GetComponent<UISprite>(); }

void UIButton::AddOnClick(std::function<void()> listener) { onClick_.Add(std::move(listener)); }

void UIButton::AddOnClick(std::function<void(GameObject&)> listener) {
  // The listener is given the button's own object, even when tweenTarget points elsewhere.
  onClick_.Add([this, listener = std::move(listener)] { listener(gameObject()); });
}

void UIButton::Awake() {
  if (UISprite* sprite = targetSprite()) {
    // A name set before Awake wins over the one already on the sprite.
    if (normalSprite_.empty()) normalSprite_ = sprite->spriteName;
    baseColor_ = sprite->color;
  }
}

void UIButton::SetNormalSprite(std::string spriteName) {
  normalSprite_ = std::move(spriteName);
  ApplyState();
}

void UIButton::SetColor(const Color& color) {
  baseColor_ = color;
  // During an ease Update rewrites the colour from baseColor_, so storing the new value is enough.
  if (!captured_) ApplyState();
}

void UIButton::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ApplyState();
}

void UIButton::Click() {
  if (interactable_) onClick_.Invoke();
}

void UIButton::OnPointerPress(bool pressed, const UIPointerEvent&) {
  if (!interactable_ && pressed) return;
  pressed_ = pressed;
  ApplyState();
}

void UIButton::OnPointerClick(const UIPointerEvent&) {
  if (interactable_ && isActiveAndEnabled()) Click();
}

void UIButton::OnPointerHover(bool over) {
  hovered_ = over;
  ApplyState();
}

void UIButton::ApplyState() {
  UISprite* sprite = targetSprite();
  if (!sprite) return;
  if (interactable_ && pressed_ && !pressedSprite.empty()) sprite->spriteName = pressedSprite;
  else if (interactable_ && hovered_ && !hoverSprite.empty()) sprite->spriteName = hoverSprite;
  else if (!normalSprite_.empty()) sprite->spriteName = normalSprite_;
  if (!captured_) sprite->color = interactable_ ? baseColor_ : Color(baseColor_.r * disabledColor.r, baseColor_.g * disabledColor.g,
                                                                  baseColor_.b * disabledColor.b, baseColor_.a * disabledColor.a);
}

void UIButton::Update() {
  // Pressed feedback eases in and out on real time, so it also shows while the game is paused.
  const float goal = pressed_ ? 1.f : 0.f;
  // Held fully pressed, captured_ is still true, so the look keeps being written until the release
  // has eased out.
  if (feedback_ == goal && !captured_) return;
  Transform& t = target().transform();
  UISprite* sprite = targetSprite();
  if (!captured_) {
    captured_ = true;
    baseScale_ = t.localScale();
    if (sprite) baseColor_ = sprite->color;
  }
  // With feedbackSeconds 0.08 and a frame of 0.016 s the step is 0.2, so a full press takes five
  // frames; zero seconds gets there at once.
  const float step = feedbackSeconds > 0 ? Engine::Current().time().unscaledDeltaTime / feedbackSeconds : 1.f;
  feedback_ = Mathf::MoveTowards(feedback_, goal, step);
  const float k = Evaluate(Ease::OutQuad, feedback_);
  t.SetLocalScale(baseScale_ * Mathf::LerpUnclamped(1.f, pressedScale, k));
  if (sprite) {
    sprite->color = {baseColor_.r * Mathf::Lerp(1.f, pressedColor.r, k), baseColor_.g * Mathf::Lerp(1.f, pressedColor.g, k),
                     baseColor_.b * Mathf::Lerp(1.f, pressedColor.b, k), baseColor_.a};
  }
  if (feedback_ == 0.f) {
    // Back at rest the exact base values return and the capture ends, so the next press samples
    // scale and colour afresh.
    t.SetLocalScale(baseScale_);
    if (sprite) sprite->color = baseColor_;
    captured_ = false;
  }
}

void UIButton::OnDisable() {
  pressed_ = hovered_ = false;
  // Undoes an unfinished ease at once, so the target is not left shrunk or tinted.
  if (captured_) {
    target().transform().SetLocalScale(baseScale_);
    if (UISprite* sprite = targetSprite()) sprite->color = baseColor_;
    captured_ = false;
    feedback_ = 0;
  }
}

}  // namespace brimble
