#pragma once
// Animator: plays an AnimatorController on its object. It advances with the frame (EngineSystem::Animate,
// after Update), takes the first transition whose conditions hold, cross-fades between the two states'
// poses, and fires their events.
//
// While a transition runs, the current state is still the one it leaves (as GetCurrentAnimatorStateInfo
// reports) and no other transition is taken. Switching the animator off keeps its pose; switching it on
// again starts over in the default state with default parameters.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/pose.h"
#include "platform/core/component.h"

namespace brimble {

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  float length = 0;
  float normalizedTime = 0;  // 0 → 1 over the state's length; keeps rising (1.5 is halfway through a second go)
  bool loop = false;

  bool IsName(std::string_view state) const { return !name.empty() && name == state; }
  bool IsTag(std::string_view t) const { return !tag.empty() && tag == t; }
};

class Animator final : public Component {
 public:
  ~Animator() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Whether the trigger is set and no transition has used it yet.
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Layer 0 is the only layer; others report an empty state.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // Jumps to a state at once, or fades into it.
  void Play(std::string_view state, float normalizedTime = 0.f);
  void CrossFade(std::string_view state, float seconds);

  float speed = 1.f;
  bool unscaledTime = false;  // advance with real time (menus while the game is paused)

  // Moves the machine on by `seconds` (the animation system calls this each frame).
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0;      // seconds into the state
    bool fresh = false;  // just entered: events at time 0 are still to fire
    float normalized(const AnimatorState& s) const { return s.length > 0 ? time / s.length : 1.f; }
  };

  const AnimatorState* StateAt(int index) const;
  AnimatorStateInfo InfoOf(const Playing& playing) const;
  int ParameterIndex(std::string_view name, AnimatorParameterType type, bool warn) const;
  void Reset();
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t, float before, float after) const;
  bool TryTransitions(float before, float after);
  void Enter(int state, float duration, float normalizedTime);
  void ApplyPose();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<double> values_;
  Playing current_;
  Playing next_;
  float fadeElapsed_ = 0, fadeDuration_ = 0;  // next_.state >= 0 while fading
  Pose pose_, nextPose_;
  std::unique_ptr<PoseTarget> target_;
  mutable std::vector<std::string> warned_;
};

}  // namespace brimble
