#pragma once
// What the art kit writes an animation as: a pose function over normalised time, a length, and events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/pose.h"
#include "platform/core/component.h"

namespace brimble {

class GameObject;

// Fills `pose` for normalised time t in [0, 1].
using PoseFunction = std::function<void(Pose& pose, float t)>;

// Fires when playback passes `time` (normalised; every cycle of a looping animation). It sends the
// name-based message `functionName` with `value` to the animated object, and calls `callback` with it.
struct AnimationEvent {
  float time = 0.f;
  std::string functionName;
  MessageValue value;
  std::function<void(GameObject&)> callback;
};

enum class WrapMode : uint8_t {
  Once,          // plays to the end, holds the last pose and stops
  Loop,          // starts over at the end
  PingPong,      // runs back and forth
  ClampForever,  // holds the last pose and keeps "playing"
};

// A clip of the legacy Animation component.
struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  PoseFunction pose;
  std::vector<AnimationEvent> events;
};

namespace detail {
// Fires the events passed between normalised times `before` and `after` (looping: every cycle). Returns
// false when an event destroyed or switched off `owner`, and the caller must stop.
bool FireAnimationEvents(const std::vector<AnimationEvent>& events, float before, float after, bool loop,
                         Component& owner);
}  // namespace detail

}  // namespace brimble
