/*
 * Hands each frame's time to the registered animators first and the legacy animations after them,
 * with real time only for animators that ask for it.
 */
#include "platform/anim/animation_system.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"

namespace brimble {

AnimationSystem& AnimationSystem::Get() { return Engine::Current().GetOrAddSystem<AnimationSystem>(); }
AnimationSystem* AnimationSystem::TryGet() { return Engine::CurrentSystem<AnimationSystem>(); }

void AnimationSystem::Animate(float deltaTime) {
  const float realTime = Engine::Current().time().unscaledDeltaTime;
  animators_.ForEach([&](Animator& a) { a.Advance(a.unscaledTime ? realTime : deltaTime); });
  animations_.ForEach([&](Animation& a) { a.Advance(deltaTime); });
}

}  // namespace brimble
