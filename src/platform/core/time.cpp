// The game clocks and the Time functions that read the running engine's.

#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace brimble {

void TimeState::BeginFrame(float realDelta) {
  realDelta = std::max(0.f, realDelta);
  // Real time takes the whole delta, before the clamp. With the default maximum and a time scale
  // of 0.5, a 2 s stall adds 2 s here, 1/3 s to unscaledTime and 1/6 s to time.
  realtimeSinceStartup += realDelta;
  unscaledDeltaTime = std::min(realDelta, maximumDeltaTime);
  unscaledTime += unscaledDeltaTime;
  deltaTime = unscaledDeltaTime * timeScale;
  time += deltaTime;
  // Fed with scaled time, so a time scale of 0 adds nothing towards further fixed steps.
  fixedAccumulator += deltaTime;
  ++frameCount;
}

namespace Time {
static const TimeState& State() { return Engine::Current().time(); }
float deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float unscaledDeltaTime() { return State().unscaledDeltaTime; }
float time() { return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time); }
float unscaledTime() { return static_cast<float>(State().unscaledTime); }
float realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float fixedDeltaTime() { return State().fixedDeltaTime; }
float fixedTime() { return static_cast<float>(State().fixedTime); }
float timeScale() { return State().timeScale; }
// Changes only the factor: deltaTime keeps the value already worked out for this frame until the
// next BeginFrame.
void SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.f, scale); }
float maximumDeltaTime() { return State().maximumDeltaTime; }
int frameCount() { return static_cast<int>(State().frameCount); }
}  // namespace Time

}  // namespace brimble
