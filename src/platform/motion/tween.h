#pragma once
// Tweens: move, jump, turn and scale an object to a target over a time, or run a value from one number
// to another, with an easing curve, a delay and a completion call.
//
//   Tweens::Jump(brush.transform(), mouth->position(), 1.f, 1, 0.6f);
//   Tweens::Rotate(brush.transform(), mouth->eulerAngles(), 0.6f).SetDelay(0.3f);
//   Tweens::Move(food.transform(), target, 0.5f).OnComplete([this] { Eat(); });
//   Tweens::Kill(brush.transform());  // stops them where they are
//
// A tween starts from where its target is when its delay is over. It keeps its target through a Ref, so a
// destroyed target ends the tween quietly (no completion call). Tweens advance once per frame after
// Update (EngineSystem::Animate) in game time, or in real time when asked. The easing is kDefaultEase
// (easing.h) unless set. A created tween lives until it ends or is killed; keep a Ref<Tween> to reach it
// later, the Tween& handed back is for setting it up at once.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/motion/easing.h"

namespace brimble {

class Transform;

enum class LoopType : uint8_t { Restart, Yoyo };
struct TweenMaker;

class Tween final : public Object {
 public:
  enum class Kind : uint8_t { Move, LocalMove, Jump, Rotate, LocalRotate, Scale, Value };

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& OnComplete(std::function<void()> callback);
  // Real seconds instead of game seconds: the tween runs on while the game is paused.
  Tween& SetUnscaledTime(bool unscaled = true);
  // Plays `count` times (-1: for ever), starting over or running back and forth.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Ties a value tween to an owner, so that killing the owner's tweens (or destroying it) ends it too.
  Tween& SetTarget(Object& owner);

  // Stops it where it is; with `complete`, jumps to the end first and makes the completion call.
  void Kill(bool complete = false);

  Kind kind() const { return kind_; }
  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }  // seconds played, delay not counted
  bool isPlaying() const { return started_ && !done_; }
  Object* target() const { return target_.Get(); }

  // --- for the tween system ---
  // Advances by `seconds`; false once the tween has ended and can be freed.
  bool Advance(float seconds);
  bool unscaled() const { return unscaled_; }
  bool done() const { return done_; }

 private:
  friend class TweenSystem;
  friend struct TweenMaker;
  Tween(Kind kind, Object* target, Transform* transform, float duration);
  void Begin();
  void ApplyAt(float eased, float linear);
  void Finish(bool callComplete);

  Kind kind_;
  Ref<Object> target_;
  Ref<Transform> transform_;
  bool hasTarget_;
  float duration_;
  float delay_ = 0;
  float elapsed_ = 0;
  Ease ease_ = kDefaultEase;
  bool unscaled_ = false;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool started_ = false;
  bool done_ = false;
  std::function<void()> onComplete_;

  // Values: start (captured when it begins) and end.
  Vector3 from_{0, 0, 0}, to_{0, 0, 0};
  Quaternion fromRotation_{1, 0, 0, 0}, toRotation_{1, 0, 0, 0};
  float jumpHeight_ = 0;
  int jumpHops_ = 1;
  float valueFrom_ = 0, valueTo_ = 0;
  std::function<void(float)> setValue_;
};

// Runs every tween. Installed on first use.
class TweenSystem final : public EngineSystem {
 public:
  static TweenSystem& Get();
  static TweenSystem* TryGet();

  void Animate(float deltaTime) override;

  Tween& Add(Tween::Kind kind, Object* target, Transform* transform, float duration);
  int Kill(const Object& target, bool complete);
  bool IsTweening(const Object& target) const;
  int activeCount() const;

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
};

namespace Tweens {
Tween& Move(Transform& target, const Vector3& to, float duration);
Tween& LocalMove(Transform& target, const Vector3& to, float duration);
// Hops `hops` times on the way, each `height` above the straight line.
Tween& Jump(Transform& target, const Vector3& to, float height, int hops, float duration);
// To a world (or local) rotation given in Euler degrees, turning the short way.
Tween& Rotate(Transform& target, const Vector3& eulerDegrees, float duration);
Tween& LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration);
Tween& Scale(Transform& target, const Vector3& to, float duration);
Tween& Value(float from, float to, float duration, std::function<void(float)> set);

// Kills every tween of a target (a Transform, or a value tween's owner). Returns how many.
int Kill(const Object& target, bool complete = false);
bool IsTweening(const Object& target);
}  // namespace Tweens

}  // namespace brimble
