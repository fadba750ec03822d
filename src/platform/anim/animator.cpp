/*
 * Builds animator controllers and runs them as state machines that blend poses. The controller
 * turns names into indices as it is built, so a state has to be added before a transition or
 * default that names it. An Animator reads the shared controller and keeps its own parameter
 * values, in the controller's parameter order, plus the current and incoming states. Advance moves
 * time and fires events, then either carries the fade on or looks for a transition, and finally
 * applies the pose. Play, CrossFade and transitions all change state through Enter.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace brimble {

// --- the controller ---------------------------------------------------------------------------------------

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, double defaultValue) {
  // Lookups stop at the first match, so a second parameter of the same name could not be reached;
  // it is refused and the first keeps its type and default.
  if (FindParameter(name) >= 0) {
    Log::Warning("animator controller '{}' already has a parameter '{}'", name_, name);
    return;
  }
  parameters_.push_back({std::move(name), type, type == AnimatorParameterType::Trigger ? 0.0 : defaultValue});
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
  // A duplicate is still added, but FindState returns the first match, so the later one cannot be
  // reached by name.
  if (FindState(name) >= 0) Log::Warning("animator controller '{}' has two states '{}'", name_, name);
  AnimatorState& state = states_.emplace_back();
  state.name = std::move(name);
  state.length = length;
  state.loop = loop;
  return state;
}

void AnimatorController::SetDefaultState(std::string_view name) {
  const int index = FindState(name);
  if (index < 0)
    Log::Error("animator controller '{}' has no state '{}' to start in", name_, name);
  else
    defaultState_ = index;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  AnimatorTransition& t = AddAnyStateTransition(to);
  // FindState's -1 for a missing source equals kAnyState, so `to` must become -1 too; otherwise
  // this transition would be tried from every state.
  t.from = FindState(from);
  if (t.from < 0) {
    Log::Error("animator controller '{}' has no state '{}' to leave", name_, from);
    t.to = -1;
  }
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
  AnimatorTransition& t = transitions_.emplace_back();
  t.to = FindState(to);
  if (t.to < 0) Log::Error("animator controller '{}' has no state '{}' to enter", name_, to);
  return t;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
AnimatorTransition& AddCondition(AnimatorTransition& t, AnimatorConditionMode mode, std::string_view p, double v) {
  t.conditions.push_back({mode, std::string(p), v});
  return t;
}
}  // namespace

AnimatorTransition& AnimatorTransition::If(std::string_view p) { return AddCondition(*this, AnimatorConditionMode::If, p, 0); }
AnimatorTransition& AnimatorTransition::IfNot(std::string_view p) { return AddCondition(*this, AnimatorConditionMode::IfNot, p, 0); }
AnimatorTransition& AnimatorTransition::Equals(std::string_view p, int v) { return AddCondition(*this, AnimatorConditionMode::Equals, p, v); }
AnimatorTransition& AnimatorTransition::NotEqual(std::string_view p, int v) { return AddCondition(*this, AnimatorConditionMode::NotEqual, p, v); }
AnimatorTransition& AnimatorTransition::Greater(std::string_view p, double v) { return AddCondition(*this, AnimatorConditionMode::Greater, p, v); }
AnimatorTransition& AnimatorTransition::Less(std::string_view p, double v) { return AddCondition(*this, AnimatorConditionMode::Less, p, v); }

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = std::max(0.f, normalizedTime);
  return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
  duration = std::max(0.f, seconds);
  return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

// --- events (shared with the legacy Animation) ---------------------------------------------------------------

bool detail::FireAnimationEvents(const std::vector<AnimationEvent>& events, float before, float after, bool loop,
                                 Component& owner) {
  // A step of zero length or one that runs backwards fires nothing.
  if (events.empty() || after <= before) return true;
  // A message or callback may destroy the owner; this tells whether it is still there before it is
  // used again.
  const Ref<Component> self(owner);
  // For a loop, subtracting the event's time puts the cycle boundary on the event: with an event
  // at 0.25, a step from 1.2 to 1.3 goes from floor(0.95) = 0 to floor(1.05) = 1 and fires. A step
  // that spans several cycles still fires it once. The test against `after` holds events back
  // while playback is at negative times.
  for (const AnimationEvent& e : events) {
    // Passed in this step: once in a clip that plays once, in every cycle of a looping one.
    const bool passed = loop ? std::floor(after - e.time) > std::floor(before - e.time) && after >= e.time
                             : before < e.time && e.time <= after;
    if (!passed) continue;
    GameObject& go = owner.gameObject();
    if (!e.functionName.empty()) go.SendMessage(e.functionName, e.value);
    if (self && e.callback) e.callback(go);
    if (!self || !owner.isActiveAndEnabled()) return false;
  }
  return true;
}

// --- the animator -----------------------------------------------------------------------------------------------

Animator::~Animator() {
  if (AnimationSystem* system = AnimationSystem::TryGet()) system->Remove(*this);
}

void Animator::OnEnable() {
  if (!target_) target_ = std::make_unique<PoseTarget>(transform());
  AnimationSystem::Get().Add(*this);
}

void Animator::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::TryGet()) system->Remove(*this);
  Reset();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  if (target_) target_->Reset();
  target_ = std::make_unique<PoseTarget>(transform());
  // Values set earlier are dropped here, since their positions belong to the old controller's
  // parameter list. Set parameters after the controller.
  Reset();
}

// Copies the parameter defaults and enters the default state. Without a controller, or with one
// that has no states, the current index is -1 and Advance does nothing.
void Animator::Reset() {
  values_.clear();
  current_ = {};
  next_ = {};
  fadeElapsed_ = fadeDuration_ = 0;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  current_ = {controller_->defaultState(), 0.f, true};
}

const AnimatorState* Animator::StateAt(int index) const {
  if (!controller_ || index < 0 || index >= static_cast<int>(controller_->states().size())) return nullptr;
  return &controller_->states()[static_cast<size_t>(index)];
}

// Finds the slot in values_ for a parameter of exactly this type, or -1, which the setters ignore
// and the getters turn into false or 0. A name is logged once per animator, whatever the type
// asked for, so a call made every frame does not flood the log.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, bool warn) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  const bool fits = index >= 0 && controller_->parameters()[static_cast<size_t>(index)].type == type;
  if (!fits && warn && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    Log::Warning("'{}': the animator has no {} parameter '{}'", gameObject().name,
                 type == AnimatorParameterType::Trigger ? "trigger"
                 : type == AnimatorParameterType::Bool  ? "bool"
                 : type == AnimatorParameterType::Int   ? "int"
                                                        : "float",
                 name);
  }
  // values_ was sized at the last Reset, so a parameter added to the controller since then has no
  // slot yet.
  return fits && index < static_cast<int>(values_.size()) ? index : -1;
}

void Animator::SetTrigger(std::string_view name) {
  if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger, true); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger, true); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Trigger, true);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = ParameterIndex(name, AnimatorParameterType::Bool, true); i >= 0) values_[static_cast<size_t>(i)] = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Bool, true);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (const int i = ParameterIndex(name, AnimatorParameterType::Int, true); i >= 0) values_[static_cast<size_t>(i)] = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Int, true);
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = ParameterIndex(name, AnimatorParameterType::Float, true); i >= 0) values_[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Float, true);
  return i >= 0 ? static_cast<float>(values_[static_cast<size_t>(i)]) : 0.f;
}
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

AnimatorStateInfo Animator::InfoOf(const Playing& playing) const {
  const AnimatorState* s = StateAt(playing.state);
  if (!s) return {};
  return {s->name, s->tag, s->length, playing.normalized(*s), s->loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return layer == 0 ? InfoOf(current_) : AnimatorStateInfo{}; }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const { return layer == 0 ? InfoOf(next_) : AnimatorStateInfo{}; }
bool Animator::IsInTransition(int layer) const { return layer == 0 && next_.state >= 0; }

void Animator::Play(std::string_view state, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("'{}': the animator has no state '{}'", gameObject().name, state);
    return;
  }
  Enter(index, 0.f, normalizedTime);
  // Shows the new state at once, whereas CrossFade leaves the pose to the next Advance.
  ApplyPose();
}

void Animator::CrossFade(std::string_view state, float seconds) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("'{}': the animator has no state '{}'", gameObject().name, state);
    return;
  }
  Enter(index, seconds, 0.f);
}

// Cuts to a state or sets it up as the incoming one. With no current state to fade from it cuts,
// whatever the duration. During a fade it replaces the incoming state and restarts the fade, and
// the current state stays the one being left.
void Animator::Enter(int state, float duration, float normalizedTime) {
  const AnimatorState* s = StateAt(state);
  const float time = s ? normalizedTime * s->length : 0.f;
  if (duration <= 0.f || current_.state < 0) {
    current_ = {state, time, true};
    next_ = {};
    fadeElapsed_ = fadeDuration_ = 0;
  } else {
    next_ = {state, time, true};
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
  }
}

// Every condition must hold, and an empty list does. An unknown parameter blocks the transition,
// which is why TryTransitions can use the index it looks up without checking it.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = controller_->FindParameter(c.parameter);
    if (i < 0 || i >= static_cast<int>(values_.size())) return false;
    const double v = values_[static_cast<size_t>(i)];
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v != 0; break;
      case AnimatorConditionMode::IfNot: holds = v == 0; break;
      case AnimatorConditionMode::Greater: holds = v > c.threshold; break;
      case AnimatorConditionMode::Less: holds = v < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = v != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float before, float after) const {
  if (!t.hasExitTime) return true;
  const AnimatorState* s = StateAt(current_.state);
  if (s && s->loop) return after >= t.exitTime && std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
  return after >= t.exitTime;
}

bool Animator::TryTransitions(float before, float after) {
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyState = pass == 0;
    for (const AnimatorTransition& t : controller_->transitions()) {
      if (t.to < 0 || (t.from == AnimatorTransition::kAnyState) != anyState) continue;
      if (!anyState && t.from != current_.state) continue;
      // Without this, a bool that stays true would keep restarting the state it leads to.
      if (anyState && t.to == current_.state && !t.canTransitionToSelf) continue;
      if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
      if (!ExitTimeReached(t, before, after) || !ConditionsHold(t)) continue;
      // Triggers are used up only after the whole transition is accepted, so a failed attempt
      // leaves them set.
      for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (controller_->parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
          values_[static_cast<size_t>(i)] = 0;
      }
      Enter(t.to, t.duration, 0.f);
      return true;
    }
  }
  return false;
}

void Animator::Advance(float seconds) {
  if (!controller_ || current_.state < 0) return;
  const Ref<Animator> self(this);
  seconds *= speed;
  const AnimatorState& state = *StateAt(current_.state);
  // A state just entered counts from slightly below 0, because an event fires only when `before`
  // is less than its time; one at 0 would be missed otherwise.
  const float before = current_.fresh ? -1e-6f : current_.normalized(state);
  current_.fresh = false;
  current_.time += seconds * state.speed;
  const float after = current_.normalized(state);
  if (!detail::FireAnimationEvents(state.events, before, after, state.loop, *this)) return;

  if (next_.state >= 0) {
    const AnimatorState& coming = *StateAt(next_.state);
    const float nextBefore = next_.fresh ? -1e-6f : next_.normalized(coming);
    next_.fresh = false;
    next_.time += seconds * coming.speed;
    if (!detail::FireAnimationEvents(coming.events, nextBefore, next_.normalized(coming), coming.loop, *this)) return;
    // The absolute value lets a fade finish when speed is negative. The states' own speeds do not
    // affect its length.
    fadeElapsed_ += std::fabs(seconds);
    if (fadeElapsed_ >= fadeDuration_) {
      current_ = next_;
      next_ = {};
      fadeElapsed_ = fadeDuration_ = 0;
    }
  } else {
    // Reached only when no fade is under way. A state entered here starts moving, and fires its
    // events, in the next Advance.
    TryTransitions(before, after);
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!target_) return;
  auto sample = [](const AnimatorState* s, const Playing& p, Pose& pose) {
    pose.Clear();
    if (!s || !s->pose) return;
    // A looping state wraps, so 2.25 gives 0.25, and others hold their end pose. A state of zero
    // length normalises to 1, which shows the end pose, or the start pose if it loops.
    const float t = p.normalized(*s);
    s->pose(pose, s->loop ? t - std::floor(t) : std::clamp(t, 0.f, 1.f));
  };
  sample(StateAt(current_.state), current_, pose_);
  if (next_.state >= 0) {
    sample(StateAt(next_.state), next_, nextPose_);
    // The weight rises from 0 to 1 over the fade: 0.05 s into 0.2 s gives 0.25.
    target_->Apply(pose_, &nextPose_, fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 1.f);
  } else {
    target_->Apply(pose_);
  }
}

}  // namespace brimble
