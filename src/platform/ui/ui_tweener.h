#pragma once
// UI tweens: components that move, turn, scale or fade their object between `from` and `to` over
// `duration` seconds along an easing curve. They run while enabled; a once-through tween disables
// itself at the end. Turning one off freezes it where it is; ResetToBeginning then PlayForward starts
// it again from `from`. By default they run on real time, so a paused game's UI still animates.
//
//   auto& slide = sprite.gameObject().AddComponent<TweenPosition>();
//   slide.from = out; slide.to = in; slide.duration = 0.4f; slide.method = Ease::OutBack;
//   slide.ResetToBeginning(); slide.PlayForward();

#include <functional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/motion/easing.h"
#include "platform/ui/ui_events.h"

namespace brimble {

enum class UITweenStyle : uint8_t { Once, Loop, PingPong };

class UITweener : public Component {
 public:
  Ease method = Ease::Linear;
  UITweenStyle style = UITweenStyle::Once;
  float duration = 1.f;
  float delay = 0.f;
  bool ignoreTimeScale = true;
  int tweenGroup = 0;

  // 0 at `from`, 1 at `to`, before easing.
  float tweenFactor() const { return factor_; }
  bool forward() const { return direction_ > 0; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void Toggle() { Play(!forward()); }
  // Puts the tween at its start for the direction it plays in (from when forward, to when reversed).
  void ResetToBeginning();
  // Shows the tween at a factor (0..1) at once.
  void Sample(float factor, bool isFinished);
  // Sets from (or to) to what the object shows now.
  virtual void SetStartToCurrentValue() = 0;
  virtual void SetEndToCurrentValue() = 0;

  void AddOnFinished(std::function<void()> listener) { onFinished_.Add(std::move(listener)); }
  void ClearOnFinished() { onFinished_.Clear(); }

  void Start() override;
  void Update() override;

 protected:
  // Applies the eased factor (already through `method`) to the object.
  virtual void OnUpdate(float easedFactor, bool isFinished) = 0;
  void Advance(float delta);

 private:
  UIEventList onFinished_;
  float factor_ = 0;
  float direction_ = 1;
  float delayLeft_ = 0;
  bool started_ = false;
};

class TweenPosition : public UITweener {
 public:
  Vector3 from{0, 0, 0};
  Vector3 to{0, 0, 0};
  bool worldSpace = false;

  Vector3 value() const;
  void SetValue(const Vector3& v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  // Tweens the object from where it is to `position` (adding the component when needed) and plays it.
  static TweenPosition& Begin(GameObject& go, float duration, const Vector3& position, bool worldSpace = false);

 protected:
  void OnUpdate(float f, bool isFinished) override;
};

class TweenRotation : public UITweener {
 public:
  Vector3 from{0, 0, 0};  // Euler degrees, local
  Vector3 to{0, 0, 0};
  bool quaternionLerp = false;  // false: through every angle between (a 0 -> 360 tween turns fully)

  Quaternion value() const;
  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;
  static TweenRotation& Begin(GameObject& go, float duration, const Vector3& eulerDegrees);

 protected:
  void OnUpdate(float f, bool isFinished) override;
};

class TweenScale : public UITweener {
 public:
  Vector3 from{1, 1, 1};
  Vector3 to{1, 1, 1};

  Vector3 value() const;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenScale& Begin(GameObject& go, float duration, const Vector3& scale);

 protected:
  void OnUpdate(float f, bool isFinished) override;
};

// Fades the widget on its object, or the panel when it has no widget.
class TweenAlpha : public UITweener {
 public:
  float from = 1;
  float to = 1;

  float value() const;
  void SetValue(float a);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenAlpha& Begin(GameObject& go, float duration, float alpha);

 protected:
  void OnUpdate(float f, bool isFinished) override;
};

}  // namespace brimble
