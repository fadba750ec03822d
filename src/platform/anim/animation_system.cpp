#include "platform/anim/animation_system.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"

namespace brimble {

AnimationSystem& AnimationSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* system = engine.GetSystem<AnimationSystem>()) return *system;
  return engine.AddSystem<AnimationSystem>();
}

AnimationSystem* AnimationSystem::TryGet() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Animate(float deltaTime) {
  const float realTime = Engine::Current().time().unscaledDeltaTime;
  animators_.ForEach([&](Animator& a) { a.Advance(a.unscaledTime ? realTime : deltaTime); });
  animations_.ForEach([&](Animation& a) { a.Advance(deltaTime); });
}

}  // namespace brimble
