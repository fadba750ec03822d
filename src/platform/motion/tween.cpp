/*
 * Runs tweens from creation to release. The Tweens functions go through TweenMaker, which has the
 * TweenSystem store a new Tween and then fills in its end values; the caller may chain setters on
 * the result. Animate advances each stored tween once per frame: Advance uses up the delay,
 * captures the start through Begin, turns elapsed time into progress within a cycle and writes it
 * with ApplyAt. Ending or killing a tween only sets done_, and the next Animate frees it.
 */
#include "platform/motion/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace brimble {

// hasTarget_ remembers that a target was given, since a Ref gone null would otherwise look the
// same as none at all. A negative duration becomes 0, which ends a non-looping tween on its first
// step after the delay.
Tween::Tween(Kind kind, Object* target, Transform* transform, float duration)
    : kind_(kind), target_(target), transform_(transform), hasTarget_(target != nullptr),
      duration_(std::max(0.f, duration)) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  // A count of 0 plays once; any negative count runs for ever.
  loops_ = count == 0 ? 1 : count;
  loopType_ = type;
  return *this;
}
Tween& Tween::SetTarget(Object& owner) {
  // A tween that moves a Transform keeps it as its target; the owner is for tweens without one.
  if (!transform_) {
    target_ = Ref<Object>(&owner);
    hasTarget_ = true;
  }
  return *this;
}

// Called when the delay is over, not at creation, so a delayed tween picks up from wherever
// earlier ones left the object. A value tween already has its start.
void Tween::Begin() {
  started_ = true;
  if (!transform_) return;
  switch (kind_) {
    case Kind::Move:
    case Kind::Jump: from_ = transform_->position(); break;
    case Kind::LocalMove: from_ = transform_->localPosition(); break;
    case Kind::Rotate: fromRotation_ = transform_->rotation(); break;
    case Kind::LocalRotate: fromRotation_ = transform_->localRotation(); break;
    case Kind::Scale: from_ = transform_->localScale(); break;
    case Kind::Value: break;
  }
}

// The eased progress e places the object between start and end and may leave 0 to 1 if the curve
// does. The plain progress is used for hops alone, so their rhythm stays even whatever the easing.
void Tween::ApplyAt(float e, float linear) {
  if (kind_ == Kind::Value) {
    if (setValue_) setValue_(valueFrom_ + (valueTo_ - valueFrom_) * e);
    return;
  }
  Transform& t = *transform_;
  const Vector3 along = from_ + (to_ - from_) * e;
  switch (kind_) {
    case Kind::Move: t.SetPosition(along); break;
    case Kind::LocalMove: t.SetLocalPosition(along); break;
    case Kind::Scale: t.SetLocalScale(along); break;
    case Kind::Jump: {
      // Each hop is a parabola over its share of the time: up easing out, down easing in.
      const float hop = linear >= 1.f ? 0.f : linear * jumpHops_ - std::floor(linear * jumpHops_);
      // The factor 4 makes the top of the hop exactly jumpHeight_. With 2 hops at progress 0.25,
      // hop is 0.5 and 4 * 0.5 * 0.5 = 1, the full height; at 0.5 the object is back on the line.
      t.SetPosition(along + Vec3::up * (jumpHeight_ * 4.f * hop * (1.f - hop)));
      break;
    }
    case Kind::Rotate: t.SetRotation(glm::slerp(fromRotation_, toRotation_, e)); break;
    case Kind::LocalRotate: t.SetLocalRotation(glm::slerp(fromRotation_, toRotation_, e)); break;
    case Kind::Value: break;
  }
}

void Tween::Finish(bool callComplete) {
  // Set before the callback, so a Kill made from inside it finds the tween ended and returns.
  // Moving the callback out also means it can run only once.
  done_ = true;
  if (callComplete && onComplete_) {
    auto callback = std::move(onComplete_);
    callback();
  }
}

bool Tween::Advance(float seconds) {
  if (done_) return false;
  if (hasTarget_ && !target_) {  // its object is gone: end without a word
    done_ = true;
    return false;
  }
  if (delay_ > 0.f) {
    delay_ -= seconds;
    if (delay_ > 0.f) return true;
    // The part of the frame beyond the delay is played: with 0.1 s of delay left and a 0.25 s
    // frame, the tween starts 0.15 s in.
    seconds = -delay_;
    delay_ = 0.f;
  }
  if (!started_) Begin();
  elapsed_ += seconds;

  const bool forever = loops_ < 0;
  // An infinite total keeps ended false for endless loops.
  const float total = forever ? INFINITY : duration_ * static_cast<float>(loops_);
  const bool ended = elapsed_ >= total;
  float cycle = 1.f;
  if (!ended && duration_ > 0.f) {
    // With a duration of 2 and 3.5 s elapsed, cycles is 1.75, so index is 1 and cycle 0.75. Yoyo
    // plays odd indexes backwards, which makes it 0.25.
    const float cycles = elapsed_ / duration_;
    const int index = static_cast<int>(std::floor(cycles));
    cycle = cycles - static_cast<float>(index);
    if (loopType_ == LoopType::Yoyo && index % 2 == 1) cycle = 1.f - cycle;
  } else if (ended && loopType_ == LoopType::Yoyo && loops_ % 2 == 0) {
    cycle = 0.f;  // an even number of yoyo plays ends where it began
  }
  // Easing comes after the yoyo flip, so the way back retraces the same curve in reverse.
  ApplyAt(Evaluate(ease_, cycle), cycle);
  if (ended) Finish(true);
  return !done_;
}

void Tween::Kill(bool complete) {
  if (done_) return;
  // With the target gone there is nothing to write to, so even a completing kill ends silently.
  if (complete && (!hasTarget_ || target_)) {
    // A tween killed during its delay has no start captured yet, and an even yoyo has to return to
    // it.
    if (!started_) Begin();
    ApplyAt(loopType_ == LoopType::Yoyo && loops_ % 2 == 0 ? 0.f : 1.f, 1.f);
    Finish(true);
  } else {
    done_ = true;
  }
}

// --- the system ---------------------------------------------------------------------------------------------

TweenSystem& TweenSystem::Get() { return Engine::Current().GetOrAddSystem<TweenSystem>(); }
TweenSystem* TweenSystem::TryGet() { return Engine::CurrentSystem<TweenSystem>(); }

Tween& TweenSystem::Add(Tween::Kind kind, Object* target, Transform* transform, float duration) {
  // Held by pointer so that the Tween stays at one address while the vector grows, which keeps
  // returned references valid. The constructor is private, hence the plain new in place of
  // make_unique.
  tweens_.push_back(std::unique_ptr<Tween>(new Tween(kind, target, transform, duration)));
  return *tweens_.back();
}

void TweenSystem::Animate(float deltaTime) {
  const float realTime = Engine::Current().time().unscaledDeltaTime;
  // Tweens made while these run (a completion starting the next move) begin next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up by index each time, since a callback may add a tween and reallocate the vector.
    Tween& tween = *tweens_[i];
    tween.Advance(tween.unscaled() ? realTime : deltaTime);
  }
  // Freed only after the walk, so a callback that kills tweens never pulls one from under the
  // loop.
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) {
    if (!t->done()) return false;
    t->MarkDestroyed();
    return true;
  });
}

int TweenSystem::Kill(const Object& target, bool complete) {
  int killed = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tween = *tweens_[i];
    // Ended tweens stay in the list until the next Animate; they are neither killed again nor
    // counted.
    if (tween.done() || tween.target() != &target) continue;
    tween.Kill(complete);
    ++killed;
  }
  return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->done() && t->target() == &target; });
}

int TweenSystem::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done(); }));
}

// --- making tweens --------------------------------------------------------------------------------------------------

// Fills in what each kind of tween aims for.
struct TweenMaker {
  static Tween& Make(Tween::Kind kind, Transform& target, float duration) {
    // The Transform goes in twice: as the target that Kill and IsTweening match, and as the object
    // to write to.
    return TweenSystem::Get().Add(kind, &target, &target, duration);
  }
  static Tween& Towards(Tween::Kind kind, Transform& target, const Vector3& to, float duration) {
    Tween& t = Make(kind, target, duration);
    t.to_ = to;
    return t;
  }
  static Tween& Turn(Tween::Kind kind, Transform& target, const Vector3& euler, float duration) {
    Tween& t = Make(kind, target, duration);
    t.toRotation_ = Rot::Euler(euler);
    return t;
  }
  static Tween& Jump(Transform& target, const Vector3& to, float height, int hops, float duration) {
    Tween& t = Towards(Tween::Kind::Jump, target, to, duration);
    t.jumpHeight_ = height;
    // At least one hop, as zero would flatten the jump into a plain move.
    t.jumpHops_ = std::max(1, hops);
    return t;
  }
  static Tween& Value(float from, float to, float duration, std::function<void(float)> set) {
    // No target yet, so Kill by target cannot find this tween and nothing's destruction ends it
    // until SetTarget names an owner.
    Tween& t = TweenSystem::Get().Add(Tween::Kind::Value, nullptr, nullptr, duration);
    t.valueFrom_ = from;
    t.valueTo_ = to;
    t.setValue_ = std::move(set);
    return t;
  }
};

namespace Tweens {
Tween& Move(Transform& target, const Vector3& to, float duration) {
  return TweenMaker::Towards(Tween::Kind::Move, target, to, duration);
}
Tween& LocalMove(Transform& target, const Vector3& to, float duration) {
  return TweenMaker::Towards(Tween::Kind::LocalMove, target, to, duration);
}
Tween& Jump(Transform& target, const Vector3& to, float height, int hops, float duration) {
  return TweenMaker::Jump(target, to, height, hops, duration);
}
Tween& Rotate(Transform& target, const Vector3& eulerDegrees, float duration) {
  return TweenMaker::Turn(Tween::Kind::Rotate, target, eulerDegrees, duration);
}
Tween& LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration) {
  return TweenMaker::Turn(Tween::Kind::LocalRotate, target, eulerDegrees, duration);
}
Tween& Scale(Transform& target, const Vector3& to, float duration) {
  return TweenMaker::Towards(Tween::Kind::Scale, target, to, duration);
}
Tween& Value(float from, float to, float duration, std::function<void(float)> set) {
  return TweenMaker::Value(from, to, duration, std::move(set));
}

int Kill(const Object& target, bool complete) {
  // TryGet rather than Get, so asking to kill does not install the system just to find it empty.
  TweenSystem* system = TweenSystem::TryGet();
  return system ? system->Kill(target, complete) : 0;
}

bool IsTweening(const Object& target) {
  const TweenSystem* system = TweenSystem::TryGet();
  return system && system->IsTweening(target);
}
}  // namespace Tweens

}  // namespace brimble
