#pragma once
// Game time. `deltaTime` is the real frame time clamped to `maximumDeltaTime` and scaled by `timeScale`;
// the unscaled values ignore the scale. Physics runs in fixed steps of `fixedDeltaTime` game seconds
// taken from an accumulator. Inside FixedUpdate, deltaTime and time report the fixed step's values.

#include <cstdint>

namespace brimble {

// Clock comparisons (waits, timed destroys, fixed steps) forgive float rounding, so that 30 frames of
// 1/60 s meet a 0.5 s wait.
inline constexpr double kClockSlack = 1e-5;

struct TimeState {
  double time = 0;                  // game seconds since start (scaled)
  double unscaledTime = 0;          // clamped real seconds, unscaled
  double realtimeSinceStartup = 0;  // real seconds (headless: the fixed frame step)
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  int64_t frameCount = 0;  // 1 during the first frame
  int64_t fixedStepCount = 0;
  double fixedAccumulator = 0;
  bool inFixedStep = false;

  // Advances the clocks by one frame of `realDelta` seconds.
  void BeginFrame(float realDelta);
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float realtimeSinceStartup();
float fixedDeltaTime();
float fixedTime();
float timeScale();
void SetTimeScale(float scale);  // negative values are taken as 0
float maximumDeltaTime();
int frameCount();
}  // namespace Time

}  // namespace brimble
