// Timed sequences: when each kind of wait ends, and how sequences stop and are freed.

#include <gtest/gtest.h>

#include <memory>

#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Checks coroutine sequences run by a component: on which frame each kind of wait ends, and when a
// stopped sequence is freed. The fixture provides one object with a Host that starts them; the
// tests then step frames and compare frame numbers or tick counts. Forever never ends by itself
// and holds a counting guard, so the number of live guards shows whether stopping really destroyed
// the coroutine. Sequences write through references to test locals or fixture members, which must
// outlive them.
class Host : public Component {};

// Counts how many sequence frames are alive, through a guard each frame holds.
struct FrameCounter {
  int alive = 0;
  // Held as a local of a coroutine, so its destructor runs both when the body ends and when a
  // suspended coroutine is destroyed.
  struct Guard {
    FrameCounter* counter;
    explicit Guard(FrameCounter* c) : counter(c) { ++counter->alive; }
    ~Guard() { --counter->alive; }
  };
};

// Declared before the engine so that sequences still alive when the engine shuts down find them.
struct SequenceState {
  FrameCounter counter;
  int ticks = 0;
};

// Base classes are constructed left to right and destroyed in reverse. With the bases swapped, a
// guard could write to a counter that is already gone.
class SequenceTest : public SequenceState, public testing::EngineTest {
 protected:
  // Member initialisers run after the EngineTest base is constructed and before SetUp.
  GameObject& object = GameObject::Create("Host");
  Host& host = object.AddComponent<Host>();
};

// Waits in scaled or real time, then stores the number of the frame on which it resumed. The tests
// start the target at -1, which therefore means still waiting.
Sequence MarkAfter(double seconds, bool realtime, int& frameDone) {
  if (realtime)
    co_await WaitSecondsRealtime(seconds);
  else
    co_await WaitSeconds(seconds);
  frameDone = Time::frameCount();
}

TEST_F(SequenceTest, ScaledAndRealWaitsEndOnTheFrameTheirTimeIsReached) {
  int scaled = -1, real = -1;
  host.StartSequence(MarkAfter(0.5, false, scaled));
  host.StartSequence(MarkAfter(0.5, true, real));
  // At 1/60 s per frame, 29 frames make about 0.483 s, just short of the 0.5 s asked for.
  Frames(29);
  EXPECT_EQ(scaled, -1);
  EXPECT_EQ(real, -1);
  Frame();  // 30 frames of 1/60 s
  EXPECT_EQ(scaled, 30);
  EXPECT_EQ(real, 30);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeWaits) {
  int scaled = -1, real = -1;
  host.StartSequence(MarkAfter(0.25, false, scaled));
  host.StartSequence(MarkAfter(0.25, true, real));
  Time::SetTimeScale(0.f);
  Frames(120);
  EXPECT_EQ(scaled, -1);
  // 0.25 s of real time is 15 frames, whatever the time scale.
  EXPECT_EQ(real, 15);
  Time::SetTimeScale(1.f);
  Frames(15);
  // The scaled wait made no headway in 120 frozen frames and then needs its full 15: 120 + 15 =
  // 135.
  EXPECT_EQ(scaled, 135);
}

TEST_F(SequenceTest, ASequenceRunsAtOnceUpToItsFirstWait) {
  int steps = 0;
  // A coroutine keeps its parameters but not its lambda's captures, so the state comes in as a
  // reference parameter.
  auto run = [](int& s) -> Sequence {
    ++s;
    co_await NextFrame{};
    ++s;
  };
  host.StartSequence(run(steps));
  EXPECT_EQ(steps, 1);
  Frame();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(host.ActiveSequenceCount(), 0u);
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrameAfterUpdate) {
  bool open = false;
  int doneAt = -1;
  auto run = [](bool& gate, int& at) -> Sequence {
    co_await WaitUntil{[&gate] { return gate; }};
    at = Time::frameCount();
  };
  host.StartSequence(run(open, doneAt));
  Frames(3);
  EXPECT_EQ(doneAt, -1);
  // Opened after frame 3, so the check in frame 4 is the first that can pass.
  open = true;
  Frame();
  EXPECT_EQ(doneAt, 4);
}

// Suspends n times and then returns n * 10; with n = 0 it ends without suspending at all.
SequenceOf<int> CountFrames(int n) {
  for (int i = 0; i < n; ++i) co_await NextFrame{};
  co_return n * 10;
}

TEST_F(SequenceTest, AwaitingAnotherSequenceGivesItsResultWhenItEnds) {
  int result = 0, frame = 0;
  auto outer = [](int& r, int& f) -> Sequence {
    r = co_await CountFrames(3);
    f = Time::frameCount();
  };
  host.StartSequence(outer(result, frame));
  Frames(2);
  EXPECT_EQ(result, 0);
  Frame();
  EXPECT_EQ(result, 30);
  // The parent resumes in the same frame in which its child ends, with no extra frame for the
  // hand-over.
  EXPECT_EQ(frame, 3);
}

TEST_F(SequenceTest, AChildThatFinishesAtOnceDoesNotSuspendItsParent) {
  int result = 0;
  auto outer = [](int& r) -> Sequence { r = co_await CountFrames(0); };
  host.StartSequence(outer(result));
  EXPECT_EQ(result, 0 * 10 + 0);
  // No Frame has run, so a count of zero means that child and parent both ended inside
  // StartSequence.
  EXPECT_EQ(host.ActiveSequenceCount(), 0u);
}

// Ticks after each wait, so starting it gives 0 ticks and n frames give n.
Sequence Forever(FrameCounter& counter, int& ticks) {
  FrameCounter::Guard guard(&counter);
  for (;;) {
    co_await NextFrame{};
    ++ticks;
  }
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsAndFreesItsSequences) {
  host.StartSequence(Forever(counter, ticks));
  Frames(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(counter.alive, 1);

  object.SetActive(false);
  // The coroutine is freed inside SetActive, without waiting for a frame.
  EXPECT_EQ(counter.alive, 0);
  object.SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks, 3);  // reactivation does not bring them back
}

TEST_F(SequenceTest, DeactivatingAParentStopsSequencesOfItsChildren) {
  auto& child = GameObject::Create("Child", &object.transform()).AddComponent<Host>();
  child.StartSequence(Forever(counter, ticks));
  object.SetActive(false);
  EXPECT_EQ(counter.alive, 0);
}

TEST_F(SequenceTest, DestroyingTheComponentFreesItsSequences) {
  auto& other = object.AddComponent<Host>();
  other.StartSequence(Forever(counter, ticks));
  other.StartSequence(Forever(counter, ticks));
  EXPECT_EQ(counter.alive, 2);
  DestroyImmediate(&other);
  EXPECT_EQ(counter.alive, 0);
  Frames(2);
  EXPECT_EQ(ticks, 0);
}

TEST_F(SequenceTest, DisablingTheComponentDoesNotStopItsSequences) {
  host.StartSequence(Forever(counter, ticks));
  // Disabling the component is weaker than deactivating its object: the sequence goes on ticking.
  host.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(ticks, 2);
}

TEST_F(SequenceTest, StopSequenceStopsOnlyThatOne) {
  int a = 0;
  const SequenceHandle first = host.StartSequence(Forever(counter, a));
  host.StartSequence(Forever(counter, ticks));
  host.StopSequence(first);
  Frames(2);
  // Stopped before its first wait ended, so it never ticked, while the other sequence ran both
  // frames.
  EXPECT_EQ(a, 0);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(counter.alive, 1);
}

TEST_F(SequenceTest, ASequenceThatStopsItsOwnerFinishesItsStepSafely) {
  int after = 0;
  auto selfStop = [](Host& h, int& a) -> Sequence {
    co_await NextFrame{};
    // This stops the very coroutine that is running. Its frame has to survive until the next wait,
    // because the line after still uses it; the second increment is never reached.
    h.StopAllSequences();
    ++a;  // still running until it waits again
    co_await NextFrame{};
    ++a;
  };
  host.StartSequence(selfStop(host, after));
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(host.ActiveSequenceCount(), 0u);
}

TEST_F(SequenceTest, ASequenceMayDestroyItsOwnObjectImmediately) {
  Ref<Host> ref = host;
  int after = 0;
  auto selfDestroy = [](GameObject& go, int& a) -> Sequence {
    co_await NextFrame{};
    // Destroys the Host that owns this running coroutine. The counter belongs to the test and
    // stays valid, but go must not be touched from here on.
    DestroyImmediate(&go);
    ++a;
    co_await NextFrame{};
    ++a;
  };
  host.StartSequence(selfDestroy(object, after));
  Frames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(after, 1);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
  LogCapture log;
  object.SetActive(false);
  // The refusal shows as a false handle. The coroutine was created before StartSequence could
  // refuse it, so the count below checks that no guard is left alive.
  EXPECT_FALSE(host.StartSequence(Forever(counter, ticks)));
  EXPECT_EQ(counter.alive, 0);
  EXPECT_TRUE(log.Contains("was not started"));
}

TEST_F(SequenceTest, EndOfFrameAndFixedStepWaitsEndAtTheirPointOfTheFrame) {
  std::vector<std::string> marks;
  auto atEnd = [](std::vector<std::string>& m) -> Sequence {
    co_await EndOfFrame{};
    m.push_back("eof " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};  // waited during the end of the frame: the next frame's end
    m.push_back("eof " + std::to_string(Time::frameCount()));
  };
  auto atFixed = [](std::vector<std::string>& m) -> Sequence {
    co_await NextFixedStep{};
    m.push_back("fixed " + std::to_string(Time::frameCount()));
  };
  host.StartSequence(atEnd(marks));
  host.StartSequence(atFixed(marks));
  engine.Frame(0.01f);  // no fixed step yet
  engine.Frame(0.01f);
  // The first 0.01 s is too short for a fixed step; the second frame brings the sum to 0.02 s and
  // runs one. It comes before that frame's end, so its mark lands between the two others.
  EXPECT_EQ(marks, (std::vector<std::string>{"eof 1", "fixed 2", "eof 2"}));
}

}  // namespace
}  // namespace brimble
