/*
 * Runs a tween as a factor between 0 and 1 that frame time pushes forward or back. Update picks
 * the clock, Advance spends the delay and applies the style, and Sample eases the factor for the
 * subclass's OnUpdate, which writes the transform or alpha. The static Begin functions reuse or
 * add a component, take the current value as the start, set the target and launch it.
 */
#include "platform/ui/ui_tweener.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_widget.h"

namespace brimble {

// --- UITweener ------------------------------------------------------------------------------------------

void UITweener::Start() {
  if (!started_) delayLeft_ = delay;
  started_ = true;
}

void UITweener::Play(bool playForward) {
  // Only the direction changes: factor_ and the remaining delay stay, so reversing at 0.3 heads
  // back from 0.3.
  direction_ = playForward ? 1.f : -1.f;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = true;
  // Reads direction_, so Play must come first when the direction is to change. Sampling at once
  // shows the start value even while the delay is still running.
  factor_ = direction_ > 0 ? 0.f : 1.f;
  delayLeft_ = delay;
  Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
  // The clamp comes before easing, so an ease such as OutBack can still pass values outside 0..1
  // to OnUpdate.
  factor_ = Mathf::Clamp01(factor);
  OnUpdate(Evaluate(method, factor_), isFinished);
}

void UITweener::Update() {
  const TimeState& time = Engine::Current().time();
  Advance(ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
}

void UITweener::Advance(float delta) {
  if (delayLeft_ > 0) {
    delayLeft_ -= delta;
    if (delayLeft_ > 0) return;
    // Time left over from the delay goes into the motion: with 0.1 left, a delta of 0.15 moves the
    // tween by 0.05 seconds.
    delta = -delayLeft_;
    delayLeft_ = 0;
  }
  float f = factor_ + (duration > 0 ? delta / duration : 1.f) * direction_;
  switch (style) {
    case UITweenStyle::Loop:
      f -= std::floor(f);
      break;
    case UITweenStyle::PingPong:
      // Each reflection flips the direction, and a long frame may need several: 2.3 becomes -0.3,
      // then 0.3, with the direction back as it was.
      while (f > 1 || f < 0) {
        f = f > 1 ? 2 - f : -f;
        direction_ = -direction_;
      }
      break;
    case UITweenStyle::Once:
      if (f >= 1 || f <= 0) {
        Sample(f >= 1 ? 1.f : 0.f, true);
        // Disabled before the listeners run, so one that calls Play leaves the tween enabled.
        SetEnabled(false);
        onFinished_.Invoke();
        return;
      }
      break;
  }
  Sample(f, false);
}

// --- TweenPosition ----------------------------------------------------------------------------------------

Vector3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::SetValue(const Vector3& v) {
  if (worldSpace) transform().SetPosition(v);
  else transform().SetLocalPosition(v);
}

void TweenPosition::OnUpdate(float f, bool) { SetValue(from + (to - from) * f); }

namespace {
// The tween of type T on the object (added when missing), set to run from where it is now.
template <class T>
T& Prepare(GameObject& go, float duration) {
  T* tween = go.GetComponent<T>();
  if (!tween) tween = &go.AddComponent<T>();
  // A reused tween keeps its method, style, delay and listeners; only the duration and start are
  // replaced here.
  tween->duration = duration;
  tween->SetStartToCurrentValue();
  return *tween;
}

template <class T>
T& Launch(T& tween) {
  tween.PlayForward();
  tween.ResetToBeginning();
  // With no duration the end shows at once, skipping the delay, and the finish listeners are not
  // called.
  if (tween.duration <= 0) {
    tween.Sample(1, true);
    tween.SetEnabled(false);
  }
  return tween;
}
}  // namespace

TweenPosition& TweenPosition::Begin(GameObject& go, float duration, const Vector3& position, bool worldSpace) {
  TweenPosition* tween = go.GetComponent<TweenPosition>();
  if (!tween) tween = &go.AddComponent<TweenPosition>();
  // Set before Prepare, which reads the start through value() in whichever space worldSpace
  // selects.
  tween->worldSpace = worldSpace;
  TweenPosition& ready = Prepare<TweenPosition>(go, duration);
  ready.to = position;
  return Launch(ready);
}

// --- TweenRotation ------------------------------------------------------------------------------------------

Quaternion TweenRotation::value() const { return transform().localRotation(); }

void TweenRotation::SetStartToCurrentValue() { from = transform().localEulerAngles(); }
void TweenRotation::SetEndToCurrentValue() { to = transform().localEulerAngles(); }

void TweenRotation::OnUpdate(float f, bool) {
  // Euler angles blend axis by axis, so halfway from 350 to 10 degrees is 180.
  const Quaternion q = quaternionLerp ? Rot::Slerp(Rot::Euler(from), Rot::Euler(to), f)
                                      : Rot::Euler(from + (to - from) * f);
  transform().SetLocalRotation(q);
}

TweenRotation& TweenRotation::Begin(GameObject& go, float duration, const Vector3& eulerDegrees) {
  TweenRotation& tween = Prepare<TweenRotation>(go, duration);
  tween.to = eulerDegrees;
  return Launch(tween);
}

// --- TweenScale ------------------------------------------------------------------------------------------------

Vector3 TweenScale::value() const { return transform().localScale(); }

void TweenScale::OnUpdate(float f, bool) { transform().SetLocalScale(from + (to - from) * f); }

TweenScale& TweenScale::Begin(GameObject& go, float duration, const Vector3& scale) {
  TweenScale& tween = Prepare<TweenScale>(go, duration);
  tween.to = scale;
  return Launch(tween);
}

// --- TweenAlpha ------------------------------------------------------------------------------------------------

float TweenAlpha::value() const {
  if (const UIWidget* w = GetComponent<UIWidget>()) return w->alpha();
  if (const UIPanel* p = GetComponent<UIPanel>()) return p->alpha;
  return 1.f;
}

void TweenAlpha::SetValue(float a) {
  if (UIWidget* w = GetComponent<UIWidget>()) w->SetAlpha(a);
  else if (UIPanel* p = GetComponent<UIPanel>()) p->alpha = Mathf::Clamp01(a);
}

void TweenAlpha::OnUpdate(float f, bool) { SetValue(Mathf::LerpUnclamped(from, to, f)); }

TweenAlpha& TweenAlpha::Begin(GameObject& go, float duration, float alpha) {
  TweenAlpha& tween = Prepare<TweenAlpha>(go, duration);
  tween.to = alpha;
  return Launch(tween);
}

}  // namespace brimble
