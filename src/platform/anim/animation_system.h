#pragma once
// AnimationSystem: advances every animator and legacy animation once per frame, after Update and the
// frame's sequences (step 6), in game time or, for those that ask, real time. Installed on first use.

#include "platform/core/engine.h"
#include "platform/motion/live_list.h"

namespace brimble {

class Animator;
class Animation;

class AnimationSystem final : public EngineSystem {
 public:
  static AnimationSystem& Get();
  static AnimationSystem* TryGet();

  void Animate(float deltaTime) override;

  void Add(Animator& animator) { animators_.Add(&animator); }
  void Remove(Animator& animator) { animators_.Remove(&animator); }
  void Add(Animation& animation) { animations_.Add(&animation); }
  void Remove(Animation& animation) { animations_.Remove(&animation); }

 private:
  LiveList<Animator> animators_;
  LiveList<Animation> animations_;
};

}  // namespace brimble
