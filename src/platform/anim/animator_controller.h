#pragma once
// AnimatorController: a state machine that the art kit builds in code, shared by every animator of a
// model. States have a name, a tag, a length and a pose function; parameters are triggers, ints, bools
// and floats; transitions go from a state (or any state) to another on conditions, after an exit time,
// blending over a duration.
//
//   auto pet = std::make_shared<AnimatorController>("Dog");
//   pet->AddTrigger("EnterGame");
//   pet->AddInt("TouchType");
//   pet->AddState("idle", 2, true).Animate(IdlePose);
//   pet->AddState("enter", 1.2f).Tag("EnterGame").Animate(HopPose);
//   pet->AddAnyStateTransition("enter").If("EnterGame").Duration(0.1f);
//   pet->AddTransition("enter", "idle").ExitTime(1).Duration(0.25f);

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace brimble {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  double defaultValue = 0;
};

struct AnimatorState {
  std::string name;
  std::string tag;
  float length = 1.f;  // seconds for normalised time 0 → 1
  bool loop = false;
  float speed = 1.f;
  PoseFunction pose;
  std::vector<AnimationEvent> events;

  // For building in one expression: c->AddState("touchHead", 1).Tag("PartsAni").Animate(HeadPat);
  AnimatorState& Tag(std::string t) { tag = std::move(t); return *this; }
  AnimatorState& Animate(PoseFunction f) { pose = std::move(f); return *this; }
  AnimatorState& Speed(float s) { speed = s; return *this; }
  AnimatorState& Event(float time, std::string function, MessageValue value = {}) {
    events.push_back({time, std::move(function), value, {}});
    return *this;
  }
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  double threshold = 0;
};

class AnimatorTransition {
 public:
  static constexpr int kAnyState = -1;

  // A bool that is true, or a trigger that is set (and is used up when the transition is taken).
  AnimatorTransition& If(std::string_view parameter);
  AnimatorTransition& IfNot(std::string_view parameter);
  AnimatorTransition& Equals(std::string_view parameter, int value);
  AnimatorTransition& NotEqual(std::string_view parameter, int value);
  AnimatorTransition& Greater(std::string_view parameter, double value);
  AnimatorTransition& Less(std::string_view parameter, double value);
  // Taken only once the source state's normalised time passes `normalizedTime` (looping states: each cycle).
  AnimatorTransition& ExitTime(float normalizedTime);
  // The cross-fade, in seconds.
  AnimatorTransition& Duration(float seconds);
  // Lets an any-state transition restart the state it leads to.
  AnimatorTransition& CanTransitionToSelf(bool allowed = true);

  int from = kAnyState;
  int to = -1;  // -1: a transition to a state that does not exist, never taken
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  float duration = 0.1f;
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  void AddParameter(std::string name, AnimatorParameterType type, double defaultValue = 0);
  void AddTrigger(std::string name) { AddParameter(std::move(name), AnimatorParameterType::Trigger); }
  void AddBool(std::string name, bool value = false) { AddParameter(std::move(name), AnimatorParameterType::Bool, value); }
  void AddInt(std::string name, int value = 0) { AddParameter(std::move(name), AnimatorParameterType::Int, value); }
  void AddFloat(std::string name, float value = 0) { AddParameter(std::move(name), AnimatorParameterType::Float, value); }

  // The first state added is the default one unless SetDefaultState says otherwise.
  AnimatorState& AddState(std::string name, float length = 1.f, bool loop = false);
  void SetDefaultState(std::string_view name);

  // Transitions are tried in the order they were added: any-state ones first, then the current state's.
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
  AnimatorTransition& AddAnyStateTransition(std::string_view to);

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return states_.empty() ? -1 : defaultState_; }

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;  // a deque keeps references given out valid
  int defaultState_ = 0;
};

}  // namespace brimble
