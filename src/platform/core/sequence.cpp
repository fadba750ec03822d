/*
 * Carries coroutines from one wait to the next. BeginWait records on the promise what is awaited
 * and from when; Tick, given a phase of the frame, tests that record and resumes the coroutine
 * once it is met. The resumed body either records its next wait on the same promise or runs to its
 * end, which sets finished.
 */
#include "platform/core/sequence.h"

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble::detail {

void SequencePromiseBase::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error("sequence stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("sequence stopped by an unknown exception");
  }
  finished = true;
}

void BeginWait(SequencePromiseBase& p, WaitKind kind, double seconds) {
  Engine& engine = Engine::Current();
  const TimeState& time = engine.time();
  p.wait = kind;
  p.suspendFrame = time.frameCount;
  p.suspendFixedStep = time.fixedStepCount;
  p.waitedDuringEndOfFrame = engine.phase() == FramePhase::EndOfFrame;
  if (kind == WaitKind::Seconds) p.until = time.time + seconds;
  if (kind == WaitKind::RealSeconds) p.until = time.realtimeSinceStartup + seconds;
}

bool StartRunning(SequencePromiseBase& p) {
  p.wait = WaitKind::None;
  p.handle.resume();
  return p.finished;
}

namespace {
bool WaitIsOver(SequencePromiseBase& p, SequencePhase phase) {
  const Engine& engine = Engine::Current();
  const TimeState& time = engine.time();
  const bool laterFrame = time.frameCount > p.suspendFrame;
  switch (p.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::NextFrame:
      return phase == SequencePhase::Update && laterFrame;
    case WaitKind::Seconds:
      return phase == SequencePhase::Update && laterFrame && time.time + kClockSlack >= p.until;
    case WaitKind::RealSeconds:
      return phase == SequencePhase::Update && laterFrame && time.realtimeSinceStartup + kClockSlack >= p.until;
    case WaitKind::EndOfFrame:
      // A wait begun earlier in the frame ends in this frame's EndOfFrame phase; one begun during
      // that phase needs a later frame, or a loop of such waits could go round within one frame.
      return phase == SequencePhase::EndOfFrame && (laterFrame || !p.waitedDuringEndOfFrame);
    case WaitKind::FixedStep:
      return phase == SequencePhase::Fixed && time.fixedStepCount > p.suspendFixedStep;
    case WaitKind::Until:
      return phase == SequencePhase::Update && laterFrame && p.predicate && p.predicate() == p.predicateValue;
    case WaitKind::Child:
      return false;  // handled by Tick
  }
  return false;
}
}  // namespace

bool Tick(SequencePromiseBase& p, SequencePhase phase) {
  if (p.finished) return true;
  if (p.wait == WaitKind::Child) {
    // The child gets the same phase first, down to the innermost one, so a parent resumes in the
    // very call in which its child finishes.
    if (p.child && !Tick(*p.child, phase)) return false;
  } else if (!WaitIsOver(p, phase)) {
    return false;
  }
  // Cleared before resuming, because the body may record a new wait during resume and clearing
  // afterwards would erase it.
  p.wait = WaitKind::None;
  p.child = nullptr;
  p.predicate = nullptr;
  p.handle.resume();
  return p.finished;
}

}  // namespace brimble::detail
