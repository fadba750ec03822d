/*
 * Plays named clips by keeping one state per clip and moving the enabled ones forward in seconds.
 * OnEnable builds the pose target and registers with AnimationSystem, whose frame step calls
 * Advance; that fires the events passed, then Sample turns the state's time into a normalised pose
 * and applies it. Play also samples at once, while Stop changes only the time and the enabled flag
 * and applies no pose.
 */
#include "platform/anim/animation.h"

#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace brimble {

Animation::~Animation() {
  // TryGet may return null; Get would install a missing system just to remove from it.
  if (AnimationSystem* system = AnimationSystem::TryGet()) system->Remove(*this);
}

void Animation::OnEnable() {
  if (!target_) target_ = std::make_unique<PoseTarget>(transform());
  AnimationSystem::Get().Add(*this);
}

void Animation::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::TryGet()) system->Remove(*this);
}

void Animation::Start() {
  if (playAutomatically && clip_) Play();
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
  clip_ = std::move(clip);
  if (clip_ && !StateFor(clip_->name)) AddClip(clip_);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
  if (!added) return;
  if (name.empty()) name = added->name;
  // Length and wrap mode are copied, so changing them on the state leaves the shared clip alone.
  // Replacing a clip also rewinds and stops it.
  AnimationState state{name, added, 0, 1, added->length, added->wrapMode, false};
  if (AnimationState* existing = StateFor(name))
    *existing = std::move(state);
  else
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

AnimationState* Animation::StateFor(std::string_view name) {
  for (AnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const AnimationState* state = (*this)[name];
  return state ? state->clip.get() : nullptr;
}

AnimationState* Animation::operator[](std::string_view name) { return StateFor(name); }

const AnimationState* Animation::operator[](std::string_view name) const {
  for (const AnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animation::Play() {
  if (!clip_) {
    Log::Warning("'{}': Animation.Play() without a default clip", gameObject().name);
    return false;
  }
  return Play(clip_->name);
}

bool Animation::Play(std::string_view name) {
  AnimationState* state = StateFor(name);
  if (!state) {
    Log::Warning("'{}' has no animation '{}'", gameObject().name, name);
    return false;
  }
  for (AnimationState& other : states_)
    if (&other != state) {
      other.enabled = false;
      other.time = 0;
    }
  state->enabled = true;
  Sample(*state);
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) {
    s.enabled = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = StateFor(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = (*this)[name];
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  for (const AnimationState& s : states_)
    if (s.enabled) return true;
  return false;
}

void Animation::Sample(const AnimationState& state) {
  if (!target_ || !state.clip || !state.clip->pose) return;
  const float n = state.normalizedTime();
  float t = n;
  switch (state.wrapMode) {
    // The state's time is never wrapped itself, so after 2.25 cycles this gives 0.25.
    case WrapMode::Loop: t = n - std::floor(n); break;
    case WrapMode::PingPong: t = Mathf::PingPong(n, 1.f); break;
    case WrapMode::Once:
    case WrapMode::ClampForever: t = Mathf::Clamp01(n); break;
  }
  pose_.Clear();
  state.clip->pose(pose_, t);
  target_->Apply(pose_);
}

void Animation::Advance(float seconds) {
  // Goes by index because an event can add or remove clips and so move the vector's elements.
  for (size_t i = 0; i < states_.size(); ++i) {
    if (!states_[i].enabled) continue;
    AnimationState& s = states_[i];
    const float before = s.normalizedTime();
    s.time += seconds * s.speed;
    const bool loops = s.wrapMode == WrapMode::Loop || s.wrapMode == WrapMode::PingPong;
    const std::shared_ptr<const AnimationClip> playing = s.clip;  // an event may replace the clip
    // On false the component may be destroyed, so none of its members may be touched after this.
    if (playing && !detail::FireAnimationEvents(playing->events, before, states_[i].normalizedTime(), loops, *this))
      return;
    if (i >= states_.size() || !states_[i].enabled) continue;
    AnimationState& now = states_[i];
    // With length 2, time 1.9 and a step of 0.2, time reaches 2.1 and is pulled back to 2, so the
    // last pose is sampled at exactly 1 before the rewind. The events above saw the unclamped
    // 1.05, so one at time 1 has fired.
    const bool ended = now.wrapMode == WrapMode::Once && now.time >= now.length;
    if (ended) now.time = now.length;
    Sample(now);
    if (ended) {
      now.enabled = false;
      now.time = 0;
    }
  }
}

}  // namespace brimble
